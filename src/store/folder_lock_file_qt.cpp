// The lock file on systems without POSIX files (Windows): QLockFile. There
// the file stays open while its holder runs and cannot be removed until the
// holder is gone, so a stale file is one that can be removed.
#include "store/folder_lock_file.h"

#include "store/folder_lock_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

struct FolderLockFile::Impl {
    explicit Impl(const QString& filePath) : path(filePath), file(filePath) {
        file.setStaleLockTime(int(StaleAfterMs));
    }
    QString path;
    QLockFile file;
};

FolderLockFile::FolderLockFile(const QString& path) : m_impl(new Impl(path)) {}

FolderLockFile::~FolderLockFile() {
    unlock();
    delete m_impl;
}

FolderLockFile::Attempt FolderLockFile::tryLock(QString& reason) {
    if (m_impl->file.isLocked())
        return Attempt::Locked;
    // A folder of that name can never become a lock: fail at once.
    if (QFileInfo(m_impl->path).isDir()) {
        reason = FolderLockMessages::FolderInTheWay(m_impl->path);
        return Attempt::Failed;
    }
    if (m_impl->file.tryLock(0))
        return Attempt::Locked;
    switch (m_impl->file.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString application;
        if (m_impl->file.getLockInfo(&pid, &host, &application)) {
            reason = QStringLiteral("The lock file \"%1\" names process %2 on the computer "
                                    "\"%3\".")
                         .arg(QDir::toNativeSeparators(m_impl->path))
                         .arg(pid)
                         .arg(host);
        } else if (QFileInfo(m_impl->path).lastModified().msecsTo(QDateTime::currentDateTime()) >
                   UnfinishedAfterMs) {
            // Left without its holder's details by a process that died
            // while making it.
            m_impl->file.removeStaleLockFile();
        }
        return Attempt::Busy;
    }
    case QLockFile::PermissionError:
        reason = FolderLockMessages::CreationRefused(m_impl->path);
        return Attempt::Failed;
    default:
        reason =
            FolderLockMessages::CannotCreate(m_impl->path, QStringLiteral("the system refused it"));
        return Attempt::Failed;
    }
}

void FolderLockFile::unlock() {
    if (m_impl->file.isLocked())
        m_impl->file.unlock();
}
