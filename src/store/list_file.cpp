/*
 * Keeps one-entry-per-line files free of blank lines and deletes or appends their lines. Rewrites
 * go through FileReplace, which hands each numbered line to a callback; the callback either writes
 * what is kept to a LineWriter or abandons the rewrite. A check that needs only reading runs first
 * without the data folder's lock. When a rewrite is needed, the lock is taken and the file read
 * and checked again. ReadRecordFile follows that order before handing its bytes to RecordList. The
 * FixedColumnLine pair lays values out at fixed columns, as text and as raw bytes.
 */
#include "store/list_file.h"

#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/record_layout.h"
#include "store/value_stream.h"

#include <QFileInfo>

#include <cstring>

namespace {

// Only spaces count as blank, so a line holding a tab is kept.
bool isBlankLine(QByteArrayView line) {
    return TrimBlanks(line).isEmpty();
}

// Whether every line already holds content and ends with CR LF.
bool isCompact(QByteArrayView bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype cr = bytes.indexOf('\r', start);
        // Empty input is compact. A last line with no line end, or a CR not followed by LF, makes
        // the file need a rewrite. For example, "A\r\nB" fails at B, and "A\r\n\r\nB\r\n" fails at
        // the empty second line.
        if (cr < 0 || cr + 1 >= bytes.size() || bytes[cr + 1] != '\n')
            return false;
        if (isBlankLine(bytes.sliced(start, cr - start)))
            return false;
        start = cr + 2;
    }
    return true;
}

// Rewrites the file without its blank lines; the lock is held by the caller.
FileResult compact(const DataFolder& folder, const QString& fileName, const RecordLayout* layout) {
    return FileReplace(
        folder, fileName,
        [](qint64, QByteArrayView line, LineWriter& out) {
            if (!isBlankLine(line))
                out.writeLine(line);
        },
        layout);
}

} // namespace

FileResult CompactListFile(const DataFolder& folder, const QString& fileName,
                           const RecordLayout* layout) {
    const QString path = folder.filePath(fileName);
    // An absent file is not created.
    if (!QFileInfo(path).isFile())
        return FileResult::success(path);
    // Only a file that needs it waits for the lock; under the lock it is
    // looked at again.
    bool ok = false;
    // The left operand runs first, so ok already reflects this read; a read that failed goes on to
    // the locked path.
    if (isCompact(ReadWholeFile(path, &ok)) && ok)
        return FileResult::success(path);
    const DataFolderLock lock(folder);
    if (!lock)
        return lock.failure(path);
    // Checked again because another lock holder may have rewritten or changed the file between the
    // first read and taking the lock.
    if (isCompact(ReadWholeFile(path, &ok)) && ok)
        return FileResult::success(path);
    return compact(folder, fileName, layout);
}

FileResult DeleteLineAt(const DataFolder& folder, const QString& fileName, qint64 position,
                        const RecordLayout* layout) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile())
        return FileResult::success(path);
    return FileReplace(
        folder, fileName,
        [position](qint64 number, QByteArrayView line, LineWriter& out) {
            // Numbering follows the header's rule (from 1); a position of 0 or past the last line
            // keeps every line.
            if (number != position)
                out.writeLine(line);
        },
        layout);
}

QString ChangedLineMessage() {
    return QStringLiteral("The file has changed since the list was shown: that line no longer "
                          "holds the highlighted record. Nothing was deleted; the list now "
                          "shows the file as it is.");
}

FileResult DeleteLineIfUnchanged(const DataFolder& folder, const QString& fileName, qint64 position,
                                 QByteArrayView expectedLine, const RecordLayout& layout) {
    return FileReplace(
        folder, fileName,
        [position, expectedLine](qint64 number, QByteArrayView line, LineWriter& out) {
            // The line at `position` is dropped only when its bytes equal expectedLine; otherwise
            // abandon() leaves the file as it was.
            if (number != position)
                out.writeLine(line);
            else if (line != expectedLine)
                out.abandon(ChangedLineMessage());
        },
        &layout,
        [position](qint64 lineCount, LineWriter& out) {
            // Given the file's line count: a file with fewer than `position` lines no longer has
            // that line, so the rewrite is abandoned as well.
            if (lineCount < position)
                out.abandon(ChangedLineMessage());
        });
}

QByteArray EncodeRecordLine(const QStringList& values) {
    return EncodeFields(values);
}

FileResult AppendRecordLine(const DataFolder& folder, const QString& fileName,
                            const QStringList& values, const RecordLayout& layout) {
    QByteArray line = EncodeRecordLine(values);
    // Every appended record line ends with CR LF, the line end that isCompact expects.
    line.append("\r\n", 2);
    return AppendToFile(folder.filePath(fileName), line, &layout);
}

RecordList ReadRecordFile(const DataFolder& folder, const QString& fileName,
                          const RecordLayout& layout, FileResult* compaction,
                          const RecordList::Visitor& visit) {
    const QString path = folder.filePath(fileName);
    // The result stays a success unless a rewrite is tried; an absent file also reports success.
    if (compaction)
        *compaction = FileResult::success(path);
    if (!QFileInfo(path).isFile())
        return {};
    // A file without blank lines is only read: the lock is needed, and
    // waited for, only when the file must be rewritten, and then what is
    // read is what was checked.
    QByteArray bytes = ReadWholeFile(path);
    // A compact file is used just as it was read, without the lock.
    if (!isCompact(bytes)) {
        const DataFolderLock lock(folder);
        if (!lock) {
            // Without the lock nothing is rewritten, and the bytes first read are still parsed,
            // blank lines included.
            if (compaction)
                *compaction = lock.failure(path);
        } else {
            bytes = ReadWholeFile(path);
            if (!isCompact(bytes)) {
                // This copy is freed before the rewrite, since the file is read again after it.
                bytes = QByteArray();
                const FileResult compacted = compact(folder, fileName, &layout);
                if (compaction)
                    *compaction = compacted;
                // The file is read again while the lock is still held, so the bytes are the
                // rewritten file, or the file as it stands if the rewrite failed.
                bytes = ReadWholeFile(path);
            }
        }
    }
    // The tail that UnfinishedLastLine reports for this layout is cut off, so RecordList gets only
    // finished records.
    bytes.truncate(bytes.size() - UnfinishedLastLine(bytes, layout).size());
    return RecordList(std::move(bytes), layout.valueCount, visit);
}

QList<QStringList> ReadRecordGroups(const DataFolder& folder, const QString& fileName,
                                    int groupSize) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile())
        return {};
    // The whole file is read without the lock and without compaction.
    return ReadValueGroups(ReadWholeFile(path), groupSize);
}

void OverlayAt(QString& line, int column, QStringView text) {
    // A column below 1 or past the line's end writes nothing. Example: a line of 5 blanks, column
    // 4 and "abc" give start 3 and count 2, so the line becomes "   ab".
    const qsizetype start = column - 1;
    if (start < 0 || start >= line.size())
        return;
    const qsizetype count = qMin(text.size(), line.size() - start);
    for (qsizetype i = 0; i < count; ++i)
        line[start + i] = text[i];
}

QString FixedColumnLine(const ListLineLayout& layout, const QStringView* values) {
    QString line(layout.width, u' ');
    for (int i = 0; i < layout.valueCount; ++i)
        OverlayAt(line, layout.columns[size_t(i)], values[i]);
    // The trimmed part is copied, since `line` is local.
    return TrimBlanks(QStringView(line)).toString();
}

QByteArrayView FixedColumnLine(const ListLineLayout& layout, const QByteArrayView* values,
                               char* line) {
    // Only the columns up to the end of the furthest value can hold
    // anything but blanks.
    const qsizetype width = layout.width;
    // extent is where the furthest non-empty value ends, clipped to width, and only those bytes
    // are blanked. Example: width 80, columns 1 and 40, values "Smith" and "Ohio" give extent =
    // max(5, 39 + 4) = 43, so 43 bytes are set instead of 80.
    qsizetype extent = 0;
    for (int i = 0; i < layout.valueCount; ++i) {
        const qsizetype start = layout.columns[size_t(i)] - 1;
        if (start >= 0 && start < width && !values[i].isEmpty())
            extent = qMax(extent, start + qMin(values[i].size(), width - start));
    }
    std::memset(line, ' ', size_t(extent));
    for (int i = 0; i < layout.valueCount; ++i) {
        const qsizetype start = layout.columns[size_t(i)] - 1;
        // Each copy lands inside [0, extent), since extent covers every non-empty value; later
        // values are written over earlier ones.
        if (start < 0 || start >= width)
            continue;
        const qsizetype count = qMin(values[i].size(), width - start);
        if (count > 0)
            std::memcpy(line + start, values[i].data(), size_t(count));
    }
    // The view points into the caller's `line` and holds only as long as that buffer does; a
    // layout without non-empty values gives an empty view.
    return TrimBlanks(QByteArrayView(line, extent));
}
