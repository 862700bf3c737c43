#include "store/file_replace.h"

#include "store/line_reader.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace {

constexpr qsizetype FlushThreshold = 1 << 20;

bool syncToDisk(QFile& file) {
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

// Makes a rename durable: on POSIX systems the folder's entry is flushed too.
void syncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

std::filesystem::path toFsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

LineWriter::~LineWriter() = default;

void LineWriter::writeRaw(QByteArrayView bytes) {
    m_buffer.append(bytes);
    if (m_file && m_buffer.size() >= FlushThreshold)
        flush();
}

void LineWriter::writeLine(QByteArrayView line) {
    m_buffer.append(line);
    m_buffer.append("\r\n", 2);
    if (m_file && m_buffer.size() >= FlushThreshold)
        flush();
}

bool LineWriter::flush() {
    if (!m_file)
        return !m_failed;
    if (!m_failed && !m_buffer.isEmpty()) {
        if (m_file->write(m_buffer) != m_buffer.size())
            m_failed = true;
    }
    m_buffer.clear();
    return !m_failed;
}

struct AtomicFile::Impl {
    QString target;
    QFile temp;
    bool open = false;
    bool committed = false;
};

AtomicFile::AtomicFile(const QString& targetPath, const QString& tempPath)
    : m_impl(new Impl), m_writer(nullptr) {
    m_impl->target = targetPath;
    m_impl->temp.setFileName(tempPath);
    m_impl->open = m_impl->temp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The new version keeps the permissions of the file it replaces.
    if (m_impl->open && QFileInfo::exists(targetPath))
        m_impl->temp.setPermissions(QFile::permissions(targetPath));
    m_writer = new LineWriter(m_impl->open ? &m_impl->temp : nullptr);
}

AtomicFile::~AtomicFile() {
    delete m_writer;
    if (!m_impl->committed) {
        if (m_impl->temp.isOpen())
            m_impl->temp.close();
        if (m_impl->open)
            m_impl->temp.remove();
    }
    delete m_impl;
}

bool AtomicFile::isOpen() const {
    return m_impl->open;
}

FileResult AtomicFile::commit() {
    const QString& target = m_impl->target;
    if (!m_impl->open)
        return FileResult::failure(target, m_impl->temp.errorString());
    const bool written = m_writer->flush();
    if (!written || !syncToDisk(m_impl->temp)) {
        const QString message = m_impl->temp.errorString();
        return FileResult::failure(target, message);
    }
    m_impl->temp.close();
    if (m_impl->temp.error() != QFileDevice::NoError)
        return FileResult::failure(target, m_impl->temp.errorString());
    std::error_code error;
    std::filesystem::rename(toFsPath(m_impl->temp.fileName()), toFsPath(target), error);
    if (error)
        return FileResult::failure(target, QString::fromStdString(error.message()));
    m_impl->committed = true;
    syncFolderOf(target);
    return FileResult::success(target);
}

FileResult WriteFileAtomically(const QString& targetPath, const QString& tempPath,
                               QByteArrayView content) {
    AtomicFile file(targetPath, tempPath);
    file.writer().writeRaw(content);
    return file.commit();
}

FileResult WriteDataFile(const DataFolder& folder, const QString& fileName, const QString& tempName,
                         QByteArrayView content) {
    return WriteFileAtomically(folder.filePath(fileName), folder.filePath(tempName), content);
}

FileResult FileReplace(const DataFolder& folder, const QString& fileName, const QString& tempName,
                       const LineTransform& transform) {
    const QString target = folder.filePath(fileName);
    LineReader reader(target);
    if (!reader.isOpen() && QFileInfo::exists(target))
        return FileResult::failure(target, reader.errorString());
    AtomicFile file(target, folder.filePath(tempName));
    if (!file.isOpen())
        return file.commit();
    QByteArrayView line;
    qint64 number = 0;
    while (reader.next(line))
        transform(++number, line, file.writer());
    return file.commit();
}

// Whether the file's last byte ends a line (true for an empty or absent file).
static bool endsWithLineEnd(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return true;
    char last = 0;
    if (!file.seek(file.size() - 1) || !file.getChar(&last))
        return true;
    return last == '\n' || last == '\r';
}

FileResult AppendToFile(const QString& path, QByteArrayView bytes, bool* mended) {
    const bool needsLineEnd = !endsWithLineEnd(path);
    if (mended)
        *mended = needsLineEnd;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return FileResult::failure(path, file.errorString());
    const qint64 oldSize = file.size();
    QByteArray out;
    if (needsLineEnd)
        out.append("\r\n", 2);
    out.append(bytes);
    const bool ok = file.write(out) == out.size() && syncToDisk(file);
    if (!ok) {
        const QString message = file.errorString();
        file.resize(oldSize);
        return FileResult::failure(path, message);
    }
    file.close();
    return FileResult::success(path);
}

FileResult CopyFileAtomically(const QString& sourcePath, const QString& targetPath,
                              const QString& tempPath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return FileResult::failure(targetPath, source.errorString());
    AtomicFile file(targetPath, tempPath);
    if (!file.isOpen())
        return file.commit();
    while (true) {
        const QByteArray block = source.read(FlushThreshold);
        if (block.isEmpty())
            break;
        file.writer().writeRaw(block);
    }
    if (source.error() != QFileDevice::NoError)
        return FileResult::failure(targetPath, source.errorString());
    return file.commit();
}

FileResult RenameFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(toFsPath(from), toFsPath(to), error);
    if (error)
        return FileResult::failure(to, QString::fromStdString(error.message()));
    return FileResult::success(to);
}
