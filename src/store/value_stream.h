#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>

// Reads the customer and product files as a stream of comma-separated
// values, regardless of where the lines end: a value that begins (after
// blanks) with a double quote is the text up to the next double quote, and
// whatever follows up to the next comma or line end is skipped; any other
// value runs to the next comma or line end (CR LF, CR or LF) and loses its
// blanks. Lines holding nothing but blanks carry no value.
class ValueScanner {
public:
    // Scans `bytes` from the start.
    explicit ValueScanner(QByteArrayView bytes);
    // Resumes at `position`, a place where a value begins (as position()
    // told it before).
    ValueScanner(QByteArrayView bytes, qsizetype position);

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // Where the next value begins.
    qsizetype position() const { return m_pos; }
    // The next value (empty at the end).
    QByteArrayView next();

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// The values cut into consecutive groups of `groupSize`; a group the file
// ends inside is filled up with empty texts.
QList<QStringList> ReadValueGroups(QByteArrayView bytes, int groupSize);

// The values themselves, in order (`limit` stops early, -1 for all).
QList<QByteArrayView> ReadValues(QByteArrayView bytes, qsizetype limit = -1);
