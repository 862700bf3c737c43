#include "store/invoice_listing.h"

#include "base/regional_settings.h"
#include "store/invoice_scan.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/selected_fields_line.h"
#include "store/windows1252.h"

#include "store/line_ranges.h"

#include <QFileInfo>
#include <QThread>

#include <cstring>
#include <deque>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

QByteArrayView InvoiceListing::entryBytes(qsizetype index) const {
    if (index < 0 || index >= size())
        return {};
    const qint64 begin = m_offsets[size_t(index)];
    const qint64 end = m_offsets[size_t(index) + 1];
    return QByteArrayView(m_text.constData() + begin, end - begin);
}

QString InvoiceListing::entry(qsizetype index) const {
    return Windows1252::decode(entryBytes(index));
}

qint64 InvoiceListing::number(qsizetype index) const {
    const QByteArrayView text = entryBytes(index);
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

qsizetype InvoiceListing::indexOfNumber(qint64 wanted) const {
    // Entries are in ascending number order.
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (number(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low < size() && number(low) == wanted ? low : -1;
}

qsizetype InvoiceListing::memoryBytes() const {
    return m_text.capacity() + qsizetype(m_offsets.capacity() * sizeof(qint64)) +
           qsizetype(sizeof(*this));
}

void InvoiceListing::append(QByteArrayView text) {
    m_text.append(text);
    m_offsets.push_back(m_text.size());
}

void InvoiceListing::reserve(qsizetype textBytes, qsizetype entries) {
    m_text.reserve(m_text.size() + textBytes);
    m_offsets.reserve(m_offsets.size() + size_t(entries));
}

void InvoiceListing::squeeze() {
    m_text.squeeze();
    m_offsets.shrink_to_fit();
}

void InvoiceListing::removeAt(qsizetype index) {
    if (index < 0 || index >= size())
        return;
    const qint64 begin = m_offsets[size_t(index)];
    const qint64 length = m_offsets[size_t(index) + 1] - begin;
    m_text.remove(begin, length);
    m_offsets.erase(size_t(index) + 1);
    for (size_t i = size_t(index) + 1; i < m_offsets.size(); ++i)
        m_offsets[i] -= length;
}

namespace {

// Fresh memory is otherwise faulted in one page at a time while the entries
// are appended, which costs more than building them on some systems; one
// request maps the whole reservation at once. Only a hint: failure is fine.
void PrefaultForWriting(char* data, qsizetype size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    const qsizetype page = 4096;
    const auto begin = (reinterpret_cast<quintptr>(data) + page - 1) & ~quintptr(page - 1);
    const auto end = (reinterpret_cast<quintptr>(data) + quintptr(size)) & ~quintptr(page - 1);
    if (size >= (qsizetype(1) << 20) && end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// Hands the whole pages of bytes no longer needed back to the system at
// once. Freed memory in the middle of the allocator's heap would otherwise
// stay with the process until the heap's top is free. Only a hint.
void ReleasePages(const char* data, qsizetype size) {
#if defined(Q_OS_LINUX) && defined(MADV_DONTNEED)
    const qsizetype page = 4096;
    const auto begin = (reinterpret_cast<quintptr>(data) + page - 1) & ~quintptr(page - 1);
    const auto end = (reinterpret_cast<quintptr>(data) + quintptr(size)) & ~quintptr(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void ReleasePages(const std::vector<quint32>& values) {
    ReleasePages(reinterpret_cast<const char*>(values.data()),
                 qsizetype(values.size() * sizeof(quint32)));
}

// The workers' allocator arenas keep what they freed (their read buffers,
// mostly); it goes back to the system before the merge grows the listing,
// so that the two never add up. Only a hint.
void ReturnFreedThreadMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace

namespace {

// Bytes written through a raw pointer into a QByteArray whose room grows by
// doubling: entries are a few short pieces each, and QByteArray::append
// costs more per call than copying them.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& bytes) { start(bytes); }
    ~ByteWriter() { finish(); }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    // Goes on writing into `next`, leaving the current buffer as written.
    void switchTo(QByteArray& next) {
        finish();
        start(next);
    }

    // Room for `count` more bytes, to be taken with advance().
    char* room(qsizetype count) {
        if (m_used + count > m_bytes->size())
            m_bytes->resize(qMax(m_used + count, qMax<qsizetype>(4096, m_bytes->size() * 2)));
        return m_bytes->data() + m_used;
    }
    void advance(qsizetype count) { m_used += count; }
    qsizetype size() const { return m_used; }

private:
    void start(QByteArray& bytes) {
        m_bytes = &bytes;
        m_used = bytes.size();
        bytes.resize(qMax(bytes.capacity(), m_used));
    }
    void finish() { m_bytes->truncate(m_used); }

    QByteArray* m_bytes = nullptr;
    qsizetype m_used = 0;
};

// Copies `count` bytes to `out` (none from a null view); returns the end.
char* CopyBytes(char* out, const char* from, qsizetype count) {
    if (count > 0)
        std::memcpy(out, from, size_t(count));
    return out + count;
}

// What an entry needs of an invoice line: the customer's name and the date.
struct EntryFields {
    QByteArrayView name;
    QByteArrayView date;
};

// Writes the part of an entry after the number: TAB, date column, name.
// Invoices of one day stand together: the date column of the previous
// entry is reused while the stored date text stays the same.
class EntryTail {
public:
    explicit EntryTail(const RegionalSettings& regional)
        : m_regional(regional), m_separator(Windows1252::encode(regional.dateSeparator())) {}

    void write(ByteWriter& out, const EntryFields& fields) {
        if (fields.date != QByteArrayView(m_lastDate) || m_lastColumn.isEmpty()) {
            m_lastDate = fields.date.toByteArray();
            m_lastColumn = "\t";
            AppendListDate(m_lastColumn, fields.date, m_regional, m_separator);
        }
        const qsizetype length = m_lastColumn.size() + fields.name.size();
        char* p = out.room(length);
        CopyBytes(CopyBytes(p, m_lastColumn.constData(), m_lastColumn.size()), fields.name.data(),
                  fields.name.size());
        out.advance(length);
    }

private:
    RegionalSettings m_regional; // a copy of its own for each thread
    QByteArray m_separator;
    QByteArray m_lastDate;
    QByteArray m_lastColumn;
};

// Visits the invoice lines of `reader` that are not DELETED, with their
// position from the reader's start (deleted lines counted) and their entry
// fields, read only as far as the date. Returns the lines read.
template <typename Visit> qint64 ForEachEntryLine(LineReader& reader, Visit&& visit) {
    SelectedFieldsLine fields(
        {InvoiceRecord::PaidField, InvoiceRecord::AddressField, InvoiceRecord::DateField});
    return ForEachInvoiceLineIn(reader, 0, 0, fields, [&](const ScannedInvoice& scanned) {
        if (!fields.isDeleted())
            visit(scanned.position, EntryFields{fields.rawField(InvoiceRecord::AddressField),
                                                fields.rawField(InvoiceRecord::DateField)});
        return true;
    });
}

// The entries of one range of the file, numbered later, in blocks of about
// BlockBytes so that the merge can give each block back once copied: the
// tails one after the other, with each tail's length and the lines from the
// previous entry (or the range's start) to its invoice.
struct RangeBlock {
    QByteArray tails;
    std::vector<quint32> lengths;
    std::vector<quint32> steps;
};
struct RangeEntries {
    std::deque<RangeBlock> blocks; // a deque: adding a block moves none
    qint64 lines = 0;
};
constexpr qsizetype BlockBytes = qsizetype(1) << 20;

// Lists bytes [begin, end) of the file (end -1: to its end).
RangeEntries ListRange(const QFile& file, qint64 begin, qint64 end,
                       const RegionalSettings& regional) {
    RangeEntries range;
    EntryTail tail(regional);
    LineReader reader(file, begin, end);
    qint64 previous = 0;
    const auto newBlock = [&range]() -> QByteArray& {
        QByteArray& tails = range.blocks.emplace_back().tails;
        tails.reserve(BlockBytes + BlockBytes / 8);
        return tails;
    };
    ByteWriter writer(newBlock());
    range.lines = ForEachEntryLine(reader, [&](qint64 position, const EntryFields& fields) {
        if (writer.size() >= BlockBytes)
            writer.switchTo(newBlock());
        RangeBlock& block = range.blocks.back();
        const qsizetype before = writer.size();
        tail.write(writer, fields);
        // A line of 4 GB or a range of 4 billion lines is beyond any file
        // this listing can hold.
        block.lengths.push_back(quint32(writer.size() - before));
        block.steps.push_back(quint32(position - previous));
        previous = position;
    });
    return range;
}

// Files below this size are listed on one thread: starting threads would
// cost more than they save.
constexpr qint64 ParallelListingBytes = qint64(8) << 20;

} // namespace

InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional) {
    return LoadInvoiceListing(store, regional, QThread::idealThreadCount());
}

InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional,
                                  int threads, qint64 parallelFrom) {
    if (parallelFrom < 0)
        parallelFrom = ParallelListingBytes;
    InvoiceListing listing;
    const QString path = store.filePath();
    const FileStamp atStart = StampOfPath(path);
    if (atStart.valid && !atStart.exists) {
        listing.m_state.stamp = atStart;
        return listing;
    }
    LineReader reader(path);
    if (!reader.isOpen()) {
        listing.m_fileExists = true;
        return listing;
    }
    listing.m_fileExists = true;
    const FileStamp before = reader.stamp();
    const qint64 fileSize = before.valid ? before.size : QFileInfo(path).size();
    // Room for the likely size up front (entries take about a twentieth
    // of their lines); what is not used is given back at the end.
    listing.m_text.reserve(qsizetype(qMin<qint64>(fileSize / 16, qint64(1) << 30)));
    listing.m_offsets.reserve(size_t(qMin<qint64>(fileSize / 256, qint64(1) << 26)) + 1);

    // A large file is cut into ranges of whole lines, one per thread; this
    // thread lists the first range straight into the listing and the
    // others' entries are numbered and appended after it.
    const QList<qint64> cuts = ParallelReadCuts(reader.file(), fileSize, threads, parallelFrom);
    // Only the room this thread fills at once is mapped ahead; the rest is
    // mapped once its size is known, so nothing unused is ever touched.
    PrefaultForWriting(listing.m_text.data(), qsizetype(fileSize / 20 / (cuts.size() - 1)));
    std::vector<RangeEntries> ranges(size_t(cuts.size() - 2));
    std::vector<std::thread> workers;
    for (qsizetype k = 1; k + 1 < cuts.size(); ++k) {
        // The last range reads on to the end of the file, as one pass would.
        const qint64 end = k + 2 == cuts.size() ? -1 : cuts[k + 1];
        workers.emplace_back([&, k, end] {
            ranges[size_t(k - 1)] = ListRange(reader.file(), cuts[k], end, regional);
        });
    }
    EntryTail tail(regional);
    const qint64 beginning = store.beginningInvoiceNbr();
    qint64 lines = 0;
    {
        ByteWriter text(listing.m_text);
        const auto listLine = [&](qint64 position, const EntryFields& fields) {
            char* p = text.room(InvoiceNumberRoom);
            text.advance(WriteInvoiceNumber(p, beginning + position) - p);
            tail.write(text, fields);
            listing.m_offsets.push_back(text.size());
        };
        if (cuts.size() > 2) {
            LineReader first(reader.file(), 0, cuts[1]);
            lines = ForEachEntryLine(first, listLine);
        } else {
            lines = ForEachEntryLine(reader, listLine);
        }
        for (std::thread& worker : workers)
            worker.join();
        if (!workers.empty())
            ReturnFreedThreadMemory();
        // Each block's room is mapped just before it is copied, after the
        // block before it was given back, so that the listing never holds
        // the copied entries twice.
        qint64 lastNumber = beginning + lines;
        for (const RangeEntries& range : ranges)
            lastNumber += range.lines;
        char widest[InvoiceNumberRoom];
        const qsizetype numberWidth =
            qMax(WriteInvoiceNumber(widest, lastNumber), WriteInvoiceNumber(widest, beginning)) -
            widest;
        for (RangeEntries& range : ranges) {
            qint64 number = beginning + lines;
            for (RangeBlock& block : range.blocks) {
                const qsizetype room =
                    block.tails.size() + qsizetype(block.lengths.size()) * numberWidth;
                PrefaultForWriting(text.room(room), room);
                const char* next = block.tails.constData();
                for (size_t i = 0; i < block.lengths.size(); ++i) {
                    number += block.steps[i];
                    const qsizetype length = block.lengths[i];
                    char* p = text.room(InvoiceNumberRoom + length);
                    text.advance(CopyBytes(WriteInvoiceNumber(p, number), next, length) - p);
                    listing.m_offsets.push_back(text.size());
                    next += length;
                }
                // Given back as soon as it is copied, tails and numbers alike.
                ReleasePages(block.tails.constData(), block.tails.size());
                ReleasePages(block.lengths);
                ReleasePages(block.steps);
                block = {};
            }
            lines += range.lines;
        }
    }
    listing.m_state.lineCount = lines;
    if (before.matches(reader.stamp()))
        listing.m_state.stamp = before;
    // Give back room that was reserved but not used, unless it is little
    // (the copy would cost more than the memory is worth).
    if (listing.m_text.capacity() - listing.m_text.size() > listing.m_text.size() / 4)
        listing.m_text.squeeze();
    if (listing.m_offsets.capacity() - listing.m_offsets.size() > listing.m_offsets.size() / 4)
        listing.m_offsets.shrink_to_fit();
    return listing;
}

QString PreviousInvoicesCaption(qsizetype entryCount) {
    return QStringLiteral("Previous Invoices  [") + QString::number(entryCount) + u']';
}
