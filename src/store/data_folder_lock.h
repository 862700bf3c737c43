#pragma once

#include "store/data_folder.h"

#include <QString>

// The advisory lock of a data folder, so that two running copies of the
// program (or two computers sharing the folder) never interleave their
// writes: every read-modify-write and every append of a data file holds it,
// for as short a time as possible and never while a window waits for the
// user. It is a lock file in the folder (FolderLockFile); a lock left behind
// by a process that no longer runs is taken over.
//
// Within one process the lock nests: a write that holds it may call another
// write of the same folder, which then shares the outer lock.
class DataFolderLock {
public:
    static inline const QString FileName = QStringLiteral("Velloran.lock");

    // Waits up to waitTime() for the lock of `folder`.
    explicit DataFolderLock(const DataFolder& folder);
    // The same for the folder that holds the file `filePath`.
    static DataFolderLock forFile(const QString& filePath);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock& operator=(DataFolderLock&&) = delete;

    bool isLocked() const { return !m_key.isEmpty(); }
    explicit operator bool() const { return isLocked(); }

    // The failed write of `file` to report when the lock was not had: what
    // is locked and why.
    FileResult failure(const QString& file) const;

    // How long a write waits for the lock before it fails (five seconds
    // unless a test shortens it).
    static int waitTime();
    static void setWaitTime(int milliseconds);

    // Told, on the waiting thread, while a lock held elsewhere is waited
    // for: once when the wait starts, between tries, and once when it is
    // over (had or given up). The program shows the busy pointer and keeps
    // its windows painting; without an observer a wait only sleeps.
    class WaitObserver {
    public:
        virtual ~WaitObserver() = default;
        virtual void waitStarted() = 0;
        virtual void stillWaiting() = 0;
        virtual void waitOver() = 0;
    };
    // The observer of every wait from now on (nullptr: none). It must live
    // until it is replaced.
    static void setWaitObserver(WaitObserver* observer);

private:
    explicit DataFolderLock(const QString& folderPath, int);

    QString m_key;    // canonical folder path while locked
    QString m_reason; // why the lock was not had
};
