/*
 * Builds file stamps and compares them: on Unix from stat or fstat, with nanosecond times plus
 * device and inode; elsewhere from QFileInfo of the named file. StampOfPath gives a valid "absent"
 * stamp only when the file is known not to exist, and an invalid stamp for any other failure.
 * StampOfOpenFile on Unix examines the open handle, not the name.
 */
#include "store/file_stamp.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Seconds and nanoseconds are joined into one count: tv_sec 2 and tv_nsec 5 give 2000000005.
qint64 nanoseconds(const struct timespec& time) {
    return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_nsec);
}

FileStamp fromStat(const struct stat& info) {
    FileStamp stamp;
    stamp.valid = true;
    stamp.exists = true;
    stamp.size = qint64(info.st_size);
#if defined(Q_OS_DARWIN)
    stamp.modifiedNs = nanoseconds(info.st_mtimespec);
    stamp.changedNs = nanoseconds(info.st_ctimespec);
#else
    stamp.modifiedNs = nanoseconds(info.st_mtim);
    stamp.changedNs = nanoseconds(info.st_ctim);
#endif
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    return stamp;
}
#else
// Without inode numbers: size and times of the named file.
FileStamp fromFileInfo(const QString& path) {
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.valid = true;
    stamp.exists = info.exists();
    if (!stamp.exists)
        return stamp;
    stamp.size = info.size();
    // Milliseconds scaled to nanoseconds, so the last six digits are always zero; device and inode
    // stay 0 here.
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    return stamp;
}
#endif

} // namespace

bool FileStamp::matches(const FileStamp& other) const {
    if (!valid || !other.valid || exists != other.exists)
        return false;
    // Two valid stamps of absent files match; the size, time and identity fields are not compared
    // for them.
    if (!exists)
        return true;
    return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs &&
           device == other.device && inode == other.inode;
}

FileStamp StampOfPath(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return fromStat(info);
    FileStamp absent;
    // Only ENOENT proves absence; any other stat error leaves the stamp invalid.
    absent.valid = errno == ENOENT;
    return absent;
#else
    return fromFileInfo(path);
#endif
}

FileStamp StampOfOpenFile(const QFile& file) {
#ifdef Q_OS_UNIX
    struct stat info {};
    // A file that is not open has handle -1, which gives an invalid stamp.
    if (file.handle() >= 0 && ::fstat(file.handle(), &info) == 0)
        return fromStat(info);
    return {};
#else
    return fromFileInfo(file.fileName());
#endif
}
