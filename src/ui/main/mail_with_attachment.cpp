/*
 * Hands a new message with an attachment to the desktop e-mail program through xdg-email.
 * OpenMessageWithAttachment starts it with XdgEmailArguments and waits in a local event loop until
 * it finishes, fails to start, or the patience timer fires. A process still running then counts as
 * opened; a failed start, or a nonzero or abnormal exit, counts as failed with a reason.
 */
#include "ui/main/mail_with_attachment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

QStringList XdgEmailArguments(const QString& address, const QString& subject,
                              const QString& attachment) {
    const QByteArray encoded = QUrl::toPercentEncoding(address, QByteArrayLiteral("@"));
    return {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment,
            QStringLiteral("mailto:") + QString::fromLatin1(encoded)};
}

MailLaunch OpenMessageWithAttachment(const QString& address, const QString& subject,
                                     const QString& attachment, int patienceMs) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return {MailLaunch::Outcome::Missing,
                QStringLiteral("The program xdg-email (package xdg-utils), which hands a message "
                               "with an attachment to your e-mail program, is not installed.")};

    // On the heap: when the e-mail program keeps xdg-email waiting, the
    // process lives on until it ends, rather than being killed here.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process->start(program, XdgEmailArguments(address, subject, attachment));
    patience.start(patienceMs);
    // A start that fails at once leaves the process NotRunning, and the loop is skipped; while
    // waiting, user input is held back.
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process->state() != QProcess::NotRunning) {
        // Still waiting on the e-mail program's window: it has the message.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {MailLaunch::Outcome::Opened, {}};
    }
    // The process has ended: it is deleted on every return from here.
    const std::unique_ptr<QProcess> ended(process);
    if (process->error() == QProcess::FailedToStart)
        return {MailLaunch::Outcome::Failed,
                QStringLiteral("xdg-email could not be started: ") + process->errorString()};
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        // The output channels were merged, so whatever xdg-email printed is quoted.
        const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
        return {MailLaunch::Outcome::Failed,
                QStringLiteral("Your e-mail program could not be opened (xdg-email ended with "
                               "code %1)")
                        .arg(process->exitCode()) +
                    (said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said)};
    }
    return {MailLaunch::Outcome::Opened, {}};
}
