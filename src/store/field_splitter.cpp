#include "store/field_splitter.h"

#include "store/block_masks.h"
#include "store/line_reader.h"

#include <bit>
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
    m_blockStart = NoBlock;
}

inline qsizetype FieldSplitter::nextQuote(qsizetype from) const {
    const auto offset = quint64(from - m_blockStart);
    if (offset < quint64(BlockBytes)) {
        if (const quint64 quotes = m_blockQuotes >> offset; quotes != 0)
            return from + std::countr_zero(quotes);
    }
    return nextQuoteInLaterBlocks(from);
}

qsizetype FieldSplitter::nextQuoteInLaterBlocks(qsizetype from) const {
    const char* data = m_line.data();
    const qsizetype size = m_line.size();
    // The block after the one searched last, or the one `from` stands in.
    const qsizetype first = quint64(from - m_blockStart) < quint64(BlockBytes)
                                ? m_blockStart + BlockBytes
                                : from - from % BlockBytes;
    for (qsizetype start = first; start < size; start += BlockBytes) {
        m_blockQuotes = MasksOfLineBlock(data, size, start, MasksOfBlock).quotes;
        m_blockStart = start;
        const quint64 quotes = m_blockQuotes >> qMax<qsizetype>(0, from - start);
        if (quotes != 0)
            return qMax(from, start) + std::countr_zero(quotes);
    }
    return size;
}

void FieldSplitter::splitUpTo(int index) const {
    // The state stays in locals: a scan of every field asks for them all,
    // one after the other.
    const char* data = m_line.data();
    const qsizetype size = m_line.size();
    qsizetype pos = m_pos;
    bool more = m_more;
    // Fields are asked for in order: split ahead, so that a reader of every
    // field calls here a few times per line rather than once per field.
    const qsizetype upTo = qMax(qsizetype(index), 2 * m_fields.size());
    while (more && m_fields.size() <= upTo) {
        // A run of fields in the form every writer gives them: "text","text",
        // when more than one field is wanted (one is found sooner below).
        // Each takes at least three bytes, which bounds the room they need.
        qsizetype count = m_fields.size();
        if (upTo > count) {
            m_fields.resize(qMin(upTo + 1, count + (size - pos) / 3 + 1));
            QByteArrayView* out = m_fields.data();
            while (count <= upTo && pos < size && data[pos] == '"') {
                const qsizetype start = pos + 1;
                const qsizetype quote = nextQuote(start);
                if (quote + 2 >= size || data[quote + 1] != ',' || data[quote + 2] != '"')
                    break; // the line's last field, or another form: read below
                QByteArrayView field(data + start, quote - start);
                if (m_trim && ((data[start] == ' ') | (data[quote - 1] == ' ')))
                    field = TrimBlanks(field);
                out[count++] = field;
                pos = quote + 2;
            }
            m_fields.resize(count);
            if (count > upTo)
                break;
        }
        while (pos < size && data[pos] == ' ')
            ++pos;
        QByteArrayView field;
        qsizetype comma = -1;
        if (pos < size && data[pos] == '"') {
            // Empty fields are common: they are seen without a search.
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
            // Blanks stand at an edge of the text rarely: looked for without
            // a branch per character (an empty field's edges are its quotes).
            if (m_trim && (quote == size || (data[start] == ' ') | (data[quote - 1] == ' ')))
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
