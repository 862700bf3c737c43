#include "store/invoice_listing.h"

#include "base/regional_settings.h"
#include "store/invoice_scan.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include "store/line_ranges.h"

#include <QFileInfo>
#include <QThread>

#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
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
    m_offsets.erase(m_offsets.begin() + index + 1);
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

} // namespace

namespace {

// Builds the part of an entry after the number: TAB, date column, name.
// Invoices of one day stand together: the date column of the previous
// entry is reused while the stored date text stays the same.
class EntryTail {
public:
    explicit EntryTail(const RegionalSettings& regional)
        : m_regional(regional), m_separator(Windows1252::encode(regional.dateSeparator())) {}

    void append(QByteArray& out, const InvoiceLineView& line) {
        const QByteArrayView date = TrimBlanks(line.rawField(InvoiceRecord::DateField));
        if (date != QByteArrayView(m_lastDate) || m_lastColumn.isEmpty()) {
            m_lastDate = date.toByteArray();
            m_lastColumn.clear();
            AppendListDate(m_lastColumn, date, m_regional, m_separator);
        }
        out.append('\t');
        out.append(m_lastColumn);
        out.append(TrimBlanks(line.rawField(InvoiceRecord::AddressField)));
    }

private:
    RegionalSettings m_regional; // a copy of its own for each thread
    QByteArray m_separator;
    QByteArray m_lastDate;
    QByteArray m_lastColumn;
};

// The entries of one range of the file, numbered later: the tails one
// after the other, with each tail's length and the lines from the previous
// entry (or the range's start) to its invoice.
struct RangeEntries {
    QByteArray tails;
    std::vector<quint32> lengths;
    std::vector<quint32> steps;
    qint64 lines = 0;
};

// Lists bytes [begin, end) of the file (end -1: to its end), `bytes` long
// when the listing started.
RangeEntries ListRange(const QFile& file, qint64 begin, qint64 end, qint64 bytes,
                       const RegionalSettings& regional) {
    RangeEntries range;
    bytes = qBound<qint64>(0, bytes, qint64(1) << 34);
    range.tails.reserve(qsizetype(bytes / 16));
    range.lengths.reserve(size_t(bytes / 256));
    range.steps.reserve(size_t(bytes / 256));
    EntryTail tail(regional);
    LineReader reader(file, begin, end);
    qint64 previous = 0;
    range.lines = ForEachInvoiceLineOf(reader, 0, 0, [&](const ScannedInvoice& scanned) {
        if (scanned.line.isDeleted())
            return true;
        const qsizetype before = range.tails.size();
        tail.append(range.tails, scanned.line);
        // A line of 4 GB or a range of 4 billion lines is beyond any file
        // this listing can hold.
        range.lengths.push_back(quint32(range.tails.size() - before));
        range.steps.push_back(quint32(scanned.position - previous));
        previous = scanned.position;
        return true;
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
    PrefaultForWriting(listing.m_text.data(), listing.m_text.capacity());
    listing.m_offsets.reserve(size_t(qMin<qint64>(fileSize / 256, qint64(1) << 26)) + 1);

    // A large file is cut into ranges of whole lines, one per thread; this
    // thread lists the first range straight into the listing and the
    // others' entries are numbered and appended after it.
    const QList<qint64> cuts = ParallelReadCuts(reader.file(), fileSize, threads, parallelFrom);
    std::vector<RangeEntries> ranges(size_t(cuts.size() - 2));
    std::vector<std::thread> workers;
    for (qsizetype k = 1; k + 1 < cuts.size(); ++k) {
        // The last range reads on to the end of the file, as one pass would.
        const qint64 end = k + 2 == cuts.size() ? -1 : cuts[k + 1];
        workers.emplace_back([&, k, end] {
            const qint64 bytes = (end < 0 ? fileSize : end) - cuts[k];
            ranges[size_t(k - 1)] = ListRange(reader.file(), cuts[k], end, bytes, regional);
        });
    }
    EntryTail tail(regional);
    qint64 lines = 0;
    const auto listLine = [&](const ScannedInvoice& scanned) {
        if (scanned.line.isDeleted())
            return true;
        AppendInvoiceNumber(listing.m_text, scanned.number);
        tail.append(listing.m_text, scanned.line);
        listing.m_offsets.push_back(listing.m_text.size());
        return true;
    };
    if (cuts.size() > 2) {
        LineReader first(reader.file(), 0, cuts[1]);
        lines = ForEachInvoiceLineOf(first, 0, store.beginningInvoiceNbr(), listLine);
    } else {
        lines = ForEachInvoiceLineOf(reader, 0, store.beginningInvoiceNbr(), listLine);
    }
    for (std::thread& worker : workers)
        worker.join();
    for (RangeEntries& range : ranges) {
        const char* next = range.tails.constData();
        qint64 number = store.beginningInvoiceNbr() + lines;
        for (size_t i = 0; i < range.lengths.size(); ++i) {
            number += range.steps[i];
            AppendInvoiceNumber(listing.m_text, number);
            listing.m_text.append(next, range.lengths[i]);
            listing.m_offsets.push_back(listing.m_text.size());
            next += range.lengths[i];
        }
        lines += range.lines;
        range = {};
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
