// The lock file on POSIX systems: made with O_CREAT | O_EXCL, its holder
// judged from its lines and its age, and a stale one removed by name, which
// needs only the right to change the folder (QLockFile opens a stale file
// for writing first and so can never remove another user's).
#include "store/folder_lock_file.h"

#include "store/folder_lock_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString SystemWords(int error) {
    return qt_error_string(error);
}

qint64 NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 ModifiedMs(const struct stat& info) {
#ifdef Q_OS_DARWIN
    const timespec& time = info.st_mtimespec;
#else
    const timespec& time = info.st_mtim;
#endif
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

QString UserName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// The file name of the program a process runs; empty when the system does
// not tell (another user's process, or no /proc).
QString ProgramOf(qint64 pid) {
#ifdef Q_OS_LINUX
    char target[4096];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return {};
    QByteArray path(target, length);
    // A program file replaced while it runs (an update) shows as deleted.
    const QByteArray deleted = " (deleted)";
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QFileInfo(QFile::decodeName(path)).fileName();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

// This process as its lock file names it, but for the process id.
struct Self {
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

const Self& ThisProcess() {
    static const Self self = [] {
        Self s;
        s.program = ProgramOf(::getpid());
        if (s.program.isEmpty() && QCoreApplication::instance())
            s.program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        s.host = QSysInfo::machineHostName();
        s.machineId = QSysInfo::machineUniqueId();
        s.bootId = QSysInfo::bootUniqueId();
        return s;
    }();
    return self;
}

QByteArray OwnContent() {
    const Self& self = ThisProcess();
    return QByteArray::number(qint64(::getpid())) + '\n' + self.program.toUtf8() + '\n' +
           self.host.toUtf8() + '\n' + self.machineId + '\n' + self.bootId + '\n';
}

// Who a lock file names. Complete once its process id, program and computer
// lines are there, each ended.
struct Holder {
    bool complete = false;
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

Holder ParseHolder(const QByteArray& content) {
    const QList<QByteArray> lines = content.split('\n');
    Holder holder;
    if (lines.size() < 4)
        return holder;
    bool ok = false;
    holder.pid = lines[0].trimmed().toLongLong(&ok);
    if (!ok || holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max())
        return holder;
    holder.complete = true;
    holder.program = QString::fromUtf8(lines[1].trimmed());
    holder.host = QString::fromUtf8(lines[2].trimmed());
    holder.machineId = lines.value(3).trimmed();
    holder.bootId = lines.value(4).trimmed();
    return holder;
}

bool OnThisComputer(const Holder& holder) {
    const Self& self = ThisProcess();
    if (!holder.host.isEmpty() && holder.host != self.host)
        return false;
    return holder.machineId.isEmpty() || self.machineId.isEmpty() ||
           holder.machineId == self.machineId;
}

// Whether the holder (on this computer) may still run: a process of its id
// exists and, where the system tells, runs the same program, and the
// computer has not started again since.
bool StillRuns(const Holder& holder) {
    const Self& self = ThisProcess();
    if (!holder.bootId.isEmpty() && !self.bootId.isEmpty() && holder.bootId != self.bootId)
        return false;
    if (::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString running = ProgramOf(holder.pid);
    return running.isEmpty() || holder.program.isEmpty() || running == holder.program;
}

// What a look at a lock file found.
struct LockState {
    bool exists = false;
    bool isFolder = false;
    dev_t device{};
    ino_t inode{};
    uid_t owner{};
    qint64 ageMs = 0;
    bool readable = false;
    Holder holder;
    bool holderGone = false; // the holder is known to run no more
    bool stale = false;

    bool sameFile(const LockState& other) const {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

LockState Examine(const QByteArray& path) {
    LockState state;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return state;
    state.exists = true;
    state.isFolder = S_ISDIR(info.st_mode);
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.owner = info.st_uid;
    state.ageMs = qAbs(NowMs() - ModifiedMs(info));
    if (S_ISREG(info.st_mode)) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat opened {};
            char buffer[1024];
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev &&
                opened.st_ino == info.st_ino && length >= 0) {
                state.readable = true;
                state.holder = ParseHolder(QByteArray(buffer, length));
            }
            ::close(fd);
        }
    }
    if (state.isFolder)
        return state;
    if (!state.readable) {
        state.stale = state.ageMs > FolderLockFile::StaleAfterMs;
    } else if (!state.holder.complete) {
        state.stale = state.ageMs > FolderLockFile::UnfinishedAfterMs;
    } else {
        state.holderGone = OnThisComputer(state.holder) && !StillRuns(state.holder);
        state.stale = state.holderGone || state.ageMs > FolderLockFile::StaleAfterMs;
    }
    return state;
}

QString HolderWords(const Holder& holder) {
    if (OnThisComputer(holder))
        return holder.program.isEmpty()
                   ? QStringLiteral("process %1 on this computer").arg(holder.pid)
                   : QStringLiteral("process %1 (%2) on this computer")
                         .arg(holder.pid)
                         .arg(holder.program);
    return QStringLiteral("process %1 on the computer \"%2\"").arg(holder.pid).arg(holder.host);
}

// Who holds the lock, and when it will be taken over.
QString BusyWords(const QString& path, const LockState& state) {
    const QString file = Native(path);
    if (!state.readable)
        return QStringLiteral("The lock file \"%1\" cannot be read (it belongs to the user "
                              "\"%2\"); it is taken over two minutes after it was made. To go on "
                              "at once, make sure that no copy of Velloran uses this folder and "
                              "remove that file.")
            .arg(file, UserName(state.owner));
    if (!state.holder.complete)
        return QStringLiteral("The lock file \"%1\" is being made.").arg(file);
    return QStringLiteral("The lock file \"%1\" names %2; it is taken over when that copy ends, "
                          "or two minutes after it was made.")
        .arg(file, HolderWords(state.holder));
}

// A stale lock file that this user may not remove.
QString CannotRemoveWords(const QString& path, const LockState& state, int error) {
    QString stale;
    if (!state.readable)
        stale = QStringLiteral("it is more than two minutes old");
    else if (!state.holder.complete)
        stale = QStringLiteral("a copy of Velloran that stopped while making it left it "
                               "unfinished");
    else if (state.holderGone)
        stale =
            QStringLiteral("%1 left it behind and no longer runs").arg(HolderWords(state.holder));
    else
        stale =
            QStringLiteral("%1 made it more than two minutes ago").arg(HolderWords(state.holder));
    return QStringLiteral("The data folder is locked by the file \"%1\", which no copy of "
                          "Velloran uses any more (%2), but it cannot be removed: %3. Nothing was "
                          "written. Remove that file as its owner (the user \"%4\") or as an "
                          "administrator, then try again.")
        .arg(Native(path), stale, SystemWords(error), UserName(state.owner));
}

// Holds, for as long as it lives, the right to remove a stale lock file of
// the folder, so that two processes never both remove one and then each
// other's new lock: a kernel lock on the folder itself, which ends with
// its process. Where the file system offers none, removal goes on without.
class TakeOverGuard {
public:
    explicit TakeOverGuard(const QByteArray& folder) {
        m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            m_busy = errno == EWOULDBLOCK;
    }
    ~TakeOverGuard() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TakeOverGuard(const TakeOverGuard&) = delete;
    TakeOverGuard& operator=(const TakeOverGuard&) = delete;

    // Another process holds it.
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

struct FolderLockFile::Impl {
    QString path;
    QByteArray encoded;
    QByteArray folder;
    bool held = false;
    QByteArray content; // what our lock file holds
    dev_t device{};
    ino_t inode{};

    Attempt finishMaking(int fd, QString& reason);
    void removeQtLeftovers() const;
};

FolderLockFile::FolderLockFile(const QString& path) : m_impl(new Impl) {
    m_impl->path = path;
    m_impl->encoded = QFile::encodeName(path);
    m_impl->folder = QFile::encodeName(QFileInfo(path).absolutePath());
}

FolderLockFile::~FolderLockFile() {
    unlock();
    delete m_impl;
}

FolderLockFile::Attempt FolderLockFile::tryLock(QString& reason) {
    if (m_impl->held)
        return Attempt::Locked;
    const QByteArray& path = m_impl->encoded;
    // A few rounds: a lock file given back or taken over between two looks
    // is tried again at once.
    for (int round = 0; round < 4; ++round) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            return m_impl->finishMaking(fd, reason);
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            reason = FolderLockMessages::CreationRefused(m_impl->path);
            return Attempt::Failed;
        }
        if (error != EEXIST) {
            reason = FolderLockMessages::CannotCreate(m_impl->path, SystemWords(error));
            return Attempt::Failed;
        }
        const LockState seen = Examine(path);
        if (!seen.exists)
            continue;
        if (seen.isFolder) {
            reason = FolderLockMessages::FolderInTheWay(m_impl->path);
            return Attempt::Failed;
        }
        if (!seen.stale) {
            reason = BusyWords(m_impl->path, seen);
            return Attempt::Busy;
        }
        const TakeOverGuard guard(m_impl->folder);
        if (guard.busy()) {
            reason = FolderLockMessages::BeingTakenOver(m_impl->path);
            return Attempt::Busy;
        }
        // Under the guard, the file must still be the stale one seen.
        const LockState now = Examine(path);
        if (!now.sameFile(seen) || !now.stale)
            continue;
        if (::unlink(path.constData()) != 0 && errno != ENOENT) {
            reason = CannotRemoveWords(m_impl->path, now, errno);
            return Attempt::Failed;
        }
    }
    reason = FolderLockMessages::BeingTakenOver(m_impl->path);
    return Attempt::Busy;
}

FolderLockFile::Attempt FolderLockFile::Impl::finishMaking(int fd, QString& reason) {
    struct stat info {};
    int error = 0;
    content = OwnContent();
    if (!WriteAll(fd, content) || ::fstat(fd, &info) != 0)
        error = errno;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        ::unlink(encoded.constData());
        reason = FolderLockMessages::CannotWrite(path, SystemWords(error));
        return Attempt::Failed;
    }
    held = true;
    device = info.st_dev;
    inode = info.st_ino;
    removeQtLeftovers();
    return Attempt::Locked;
}

// Earlier versions locked through QLockFile, which guards the removal of a
// stale lock file with a second lock file, Velloran.lock.rmlock (and that
// one's with Velloran.lock.rmlock.rmlock, ...). A copy killed meanwhile
// leaves them behind, and they block such versions for half a minute each.
// While the lock is ours no copy is removing anything, so those whose
// holder is gone are removed.
void FolderLockFile::Impl::removeQtLeftovers() const {
    const QString first = path + QStringLiteral(".rmlock");
    if (!QFileInfo::exists(first))
        return;
    const QFileInfo lock(path);
    const QDir dir = lock.absoluteDir();
    for (const QString& name : dir.entryList({lock.fileName() + QStringLiteral(".rmlock*")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray leftover = QFile::encodeName(dir.filePath(name));
        if (Examine(leftover).stale)
            ::unlink(leftover.constData());
    }
}

void FolderLockFile::unlock() {
    if (!m_impl->held)
        return;
    m_impl->held = false;
    // Only our own file goes: one taken over as stale and made anew by
    // another process stays (it may even have our file's inode number).
    const QByteArray& path = m_impl->encoded;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || info.st_dev != m_impl->device ||
        info.st_ino != m_impl->inode)
        return;
    QFile file(m_impl->path);
    if (file.open(QIODevice::ReadOnly) && file.read(m_impl->content.size() + 1) == m_impl->content)
        ::unlink(path.constData());
}
