#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>

// Reads the customer and product files as a stream of comma-separated
// values, regardless of where the lines end: a value that begins (after
// blanks) with a double quote is the text up to the next double quote, and
// whatever follows up to the next comma or line end is skipped; any other
// value runs to the next comma or line end (CR LF, CR or LF) and loses its
// blanks. Lines holding nothing but blanks carry no value. The values are
// cut into consecutive groups of `groupSize`; a group the file ends inside
// is filled up with empty texts.
QList<QStringList> ReadValueGroups(QByteArrayView bytes, int groupSize);

// The values themselves, in order (`limit` stops early, -1 for all).
QList<QByteArrayView> ReadValues(QByteArrayView bytes, qsizetype limit = -1);
