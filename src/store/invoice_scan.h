#pragma once

#include "store/field_splitter.h"
#include "store/file_stamp.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/record_layout.h"

// Visits the lines `reader` gives through `view` (reset to each line in
// turn), numbered from `positionBefore` + 1. An unfinished last line (an
// append under way, or one cut off) is no invoice and is not visited.
// Returns the number of lines visited, or -1 when `visit` stopped the scan.
template <typename View, typename Visit>
qint64 ForEachInvoiceLineIn(LineReader& reader, qint64 positionBefore, qint64 beginningInvoiceNbr,
                            View& view, Visit&& visit) {
    QByteArrayView line;
    qint64 position = positionBefore;
    while (reader.next(line)) {
        if (!reader.lastLineHadEnd() && IsUnfinishedLine(line, InvoiceStore::Layout))
            break;
        ++position;
        view.reset(line);
        if (!visit(ScannedInvoice{position, beginningInvoiceNbr + position, view}))
            return -1;
    }
    return position - positionBefore;
}

// The same with every field read by a FieldSplitter, trimmed.
template <typename Visit>
qint64 ForEachInvoiceLineOf(LineReader& reader, qint64 positionBefore, qint64 beginningInvoiceNbr,
                            Visit&& visit) {
    FieldSplitter splitter(true);
    return ForEachInvoiceLineIn(reader, positionBefore, beginningInvoiceNbr, splitter, visit);
}

// The start of a scan of the file at `path`: whether the file is known to
// be absent. `stamp` (when given) is cleared, and receives the absent
// file's stamp.
inline bool IsAbsentAtScanStart(const QString& path, FileStamp* stamp) {
    if (stamp)
        *stamp = FileStamp{};
    const FileStamp atStart = StampOfPath(path);
    const bool absent = atStart.valid && !atStart.exists;
    if (absent && stamp)
        *stamp = atStart;
    return absent;
}

// The scan loop behind InvoiceStore::ScanInvoices, as a template so that
// hot callers (the invoice listing) avoid a function call per line.
// `visit` returns false to stop. An unfinished last line (an append under
// way, or one cut off) is no invoice and is not visited. When `stamp` is
// given and every line was read, it receives the file's stamp, valid only
// when the file did not change during the read.
template <typename Visit>
ScanStatus ForEachInvoiceLine(const QString& path, qint64 beginningInvoiceNbr, Visit&& visit,
                              FileStamp* stamp = nullptr) {
    if (IsAbsentAtScanStart(path, stamp))
        return ScanStatus::Absent;
    LineReader reader(path);
    if (!reader.isOpen())
        return ScanStatus::Failed;
    const FileStamp before = stamp ? reader.stamp() : FileStamp{};
    const bool complete = ForEachInvoiceLineOf(reader, 0, beginningInvoiceNbr, visit) >= 0;
    if (stamp && complete && before.matches(reader.stamp()))
        *stamp = before;
    return ScanStatus::Read;
}
