#include "store/field_splitter.h"

#include "store/line_reader.h"

#include <cstring>

namespace {

qsizetype find(QByteArrayView line, qsizetype from, char c) {
    const void* hit = std::memchr(line.data() + from, c, size_t(line.size() - from));
    return hit ? static_cast<const char*>(hit) - line.data() : -1;
}

} // namespace

void FieldSplitter::reset(QByteArrayView line, bool trim) {
    m_line = line;
    m_trim = trim;
    m_fields.clear();
    m_pos = 0;
    m_more = true;
}

void FieldSplitter::splitUpTo(int index) const {
    // One loop over the line with the state in locals: a scan of every
    // field asks for them all, one after the other.
    const char* data = m_line.data();
    const qsizetype size = m_line.size();
    qsizetype pos = m_pos;
    bool more = m_more;
    while (more && m_fields.size() <= index) {
        while (pos < size && data[pos] == ' ')
            ++pos;
        QByteArrayView field;
        qsizetype comma = -1;
        if (pos < size && data[pos] == '"') {
            // Empty fields are common: they are seen without a library call.
            const qsizetype start = pos + 1;
            qsizetype quote = start;
            if (quote < size && data[quote] != '"') {
                const void* hit = std::memchr(data + quote, '"', size_t(size - quote));
                quote = hit ? static_cast<const char*>(hit) - data : size;
            }
            field = QByteArrayView(data + start, quote - start);
            if (quote < size) {
                const qsizetype after = quote + 1;
                if (after < size && data[after] == ',')
                    comma = after;
                else if (after < size)
                    comma = find(m_line, after, ',');
            }
            if (m_trim)
                field = TrimBlanks(field);
        } else {
            comma = pos < size ? find(m_line, pos, ',') : -1;
            field = TrimBlanks(QByteArrayView(data + pos, (comma < 0 ? size : comma) - pos));
        }
        m_fields.append(field);
        if (comma < 0) {
            more = false;
            pos = size;
        } else {
            pos = comma + 1;
        }
    }
    m_pos = pos;
    m_more = more;
}

QByteArrayView FieldSplitter::rawField(int index) const {
    if (index < 0)
        return {};
    if (index >= m_fields.size() && m_more)
        splitUpTo(index);
    return index < m_fields.size() ? m_fields[index] : QByteArrayView();
}

bool FieldSplitter::isDeleted() const {
    return rawField(0) == QByteArrayView("DELETED");
}
