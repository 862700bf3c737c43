/*
 * Indexes a record file in one scan: the constructor runs a ValueScanner over the whole buffer,
 * stores where each group of valueCount values begins, and hands each group to the visitor. Later
 * reads restart a scanner at a stored start, so one access scans only one record, and recordLine
 * maps a record back to its physical line.
 */
#include "store/record_list.h"

#include "store/value_stream.h"
#include "store/windows1252.h"

#include <QVarLengthArray>

RecordList::RecordList(QByteArray bytes, int valueCount, const Visitor& visit)
    : m_bytes(std::move(bytes)), m_valueCount(qMax(1, valueCount)) {
    // Room for a record in every 64 bytes to begin with.
    m_starts.reserve(m_bytes.size() / 64 + 16);
    QVarLengthArray<QByteArrayView, 8> values(m_valueCount);
    ValueScanner scanner(m_bytes);
    while (!scanner.atEnd()) {
        const qsizetype index = m_starts.size();
        m_starts.push_back(scanner.position());
        int read = 0;
        for (; read < m_valueCount && !scanner.atEnd(); ++read)
            values[read] = scanner.next();
        // A record cut short at the end of the file still hands the visitor valueCount views.
        for (; read < m_valueCount; ++read)
            values[read] = {};
        if (visit)
            visit(index, values.data());
    }
    // Example: with capacity 116 and 80 records, 80 + 20 = 100 is below 116, so the list is
    // squeezed.
    if (m_starts.capacity() > m_starts.size() + m_starts.size() / 4)
        m_starts.squeeze();
}

void RecordList::rawValues(qsizetype index, QByteArrayView* out) const {
    // Clearing first makes an out-of-range index give all-empty values.
    for (int i = 0; i < m_valueCount; ++i)
        out[i] = {};
    if (index < 0 || index >= size())
        return;
    ValueScanner scanner(m_bytes, m_starts[index]);
    for (int i = 0; i < m_valueCount && !scanner.atEnd(); ++i)
        out[i] = scanner.next();
}

QString RecordList::value(qsizetype index, int valueIndex) const {
    if (valueIndex < 0 || valueIndex >= m_valueCount)
        return {};
    QVarLengthArray<QByteArrayView, 8> values(m_valueCount);
    rawValues(index, values.data());
    return Windows1252::decode(values[valueIndex]);
}

QByteArrayView RecordList::recordLine(qsizetype index) const {
    if (index < 0 || index >= size())
        return {};
    const QByteArrayView bytes = m_bytes;
    const qsizetype start = m_starts[index];
    // The line begins after the last CR before the record; an LF right after that CR belongs to
    // the line end.
    const qsizetype lastEnd = bytes.first(start).lastIndexOf('\r');
    qsizetype begin = lastEnd + 1;
    if (lastEnd >= 0 && begin < bytes.size() && bytes[begin] == '\n')
        ++begin;
    // If the record starts on the LF of a CR LF, begin lies one past start, so the search takes
    // the later of the two.
    qsizetype end = bytes.indexOf('\r', qMax(begin, start));
    if (end < 0)
        end = bytes.size();
    return bytes.sliced(begin, end - begin);
}

qsizetype RecordList::memoryBytes() const {
    // This counts capacities, not sizes, so it includes reserved but unused room.
    return m_bytes.capacity() + m_starts.capacity() * qsizetype(sizeof(qint64)) +
           qsizetype(sizeof(*this));
}
