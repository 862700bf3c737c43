#include "store/record_list.h"

#include "store/value_stream.h"
#include "store/windows1252.h"

#include <QVarLengthArray>

#include <cstring>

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
        for (; read < m_valueCount; ++read)
            values[read] = {};
        if (visit)
            visit(index, values.data());
    }
    if (m_starts.capacity() > m_starts.size() + m_starts.size() / 4)
        m_starts.squeeze();
}

void RecordList::rawValues(qsizetype index, QByteArrayView* out) const {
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

QByteArrayView RecordList::line(qint64 number) const {
    const char* const begin = m_bytes.constData();
    const char* const end = begin + m_bytes.size();
    const char* start = begin;
    for (qint64 n = 1; start < end; ++n) {
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', size_t(end - start)));
        const char* stop = cr ? cr : end;
        if (n == number)
            return QByteArrayView(start, stop - start);
        if (!cr)
            break;
        start = cr + 1 < end && cr[1] == '\n' ? cr + 2 : cr + 1;
    }
    return {};
}

qsizetype RecordList::memoryBytes() const {
    return m_bytes.capacity() + m_starts.capacity() * qsizetype(sizeof(qint64)) +
           qsizetype(sizeof(*this));
}
