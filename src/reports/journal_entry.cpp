#include "reports/journal_entry.h"

#include "invoice/amount.h"
#include "invoice/decimal_digits.h"
#include "store/invoice_store.h"
#include "store/windows1252.h"

namespace {

constexpr qsizetype NameWidth = 35;
constexpr qsizetype AmountWidth = 10;
constexpr qsizetype TotalWidth = 14;

void padTo(QString& entry, qsizetype from, qsizetype width) {
    const qsizetype length = entry.size() - from;
    if (length < width)
        entry.append(QString(width - length, u' '));
}

// Appends `count` blanks. Columns are narrow: they come from a copy at
// hand, as QByteArray::append(count, ' ') costs several times more.
void appendBlanks(QByteArray& out, qsizetype count) {
    static constexpr char Blanks[] =
        "                                                                ";
    constexpr qsizetype Room = sizeof Blanks - 1;
    for (; count > Room; count -= Room)
        out.append(Blanks, Room);
    out.append(Blanks, count);
}

void padBytesTo(QByteArray& entry, qsizetype from, qsizetype width) {
    const qsizetype length = entry.size() - from;
    if (length < width)
        appendBlanks(entry, width - length);
}

// AppendAmountColumn into Windows-1252 bytes.
void appendAmountBytes(QByteArray& out, QByteArrayView text, qsizetype width) {
    const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
    const auto spans = DecimalDigits::parse(chars, text.size());
    if (!spans) {
        if (text.isEmpty())
            return;
        if (text.size() < width)
            appendBlanks(out, width - text.size());
        out.append(text);
        return;
    }
    DecimalDigits::AsciiText shown;
    DecimalDigits::writeTwoDecimals(
        shown, spans->negative, chars + spans->wholeBegin, spans->wholeEnd - spans->wholeBegin,
        chars + spans->fractionBegin, spans->fractionEnd - spans->fractionBegin);
    if (shown.size() < width)
        appendBlanks(out, width - shown.size());
    out.append(shown.data(), shown.size());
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

void AppendJournalEntryColumns(QByteArray& out, const InvoiceLineView& line) {
    const qsizetype nameStart = out.size();
    out.append(line.rawField(InvoiceRecord::AddressField));
    padBytesTo(out, nameStart, NameWidth);
    appendAmountBytes(out, line.rawField(InvoiceRecord::Subtotal2Field), AmountWidth);
    appendAmountBytes(out, line.rawField(InvoiceRecord::SalestaxField), AmountWidth);
    appendAmountBytes(out, line.rawField(InvoiceRecord::ShippingField), AmountWidth);
    appendAmountBytes(out, line.rawField(InvoiceRecord::TotalField), TotalWidth);
}
