#pragma once

#include <QString>

// The words for what blocks a data folder's lock file, shared by the lock
// file's implementations. `path` is the lock file's path.
namespace FolderLockMessages {

// A folder stands where the lock file belongs.
QString FolderInTheWay(const QString& path);
// The folder does not let us make the lock file.
QString CreationRefused(const QString& path);
// Making or writing the lock file failed for another reason (`why`, the
// system's words: a full disk, a read-only file system).
QString CannotCreate(const QString& path, const QString& why);
QString CannotWrite(const QString& path, const QString& why);
// Another process is taking a stale lock file over at this moment.
QString BeingTakenOver(const QString& path);

} // namespace FolderLockMessages
