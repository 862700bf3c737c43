#include "reports/journal_entry.h"

#include "invoice/amount.h"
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

QString JournalEntry(qint64 number, const InvoiceLineView& line, const RegionalSettings& regional,
                     QByteArrayView dateSeparator, QByteArray& scratch) {
    scratch.truncate(0);
    AppendInvoiceListEntry(scratch, number, line.rawField(InvoiceRecord::DateField),
                           QByteArrayView(), regional, dateSeparator);
    QString entry;
    entry.reserve(scratch.size() + NameWidth + 3 * AmountWidth + TotalWidth);
    Windows1252::appendDecoded(entry, scratch);
    const qsizetype nameStart = entry.size();
    Windows1252::appendDecoded(entry, line.rawField(InvoiceRecord::AddressField));
    padTo(entry, nameStart, NameWidth);
    AppendAmountColumn(entry, line.rawField(InvoiceRecord::Subtotal2Field), AmountWidth);
    AppendAmountColumn(entry, line.rawField(InvoiceRecord::SalestaxField), AmountWidth);
    AppendAmountColumn(entry, line.rawField(InvoiceRecord::ShippingField), AmountWidth);
    AppendAmountColumn(entry, line.rawField(InvoiceRecord::TotalField), TotalWidth);
    return entry;
}
