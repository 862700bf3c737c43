#pragma once

#include "store/data_folder.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Operations shared by the files that hold one entry per line: the customer
// and product files and the terms and salesperson lists.

// Drops every line that is empty or holds nothing but blanks (a tab is
// content), keeping the other lines unchanged and in order, through
// TEMPFILE.TMP. A file that is already compact is left alone; an absent
// file stays absent.
FileResult CompactListFile(const DataFolder& folder, const QString& fileName);

// Rewrites the file through DATA.TMP without its line number `position`
// (from 1). A position beyond the last line removes nothing.
FileResult DeleteLineAt(const DataFolder& folder, const QString& fileName, qint64 position);

// The record line of a customer or product: every value in double quotes,
// joined by commas. A double quote inside a value is written as an
// apostrophe, since it would end the value when read back.
QByteArray EncodeRecordLine(const QStringList& values);

// Appends one record line (with CR LF), creating the file when absent.
FileResult AppendRecordLine(const DataFolder& folder, const QString& fileName,
                            const QStringList& values);

// Reads the file's value stream in groups of `groupSize`; empty when the
// file is absent.
QList<QStringList> ReadRecordGroups(const DataFolder& folder, const QString& fileName,
                                    int groupSize);

// Writes `text` over `line` from the 1-based `column` on, never beyond the
// line's end, so the line keeps its length.
void OverlayAt(QString& line, int column, QStringView text);
