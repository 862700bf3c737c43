#include "store/file_replace.h"

#include "store/data_folder_lock.h"
#include "store/line_reader.h"
#include "store/record_layout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace {

constexpr qsizetype FlushThreshold = 1 << 20;

// A temporary file left by a process that was killed is removed by a later
// rewrite of the same file once it is this old (no rewrite takes nearly as
// long, and the folder's lock keeps rewrites apart).
constexpr qint64 AbandonedTempAgeSecs = 60 * 60;

const QString TempSuffix = QStringLiteral(".tmp");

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

// Makes a new name in the folder durable: on POSIX systems the folder's
// entry is flushed too.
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

// Temporary files of `target`: its name, a dot, eight letters or digits, ".tmp".
QString tempNameFor(const QString& targetName) {
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = targetName + u'.';
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(36)]);
    return name + TempSuffix;
}

void removeAbandonedTemps(const QFileInfo& target) {
    const QDir dir = target.absoluteDir();
    const QString pattern = target.fileName() + QStringLiteral(".????????") + TempSuffix;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-AbandonedTempAgeSecs);
    for (const QFileInfo& entry : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden)) {
        if (entry.lastModified().toUTC() < before)
            QFile::remove(entry.absoluteFilePath());
    }
}

// Creates a temporary file of its own beside `target`, exclusively.
bool openUniqueTemp(QFile& temp, const QFileInfo& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.setFileName(target.absoluteDir().filePath(tempNameFor(target.fileName())));
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(temp.fileName()))
            return false; // not a clash of names: the folder refuses
    }
    return false;
}

// The new version keeps the permissions (and, where the system lets us,
// the owner) of the file it replaces.
void copyModeOf(const QString& target, QFile& temp) {
    temp.setPermissions(QFile::permissions(target));
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(target).constData(), &info) == 0 &&
        (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
        // Best effort: only a privileged user may give a file away.
        [[maybe_unused]] const int ignored = ::fchown(temp.handle(), info.st_uid, info.st_gid);
    }
#endif
}

// Where an unfinished last line starts, and its bytes; nothing when the
// file ends with a line end or with a whole record.
struct UnfinishedLine {
    qint64 offset = 0;
    QByteArray bytes;
};

std::optional<UnfinishedLine> findUnfinishedLine(QFile& file, const RecordLayout& layout) {
    const qint64 size = file.size();
    qint64 window = 64 * 1024;
    while (true) {
        const qint64 start = qMax<qint64>(0, size - window);
        if (!file.seek(start))
            return std::nullopt;
        const QByteArray tail = file.read(size - start);
        if (tail.size() != size - start)
            return std::nullopt;
        // A line-end byte inside the window (not at its very start, where a
        // CR LF pair might be split) bounds the last line: either it ends
        // the line before, or it lies inside a last line that is then not
        // an unfinished record.
        if (start == 0 || qMax(tail.lastIndexOf('\r'), tail.lastIndexOf('\n')) >= 1) {
            const QByteArrayView line = UnfinishedLastLine(tail, layout);
            if (line.isEmpty())
                return std::nullopt;
            return UnfinishedLine{size - line.size(), line.toByteArray()};
        }
        window *= 2;
    }
}

// A side file for an unfinished line of `path`: the file's name, the time,
// and a count when that name is taken.
QString sideFilePath(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.fileName() + QStringLiteral(".unfinished-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = info.absoluteDir().filePath(stem + QStringLiteral(".txt"));
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate =
            info.absoluteDir().filePath(stem + u'-' + QString::number(n) + QStringLiteral(".txt"));
    return candidate;
}

QString unfinishedLineNotice(const QString& path, const QString& sidePath, qsizetype bytes) {
    return QStringLiteral("The last line of %1 was unfinished (%2 bytes), probably cut off when "
                          "a save was interrupted. It is not a whole record, so it was moved to "
                          "the file \"%3\" and %1 now ends with its last whole record.")
        .arg(QFileInfo(path).fileName())
        .arg(bytes)
        .arg(QDir::toNativeSeparators(sidePath));
}

// Moves the unfinished line out of the open file: first into the side file
// (on disk before the data file changes, so a crash in between loses
// nothing), then the data file is cut back.
FileResult setAside(QFile& file, const UnfinishedLine& line) {
    const QString path = file.fileName();
    const QString sidePath = sideFilePath(path);
    QFile side(sidePath);
    if (!side.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        side.write(line.bytes) != line.bytes.size() || !syncToDisk(side)) {
        const QString message = side.errorString();
        side.remove();
        return FileResult::failure(path, message);
    }
    side.close();
    syncFolderOf(sidePath);
    if (!file.resize(line.offset) || !syncToDisk(file))
        return FileResult::failure(path, file.errorString());
    FileResult result = FileResult::success(path);
    result.notice = unfinishedLineNotice(path, sidePath, line.bytes.size());
    return result;
}

// Whether the open file is empty or its last byte ends a line.
bool endsWithLineEnd(QFile& file, LineEnds ends) {
    const qint64 size = file.size();
    if (size == 0)
        return true;
    const qint64 from = qMax<qint64>(0, size - 2);
    if (!file.seek(from))
        return true;
    const QByteArray last = file.read(size - from);
    if (last.endsWith('\r'))
        return true;
    if (!last.endsWith('\n'))
        return false;
    return ends == LineEnds::CrLfOrLf || last.endsWith("\r\n");
}

} // namespace

QString WriteRefusal(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {};
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return probe.errorString();
    probe.close();
    // The mode bits, not what this user may do (WriteUser): a superuser may
    // write anything, but a file marked read-only stays so.
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(probe.permissions() & anyWrite))
        return QStringLiteral("Permission denied: the file is read-only.");
    return {};
}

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

void LineWriter::abandon(const QString& reason) {
    m_abandonedFor = reason;
    m_failed = true;
}

struct AtomicFile::Impl {
    explicit Impl(const QString& targetPath)
        : target(targetPath), lock(DataFolderLock::forFile(targetPath)) {}

    QString target;
    DataFolderLock lock;
    QFile temp;
    QString refusal; // why nothing can be written, when so
    bool open = false;
    bool committed = false;
    LineWriter* writer = nullptr;
};

AtomicFile::AtomicFile(const QString& targetPath) : m_impl(new Impl(targetPath)) {
    Impl& d = *m_impl;
    const QFileInfo target(targetPath);
    if (!d.lock) {
        d.refusal = d.lock.failure(targetPath).message;
    } else if (const QString refused = WriteRefusal(targetPath); !refused.isEmpty()) {
        d.refusal = refused;
    } else {
        removeAbandonedTemps(target);
        d.open = openUniqueTemp(d.temp, target);
        if (!d.open)
            d.refusal = d.temp.errorString();
        else if (target.exists())
            copyModeOf(targetPath, d.temp);
    }
    d.writer = new LineWriter(d.open ? &d.temp : nullptr);
}

AtomicFile::~AtomicFile() {
    delete m_impl->writer;
    if (!m_impl->committed && m_impl->open) {
        if (m_impl->temp.isOpen())
            m_impl->temp.close();
        m_impl->temp.remove();
    }
    delete m_impl;
}

bool AtomicFile::isOpen() const {
    return m_impl->open;
}

LineWriter& AtomicFile::writer() {
    return *m_impl->writer;
}

FileResult AtomicFile::commit() {
    Impl& d = *m_impl;
    if (!d.open)
        return FileResult::failure(d.target, d.refusal);
    if (!d.writer->abandonedFor().isEmpty())
        return FileResult::failure(d.target, d.writer->abandonedFor());
    const bool written = d.writer->flush();
    if (!written || !syncToDisk(d.temp))
        return FileResult::failure(d.target, d.temp.errorString());
    d.temp.close();
    if (d.temp.error() != QFileDevice::NoError)
        return FileResult::failure(d.target, d.temp.errorString());
    std::error_code error;
    std::filesystem::rename(toFsPath(d.temp.fileName()), toFsPath(d.target), error);
    if (error)
        return FileResult::failure(d.target, QString::fromStdString(error.message()));
    d.committed = true;
    syncFolderOf(d.target);
    return FileResult::success(d.target);
}

FileResult WriteFileAtomically(const QString& targetPath, QByteArrayView content) {
    AtomicFile file(targetPath);
    file.writer().writeRaw(content);
    return file.commit();
}

FileResult WriteDataFile(const DataFolder& folder, const QString& fileName,
                         QByteArrayView content) {
    const DataFolderLock lock(folder);
    if (!lock)
        return lock.failure(folder.filePath(fileName));
    return WriteFileAtomically(folder.filePath(fileName), content);
}

FileResult SetAsideUnfinishedLine(const QString& path, const RecordLayout& layout) {
    QFile file(path);
    if (!file.exists())
        return FileResult::success(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return FileResult::failure(path, file.errorString());
    const std::optional<UnfinishedLine> line = findUnfinishedLine(file, layout);
    if (!line)
        return FileResult::success(path);
    return setAside(file, *line);
}

namespace {

// The first steps of every change to a data file: the folder's lock must be
// had, a file the user may not write is refused, and with a record layout
// an unfinished last line is set aside (the result then carries the notice).
FileResult prepareChange(const DataFolderLock& lock, const QString& path,
                         const RecordLayout* layout) {
    if (!lock)
        return lock.failure(path);
    if (const QString refused = WriteRefusal(path); !refused.isEmpty())
        return FileResult::failure(path, refused);
    return layout ? SetAsideUnfinishedLine(path, *layout) : FileResult::success(path);
}

} // namespace

FileResult FileReplace(const DataFolder& folder, const QString& fileName,
                       const LineTransform& transform, const RecordLayout* layout,
                       const RewriteEnd& atEnd) {
    const QString target = folder.filePath(fileName);
    const DataFolderLock lock(folder);
    const FileResult prepared = prepareChange(lock, target, layout);
    if (!prepared)
        return prepared;
    LineReader reader(target);
    if (!reader.isOpen() && QFileInfo::exists(target))
        return FileResult::failure(target, reader.errorString());
    AtomicFile file(target);
    QByteArrayView line;
    qint64 number = 0;
    if (file.isOpen()) {
        while (reader.next(line))
            transform(++number, line, file.writer());
        if (atEnd)
            atEnd(number, file.writer());
    }
    FileResult result = file.commit();
    result.notice = prepared.notice;
    return result;
}

FileResult AppendToFile(const QString& path, QByteArrayView bytes, const RecordLayout* layout,
                        bool* mended) {
    if (mended)
        *mended = false;
    const DataFolderLock lock = DataFolderLock::forFile(path);
    const bool existed = QFileInfo::exists(path);
    const FileResult prepared = prepareChange(lock, path, layout);
    if (!prepared)
        return prepared;
    const QString& notice = prepared.notice;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return FileResult::failure(path, file.errorString());
    const qint64 oldSize = file.size();
    const bool needsLineEnd = !endsWithLineEnd(file, layout ? layout->ends : LineEnds::CrLfOrLf);
    QByteArray out;
    if (needsLineEnd)
        out.append("\r\n", 2);
    out.append(bytes);
    const bool ok = file.write(out) == out.size() && syncToDisk(file);
    if (!ok) {
        const QString message = file.errorString();
        file.resize(oldSize);
        FileResult failed = FileResult::failure(path, message);
        failed.notice = notice;
        return failed;
    }
    file.close();
    if (!existed)
        syncFolderOf(path);
    if (mended)
        *mended = needsLineEnd;
    FileResult result = FileResult::success(path);
    result.notice = notice;
    return result;
}

FileResult CopyFileAtomically(const QString& sourcePath, const QString& targetPath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return FileResult::failure(targetPath, source.errorString());
    AtomicFile file(targetPath);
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
    syncFolderOf(to);
    return FileResult::success(to);
}
