#pragma once

#include "store/data_folder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QFile;
struct RecordLayout;

// Writes the lines of a new file, each ended by CR LF, in large blocks to
// a file (or only into memory when no file is given).
class LineWriter {
public:
    explicit LineWriter(QFile* file = nullptr) : m_file(file) {}
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void writeLine(QByteArrayView line);
    void writeRaw(QByteArrayView bytes);
    // Writes what is buffered; false once any write has failed.
    bool flush();
    bool failed() const { return m_failed; }
    // The bytes written so far when there is no file.
    const QByteArray& bytes() const { return m_buffer; }

    // Gives the new version up: it will not be put in place, and the rewrite
    // fails with `reason`.
    void abandon(const QString& reason);
    const QString& abandonedFor() const { return m_abandonedFor; }

private:
    QFile* m_file;
    QByteArray m_buffer;
    QString m_abandonedFor;
    bool m_failed = false;
};

// A new version of a file, written to a temporary file of its own (a unique
// name, created exclusively beside the target) and put in place by commit().
// It holds the data folder's lock from construction to destruction. A
// target the user may not write is refused. Destroyed without commit, it
// removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(const QString& targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const;
    LineWriter& writer();
    // Flushes to disk, renames over the target in one step and syncs the
    // folder. On failure the target stays as it was.
    FileResult commit();

private:
    struct Impl;
    Impl* m_impl;
};

// Writes `content` as the whole new content of `targetPath` through an
// AtomicFile. The old target is never deleted first: on any failure it
// stays whole and the temporary file is removed.
FileResult WriteFileAtomically(const QString& targetPath, QByteArrayView content);

// The same for the data file `fileName` in the data folder.
FileResult WriteDataFile(const DataFolder& folder, const QString& fileName, QByteArrayView content);

// Rewrites a data file line by line under the folder's lock: `transform` is
// called for every line of the old file (read up to CR LF or a lone CR,
// counted from 1) and writes what stands in its place; `atEnd` (when given)
// is called after the last line with the number of lines and may write more
// or abandon the rewrite. An absent data file gives no lines. With a record
// `layout`, an unfinished last line is first moved to a side file (see
// AppendToFile). The new content replaces the file through an AtomicFile.
using LineTransform = std::function<void(qint64 number, QByteArrayView line, LineWriter& out)>;
using RewriteEnd = std::function<void(qint64 lineCount, LineWriter& out)>;
FileResult FileReplace(const DataFolder& folder, const QString& fileName,
                       const LineTransform& transform, const RecordLayout* layout = nullptr,
                       const RewriteEnd& atEnd = {});

// Appends bytes to a file under the folder's lock, creating it when absent
// (and then syncing the folder, so the new file survives a power cut). When
// the file's last line lacks its line end, CR LF is written first so that
// the new text starts a line of its own (`mended` tells whether that was
// needed); but with a record `layout`, a last line that is not a whole
// record (an append cut off by a crash) is moved to a side file in the data
// folder and the file cut back to its last line end, and the result's
// notice names the side file. A failed write cuts the file back to its old
// length; a file the user may not write is refused.
FileResult AppendToFile(const QString& path, QByteArrayView bytes,
                        const RecordLayout* layout = nullptr, bool* mended = nullptr);

// Under the folder's lock (held by the caller): moves an unfinished last
// line of the file at `path` to a side file, as AppendToFile does. Returns
// success with a notice when it moved one, success without one when there
// was nothing to move.
FileResult SetAsideUnfinishedLine(const QString& path, const RecordLayout& layout);

// Renames a file in one step, replacing a file of the new name, and syncs
// the folder.
FileResult RenameFile(const QString& from, const QString& to);

// Copies a file through an AtomicFile.
FileResult CopyFileAtomically(const QString& sourcePath, const QString& targetPath);

// Why an existing file may not be written, or an empty text when it may (or
// does not exist). A file without any write permission counts as read-only
// even for a user whom the system would let write it.
QString WriteRefusal(const QString& path);
