/*
 * Reads a file in blocks into one growing buffer and hands out each line as a view into it. The
 * reader reads either through its own QFile or, as a range reader, by positioned reads at its own
 * offset into a file opened elsewhere. next() searches the buffered bytes for a line end and calls
 * fill() whenever a line runs past them. fill() moves the unread tail to the buffer's front before
 * reading more, so positions kept across a fill are held relative to m_pos.
 */
#include "store/line_reader.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The buffer starts at 1 MiB and doubles whenever, after the unread bytes are moved to the front,
// less than half of this is free.
constexpr qsizetype BlockSize = 1 << 20;

// Position of the first line-end byte in [from, end), or `end`.
qsizetype findLineEnd(const char* data, qsizetype from, qsizetype end, LineEnds ends) {
    // With CR as the only line-end byte memchr can find it, and the caller skips the LF of a CR
    // LF; under CrLfOrLf either byte ends a line, so bytes are tested one by one.
    if (ends == LineEnds::CrOrCrLf) {
        const void* hit = std::memchr(data + from, '\r', size_t(end - from));
        return hit ? static_cast<const char*>(hit) - data : end;
    }
    for (qsizetype i = from; i < end; ++i) {
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    }
    return end;
}

} // namespace

LineReader::LineReader(const QString& path, LineEnds ends) : m_file(path), m_ends(ends) {
    // A file that fails to open starts at its end, so next() returns false at once.
    m_open = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_eof = !m_open;
}

LineReader::LineReader(const QFile& shared, qint64 begin, qint64 end, LineEnds ends)
    : m_shared(&shared), m_offset(begin), m_limit(end), m_ends(ends) {
    m_open = shared.isOpen();
    m_eof = !m_open;
}

qint64 LineReader::readBlock(char* into, qint64 room) {
    if (!m_shared) {
        const qint64 got = m_file.read(into, room);
        if (got > 0)
            m_offset += got;
        return got;
    }
    // The range's end caps every read, so a reader never returns bytes of the next range; once
    // m_offset reaches m_limit the read gives 0 and the reader is at its end.
    if (m_limit >= 0)
        room = qMin(room, m_limit - m_offset);
    if (room <= 0)
        return 0;
    // Where pread is not compiled in, got stays -1, so a range reader reads nothing and ends at
    // its first fill.
    qint64 got = -1;
#ifdef Q_OS_UNIX
    // A positioned read leaves the shared descriptor's offset alone.
    do
        got = ::pread(m_shared->handle(), into, size_t(room), off_t(m_offset));
    while (got < 0 && errno == EINTR);
#endif
    if (got > 0)
        m_offset += got;
    return got;
}

bool LineReader::fill() {
    if (m_eof)
        return false;
    // Example: in a 1 MiB buffer with m_pos 900000, 148576 unread bytes move to the front and
    // 900000 bytes are free, so the buffer does not grow. Views returned earlier no longer hold.
    if (m_pos > 0) {
        const qsizetype kept = m_end - m_pos;
        if (kept > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(kept));
        m_end = kept;
        m_pos = 0;
    }
    if (m_buffer.size() - m_end < BlockSize / 2)
        m_buffer.resize(qMax<qsizetype>(BlockSize, m_buffer.size() * 2));
    const qint64 got = readBlock(m_buffer.data() + m_end, m_buffer.size() - m_end);
    // A failed read (-1) ends the file just as 0 does.
    if (got <= 0) {
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

qsizetype LineReader::findEnd(qsizetype from) const {
    return findLineEnd(m_buffer.constData(), from, m_end, m_ends);
}

bool LineReader::next(QByteArrayView& line) {
    // m_search saves scanning a long line again after each fill; it is counted from m_pos because
    // fill() moves the bytes.
    m_search = 0;
    while (true) {
        const qsizetype hit = findEnd(m_pos + m_search);
        if (hit < m_end) {
            const char c = m_buffer.at(hit);
            // A CR as the last byte read may be the first half of CR LF.
            if (c == '\r' && hit + 1 == m_end && !m_eof) {
                // After a successful fill the search restarts at the CR itself, which now has a
                // byte after it to test for LF.
                const qsizetype offset = hit - m_pos;
                if (fill()) {
                    m_search = offset;
                    continue;
                }
                m_search = offset;
                // The file ended right after the CR.
                const qsizetype at = m_pos + offset;
                line = QByteArrayView(m_buffer.constData() + m_pos, at - m_pos);
                m_pos = at + 1;
                m_lastHadEnd = true;
                return true;
            }
            line = QByteArrayView(m_buffer.constData() + m_pos, hit - m_pos);
            m_pos = hit + 1;
            // Under CrLfOrLf an LF that ended the line was already passed by the step above, so
            // only the LF after a CR is skipped here.
            if (c == '\r' && m_pos < m_end && m_buffer.at(m_pos) == '\n')
                ++m_pos;
            m_lastHadEnd = true;
            return true;
        }
        m_search = m_end - m_pos;
        if (!fill()) {
            // Nothing follows the last line end, so that line end makes no extra empty line.
            if (m_pos >= m_end)
                return false;
            line = QByteArrayView(m_buffer.constData() + m_pos, m_end - m_pos);
            m_pos = m_end;
            m_lastHadEnd = false;
            return true;
        }
    }
}

qint64 LineReader::skip(qint64 count) {
    qint64 skipped = 0;
    QByteArrayView line;
    while (skipped < count && next(line))
        ++skipped;
    return skipped;
}

bool LineReader::atEnd() {
    if (m_pos < m_end)
        return false;
    // This may read the next block to find out; the bytes stay buffered for next().
    return !fill();
}

QList<QByteArrayView> SplitLines(QByteArrayView bytes, LineEnds ends) {
    QList<QByteArrayView> lines;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype hit = findLineEnd(data, pos, size, ends);
        lines.append(QByteArrayView(data + pos, hit - pos));
        // At the input's end hit equals size, so pos passes size and the loop stops: "a\r\n" gives
        // one line, "\r\r" two empty ones.
        pos = hit + 1;
        if (hit < size && data[hit] == '\r' && pos < size && data[pos] == '\n')
            ++pos;
    }
    return lines;
}

QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QByteArray ReadWholeFile(const QString& path, bool* ok) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    // One buffer of the file's size (what it holds is what it costs), then
    // whatever the file has grown by meanwhile.
    QByteArray bytes;
    const qint64 size = file.size();
    // A size of 0 or above 1 TiB leaves all of the reading to readAll below.
    if (size > 0 && size < (qint64(1) << 40)) {
        bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
        const qint64 got = file.read(bytes.data(), size);
        bytes.truncate(qsizetype(qMax<qint64>(0, got)));
    }
    if (!file.atEnd())
        bytes += file.readAll();
    // ok is false after an error in either read, even when some bytes arrived.
    if (ok)
        *ok = file.error() == QFileDevice::NoError;
    return bytes;
}
