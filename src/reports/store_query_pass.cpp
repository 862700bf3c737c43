// The invoice query over the store: the lines are read in ranges on several
// threads, each range keeping its matches apart until they are numbered and
// joined in file order.

#include "base/regional_settings.h"
#include "reports/exact_sum.h"
#include "reports/invoice_matcher.h"
#include "reports/invoice_query.h"
#include "reports/journal_entry.h"
#include "store/invoice_range_scan.h"
#include "store/invoice_scan.h"
#include "store/selected_fields_line.h"
#include "store/windows1252.h"

#include <QFileInfo>
#include <QThread>

#include <array>
#include <atomic>
#include <vector>

namespace {

// Lines a range reads between two looks at whether the pass is to stop
// (and, on the calling thread, two progress calls).
constexpr qint64 LinesBetweenChecks = 1024;

// How far the ranges of one pass have read, and whether the pass is to
// stop; shared by all the pass's threads.
class PassControl {
public:
    PassControl(const QueryPassOptions& options, qint64 fileSize)
        : m_progress(options.progress), m_fileSize(fileSize) {}

    // On the calling thread: tells the progress call how far the pass is;
    // false once the pass is to stop.
    bool report() {
        if (stopped())
            return false;
        if (m_progress && !m_progress(m_read.load(std::memory_order_relaxed), m_fileSize))
            m_stop.store(true, std::memory_order_relaxed);
        return !stopped();
    }

    // On any thread: `bytes` more of the file are read.
    void read(qint64 bytes) { m_read.fetch_add(bytes, std::memory_order_relaxed); }

    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }

private:
    const std::function<bool(qint64, qint64)>& m_progress;
    qint64 m_fileSize;
    std::atomic<qint64> m_read{0};
    std::atomic<bool> m_stop{false};
};

// The four journal sums of one range.
struct RangeSums {
    StretchSum subtotal2;
    StretchSum salestax;
    StretchSum shipping;
    StretchSum total;
};

// What one range of lines found. The journal's entries are numbered by
// their line within the range until the lines before it are known. Of the
// History entries, the first range lists its own at once; the others hold
// the text after each entry's number, its length and the lines from the
// previous match (or the range's start) to it.
struct RangeMatches {
    qint64 lines = 0;
    qsizetype matches = 0;
    JournalEntryList journal;
    QByteArray tails;
    std::vector<quint32> lengths;
    std::vector<quint32> steps;
    RangeSums sums;
};

// Room for what a range of `bytes` bytes likely gives when most of its
// invoices match, so that the texts do not move while they grow (what is
// not used is never touched, and is given back at the end). A `numbered`
// range writes its History entries straight into the result.
void reserveFor(RangeMatches& range, QueryMode mode, bool numbered, qint64 bytes) {
    bytes = qBound<qint64>(0, bytes, qint64(1) << 34);
    if (mode == QueryMode::SalesJournal) {
        range.journal.reserve(qsizetype(bytes / 8), qsizetype(bytes / 512));
    } else if (!numbered) {
        range.tails.reserve(qsizetype(bytes / 16));
        range.lengths.reserve(size_t(bytes / 512));
        range.steps.reserve(size_t(bytes / 512));
    }
}

void addAmount(StretchSum& sum, QByteArrayView text) {
    if (const auto amount = ReadAmount(text))
        sum.add(*amount);
}

// The query applied to the lines of one range, with its own copy of the
// regional settings (one per thread).
class RangeQuery {
public:
    RangeQuery(QueryMode mode, const QueryCriteria& criteria, const RegionalSettings& regional)
        : m_mode(mode), m_regional(regional), m_matcher(criteria, m_regional),
          m_separator(Windows1252::encode(m_regional.dateSeparator())), m_line(lineFor(mode)) {}

    const InvoiceMatcher& matcher() const { return m_matcher; }

    // The fields the criteria and the mode's entries read: History needs
    // none of the amounts at the end of the line, so its pass stops early.
    static SelectedFieldsLine lineFor(QueryMode mode) {
        if (mode == QueryMode::History)
            return SelectedFieldsLine({InvoiceRecord::PaidField, InvoiceRecord::AddressField,
                                       InvoiceRecord::DateField, InvoiceRecord::SalesPersonField});
        return SelectedFieldsLine({InvoiceRecord::PaidField, InvoiceRecord::AddressField,
                                   InvoiceRecord::DateField, InvoiceRecord::SalesPersonField,
                                   InvoiceRecord::Subtotal2Field, InvoiceRecord::ShippingField,
                                   InvoiceRecord::SalestaxField, InvoiceRecord::TotalField});
    }

    // Reads the lines of `reader`, numbered from beginning + 1; `numbered`
    // tells whether the numbers are the invoices' own (else the number test
    // is left to the caller). For every match, `found(position, number)`
    // is called once the match's text after the number can be appended
    // with appendTail(). Now and then the bytes read go to `control`, which
    // the range on the calling thread (`reports`) also has report them;
    // -1 when the pass was stopped meanwhile.
    template <typename Found>
    qint64 run(LineReader& reader, qint64 beginning, bool numbered, RangeSums& sums,
               PassControl& control, bool reports, Found&& found) {
        qint64 sinceCheck = 0;
        qint64 counted = reader.offset();
        const auto check = [&] {
            const qint64 at = reader.offset();
            control.read(at - counted);
            counted = at;
            return reports ? control.report() : !control.stopped();
        };
        const qint64 lines =
            ForEachInvoiceLineIn(reader, 0, beginning, m_line, [&](const ScannedInvoice& line) {
                if (++sinceCheck == LinesBetweenChecks) {
                    sinceCheck = 0;
                    if (!check())
                        return false;
                }
                if ((numbered && !m_matcher.numberMatches(line.number)) ||
                    !m_matcher.lineMatchesBesidesNumberAndDate(line.line) ||
                    !m_matcher.dateMatches(dateOf(line.line)))
                    return true;
                if (m_mode == QueryMode::SalesJournal) {
                    addAmount(sums.subtotal2, line.line.rawField(InvoiceRecord::Subtotal2Field));
                    addAmount(sums.salestax, line.line.rawField(InvoiceRecord::SalestaxField));
                    addAmount(sums.shipping, line.line.rawField(InvoiceRecord::ShippingField));
                    addAmount(sums.total, line.line.rawField(InvoiceRecord::TotalField));
                }
                found(line.position, line.number);
                return true;
            });
        return lines >= 0 && check() ? lines : -1;
    }

    // The entry text after the number of the line last found: TAB, the
    // date column, then the name (History) or the journal's columns.
    void appendTail(QByteArray& out) const {
        if (m_mode == QueryMode::History) {
            out.append(m_tabAndDateColumn);
            out.append(m_line.rawField(InvoiceRecord::AddressField));
        } else {
            AppendJournalEntryColumns(out, m_line, m_tabAndDateColumn);
        }
    }

private:
    // Invoices of one day stand together: the date is read once while the
    // stored text stays the same.
    const std::optional<QDate>& dateOf(const InvoiceLineView& line) {
        const QByteArrayView text = line.rawField(InvoiceRecord::DateField);
        if (!m_dateKnown || text != QByteArrayView(m_dateText)) {
            m_dateKnown = true;
            m_dateText = text.toByteArray();
            m_date = m_regional.readDate(text);
            m_tabAndDateColumn = "\t";
            AppendListDate(m_tabAndDateColumn, text, m_regional, m_separator);
        }
        return m_date;
    }

    QueryMode m_mode;
    RegionalSettings m_regional;
    InvoiceMatcher m_matcher;
    QByteArray m_separator;
    SelectedFieldsLine m_line;
    bool m_dateKnown = false;
    QByteArray m_dateText;
    std::optional<QDate> m_date;
    QByteArray m_tabAndDateColumn;
};

// Appends the History entry of invoice `number` whose text after the
// number `appendTail` appends.
class HistoryWriter {
public:
    explicit HistoryWriter(InvoiceListing& listing) : m_listing(listing) {}

    template <typename AppendTail> void write(qint64 number, AppendTail&& appendTail) {
        m_entry.truncate(0); // keeps the buffer (clear() would free it)
        AppendInvoiceNumber(m_entry, number);
        appendTail(m_entry);
        m_listing.append(m_entry);
    }

private:
    InvoiceListing& m_listing;
    QByteArray m_entry;
};

// One pass on up to `threads` threads. Nothing when journal entries of a
// later range turned out to fail the number test (the file grew
// meanwhile): the caller then reads it again on one thread.
std::optional<QueryPassResult> runPass(QueryMode mode, const QueryCriteria& criteria,
                                       const InvoiceStore& store, const RegionalSettings& regional,
                                       int threads, qint64 fileSize,
                                       const QueryPassOptions& options) {
    QueryPassResult result;
    PassControl control(options, fileSize);
    const auto cancelled = [&] {
        QueryPassResult stopped;
        stopped.cancelled = true;
        return stopped;
    };
    if (!control.report())
        return cancelled();
    // Room for the History entries when most invoices match, so that the
    // text does not move while it grows (entries take about a twentieth of
    // their lines).
    if (mode == QueryMode::History) {
        const qint64 bytes = qBound<qint64>(0, fileSize, qint64(1) << 34);
        result.history.reserve(qsizetype(bytes / 16), qsizetype(bytes / 512));
    }
    HistoryWriter history(result.history);
    const qint64 beginning = store.beginningInvoiceNbr();
    std::vector<RangeMatches> ranges;
    std::optional<RangeQuery> firstQuery;
    const auto scanRange = [&](LineReader& reader, qsizetype index, qint64 bytes) {
        RangeMatches range;
        const bool first = index == 0;
        reserveFor(range, mode, first, bytes);
        std::optional<RangeQuery> ownQuery;
        RangeQuery& query = first ? firstQuery.emplace(mode, criteria, regional)
                                  : ownQuery.emplace(mode, criteria, regional);
        qint64 previous = 0;
        const auto found = [&](qint64 position, qint64 number) {
            ++range.matches;
            if (mode == QueryMode::SalesJournal) {
                query.appendTail(range.journal.textAfterNumber());
                range.journal.finishEntry(number);
            } else if (first) {
                history.write(number, [&](QByteArray& out) { query.appendTail(out); });
            } else {
                const qsizetype before = range.tails.size();
                query.appendTail(range.tails);
                // A line of 4 GB or a range of 4 billion lines is beyond
                // any file this pass can hold.
                range.lengths.push_back(quint32(range.tails.size() - before));
                range.steps.push_back(quint32(position - previous));
                previous = position;
            }
        };
        // The first range's lines are numbered as the invoices' own.
        range.lines =
            query.run(reader, first ? beginning : 0, first, range.sums, control, first, found);
        return range;
    };
    // While the other ranges are read, the calling thread reports.
    std::function<void()> waiting;
    if (options.progress)
        waiting = [&control] { control.report(); };
    result.status = ScanInvoiceRanges(store.filePath(), threads, options.parallelFrom, scanRange,
                                      ranges, waiting);
    if (control.stopped())
        return cancelled();
    if (result.status != ScanStatus::Read)
        return result;

    std::array<JoinedSum, 4> sums;
    qint64 lines = 0;
    for (size_t k = 0; k < ranges.size(); ++k) {
        RangeMatches& range = ranges[k];
        const qint64 offset = k == 0 ? 0 : beginning + lines;
        const JournalEntryList& journal = range.journal;
        if (k > 0 && !journal.isEmpty() &&
            !firstQuery->matcher().numbersAllMatch(journal.number(0) + offset,
                                                   journal.number(journal.size() - 1) + offset))
            return std::nullopt;
        result.journalEntries.appendList(std::move(range.journal), offset);
        // History entries of later ranges meet their number test here.
        qint64 number = beginning + lines;
        const char* tail = range.tails.constData();
        for (size_t i = 0; i < range.lengths.size(); ++i) {
            number += range.steps[i];
            if (firstQuery->matcher().numberMatches(number))
                history.write(number, [&](QByteArray& out) { out.append(tail, range.lengths[i]); });
            else
                --range.matches;
            tail += range.lengths[i];
        }
        result.matches += range.matches;
        lines += range.lines;
        sums[0].join(range.sums.subtotal2);
        sums[1].join(range.sums.salestax);
        sums[2].join(range.sums.shipping);
        sums[3].join(range.sums.total);
        range = {};
    }
    result.sums = {sums[0].result(), sums[1].result(), sums[2].result(), sums[3].result()};
    result.journalEntries.squeeze();
    result.history.squeeze();
    return result;
}

} // namespace

QueryPassResult RunQueryPass(QueryMode mode, const QueryCriteria& criteria,
                             const InvoiceStore& store, const RegionalSettings& regional,
                             const QueryPassOptions& options) {
    int threads = options.threads > 0 ? options.threads : QThread::idealThreadCount();
    // Ranges after the first learn their invoices' numbers only once the
    // lines before them are counted, so they leave out the number test. A
    // History entry is simply left out then; a journal entry has added to
    // the sums already, so the journal is read on threads only when the
    // test admits every number the file can hold (no more lines than
    // bytes).
    const InvoiceMatcher matcher(criteria, regional);
    const qint64 beginning = store.beginningInvoiceNbr();
    const qint64 fileSize = QFileInfo(store.filePath()).size();
    if (mode == QueryMode::SalesJournal &&
        !matcher.numbersAllMatch(beginning + 1, beginning + fileSize))
        threads = 1;
    if (auto result = runPass(mode, criteria, store, regional, threads, fileSize, options))
        return std::move(*result);
    return *runPass(mode, criteria, store, regional, 1, fileSize, options);
}
