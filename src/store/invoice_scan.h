#pragma once

#include "store/field_splitter.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"

#include <QFileInfo>

// The scan loop behind InvoiceStore::ScanInvoices, as a template so that
// hot callers (the invoice listing) avoid a function call per line.
// `visit` returns false to stop.
template <typename Visit>
ScanStatus ForEachInvoiceLine(const QString& path, qint64 beginningInvoiceNbr, Visit&& visit) {
    if (!QFileInfo::exists(path))
        return ScanStatus::Absent;
    LineReader reader(path);
    if (!reader.isOpen())
        return ScanStatus::Failed;
    FieldSplitter splitter;
    QByteArrayView line;
    qint64 position = 0;
    while (reader.next(line)) {
        ++position;
        splitter.reset(line, true);
        if (!visit(ScannedInvoice{position, beginningInvoiceNbr + position, splitter}))
            break;
    }
    return ScanStatus::Read;
}
