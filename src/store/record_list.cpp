#include "store/record_list.h"

#include "store/value_stream.h"
#include "store/windows1252.h"

#include <QVarLengthArray>

RecordList::RecordList(QByteArray bytes, int valueCount)
    : m_bytes(std::move(bytes)), m_valueCount(qMax(1, valueCount)) {
    // About one record a line: room for that many starts up front.
    m_starts.reserve(size_t(m_bytes.count('\n') + 1));
    ValueScanner scanner(m_bytes);
    while (!scanner.atEnd()) {
        m_starts.push_back(scanner.position());
        for (int i = 0; i < m_valueCount && !scanner.atEnd(); ++i)
            scanner.next();
    }
    if (m_starts.capacity() > m_starts.size() + m_starts.size() / 4)
        m_starts.shrink_to_fit();
}

void RecordList::rawValues(qsizetype index, QByteArrayView* out) const {
    for (int i = 0; i < m_valueCount; ++i)
        out[i] = {};
    if (index < 0 || index >= size())
        return;
    ValueScanner scanner(m_bytes, m_starts[size_t(index)]);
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

qsizetype RecordList::memoryBytes() const {
    return m_bytes.capacity() + qsizetype(m_starts.capacity() * sizeof(qint64)) +
           qsizetype(sizeof(*this));
}
