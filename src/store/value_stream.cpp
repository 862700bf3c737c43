/*
 * Cuts a byte buffer into comma-separated values without copying them. ValueScanner keeps a view
 * of the bytes and the position where the next value begins; each next() reads one value and moves
 * that position past its comma, or past the line end and every blank line after it. ReadValues
 * drives a scanner to the end or to a limit, and ReadValueGroups decodes those views from
 * Windows-1252 and cuts them into groups of a fixed size. The views returned point into the
 * caller's bytes, so they are usable only while those bytes live.
 */
#include "store/value_stream.h"

#include "store/line_reader.h"
#include "store/windows1252.h"

#include <cstring>

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Steps over the line end at `pos` (CR LF, CR or LF).
qsizetype skipLineEnd(QByteArrayView bytes, qsizetype pos) {
    // A CR directly followed by LF counts as one line end; a lone CR or a lone LF is one byte.
    // Callers pass a `pos` that lies inside the bytes.
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

// From the start of a line: the start of the next line holding something
// other than blanks.
qsizetype skipBlankLines(QByteArrayView bytes, qsizetype pos) {
    const qsizetype size = bytes.size();
    while (pos < size) {
        qsizetype i = pos;
        while (i < size && bytes[i] == ' ')
            ++i;
        // A line of nothing but blanks, or an empty line, is passed over whole; blanks running up
        // to the end of the bytes also mean nothing is left.
        if (i < size && isLineEnd(bytes[i])) {
            pos = skipLineEnd(bytes, i);
            continue;
        }
        if (i == size)
            return size;
        return pos;
    }
    return pos;
}

} // namespace

ValueScanner::ValueScanner(QByteArrayView bytes) : m_bytes(bytes) {
    // Starting past the leading blank lines makes atEnd() true at once for a buffer holding only
    // blanks and line ends.
    m_pos = skipBlankLines(bytes, 0);
}

ValueScanner::ValueScanner(QByteArrayView bytes, qsizetype position)
    : m_bytes(bytes), m_pos(position) {}

QByteArrayView ValueScanner::next() {
    const QByteArrayView bytes = m_bytes;
    const qsizetype size = bytes.size();
    qsizetype pos = m_pos;
    if (pos >= size)
        return {};
    while (pos < size && bytes[pos] == ' ')
        ++pos;
    QByteArrayView value;
    // A quoted value keeps its blanks and commas; what follows the closing quote up to the comma
    // or line end is dropped, so `"ab" x,` gives ab.
    if (pos < size && bytes[pos] == '"') {
        const qsizetype start = pos + 1;
        const void* found =
            start < size ? std::memchr(bytes.data() + start, '"', size_t(size - start)) : nullptr;
        // Without a closing quote the value runs to the end of the bytes, and `pos` becomes size +
        // 1, which the qMin below brings back to size.
        const qsizetype quote = found ? static_cast<const char*>(found) - bytes.data() : size;
        value = bytes.sliced(start, quote - start);
        pos = quote + 1;
        while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
    } else {
        const qsizetype start = pos;
        while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
        value = TrimBlanks(bytes.sliced(start, pos - start));
    }
    // A comma is stepped over alone, so "a,\r\n" yields a and then an empty value; a line end is
    // stepped over together with every blank line after it.
    if (pos < size) {
        if (bytes[pos] == ',')
            ++pos;
        else
            pos = skipBlankLines(bytes, skipLineEnd(bytes, pos));
    }
    m_pos = qMin(pos, size);
    return value;
}

QList<QByteArrayView> ReadValues(QByteArrayView bytes, qsizetype limit) {
    QList<QByteArrayView> values;
    ValueScanner scanner(bytes);
    while (!scanner.atEnd() && (limit < 0 || values.size() < limit))
        values.append(scanner.next());
    return values;
}

QList<QStringList> ReadValueGroups(QByteArrayView bytes, int groupSize) {
    QList<QStringList> groups;
    // A group size of 0 or less gives no groups, so the loop below always advances.
    if (groupSize <= 0)
        return groups;
    const QList<QByteArrayView> values = ReadValues(bytes);
    for (qsizetype i = 0; i < values.size(); i += groupSize) {
        QStringList group;
        group.reserve(groupSize);
        // For 5 values in groups of 2, the third group holds the fifth value and one empty text.
        for (qsizetype k = 0; k < groupSize; ++k)
            group.append(i + k < values.size() ? Windows1252::decode(values[i + k]) : QString());
        groups.append(group);
    }
    return groups;
}
