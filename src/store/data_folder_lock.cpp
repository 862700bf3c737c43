#include "store/data_folder_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>

#include <QDateTime>
#include <QDeadlineTimer>

#include <atomic>
#include <map>
#include <memory>

namespace {

std::atomic<int> g_waitTime{5000};

// A lock older than this is taken over even when its owner seems to run:
// its owner is then on another computer that can no longer be asked. No
// write takes nearly as long.
constexpr int StaleAfterMs = 2 * 60 * 1000;

// A lock file still without its owner's details after this long was left
// by a process that died while making it.
constexpr qint64 UnfinishedLockAfterMs = 1000;

// One process's hold on one folder's lock file.
struct Hold {
    std::unique_ptr<QLockFile> file;
    Qt::HANDLE owner = nullptr;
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

enum class Attempt { Locked, Busy, Failed };

// One try at the lock; on failure `reason` says why.
Attempt tryTake(const QString& key, QString& reason) {
    const QMutexLocker locker(&registryMutex());
    Hold& hold = registry()[key];
    const Qt::HANDLE me = QThread::currentThreadId();
    if (hold.depth > 0) {
        if (hold.owner != me)
            return Attempt::Busy;
        ++hold.depth;
        return Attempt::Locked;
    }
    const QString path = key + u'/' + DataFolderLock::FileName;
    // A folder of that name can never become a lock: fail at once. (One
    // look only: the lock file of another process comes and goes.)
    if (QFileInfo(path).isDir()) {
        reason = QStringLiteral("The lock file \"%1\" cannot be created: a folder has its "
                                "name.")
                     .arg(QDir::toNativeSeparators(path));
        return Attempt::Failed;
    }
    if (!hold.file) {
        hold.file = std::make_unique<QLockFile>(path);
        hold.file->setStaleLockTime(StaleAfterMs);
    }
    if (hold.file->tryLock(0)) {
        hold.owner = me;
        hold.depth = 1;
        return Attempt::Locked;
    }
    switch (hold.file->error()) {
    case QLockFile::LockFailedError: {
        // A lock file without its owner's details was left by a process that
        // died between making it and writing them (a live owner takes a
        // moment for that); left alone it would block every write until it
        // grew stale.
        qint64 pid = 0;
        QString host;
        QString application;
        if (!hold.file->getLockInfo(&pid, &host, &application) &&
            QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()) >
                UnfinishedLockAfterMs)
            hold.file->removeStaleLockFile();
        return Attempt::Busy;
    }
    case QLockFile::PermissionError:
        reason = QStringLiteral("Permission denied: the lock file \"%1\" cannot be created in the "
                                "data folder.")
                     .arg(QDir::toNativeSeparators(path));
        return Attempt::Failed;
    default:
        reason = QStringLiteral("The lock file \"%1\" cannot be created.")
                     .arg(QDir::toNativeSeparators(path));
        return Attempt::Failed;
    }
}

void release(const QString& key) {
    const QMutexLocker locker(&registryMutex());
    Hold& hold = registry()[key];
    if (--hold.depth == 0) {
        hold.owner = nullptr;
        hold.file->unlock();
    }
}

QString canonicalFolder(const QString& folderPath) {
    return QFileInfo(folderPath).canonicalFilePath();
}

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
    const QDeadlineTimer deadline(waitTime());
    while (true) {
        switch (tryTake(key, m_reason)) {
        case Attempt::Locked:
            m_key = key;
            return;
        case Attempt::Failed:
            return;
        case Attempt::Busy:
            break;
        }
        if (deadline.hasExpired()) {
            m_reason =
                QStringLiteral("The data folder \"%1\" is locked: another copy of Velloran may be "
                               "using it. Nothing was written; please try again in a moment.")
                    .arg(QDir::toNativeSeparators(key));
            return;
        }
        // Short waits with a little jitter, so that two waiting processes
        // do not keep meeting.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}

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
