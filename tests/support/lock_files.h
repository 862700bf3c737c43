#pragma once

// Lock files as other copies of the program leave them in a data folder,
// for the tests of the folder's lock: who they name, how old they are and
// who may read them.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

namespace LockFiles {

// The lines of a lock file made by process `pid` running `program`, on
// this computer unless another `host` is given (which has machine and boot
// ids of its own).
inline QByteArray HolderLines(qint64 pid, const QString& program,
                              const QString& host = QSysInfo::machineHostName()) {
    const bool here = host == QSysInfo::machineHostName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' +
           (here ? QSysInfo::machineUniqueId() : "0123456789abcdef0123456789abcdef") + '\n' +
           (here ? QSysInfo::bootUniqueId() : "01234567-89ab-cdef-0123-456789abcdef") + '\n';
}

// The id of a process that has ended (and been waited for), which no
// process has for the while of a test.
inline qint64 EndedProcessId() {
    QProcess process;
    process.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    if (!process.waitForStarted(30000))
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished(30000);
    return pid;
}

// A process that runs until it is destroyed: a copy of the program holding
// its lock, as far as a lock file naming it can tell.
class RunningProcess {
public:
    RunningProcess() {
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        m_process.waitForStarted(30000);
    }
    ~RunningProcess() {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    qint64 pid() const { return m_process.processId(); }
    QByteArray lockLines() const { return HolderLines(pid(), QStringLiteral("sleep")); }

private:
    QProcess m_process;
};

// Puts a lock file with `content` at `path`, with permission bits `mode`
// and last changed `ageSecs` ago (0: just now).
inline void Place(const QString& path, const QByteArray& content, int mode, qint64 ageSecs) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();
    const QByteArray encoded = QFile::encodeName(path);
    if (ageSecs > 0) {
        const time_t when = time_t(QDateTime::currentSecsSinceEpoch() - ageSecs);
        const utimbuf times{when, when};
        QCOMPARE(::utime(encoded.constData(), &times), 0);
    }
    QCOMPARE(::chmod(encoded.constData(), mode_t(mode)), 0);
}

} // namespace LockFiles
