#pragma once

#include "store/data_folder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// The two temporary files that rewrites of data files go through.
inline const QString DataTempName = QStringLiteral("DATA.TMP");
inline const QString ListTempName = QStringLiteral("TEMPFILE.TMP");

class QFile;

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

private:
    QFile* m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};

// A new version of a file, written to a temporary file and put in place
// by commit(). Destroyed without commit, it removes the temporary file.
class AtomicFile {
public:
    AtomicFile(const QString& targetPath, const QString& tempPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const;
    LineWriter& writer() { return *m_writer; }
    // Flushes to disk and renames over the target.
    FileResult commit();

private:
    struct Impl;
    Impl* m_impl;
    LineWriter* m_writer;
};

// Writes `content` to `tempPath`, flushes it to disk, then renames it over
// `targetPath` in one step. The old target is never deleted first: on any
// failure it stays whole and the temporary file is removed.
FileResult WriteFileAtomically(const QString& targetPath, const QString& tempPath,
                               QByteArrayView content);

// The same with the temporary file `tempName` in the data folder.
FileResult WriteDataFile(const DataFolder& folder, const QString& fileName, const QString& tempName,
                         QByteArrayView content);

// Rewrites a data file line by line: `transform` is called for every line of
// the old file (read up to CR LF or a lone CR, counted from 1) and writes
// what stands in its place. An absent data file gives no lines. The new
// content replaces the file through WriteFileAtomically.
using LineTransform = std::function<void(qint64 number, QByteArrayView line, LineWriter& out)>;
FileResult FileReplace(const DataFolder& folder, const QString& fileName, const QString& tempName,
                       const LineTransform& transform);

// Appends bytes to a file, creating it when absent. When the file's last
// line lacks its line end, CR LF is written first so that the new text
// starts a line of its own (`mended` tells whether that was needed). A
// failed write cuts the file back to its old length.
FileResult AppendToFile(const QString& path, QByteArrayView bytes, bool* mended = nullptr);

// Renames a file in one step, replacing a file of the new name.
FileResult RenameFile(const QString& from, const QString& to);

// Copies a file through a temporary file and a rename.
FileResult CopyFileAtomically(const QString& sourcePath, const QString& targetPath,
                              const QString& tempPath);
