#pragma once

#include "store/record_list.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// One entry of a customer or product list: the record's fixed-column line
// and the record's position in its file (from 1), which identifies the
// record for deletion and insertion.
struct ListEntry {
    QString text;
    qint64 position = 0;
};

// Sorts entries by their text without regard to letter case; entries whose
// texts differ only in case keep their file order.
void SortListEntries(QList<ListEntry>& entries);

// What a load of a list looks for: nothing (every record with a non-blank
// line) or records whose field contains `text`, ignoring letter case.
struct ListFind {
    int field = -1; // index of the record's value to search; -1: no find
    QString text;

    bool isActive() const { return field >= 0 && !text.isEmpty(); }
};

// The sorted entries of `records`. `lineOf` makes an entry's text from a
// record; `valueOf(record, field)` gives the value a find searches.
template <typename Record>
QList<ListEntry> BuildListEntries(const StoredRecords<Record>& records, const ListFind& find,
                                  const std::function<QString(const Record&)>& lineOf,
                                  const std::function<QString(const Record&, int)>& valueOf) {
    QList<ListEntry> entries;
    entries.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Record record = records.at(i);
        if (find.isActive() &&
            !valueOf(record, find.field).contains(find.text, Qt::CaseInsensitive))
            continue;
        QString line = lineOf(record);
        if (!find.isActive() && line.isEmpty())
            continue;
        entries.append({std::move(line), i + 1});
    }
    SortListEntries(entries);
    return entries;
}
