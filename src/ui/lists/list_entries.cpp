#include "ui/lists/list_entries.h"

#include "store/windows1252.h"
#include "ui/lists/case_fold_order.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace {

using Ranks = std::array<quint8, 256>;
using LineBuffer = std::array<char, ListLineLayout::MaxWidth>;
using Values = QVarLengthArray<QByteArrayView, ListLineLayout::MaxValues>;

// How many characters of a line the sort key holds.
constexpr int KeyLength = 16;

// The sort key of an entry: the ranks of its line's first characters,
// packed so that comparing the numbers compares the characters (0 past
// the line's end), and the record's index. Most comparisons end on it.
struct SortKey {
    quint64 head = 0;
    quint64 tail = 0;
    quint32 index = 0;

    // Whether the line runs on beyond the characters the key holds.
    bool runsOn() const { return (tail & 0xFF) != 0; }
};

SortKey MakeKey(QByteArrayView line, quint32 index, const Ranks& ranks) {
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
    QByteArrayView value(int field) const {
        return field < m_values.size() ? m_values[field] : QByteArrayView();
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

ListEntries BuildListEntries(const RecordList& records, const ListLineLayout& layout,
                             const ListFind& find) {
    Q_ASSERT(layout.width <= ListLineLayout::MaxWidth);
    const Ranks& ranks = CaseFoldOrder::Ranks();
    ListEntries entries;
    entries.m_records = records;
    entries.m_layout = layout;

    std::vector<SortKey> keys;
    keys.reserve(size_t(records.size()));
    LineMaker maker(records, layout);
    LineBuffer buffer;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArrayView line = maker.line(i, buffer);
        if (find.isActive() ? !Contains(maker.value(find.field), find.text) : line.isEmpty())
            continue;
        entries.m_longest = qMax(entries.m_longest, line.size());
        keys.push_back(MakeKey(line, quint32(i), ranks));
    }

    // Equal keys with longer lines are told apart by the rest of their
    // lines; equal lines by their file order, which keeps the sort stable.
    LineMaker left(records, layout), right(records, layout);
    LineBuffer leftBuffer, rightBuffer;
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        if (a.runsOn()) {
            const int order = CompareBeyondKey(left.line(a.index, leftBuffer),
                                               right.line(b.index, rightBuffer), ranks);
            if (order != 0)
                return order < 0;
        }
        return a.index < b.index;
    });

    entries.m_rows.reserve(keys.size());
    for (const SortKey& key : keys)
        entries.m_rows.push_back(key.index);
    return entries;
}
