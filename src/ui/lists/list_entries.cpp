#include "ui/lists/list_entries.h"

#include "store/windows1252.h"
#include "ui/lists/case_fold_order.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Ranks = std::array<quint8, 256>;
using LineBuffer = std::array<char, ListLineLayout::MaxWidth>;
using Values = QVarLengthArray<QByteArrayView, ListLineLayout::MaxValues>;

// How many characters of a line the sort key holds.
constexpr int KeyLength = 16;

// Makes the lines of records out of their stored values.
class LineMaker {
public:
    LineMaker(const RecordList& records, const ListLineLayout& layout)
        : m_records(records), m_layout(layout), m_values(records.valueCount()) {
        // Values beyond the record's own stay empty.
        if (m_values.size() < m_layout.valueCount)
            m_values.resize(m_layout.valueCount);
    }

    // The trimmed line of record `index`, in `buffer`.
    QByteArrayView line(qsizetype index, LineBuffer& buffer) {
        m_records.rawValues(index, m_values.data());
        return FixedColumnLine(m_layout, m_values.data(), buffer.data());
    }

private:
    const RecordList& m_records;
    const ListLineLayout& m_layout;
    Values m_values;
};

// Case-insensitive containment over the decoded value, as QString does it.
bool Contains(QByteArrayView value, const QString& text) {
    QVarLengthArray<char16_t, 256> decoded(value.size());
    for (qsizetype i = 0; i < value.size(); ++i)
        decoded[i] = Windows1252::toUnicode(uchar(value[i]));
    return QStringView(decoded.data(), decoded.size()).contains(text, Qt::CaseInsensitive);
}

// The order of two lines whose first KeyLength characters fold alike.
int CompareBeyondKey(QByteArrayView a, QByteArrayView b, const Ranks& ranks) {
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = KeyLength; i < common; ++i) {
        const int difference = int(ranks[uchar(a[i])]) - int(ranks[uchar(b[i])]);
        if (difference != 0)
            return difference;
    }
    return int(a.size() > b.size()) - int(a.size() < b.size());
}

} // namespace

QString ListEntries::text(qsizetype row) const {
    LineBuffer buffer;
    LineMaker maker(m_records, m_layout);
    return Windows1252::decode(maker.line(qsizetype(m_rows[size_t(row)]), buffer));
}

qsizetype ListEntries::memoryBytes() const {
    return qsizetype(m_rows.capacity() * sizeof(quint32) + sizeof(*this));
}

// The sort key of an entry: the ranks of its line's first characters,
// packed so that comparing the numbers compares the characters (0 past
// the line's end), and the record's index. Most comparisons end on it.
struct ListEntriesBuilder::SortKey {
    quint64 head = 0;
    quint64 tail = 0;
    quint32 index = 0;

    // Whether the line runs on beyond the characters the key holds.
    bool runsOn() const { return (tail & 0xFF) != 0; }

    static SortKey of(QByteArrayView line, quint32 index, const Ranks& ranks) {
        std::array<quint8, KeyLength> packed{};
        const qsizetype count = qMin<qsizetype>(line.size(), KeyLength);
        for (qsizetype i = 0; i < count; ++i)
            packed[size_t(i)] = ranks[uchar(line[i])];
        SortKey key;
        for (size_t i = 0; i < 8; ++i) {
            key.head = key.head << 8 | packed[i];
            key.tail = key.tail << 8 | packed[i + 8];
        }
        key.index = index;
        return key;
    }
};

// Sorts keys by their heads, keeping the order of keys with equal heads: a
// radix sort, a byte of the head a pass from the last, skipping the bytes
// in which all keys agree.
void ListEntriesBuilder::SortByHead(std::vector<SortKey>& keys) {
    std::vector<SortKey> sorted(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 256> starts{};
        for (const SortKey& key : keys)
            ++starts[(key.head >> shift) & 0xFF];
        if (std::find(starts.begin(), starts.end(), keys.size()) != starts.end())
            continue;
        size_t start = 0;
        for (size_t& count : starts)
            start += std::exchange(count, start);
        for (const SortKey& key : keys)
            sorted[starts[(key.head >> shift) & 0xFF]++] = key;
        keys.swap(sorted);
    }
}

ListEntriesBuilder::ListEntriesBuilder(const ListLineLayout& layout, ListFind find)
    : m_layout(layout), m_find(std::move(find)) {
    Q_ASSERT(layout.width <= ListLineLayout::MaxWidth);
    Q_ASSERT(m_find.field < layout.valueCount);
}

ListEntriesBuilder::~ListEntriesBuilder() = default;

void ListEntriesBuilder::add(qsizetype index, const QByteArrayView* values) {
    LineBuffer buffer;
    const QByteArrayView line = FixedColumnLine(m_layout, values, buffer.data());
    if (m_find.isActive() ? !Contains(values[m_find.field], m_find.text) : line.isEmpty())
        return;
    m_longest = qMax(m_longest, line.size());
    m_keys.push_back(SortKey::of(line, quint32(index), CaseFoldOrder::Ranks()));
}

ListEntries ListEntriesBuilder::finish(const RecordList& records) {
    // Keys first, then file order: stable for lines the keys tell apart.
    // The keys were added in file order, which the radix sort keeps.
    SortByHead(m_keys);
    for (auto run = m_keys.begin(); run != m_keys.end();) {
        const auto end = std::find_if(run + 1, m_keys.end(),
                                      [&](const SortKey& key) { return key.head != run->head; });
        if (end - run > 1)
            std::stable_sort(run, end,
                             [](const SortKey& a, const SortKey& b) { return a.tail < b.tail; });
        run = end;
    }
    // Lines that run on beyond equal keys are ordered by the rest of their
    // lines, each line made once; equal lines keep their file order.
    const Ranks& ranks = CaseFoldOrder::Ranks();
    LineMaker maker(records, m_layout);
    std::vector<std::pair<QByteArray, quint32>> tied;
    for (auto run = m_keys.begin(); run != m_keys.end();) {
        const auto end = std::find_if(run + 1, m_keys.end(), [&](const SortKey& key) {
            return key.head != run->head || key.tail != run->tail;
        });
        if (end - run > 1 && run->runsOn()) {
            tied.clear();
            LineBuffer buffer;
            for (auto key = run; key != end; ++key)
                tied.emplace_back(maker.line(key->index, buffer).toByteArray(), key->index);
            std::stable_sort(tied.begin(), tied.end(), [&](const auto& a, const auto& b) {
                return CompareBeyondKey(a.first, b.first, ranks) < 0;
            });
            for (size_t i = 0; i < tied.size(); ++i)
                run[qsizetype(i)].index = tied[i].second;
        }
        run = end;
    }

    ListEntries entries;
    entries.m_records = records;
    entries.m_layout = m_layout;
    entries.m_longest = m_longest;
    entries.m_rows.reserve(m_keys.size());
    for (const SortKey& key : m_keys)
        entries.m_rows.push_back(key.index);
    m_keys = {};
    m_longest = 0;
    return entries;
}

ListEntries BuildListEntries(const RecordList& records, const ListLineLayout& layout,
                             const ListFind& find) {
    ListEntriesBuilder builder(layout, find);
    QVarLengthArray<QByteArrayView, ListLineLayout::MaxValues> values(records.valueCount());
    for (qsizetype i = 0; i < records.size(); ++i) {
        records.rawValues(i, values.data());
        builder.add(i, values.data());
    }
    return builder.finish(records);
}
