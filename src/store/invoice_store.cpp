#include "store/invoice_store.h"

#include "base/regional_settings.h"
#include "store/customer_store.h"
#include "store/field_splitter.h"
#include "store/file_replace.h"
#include "store/invoice_scan.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QFileInfo>

#include <cstring>

namespace {

constexpr int ListDateWidth = 13;

void appendQuotedField(QByteArray& out, QStringView value) {
    const qsizetype start = out.size();
    Windows1252::appendEncoded(out, value);
    char* data = out.data();
    for (qsizetype i = start; i < out.size(); ++i) {
        if (data[i] == '"')
            data[i] = '\'';
    }
}

template <typename Fields> QByteArray encodeFields(const Fields& fieldAt, int count) {
    QByteArray out;
    out.reserve(count * 4 + 64);
    out.append('"');
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out.append("\",\"", 3);
        appendQuotedField(out, fieldAt(i));
    }
    out.append('"');
    return out;
}

} // namespace

QString InvoiceLineView::field(int index) const {
    return Windows1252::decode(rawField(index));
}

InvoiceRecord InvoiceLineView::toRecord() const {
    InvoiceRecord record;
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
        record.field(i) = field(i);
    return record;
}

QByteArray EncodeInvoiceLine(const InvoiceRecord& record) {
    return encodeFields([&](int i) { return QStringView(record.field(i)); },
                        InvoiceRecord::FieldCount);
}

QByteArray EncodeFields(const QStringList& fields) {
    return encodeFields([&](int i) { return QStringView(fields.at(i)); }, int(fields.size()));
}

QString InvoiceListEntry(qint64 number, QStringView date, QStringView customerName,
                         const RegionalSettings& regional) {
    const QStringView trimmedDate = TrimBlanks(date);
    const std::optional<QDate> parsed = regional.readDate(trimmedDate);
    QString text = QString::number(number) + u'\t';
    const QString shownDate = parsed ? regional.formatListDate(*parsed) : trimmedDate.toString();
    text += shownDate.leftJustified(ListDateWidth, u' ');
    text += TrimBlanks(customerName);
    return text;
}

void AppendListDate(QByteArray& out, QByteArrayView date, const RegionalSettings& regional,
                    QByteArrayView dateSeparator) {
    const QByteArrayView trimmedDate = TrimBlanks(date);
    const qsizetype start = out.size();
    const std::optional<QDate> parsed = regional.readDate(trimmedDate);
    if (parsed && dateSeparator.size() <= 8) {
        int year = 0, month = 0, day = 0;
        parsed->getDate(&year, &month, &day);
        char buffer[32];
        char* p = buffer;
        const auto two = [&p](int value) {
            *p++ = char('0' + value / 10 % 10);
            *p++ = char('0' + value % 10);
        };
        two(month);
        std::memcpy(p, dateSeparator.data(), size_t(dateSeparator.size()));
        p += dateSeparator.size();
        two(day);
        std::memcpy(p, dateSeparator.data(), size_t(dateSeparator.size()));
        p += dateSeparator.size();
        two(year / 100);
        two(year % 100);
        out.append(buffer, p - buffer);
    } else if (parsed) {
        out.append(Windows1252::encode(regional.formatListDate(*parsed)));
    } else {
        out.append(trimmedDate);
    }
    const qsizetype length = out.size() - start;
    if (length < ListDateWidth)
        out.append(ListDateWidth - length, ' ');
}

void AppendInvoiceNumber(QByteArray& out, qint64 number) {
    // Digits from the right end of the buffer leftwards.
    char buffer[24] = {};
    char* const end = buffer + sizeof(buffer);
    char* p = end;
    quint64 magnitude = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--p = '-';
    out.append(QByteArrayView(p, end - p));
}

void AppendInvoiceListEntry(QByteArray& out, qint64 number, QByteArrayView date,
                            QByteArrayView customerName, const RegionalSettings& regional,
                            QByteArrayView dateSeparator) {
    AppendInvoiceNumber(out, number);
    out.append('\t');
    AppendListDate(out, date, regional, dateSeparator);
    out.append(TrimBlanks(customerName));
}

InvoiceStore::InvoiceStore(DataFolder folder, qint64 beginningInvoiceNbr)
    : m_folder(std::move(folder)), m_beginning(beginningInvoiceNbr) {}

QString InvoiceStore::filePath() const {
    return m_folder.filePath(FileName);
}

bool InvoiceStore::exists() const {
    return m_folder.exists(FileName);
}

ScanStatus
InvoiceStore::ScanInvoices(const std::function<bool(const ScannedInvoice&)>& visit) const {
    return ForEachInvoiceLine(filePath(), m_beginning, visit);
}

std::optional<InvoiceRecord> InvoiceStore::ReadInvoice(qint64 number) const {
    const qint64 position = number - m_beginning;
    if (position < 1)
        return std::nullopt;
    LineReader reader(filePath());
    if (!reader.isOpen() || reader.skip(position - 1) != position - 1)
        return std::nullopt;
    QByteArrayView line;
    if (!reader.next(line))
        return std::nullopt;
    const FieldSplitter splitter(line, false);
    if (splitter.isDeleted())
        return std::nullopt;
    return splitter.toRecord();
}

FileResult InvoiceStore::AppendInvoice(const InvoiceRecord& record, qint64* newNumber) const {
    QByteArray line = EncodeInvoiceLine(record);
    line.append("\r\n", 2);
    const QString path = filePath();
    const FileResult result = AppendToFile(path, line);
    if (result && newNumber)
        *newNumber = m_beginning + LineCount();
    return result;
}

FileResult InvoiceStore::ReplaceInvoice(qint64 number, const InvoiceRecord& record) const {
    const qint64 position = number - m_beginning;
    if (position < 1 || position > LineCount())
        return FileResult::failure(filePath(),
                                   QStringLiteral("Invoice %1 is not in the file.").arg(number));
    const QByteArray encoded = EncodeInvoiceLine(record);
    return FileReplace(m_folder, FileName, DataTempName,
                       [&](qint64 line, QByteArrayView text, LineWriter& out) {
                           out.writeLine(line == position ? QByteArrayView(encoded) : text);
                       });
}

FileResult InvoiceStore::MarkInvoiceDeleted(qint64 number) const {
    const qint64 position = number - m_beginning;
    if (!exists() || position < 1 || position > LineCount())
        return FileResult::success(filePath());
    return FileReplace(m_folder, FileName, DataTempName,
                       [&](qint64 line, QByteArrayView text, LineWriter& out) {
                           out.writeLine(line == position ? QByteArrayView("DELETED") : text);
                       });
}

qint64 InvoiceStore::LineCount() const {
    LineReader reader(filePath());
    return reader.skip(std::numeric_limits<qint64>::max());
}

FileResult AddCustomerFromInvoice(const DataFolder& folder, const QString& name,
                                  const QString& contact1, const QString& contact2,
                                  const QString& contact3, const QString& email) {
    const CustomerStore store(folder);
    if (name.isEmpty() || contact1.isEmpty() || contact3.isEmpty())
        return FileResult::success(store.filePath());
    const CustomerRecord record{{name, contact1, contact2, contact3}, email};
    const QByteArray formed = EncodeCustomerLine(record);
    LineReader reader(store.filePath());
    QByteArrayView line;
    while (reader.next(line)) {
        if (line == QByteArrayView(formed))
            return FileResult::success(store.filePath());
    }
    return store.AppendCustomer(record);
}
