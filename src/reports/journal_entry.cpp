#include "reports/journal_entry.h"

#include "invoice/amount.h"
#include "invoice/decimal_digits.h"
#include "store/invoice_store.h"
#include "store/windows1252.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace {

constexpr qsizetype NameWidth = 35;
constexpr qsizetype AmountWidth = 10;
constexpr qsizetype TotalWidth = 14;

void padTo(QString& entry, qsizetype from, qsizetype width) {
    const qsizetype length = entry.size() - from;
    if (length < width)
        entry.append(QString(width - length, u' '));
}

// An entry's columns, written into room for the most they can take and
// then appended to the entry text whole: each QByteArray::append is a
// library call of its own, and an entry is a dozen short pieces.
class ColumnWriter {
public:
    explicit ColumnWriter(qsizetype room) : m_bytes(room) {}
    void append(QByteArrayView bytes) {
        Q_ASSERT(m_size + bytes.size() <= m_bytes.size());
        if (!bytes.isEmpty())
            std::memcpy(m_bytes.data() + m_size, bytes.data(), size_t(bytes.size()));
        m_size += bytes.size();
    }
    void appendBlanks(qsizetype count) {
        Q_ASSERT(m_size + count <= m_bytes.size());
        std::memset(m_bytes.data() + m_size, ' ', size_t(count));
        m_size += count;
    }
    qsizetype size() const { return m_size; }
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), m_size); }

private:
    QVarLengthArray<char, 512> m_bytes; // on the stack unless an entry is huge
    qsizetype m_size = 0;
};

// AppendAmountColumn into Windows-1252 bytes.
void appendAmountBytes(ColumnWriter& out, QByteArrayView text, qsizetype width) {
    const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
    const auto spans = DecimalDigits::parse(chars, text.size());
    if (!spans) {
        if (text.isEmpty())
            return;
        if (text.size() < width)
            out.appendBlanks(width - text.size());
        out.append(text);
        return;
    }
    DecimalDigits::AsciiText shown;
    DecimalDigits::writeTwoDecimals(
        shown, spans->negative, chars + spans->wholeBegin, spans->wholeEnd - spans->wholeBegin,
        chars + spans->fractionBegin, spans->fractionEnd - spans->fractionBegin);
    if (shown.size() < width)
        out.appendBlanks(width - shown.size());
    out.append(QByteArrayView(shown.data(), shown.size()));
}

// The fields an entry's columns show, and each column's width.
struct ColumnFields {
    QByteArrayView name;
    std::array<QByteArrayView, 4> amounts; // Subtotal2, Salestax, Shipping, Total
};
constexpr std::array<qsizetype, 4> AmountWidths{AmountWidth, AmountWidth, AmountWidth, TotalWidth};

void writeColumns(ColumnWriter& out, QByteArrayView lead, const ColumnFields& fields) {
    out.append(lead);
    const qsizetype nameStart = out.size();
    out.append(fields.name);
    if (const qsizetype length = out.size() - nameStart; length < NameWidth)
        out.appendBlanks(NameWidth - length);
    for (size_t i = 0; i < fields.amounts.size(); ++i)
        appendAmountBytes(out, fields.amounts[i], AmountWidths[i]);
}

// The most bytes writeColumns() can write (an amount shown in the display
// form takes under twice its stored digits, with sign and decimals).
qsizetype mostColumnBytes(QByteArrayView lead, const ColumnFields& fields) {
    qsizetype bytes = lead.size() + qMax(fields.name.size(), NameWidth);
    for (size_t i = 0; i < fields.amounts.size(); ++i)
        bytes += qMax(AmountWidths[i], 2 * fields.amounts[i].size() + 8);
    return bytes;
}

} // namespace

QString JournalEntry(qint64 number, QStringView date, QStringView customerName,
                     QStringView subtotal2, QStringView salestax, QStringView shipping,
                     QStringView total, const RegionalSettings& regional) {
    // Number, TAB and date column exactly as in the invoice list.
    QString entry = InvoiceListEntry(number, date, QStringView(), regional);
    const qsizetype nameStart = entry.size();
    entry += customerName;
    padTo(entry, nameStart, NameWidth);
    AppendAmountColumn(entry, subtotal2, AmountWidth);
    AppendAmountColumn(entry, salestax, AmountWidth);
    AppendAmountColumn(entry, shipping, AmountWidth);
    AppendAmountColumn(entry, total, TotalWidth);
    return entry;
}

void AppendJournalEntry(QByteArray& out, qint64 number, const InvoiceLineView& line,
                        const RegionalSettings& regional, QByteArrayView dateSeparator) {
    AppendInvoiceListEntry(out, number, line.rawField(InvoiceRecord::DateField), QByteArrayView(),
                           regional, dateSeparator);
    AppendJournalEntryColumns(out, line);
}

void AppendJournalEntryColumns(QByteArray& out, const InvoiceLineView& line, QByteArrayView lead) {
    const ColumnFields fields{
        line.rawField(InvoiceRecord::AddressField),
        {line.rawField(InvoiceRecord::Subtotal2Field), line.rawField(InvoiceRecord::SalestaxField),
         line.rawField(InvoiceRecord::ShippingField), line.rawField(InvoiceRecord::TotalField)}};
    ColumnWriter columns(mostColumnBytes(lead, fields));
    writeColumns(columns, lead, fields);
    out.append(columns.bytes());
}
