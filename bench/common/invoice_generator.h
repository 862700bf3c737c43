#pragma once

#include "store/invoice_record.h"

#include <QString>
#include <QtGlobal>

// Realistic invoice data for benchmarks: a deterministic INVOICES.v5 of
// invoices with a customer block, 3 to 8 item lines with consistent
// amounts, dates rising from 2015 on, the usual messages, and about one
// line in thirty written as DELETED.

struct GeneratedInvoiceFile {
    bool ok = false;          // the file was written whole
    qint64 lines = 0;         // lines written, deleted ones included
    qint64 invoices = 0;      // invoice lines
    qint64 deleted = 0;       // DELETED lines
    qint64 bytes = 0;         // file size
    qint64 listTextBytes = 0; // bytes of customer name and date texts (a rough guide)
};

// Writes `lineCount` lines to `path` (replacing the file). The same seed
// gives the same file byte for byte.
GeneratedInvoiceFile WriteInvoiceFile(const QString& path, qint64 lineCount,
                                      quint64 seed = 20261215);

// The record the generator writes on line `position` (from 1) for `seed`,
// or nothing when that line is DELETED. Slower than the file writer; meant
// for checking and for small data sets.
bool GenerateInvoiceRecord(qint64 position, qint64 lineCount, quint64 seed, InvoiceRecord* record);
