#include "store/invoice_listing.h"

#include "base/regional_settings.h"
#include "store/invoice_scan.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

QByteArrayView InvoiceListing::entryBytes(qsizetype index) const {
    if (index < 0 || index >= size())
        return {};
    const qint64 begin = m_offsets[size_t(index)];
    const qint64 end = m_offsets[size_t(index) + 1];
    return QByteArrayView(m_text.constData() + begin, end - begin);
}

QString InvoiceListing::entry(qsizetype index) const {
    return Windows1252::decode(entryBytes(index));
}

qint64 InvoiceListing::number(qsizetype index) const {
    const QByteArrayView text = entryBytes(index);
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

qsizetype InvoiceListing::indexOfNumber(qint64 wanted) const {
    // Entries are in ascending number order.
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (number(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low < size() && number(low) == wanted ? low : -1;
}

qsizetype InvoiceListing::memoryBytes() const {
    return m_text.capacity() + qsizetype(m_offsets.capacity() * sizeof(qint64)) +
           qsizetype(sizeof(*this));
}

void InvoiceListing::append(QByteArrayView text) {
    m_text.append(text);
    m_offsets.push_back(m_text.size());
}

void InvoiceListing::removeAt(qsizetype index) {
    if (index < 0 || index >= size())
        return;
    const qint64 begin = m_offsets[size_t(index)];
    const qint64 length = m_offsets[size_t(index) + 1] - begin;
    m_text.remove(begin, length);
    m_offsets.erase(m_offsets.begin() + index + 1);
    for (size_t i = size_t(index) + 1; i < m_offsets.size(); ++i)
        m_offsets[i] -= length;
}

namespace {

// Fresh memory is otherwise faulted in one page at a time while the entries
// are appended, which costs more than building them on some systems; one
// request maps the whole reservation at once. Only a hint: failure is fine.
void PrefaultForWriting(char* data, qsizetype size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    const qsizetype page = 4096;
    const auto begin = (reinterpret_cast<quintptr>(data) + page - 1) & ~quintptr(page - 1);
    const auto end = (reinterpret_cast<quintptr>(data) + quintptr(size)) & ~quintptr(page - 1);
    if (size >= (qsizetype(1) << 20) && end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

} // namespace

InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional) {
    InvoiceListing listing;
    // Room for the likely size up front (entries take about a twentieth
    // of their lines); what is not used is given back at the end.
    const qint64 fileSize = QFileInfo(store.filePath()).size();
    listing.m_text.reserve(qsizetype(qMin<qint64>(fileSize / 16, qint64(1) << 30)));
    PrefaultForWriting(listing.m_text.data(), listing.m_text.capacity());
    listing.m_offsets.reserve(size_t(qMin<qint64>(fileSize / 256, qint64(1) << 26)) + 1);
    const QByteArray separator = Windows1252::encode(regional.dateSeparator());
    // Invoices of one day stand together: the date column of the previous
    // entry is reused while the stored date text stays the same.
    QByteArray lastDate;
    QByteArray lastColumn;
    QByteArray prefix;
    const ScanStatus status = ForEachInvoiceLine(
        store.filePath(), store.beginningInvoiceNbr(),
        [&](const ScannedInvoice& scanned) {
            listing.m_state.lineCount = scanned.position;
            if (scanned.line.isDeleted())
                return true;
            const QByteArrayView date = TrimBlanks(scanned.line.rawField(InvoiceRecord::DateField));
            if (date != QByteArrayView(lastDate) || lastColumn.isEmpty()) {
                lastDate = date.toByteArray();
                lastColumn.clear();
                AppendListDate(lastColumn, date, regional, separator);
            }
            prefix.clear();
            AppendInvoiceNumber(prefix, scanned.number);
            prefix.append('\t');
            prefix.append(lastColumn);
            listing.m_text.append(prefix);
            listing.m_text.append(TrimBlanks(scanned.line.rawField(InvoiceRecord::AddressField)));
            listing.m_offsets.push_back(listing.m_text.size());
            return true;
        },
        &listing.m_state.stamp);
    listing.m_fileExists = status != ScanStatus::Absent;
    // Give back room that was reserved but not used, unless it is little
    // (the copy would cost more than the memory is worth).
    if (listing.m_text.capacity() - listing.m_text.size() > listing.m_text.size() / 4)
        listing.m_text.squeeze();
    if (listing.m_offsets.capacity() - listing.m_offsets.size() > listing.m_offsets.size() / 4)
        listing.m_offsets.shrink_to_fit();
    return listing;
}

QString PreviousInvoicesCaption(qsizetype entryCount) {
    return QStringLiteral("Previous Invoices  [") + QString::number(entryCount) + u']';
}
