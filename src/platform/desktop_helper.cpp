#include "platform/desktop_helper.h"

#include "platform/busy_pointer.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

namespace {

constexpr qsizetype MaxOutputLength = 200;

// The first non-empty line of a helper's output, cut to a readable length.
QString FirstLine(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (text.isEmpty())
            continue;
        if (text.size() <= MaxOutputLength)
            return text;
        return text.left(MaxOutputLength - 3) + QStringLiteral("...");
    }
    return {};
}

} // namespace

HelperRun RunDesktopHelper(const QString& program, const QStringList& arguments, int waitMs) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {HelperRun::Ending::Missing, 0, {}};

    // The output goes to a file rather than a pipe: a program the helper
    // starts in its place (an e-mail program kept in the foreground) may
    // go on writing after the helper was stopped, and must not meet a
    // closed pipe.
    QTemporaryFile output;
    if (!output.open())
        return {HelperRun::Ending::NotStarted, 0, output.errorString()};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(output.fileName());
    process.setStandardInputFile(QProcess::nullDevice());

    BusyPointer busy;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(path, arguments);
    limit.start(waitMs);
    if (process.state() != QProcess::NotRunning && process.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.error() == QProcess::FailedToStart)
        return {HelperRun::Ending::NotStarted, 0, process.errorString()};
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return {HelperRun::Ending::NoAnswer, 0, FirstLine(output.readAll())};
    }
    const QString said = FirstLine(output.readAll());
    if (process.exitStatus() != QProcess::NormalExit)
        return {HelperRun::Ending::Crashed, 0, said};
    if (process.exitCode() != 0)
        return {HelperRun::Ending::Failed, process.exitCode(), said};
    return {HelperRun::Ending::Succeeded, 0, said};
}
