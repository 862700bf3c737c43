#pragma once

#include <QString>

// The lock file of a data folder, as one process holds it. The file exists
// only while its holder has the lock: it is made exclusively and removed
// when the lock is given back. It names its holder on its lines (process
// id, program name, computer name, machine and boot ids: the form QLockFile
// writes, so that copies of the program recognise each other's locks).
//
// A lock file left behind is stale, and taken over, when its holder is gone:
// on this computer no process of that id and program runs any more (or the
// computer has started again since); it holds no details yet a second after
// it was made (its maker died while making it); or it is older than two
// minutes, whoever made it. A stale lock file is removed whenever the folder
// lets us, also when another user made it or it cannot be read.
class FolderLockFile {
public:
    explicit FolderLockFile(const QString& path);
    ~FolderLockFile();
    FolderLockFile(const FolderLockFile&) = delete;
    FolderLockFile& operator=(const FolderLockFile&) = delete;

    enum class Attempt {
        Locked, // the lock is ours
        Busy,   // someone else holds it; `reason` says who, trying again may succeed
        Failed  // waiting will not help; `reason` says why
    };
    // One try, without waiting.
    Attempt tryLock(QString& reason);
    // Gives the lock back (removes the file). Nothing when not held.
    void unlock();

    // How long a lock file is trusted whoever made it, and how long one
    // without its holder's details is.
    static constexpr qint64 StaleAfterMs = 2 * 60 * 1000;
    static constexpr qint64 UnfinishedAfterMs = 1000;

private:
    struct Impl;
    Impl* m_impl;
};
