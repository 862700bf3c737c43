/*
 * Takes a folder's lock file for the calling process, with nesting per thread. A registry shared
 * by the whole process, keyed by the folder's canonical path, records which thread holds each
 * folder and how deeply. The constructor retries tryTake with short random sleeps until the lock
 * is had, the lock file reports a hard failure, or waitTime() has passed. The destructor's release
 * undoes one level and unlocks the file only at depth zero. A wait observer, when set, hears the
 * start of a wait, each retry and its end.
 */
#include "store/data_folder_lock.h"

#include "store/folder_lock_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <map>
#include <memory>

namespace {

// In milliseconds; the constructor reads it once per lock, so a change affects only later waits.
std::atomic<int> g_waitTime{5000};
std::atomic<DataFolderLock::WaitObserver*> g_waitObserver{nullptr};

// One process's hold on one folder's lock file.
struct Hold {
    // Made on the first try for a folder and kept in the registry afterwards, so later locks of
    // that folder reuse the same FolderLockFile.
    std::unique_ptr<FolderLockFile> file;
    Qt::HANDLE owner = nullptr;
    // Nesting count within this process: 0 when the file is not held, otherwise the number of live
    // DataFolderLocks of the owner thread.
    int depth = 0;
};

QMutex& registryMutex() {
    static QMutex mutex;
    return mutex;
}

std::map<QString, Hold>& registry() {
    static std::map<QString, Hold> holds;
    return holds;
}

// One try at the lock; when it is not had, `reason` says why.
FolderLockFile::Attempt tryTake(const QString& key, QString& reason) {
    // Registry reads and writes are serialized, so two threads of this process cannot both see
    // depth 0 and both go on to take the file.
    const QMutexLocker locker(&registryMutex());
    Hold& hold = registry()[key];
    const Qt::HANDLE me = QThread::currentThreadId();
    if (hold.depth > 0) {
        // Another thread of this process holds the folder: Busy without touching the file, with an
        // empty reason, so the expiry message adds nothing to it.
        if (hold.owner != me) {
            reason.clear();
            return FolderLockFile::Attempt::Busy;
        }
        // The same thread asks again: an outer write at depth 1 that calls WriteFileAtomically
        // goes to depth 2 and shares the lock already taken on the file.
        ++hold.depth;
        return FolderLockFile::Attempt::Locked;
    }
    if (!hold.file)
        hold.file = std::make_unique<FolderLockFile>(key + u'/' + DataFolderLock::FileName);
    const FolderLockFile::Attempt attempt = hold.file->tryLock(reason);
    if (attempt == FolderLockFile::Attempt::Locked) {
        hold.owner = me;
        hold.depth = 1;
    }
    return attempt;
}

void release(const QString& key) {
    const QMutexLocker locker(&registryMutex());
    Hold& hold = registry()[key];
    // Only the outermost release unlocks the file; a release at depth 2 just returns the count to
    // 1.
    if (--hold.depth == 0) {
        hold.owner = nullptr;
        hold.file->unlock();
    }
}

QString canonicalFolder(const QString& folderPath) {
    // Empty for a path that does not exist; resolving links and ".." lets two spellings of one
    // folder share one registry entry.
    return QFileInfo(folderPath).canonicalFilePath();
}

// Tells the observer of a wait, from its first busy try to its end.
class ObservedWait {
public:
    ~ObservedWait() {
        if (m_observer)
            m_observer->waitOver();
    }
    // The observer is fetched at the first sleep, so a lock had on the first try tells it nothing,
    // and the destructor reports waitOver only after waitStarted was sent.
    void beforeSleep() {
        if (!m_observer) {
            m_observer = g_waitObserver.load();
            if (!m_observer)
                return;
            m_observer->waitStarted();
        }
        m_observer->stillWaiting();
    }

private:
    DataFolderLock::WaitObserver* m_observer = nullptr;
};

} // namespace

DataFolderLock::DataFolderLock(const DataFolder& folder) : DataFolderLock(folder.path(), 0) {}

DataFolderLock DataFolderLock::forFile(const QString& filePath) {
    return DataFolderLock(QFileInfo(filePath).absolutePath(), 0);
}

DataFolderLock::DataFolderLock(const QString& folderPath, int) {
    const QString key = canonicalFolder(folderPath);
    if (key.isEmpty() || !QFileInfo(key).isDir()) {
        m_reason = QStringLiteral("The data folder \"%1\" does not exist.")
                       .arg(QDir::toNativeSeparators(folderPath));
        return;
    }
    // The deadline is checked only after a Busy try, so a Locked or Failed result returns at once
    // however much time is left.
    const QDeadlineTimer deadline(waitTime());
    ObservedWait wait;
    QString reason;
    while (true) {
        switch (tryTake(key, reason)) {
        case FolderLockFile::Attempt::Locked:
            m_key = key;
            return;
        case FolderLockFile::Attempt::Failed:
            m_reason = reason;
            return;
        case FolderLockFile::Attempt::Busy:
            break;
        }
        if (deadline.hasExpired()) {
            m_reason =
                QStringLiteral("The data folder \"%1\" is locked: another copy of Velloran may be "
                               "using it. Nothing was written; please try again in a moment.")
                    .arg(QDir::toNativeSeparators(key));
            // The reason the lock file gave on the last Busy try, when it gave one.
            if (!reason.isEmpty())
                m_reason += u' ' + reason;
            return;
        }
        wait.beforeSleep();
        // Short waits with a little jitter, so that two waiting processes
        // do not keep meeting.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}

// The moved-from object is left without a key, so only the new one releases; this is what lets
// forFile return its lock by value.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_key(std::move(other.m_key)), m_reason(std::move(other.m_reason)) {
    other.m_key.clear();
}

DataFolderLock::~DataFolderLock() {
    if (!m_key.isEmpty())
        release(m_key);
}

FileResult DataFolderLock::failure(const QString& file) const {
    return FileResult::failure(file, m_reason);
}

int DataFolderLock::waitTime() {
    return g_waitTime.load();
}

void DataFolderLock::setWaitTime(int milliseconds) {
    g_waitTime.store(milliseconds);
}

void DataFolderLock::setWaitObserver(WaitObserver* observer) {
    g_waitObserver.store(observer);
}
