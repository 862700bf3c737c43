#include "store/value_stream.h"

#include "store/line_reader.h"
#include "store/windows1252.h"

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Steps over the line end at `pos` (CR LF, CR or LF).
qsizetype skipLineEnd(QByteArrayView bytes, qsizetype pos) {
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

QList<QByteArrayView> ReadValues(QByteArrayView bytes, qsizetype limit) {
    QList<QByteArrayView> values;
    const qsizetype size = bytes.size();
    qsizetype pos = skipBlankLines(bytes, 0);
    while (pos < size && (limit < 0 || values.size() < limit)) {
        while (pos < size && bytes[pos] == ' ')
            ++pos;
        bool endedLine = false;
        if (pos < size && bytes[pos] == '"') {
            const qsizetype start = pos + 1;
            qsizetype quote = start;
            while (quote < size && bytes[quote] != '"')
                ++quote;
            values.append(bytes.sliced(start, quote - start));
            pos = quote + 1;
            while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < size && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
                ++pos;
            values.append(TrimBlanks(bytes.sliced(start, pos - start)));
        }
        if (pos < size) {
            if (bytes[pos] == ',') {
                ++pos;
            } else {
                pos = skipLineEnd(bytes, pos);
                endedLine = true;
            }
        }
        if (endedLine)
            pos = skipBlankLines(bytes, pos);
    }
    return values;
}

QList<QStringList> ReadValueGroups(QByteArrayView bytes, int groupSize) {
    QList<QStringList> groups;
    if (groupSize <= 0)
        return groups;
    const QList<QByteArrayView> values = ReadValues(bytes);
    for (qsizetype i = 0; i < values.size(); i += groupSize) {
        QStringList group;
        group.reserve(groupSize);
        for (qsizetype k = 0; k < groupSize; ++k)
            group.append(i + k < values.size() ? Windows1252::decode(values[i + k]) : QString());
        groups.append(group);
    }
    return groups;
}
