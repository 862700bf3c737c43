/*
 * Runs one query pass over a scan source. A matcher built once from the criteria tests each
 * scanned invoice. Each match becomes either a previous-invoices list entry or a sales journal
 * entry, and for the journal its amounts are added to the four column sums. The regional date
 * separator is encoded to Windows-1252 once per pass, and the History entry buffer is reused from
 * one invoice to the next.
 */
#include "reports/invoice_query.h"

#include "base/regional_settings.h"
#include "reports/invoice_matcher.h"
#include "reports/journal_entry.h"
#include "store/windows1252.h"

namespace {

void addAmount(AmountSum& sum, QByteArrayView text) {
    if (const auto amount = ReadAmount(text))
        sum.add(*amount);
}

void addJournalEntry(QueryPassResult& result, const ScannedInvoice& invoice,
                     const RegionalSettings& regional, QByteArrayView dateSeparator) {
    const InvoiceLineView& line = invoice.line;
    // The entry text goes straight into the list's pending buffer. The number is not written
    // there; finishEntry records it, and entry() puts it back in front.
    QByteArray& text = result.journalEntries.textAfterNumber();
    text.append('\t');
    AppendListDate(text, line.rawField(InvoiceRecord::DateField), regional, dateSeparator);
    AppendJournalEntryColumns(text, line);
    result.journalEntries.finishEntry(invoice.number);
    addAmount(result.sums.Subtotal2, line.rawField(InvoiceRecord::Subtotal2Field));
    addAmount(result.sums.Salestax, line.rawField(InvoiceRecord::SalestaxField));
    addAmount(result.sums.Shipping, line.rawField(InvoiceRecord::ShippingField));
    addAmount(result.sums.Total, line.rawField(InvoiceRecord::TotalField));
}

} // namespace

InvoiceScanSource ScanSourceOf(const InvoiceStore& store) {
    // The source keeps a reference to the store, which must outlive it.
    return [&store](const InvoiceScanVisitor& visit) { return store.ScanInvoices(visit); };
}

QueryPassResult RunQueryPass(QueryMode mode, const QueryCriteria& criteria,
                             const InvoiceScanSource& scan, const RegionalSettings& regional) {
    QueryPassResult result;
    const InvoiceMatcher matcher(criteria, regional);
    const QByteArray separator = Windows1252::encode(regional.dateSeparator());
    QByteArray entry;
    // The visitor returns true on both paths, so the scan runs to its end, and its status becomes
    // the result's.
    result.status = scan([&](const ScannedInvoice& invoice) {
        if (!matcher.matches(invoice))
            return true;
        ++result.matches;
        if (mode == QueryMode::History) {
            entry.truncate(0); // keeps the buffer (clear() would free it)
            AppendInvoiceListEntry(
                entry, invoice.number, invoice.line.rawField(InvoiceRecord::DateField),
                invoice.line.rawField(InvoiceRecord::AddressField), regional, separator);
            result.history.append(entry);
        } else {
            addJournalEntry(result, invoice, regional, separator);
        }
        return true;
    });
    // Frees the spare capacity left by the growing buffers, once nothing more is appended.
    result.journalEntries.squeeze();
    return result;
}

QString TotalEntriesCaption(qsizetype entries) {
    return QStringLiteral("Total Entries: ") + QString::number(entries);
}

QString JournalSumCaption(const AmountSum& sum, const RegionalSettings& regional) {
    const auto value = sum.result();
    return value ? regional.formatCurrency(value->units()) : QString();
}
