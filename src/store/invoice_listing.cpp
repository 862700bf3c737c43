#include "store/invoice_listing.h"

#include "base/regional_settings.h"
#include "store/invoice_range_scan.h"
#include "store/invoice_scan.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/page_hints.h"
#include "store/selected_fields_line.h"
#include "store/windows1252.h"

#include <QFileInfo>
#include <QThread>

#include <cstring>
#include <deque>
#include <utility>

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
    AdviseLargePages(m_text.data(), m_text.capacity());
    AdviseLargePages(m_offsets.data(), qsizetype(m_offsets.capacity() * sizeof(qint64)));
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

    // Leaves the buffer as written; nothing more is written.
    void finish() {
        if (m_bytes)
            m_bytes->truncate(m_used);
        m_bytes = nullptr;
    }

private:
    void start(QByteArray& bytes) {
        m_bytes = &bytes;
        m_used = bytes.size();
        bytes.resize(qMax(bytes.capacity(), m_used));
    }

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

// Lists the lines of one range of the file.
RangeEntries ListRange(LineReader& reader, const RegionalSettings& regional) {
    RangeEntries range;
    EntryTail tail(regional);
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

} // namespace

InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional) {
    return LoadInvoiceListing(store, regional, QThread::idealThreadCount());
}

InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional,
                                  int threads, qint64 parallelFrom) {
    InvoiceListing listing;
    const QString path = store.filePath();
    // Room for the likely size up front (entries take about a twentieth
    // of their lines); what is not used is given back at the end.
    const qint64 fileSize = QFileInfo(path).size();
    listing.m_text.reserve(qsizetype(qMin<qint64>(fileSize / 16, qint64(1) << 30)));
    listing.m_offsets.reserve(size_t(qMin<qint64>(fileSize / 256, qint64(1) << 26)) + 1);

    // A large file is read in ranges of whole lines, one per thread. This
    // thread lists the first range straight into the listing; the others'
    // entries are numbered and appended after it.
    EntryTail tail(regional);
    const qint64 beginning = store.beginningInvoiceNbr();
    ByteWriter text(listing.m_text);
    const auto listRange = [&](LineReader& reader, qsizetype index, qint64 bytes) {
        if (index > 0)
            return ListRange(reader, regional);
        // Only the room this thread fills at once is mapped ahead; the rest
        // is mapped once its size is known, so nothing unused is touched.
        PrefaultForWriting(listing.m_text.data(), qsizetype(bytes / 20));
        RangeEntries first;
        first.lines = ForEachEntryLine(reader, [&](qint64 position, const EntryFields& fields) {
            char* p = text.room(InvoiceNumberRoom);
            text.advance(WriteInvoiceNumber(p, beginning + position) - p);
            tail.write(text, fields);
            listing.m_offsets.push_back(text.size());
        });
        return first;
    };
    std::vector<RangeEntries> ranges;
    const ScanStatus status = ScanInvoiceRanges(path, threads, parallelFrom, listRange, ranges, {},
                                                &listing.m_state.stamp);
    listing.m_fileExists = status != ScanStatus::Absent;
    if (status != ScanStatus::Read)
        return listing;
    if (ranges.size() > 1)
        ReturnFreedThreadMemory();

    // Each block's room is mapped just before it is copied, after the block
    // before it was given back, so that the listing never holds the copied
    // entries twice.
    qint64 lines = ranges[0].lines;
    qint64 lastNumber = beginning;
    for (const RangeEntries& range : ranges)
        lastNumber += range.lines;
    char widest[InvoiceNumberRoom];
    const qsizetype numberWidth =
        qMax(WriteInvoiceNumber(widest, lastNumber), WriteInvoiceNumber(widest, beginning)) -
        widest;
    for (size_t k = 1; k < ranges.size(); ++k) {
        RangeEntries& range = ranges[k];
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
    text.finish();
    listing.m_state.lineCount = lines;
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
