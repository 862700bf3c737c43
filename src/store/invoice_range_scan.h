#pragma once

#include "store/file_stamp.h"
#include "store/invoice_scan.h"
#include "store/invoice_store.h"
#include "store/line_ranges.h"
#include "store/line_reader.h"

#include <QFileInfo>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// Files below this size are read on one thread: starting threads would cost
// more than they save.
constexpr qint64 ParallelScanBytes = qint64(8) << 20;

// Reads INVOICES.v5 at `path` in ranges of whole lines, a large file (at
// least `parallelFrom` bytes, -1: ParallelScanBytes) on up to `threads`
// threads at once. `scanRange(LineReader& reader, qsizetype range, qint64
// bytes)` reads one range (about `bytes` long) and returns what it found; the results come back in
// file order in `results`, to be merged by the caller (a range knows its lines only relative to its
// own start). Range 0 is read on the calling thread, which then calls `waiting` (when given) now
// and then until the other ranges are done. The last range reads on to the end of the file, as one
// pass would if the file grows meanwhile. `stampIfUnchanged` (when given)
// receives the stamp of the file as read, or of the absent file, when the
// file still has that stamp once the ranges are read (else an invalid one).
template <typename Result, typename ScanRange>
ScanStatus ScanInvoiceRanges(const QString& path, int threads, qint64 parallelFrom,
                             ScanRange&& scanRange, std::vector<Result>& results,
                             const std::function<void()>& waiting = {},
                             FileStamp* stampIfUnchanged = nullptr) {
    results.clear();
    if (IsAbsentAtScanStart(path, stampIfUnchanged))
        return ScanStatus::Absent;
    LineReader reader(path);
    if (!reader.isOpen())
        return ScanStatus::Failed;
    const FileStamp stamp = reader.stamp();
    const auto keepStampIfUnchanged = [&] {
        if (stampIfUnchanged && stamp.matches(reader.stamp()))
            *stampIfUnchanged = stamp;
    };
    const qint64 size = stamp.valid ? stamp.size : QFileInfo(path).size();
    const QList<qint64> cuts = ParallelReadCuts(
        reader.file(), size, threads, parallelFrom < 0 ? ParallelScanBytes : parallelFrom);
    const qsizetype ranges = cuts.size() - 1;
    results.resize(size_t(ranges));
    if (ranges == 1) {
        results[0] = scanRange(reader, 0, size);
        keepStampIfUnchanged();
        return ScanStatus::Read;
    }
    std::atomic<qsizetype> running{ranges - 1};
    std::vector<std::thread> workers;
    for (qsizetype k = 1; k < ranges; ++k) {
        const qint64 end = k + 1 == ranges ? -1 : cuts[k + 1];
        workers.emplace_back([&, k, end] {
            LineReader range(reader.file(), cuts[k], end);
            results[size_t(k)] = scanRange(range, k, (end < 0 ? size : end) - cuts[k]);
            --running;
        });
    }
    {
        LineReader first(reader.file(), 0, cuts[1]);
        results[0] = scanRange(first, 0, cuts[1]);
    }
    if (waiting) {
        while (running.load() > 0) {
            waiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    keepStampIfUnchanged();
    return ScanStatus::Read;
}
