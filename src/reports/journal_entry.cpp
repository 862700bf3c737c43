#include "reports/journal_entry.h"

#include "invoice/amount.h"
#include "invoice/text_helpers.h"
#include "store/invoice_store.h"

namespace {

void appendAmount(QString& entry, const QString& text, qsizetype width) {
    const QString shown = FormatAmountText(text);
    if (!shown.isEmpty())
        entry += Right(shown, width);
}

} // namespace

QString JournalEntry(qint64 number, QStringView date, QStringView customerName,
                     const QString& subtotal2, const QString& salestax, const QString& shipping,
                     const QString& total, const RegionalSettings& regional) {
    // Number, TAB and date column exactly as in the invoice list.
    QString entry = InvoiceListEntry(number, date, QStringView(), regional);
    entry += Pad(customerName, 35);
    appendAmount(entry, subtotal2, 10);
    appendAmount(entry, salestax, 10);
    appendAmount(entry, shipping, 10);
    appendAmount(entry, total, 14);
    return entry;
}
