#pragma once

#include "store/data_folder.h"
#include "store/record_list.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>

struct RecordLayout;

// Operations shared by the files that hold one entry per line: the customer
// and product files and the terms and salesperson lists. Every write holds
// the data folder's lock.

// Drops every line that is empty or holds nothing but blanks (a tab is
// content), keeping the other lines unchanged and in order, through an
// atomic rewrite. With a record `layout`, an unfinished last line is moved
// to a side file first. A file that is already compact is left alone; an
// absent file stays absent.
FileResult CompactListFile(const DataFolder& folder, const QString& fileName,
                           const RecordLayout* layout = nullptr);

// Rewrites the file atomically without its line number `position` (from
// 1). A position beyond the last line removes nothing.
FileResult DeleteLineAt(const DataFolder& folder, const QString& fileName, qint64 position,
                        const RecordLayout* layout = nullptr);

// Rewrites the file atomically without its line number `position`, but only
// while that line still holds `expectedLine` (the bytes it held when the
// caller read the file). When the line differs or is gone, because the file
// was changed meanwhile, nothing is written and the result fails with
// ChangedLineMessage().
FileResult DeleteLineIfUnchanged(const DataFolder& folder, const QString& fileName, qint64 position,
                                 QByteArrayView expectedLine, const RecordLayout& layout);
QString ChangedLineMessage();

// The record line of a customer or product: every value in double quotes,
// joined by commas. A double quote inside a value is written as an
// apostrophe, since it would end the value when read back, and a line break
// as a blank.
QByteArray EncodeRecordLine(const QStringList& values);

// Appends one record line (with CR LF), creating the file when absent.
FileResult AppendRecordLine(const DataFolder& folder, const QString& fileName,
                            const QStringList& values, const RecordLayout& layout);

// Compacts a customer or product file, then reads its records (an
// unfinished last line left out). Empty when the file is absent, which is
// not created. `compaction` (when given) receives the compaction's outcome.
// `visit` (when given) is told of every record as it is read.
RecordList ReadRecordFile(const DataFolder& folder, const QString& fileName,
                          const RecordLayout& layout, FileResult* compaction = nullptr,
                          const RecordList::Visitor& visit = {});

// Reads the file's value stream in groups of `groupSize`; empty when the
// file is absent.
QList<QStringList> ReadRecordGroups(const DataFolder& folder, const QString& fileName,
                                    int groupSize);

// Writes `text` over `line` from the 1-based `column` on, never beyond the
// line's end, so the line keeps its length.
void OverlayAt(QString& line, int column, QStringView text);

// The fixed-column line of a customer or product: a line of `width` blanks
// over which the record's first `valueCount` values are written in order,
// each from its 1-based column (OverlayAt), later values over earlier ones;
// then leading and trailing blanks are removed.
struct ListLineLayout {
    static constexpr int MaxWidth = 256;
    static constexpr int MaxValues = 6;

    int width = 0;
    int valueCount = 0;
    std::array<int, MaxValues> columns{};
};

// The line of `values` (layout.valueCount of them).
QString FixedColumnLine(const ListLineLayout& layout, const QStringView* values);

// The same over stored values (Windows-1252, one byte a character, so the
// decoded bytes are the line of the decoded values): the line is written
// into `line` (room for layout.width bytes) up to the end of its furthest
// value, and its trimmed part returned.
QByteArrayView FixedColumnLine(const ListLineLayout& layout, const QByteArrayView* values,
                               char* line);
