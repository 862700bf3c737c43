/*
 * Opens URLs, starts detached programs and hands e-mail to the desktop. On Unix desktops other
 * than macOS, a mailto goes through xdg-open, run by RunDesktopHelper with a time limit; elsewhere
 * it is passed to QDesktopServices. Mail with an attachment always goes through xdg-email.
 * LaunchOf turns how a helper ended into an outcome and a text for the user.
 */
#include "platform/qt_shell.h"

#include "platform/desktop_helper.h"

#include <QDesktopServices>
#include <QProcess>

namespace {

// xdg-utils' exit status for "no program is set up for this".
constexpr int NoMethodAvailable = 3;

QString NotSetUpText() {
    return QStringLiteral("No e-mail program seems to be set up as your desktop's default. "
                          "Choose one in your desktop's settings (default applications), or "
                          "install one.");
}

// What the user is told when a helper did not hand the message over.
MailLaunch LaunchOf(const QString& helper, const HelperRun& run) {
    // Any helper output is appended after a colon; with no output, the sentence just ends with a
    // full stop.
    const QString said =
        run.output.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + run.output;
    switch (run.ending) {
    case HelperRun::Ending::Succeeded:
        return {MailLaunch::Outcome::Opened, {}};
    // A NoAnswer ending carries no reason text.
    case HelperRun::Ending::NoAnswer:
        return {MailLaunch::Outcome::NoAnswer, {}};
    case HelperRun::Ending::Missing:
        return {MailLaunch::Outcome::Failed,
                QStringLiteral("The program %1 (package xdg-utils), which hands messages to your "
                               "e-mail program, is not installed.")
                    .arg(helper)};
    case HelperRun::Ending::NotStarted:
        return {MailLaunch::Outcome::Failed,
                QStringLiteral("%1 could not be started: %2").arg(helper, run.output)};
    case HelperRun::Ending::Crashed:
        return {MailLaunch::Outcome::Failed,
                QStringLiteral("Your e-mail program could not be opened (%1 ended unexpectedly)")
                        .arg(helper) +
                    said};
    case HelperRun::Ending::Failed:
        // Failed leaves the switch and gets the exit-code text below.
        break;
    }
    QString reason =
        QStringLiteral("Your e-mail program could not be opened (%1 ended with code %2)")
            .arg(helper)
            .arg(run.exitCode) +
        said;
    // Exit code 3 adds the set-up advice after a blank line, for example "…ended with code 3:
    // <output>" followed by the NotSetUpText paragraph.
    if (run.exitCode == NoMethodAvailable)
        reason += QStringLiteral("\n\n") + NotSetUpText();
    return {MailLaunch::Outcome::Failed, reason};
}

} // namespace

QStringList XdgEmailArguments(const QString& address, const QString& subject,
                              const QString& attachment) {
    const QByteArray encoded = QUrl::toPercentEncoding(address, QByteArrayLiteral("@"));
    return {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment,
            QStringLiteral("mailto:") + QString::fromLatin1(encoded)};
}

bool QtShell::openUrl(const QUrl& url) {
    // Invalid or empty URLs are refused before QDesktopServices is asked.
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments,
                           const QString& workingFolder) {
    // An empty program name returns false without starting anything.
    if (program.isEmpty())
        return false;
    // The program runs detached and is not waited for, so true only means that it started.
    return QProcess::startDetached(program, arguments, workingFolder);
}

MailLaunch QtShell::composeMail(const QUrl& mailto) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices only reports that xdg-open started; its exit status
    // tells whether an e-mail program took the message.
    const QString helper = QStringLiteral("xdg-open");
    return LaunchOf(
        helper, RunDesktopHelper(helper, {mailto.toString(QUrl::FullyEncoded)}, m_helperWaitMs));
#else
    // On this path success only means the desktop accepted the URL, not that an e-mail program
    // took the message.
    if (mailto.isValid() && QDesktopServices::openUrl(mailto))
        return {MailLaunch::Outcome::Opened, {}};
    return {MailLaunch::Outcome::Failed, NotSetUpText()};
#endif
}

MailLaunch QtShell::composeMailWithAttachment(const QString& address, const QString& subject,
                                              const QString& attachment) {
    const QString helper = QStringLiteral("xdg-email");
    return LaunchOf(
        helper,
        RunDesktopHelper(helper, XdgEmailArguments(address, subject, attachment), m_helperWaitMs));
}
