/*
 * Tells a whole record from the unfinished line that an interrupted append leaves at a file's end.
 * IsWholeRecordLine walks comma-separated values and counts them against the layout.
 * IsUnfinishedLine applies that test only to a last line with no line-end bytes.
 * UnfinishedLastLine cuts that line out of a buffer, and CountRecordLines uses the same test to
 * stop before it.
 */
#include "store/record_layout.h"

#include <cstring>

namespace {

// A start at or past the end gives -1 before any pointer is formed, so memchr never gets a
// zero-length range past the data.
qsizetype findFrom(QByteArrayView line, qsizetype from, char c) {
    if (from >= line.size())
        return -1;
    const void* hit = std::memchr(line.data() + from, c, size_t(line.size() - from));
    return hit ? static_cast<const char*>(hit) - line.data() : -1;
}

} // namespace

bool IsWholeRecordLine(QByteArrayView line, const RecordLayout& layout) {
    const qsizetype size = line.size();
    qsizetype pos = 0;
    int count = 0;
    bool closed = true;
    QByteArrayView first;
    while (true) {
        while (pos < size && line[pos] == ' ')
            ++pos;
        QByteArrayView value;
        qsizetype comma = -1;
        // A quoted value runs to the very next quote, with no escaping, and the comma is searched
        // only after that closing quote. Example: `"A", B,"C"` gives A, B and C, three values.
        if (pos < size && line[pos] == '"') {
            const qsizetype quote = findFrom(line, pos + 1, '"');
            // With no closing quote the value runs to the end of the line, and the line can never
            // be whole.
            if (quote < 0) {
                closed = false;
                value = line.sliced(pos + 1);
            } else {
                value = line.sliced(pos + 1, quote - pos - 1);
                comma = findFrom(line, quote + 1, ',');
            }
        } else {
            // A trailing comma still adds an empty value: "A," gives two values, the second one
            // empty.
            comma = findFrom(line, pos, ',');
            value = TrimBlanks(line.sliced(pos, (comma < 0 ? size : comma) - pos));
        }
        if (count == 0)
            first = value;
        ++count;
        if (comma < 0)
            break;
        pos = comma + 1;
    }
    if (!closed)
        return false;
    // Only the first value is checked for DELETED, whatever the count, and only in layouts that
    // allow the marker.
    if (layout.deletedMarker && first == QByteArrayView("DELETED"))
        return true;
    return count == layout.valueCount;
}

bool IsUnfinishedLine(QByteArrayView lastLine, const RecordLayout& layout) {
    // An empty last line means the file ended right after a line end, so nothing is left
    // unfinished.
    return !lastLine.isEmpty() && !lastLine.contains('\n') && !lastLine.contains('\r') &&
           !IsWholeRecordLine(lastLine, layout);
}

QByteArrayView UnfinishedLastLine(QByteArrayView bytes, const RecordLayout& layout) {
    qsizetype start = bytes.size();
    while (start > 0) {
        const char c = bytes[start - 1];
        // In CrLfOrLf files any CR or LF ends a line. Otherwise a lone LF stays inside the line.
        // Example: "a\r\nb" stops at the LF after the CR, leaving "b".
        if (c == '\r' || (c == '\n' && layout.ends == LineEnds::CrLfOrLf))
            break;
        // With CR LF, an LF belongs to the line end only right after a CR.
        if (c == '\n' && start >= 2 && bytes[start - 2] == '\r')
            break;
        --start;
    }
    const QByteArrayView last = bytes.sliced(start);
    return IsUnfinishedLine(last, layout) ? last : QByteArrayView();
}

qint64 CountRecordLines(LineReader& reader, const RecordLayout& layout) {
    qint64 count = 0;
    QByteArrayView line;
    while (reader.next(line)) {
        // A line that kept its line end always counts, even when it is not whole; only an
        // unterminated unfinished line ends the count.
        if (!reader.lastLineHadEnd() && IsUnfinishedLine(line, layout))
            break;
        ++count;
    }
    return count;
}
