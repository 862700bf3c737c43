#pragma once

#include "store/line_reader.h"

#include <QByteArrayView>

// The shape of one record of a record file (INVOICES.v5, CUSTOMER.v5,
// PRODUCTS.v5), to tell a whole record from a line that an interrupted
// append left unfinished at the end of the file.
struct RecordLayout {
    int valueCount;     // values in a whole record
    bool deletedMarker; // a line reading DELETED is whole as well
    LineEnds ends;      // what ends a line of the file
};

// Whether `line` (without its line end) holds a whole record: every quoted
// value closed and exactly layout.valueCount values, or DELETED where the
// layout allows it.
bool IsWholeRecordLine(QByteArrayView line, const RecordLayout& layout);

// Whether `lastLine`, the last line of a file when it lacks its line end,
// is unfinished: not a whole record, and without a stray line-end byte (a
// file whose lines end otherwise than this one's, say LF alone, was not cut
// off by an append of ours and is left as it is).
bool IsUnfinishedLine(QByteArrayView lastLine, const RecordLayout& layout);

// The unfinished last line of a file's bytes: the bytes after the last line
// end when they are unfinished, otherwise nothing. Readers leave such
// a line out: it is what an append still under way (or one cut off by a
// crash) leaves behind, not a record.
QByteArrayView UnfinishedLastLine(QByteArrayView bytes, const RecordLayout& layout);

// Counts the remaining lines of `reader`, an unfinished last line left out.
qint64 CountRecordLines(LineReader& reader, const RecordLayout& layout);
