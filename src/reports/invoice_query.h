#pragma once

#include "invoice/amount.h"
#include "reports/journal_entry_list.h"
#include "reports/query_criteria.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RegionalSettings;

// Where a query pass reads its invoices: ScanInvoices of the store, or any
// other source of scanned lines (tests feed their own).
using InvoiceScanVisitor = std::function<bool(const ScannedInvoice&)>;
using InvoiceScanSource = std::function<ScanStatus(const InvoiceScanVisitor&)>;

// A scan source over the store's INVOICES.v5.
InvoiceScanSource ScanSourceOf(const InvoiceStore& store);

enum class QueryMode { History, SalesJournal };

// The four column sums of the sales journal. Each is exact; a sum that would
// leave the Amount range is reported as unavailable rather than wrapped.
struct JournalSums {
    AmountSum Subtotal2;
    AmountSum Salestax;
    AmountSum Shipping;
    AmountSum Total;
};

// What one pass over INVOICES.v5 found.
struct QueryPassResult {
    ScanStatus status = ScanStatus::Absent;
    // The pass was stopped before its end (its progress call said so):
    // nothing else in the result holds then.
    bool cancelled = false;
    qsizetype matches = 0;

    // History: the previous-invoices list entries of the matching invoices,
    // in file order.
    InvoiceListing history;

    // SalesJournal: one JournalEntry per matching invoice, in file order,
    // and the column sums (a text that does not read as an amount adds
    // nothing).
    JournalEntryList journalEntries;
    JournalSums sums;
};

// Runs one pass of the invoice query: every stored (not DELETED) invoice that
// the criteria do not exclude is listed. Numbering starts again at the first
// line in every pass.
QueryPassResult RunQueryPass(QueryMode mode, const QueryCriteria& criteria,
                             const InvoiceScanSource& scan, const RegionalSettings& regional);

// How a pass over the store runs.
struct QueryPassOptions {
    // Threads for a large file (0: one per core), and the file size from
    // which it is read on several threads (-1: the usual threshold).
    int threads = 0;
    qint64 parallelFrom = -1;
    // Called on the calling thread at the start and now and then during
    // the pass with the bytes of the file read so far and the file's size
    // at the start (to show how far the pass is and let the window
    // repaint). Returning false stops the pass on every thread within a
    // few thousand lines; its result is then marked cancelled.
    std::function<bool(qint64 bytesRead, qint64 fileSize)> progress;
};

// The same pass over the store's INVOICES.v5, reading only the fields the
// query needs; a large file is read on all cores at once. The result is
// the same as the pass over ScanSourceOf(store) gives.
QueryPassResult RunQueryPass(QueryMode mode, const QueryCriteria& criteria,
                             const InvoiceStore& store, const RegionalSettings& regional,
                             const QueryPassOptions& options = {});

// The journal's entry-count label: "Total Entries: " and the count.
QString TotalEntriesCaption(qsizetype entries);

// A journal sum in the user's currency form; empty when the sum is
// unavailable (beyond the Amount range).
QString JournalSumCaption(const AmountSum& sum, const RegionalSettings& regional);
