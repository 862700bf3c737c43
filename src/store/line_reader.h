#pragma once

#include "store/file_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

// Which bytes end a line. Data files end their lines with CR LF or a lone
// CR; a lone LF stays inside the line, except in the customer and product
// value stream, where it ends a value as well.
enum class LineEnds { CrOrCrLf, CrLfOrLf };

// Reads a file one line at a time, in large blocks, without copying lines:
// each line is a view into the reader's buffer, valid until the next call.
// A line end after the last line does not make an extra empty line. Read
// errors end the file; nothing throws.
class LineReader {
public:
    explicit LineReader(const QString& path, LineEnds ends = LineEnds::CrOrCrLf);

    // Reads the lines of bytes [begin, end) of a file another reader holds
    // open (end -1: to the end of the file). Readers of distinct ranges of
    // one open file may run on different threads at once. `begin` must be
    // where a line starts.
    LineReader(const QFile& shared, qint64 begin, qint64 end, LineEnds ends = LineEnds::CrOrCrLf);

    bool isOpen() const { return m_open; }
    QString errorString() const { return m_file.errorString(); }

    // The stamp of the file that was opened (even if another file has
    // since taken its name). Taken at the start and again at the end of a
    // read, it tells whether the file changed meanwhile.
    FileStamp stamp() const { return StampOfOpenFile(m_shared ? *m_shared : m_file); }

    // The open file (to share with range readers).
    const QFile& file() const { return m_file; }

    // The next line without its line end; false at the end of the file.
    bool next(QByteArrayView& line);

    // Skips up to `count` lines; returns how many were skipped.
    qint64 skip(qint64 count);

    // Whether the next call to next() would return false.
    bool atEnd();

    // Whether the line last returned was ended by a line end (false only
    // for a last line that stops at the end of the file).
    bool lastLineHadEnd() const { return m_lastHadEnd; }

    // Where in the file the lines not yet returned start (for showing how
    // far a long read is).
    qint64 offset() const { return m_offset - (m_end - m_pos); }

private:
    bool fill();
    qint64 readBlock(char* into, qint64 room);
    qsizetype findEnd(qsizetype from) const;

    QFile m_file;
    const QFile* m_shared = nullptr; // the range reader's file
    qint64 m_offset = 0;             // the next byte to read from the file
    qint64 m_limit = -1;             // the range reader's end (-1: none)
    QByteArray m_buffer;
    qsizetype m_pos = 0;    // start of the unread bytes
    qsizetype m_end = 0;    // end of the bytes in the buffer
    qsizetype m_search = 0; // bytes from m_pos already known to hold no line end
    bool m_eof = false;
    bool m_open = false;
    bool m_lastHadEnd = false;
    LineEnds m_ends;
};

// Splits bytes held in memory into lines by the same rule.
QList<QByteArrayView> SplitLines(QByteArrayView bytes, LineEnds ends = LineEnds::CrOrCrLf);

// Removes leading and trailing blanks (spaces only; a tab is content).
inline QByteArrayView TrimBlanks(QByteArrayView text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    return QByteArrayView(begin, end - begin);
}
QStringView TrimBlanks(QStringView text);

// The whole content of a file; `ok` false when it cannot be opened or read.
QByteArray ReadWholeFile(const QString& path, bool* ok = nullptr);
