#pragma once

#include "store/list_file.h"
#include "store/record_list.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// One entry of a customer or product list: the record's fixed-column line
// and the record's position in its file (from 1), which identifies the
// record for deletion and insertion.
struct ListEntry {
    QString text;
    qint64 position = 0;
};

// What a load of a list looks for: nothing (every record with a non-blank
// line) or records whose field contains `text`, ignoring letter case.
struct ListFind {
    int field = -1; // index of the record's value to search; -1: no find
    QString text;

    bool isActive() const { return field >= 0 && !text.isEmpty(); }
};

// The entries of a list window in list order. An entry holds only its
// record's index; its text is made from the record's stored values when
// asked for, so that a long list costs a few bytes an entry and the view
// makes only the lines it shows.
class ListEntries {
public:
    ListEntries() = default;

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    qint64 position(qsizetype row) const { return qint64(m_rows[size_t(row)]) + 1; }
    QString text(qsizetype row) const;
    ListEntry at(qsizetype row) const { return {text(row), position(row)}; }
    // The line of the entry's record as the file held it when the entries
    // were made.
    QByteArrayView storedLine(qsizetype row) const {
        return m_records.recordLine(qsizetype(m_rows[size_t(row)]));
    }
    // The length of the longest text.
    qsizetype longestText() const { return m_longest; }
    // Bytes held by the entries themselves (the records are shared).
    qsizetype memoryBytes() const;
    // The records the entries were made from.
    const RecordList& records() const { return m_records; }

private:
    friend class ListEntriesBuilder;

    RecordList m_records;
    ListLineLayout m_layout;
    std::vector<quint32> m_rows; // record indices
    qsizetype m_longest = 0;
};

// Makes the entries of a list from records as they are read (visitor()),
// so that the file is scanned once: with an active find, every record whose
// value `find.field` contains the find's text (letter case ignored);
// otherwise every record whose line is not empty. finish() sorts them by
// line without regard to letter case; entries whose lines differ only in
// case keep their file order. The layout may use no more values than the
// records have.
class ListEntriesBuilder {
public:
    ListEntriesBuilder(const ListLineLayout& layout, ListFind find);
    ~ListEntriesBuilder();
    ListEntriesBuilder(const ListEntriesBuilder&) = delete;
    ListEntriesBuilder& operator=(const ListEntriesBuilder&) = delete;

    void add(qsizetype index, const QByteArrayView* values);
    RecordList::Visitor visitor() {
        return [this](qsizetype index, const QByteArrayView* values) { add(index, values); };
    }
    // The sorted entries of `records`, the records that were added.
    ListEntries finish(const RecordList& records);

private:
    struct SortKey;
    static void SortByHead(std::vector<SortKey>& keys);

    ListLineLayout m_layout;
    ListFind m_find;
    std::vector<SortKey> m_keys;
    qsizetype m_longest = 0;
};

// The entries of records already read.
ListEntries BuildListEntries(const RecordList& records, const ListLineLayout& layout,
                             const ListFind& find);
