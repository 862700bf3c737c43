/*
 * Checks for program updates. When an updater program sits in the program folder and that folder
 * accepts a test write, the user may save the invoice shown, then the updater is started with one
 * joined argument text and the program ends. When there is no updater, or it fails to start, the
 * version-history page opens in the browser and the user is asked whether to go on; "No" goes
 * through EndForUpdate. The ProgramEnd callbacks are the only way this code ends the program, and
 * empty callbacks leave it running.
 */
#include "ui/common/update_check.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// The probe file created in and removed from the program folder; a file of this name already there
// is truncated and then deleted.
const QString WriteTestName = QStringLiteral("su-test.tmp");

// Whether a file can be written into the program folder: writes today's
// date into a test file and removes it again.
bool ProgramFolderIsWritable(const ProgramInfo& program) {
    // The folder and file name are joined by plain concatenation, as UpdaterPath does, so the
    // folder text is expected to end with a path separator.
    const QString path = program.programFolder + WriteTestName;
    bool written = false;
    {
        // The inner scope closes the file before it is checked and removed.
        QFile test(path);
        if (test.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray date =
                RegionalSettings::current().formatShortDate(Clock::today()).toLatin1();
            // QFile::write returns -1 on failure, so the probe counts only when the write and the
            // flush both succeed; the date merely gives the file some content.
            written = test.write(date + "\r\n") >= 0 && test.flush();
        }
    }
    // Even after a successful write, a regular file must exist at the path once it is closed.
    written = written && QFileInfo(path).isFile();
    QFile::remove(path);
    return written;
}

void ShowAdministratorError(Platform& platform) {
    platform.prompter.message(
        QStringLiteral("ERROR: Although some updates may exist, you must be logged in ") +
            QStringLiteral("as an 'Administrator' of this system to make any updates.  ") +
            QStringLiteral("Please log in as a system 'Administrator' and try again.  "),
        QStringLiteral("Administrator Privileges Error"), MessageButtons::Ok,
        MessageIcon::Critical);
}

// Offers to save, then ends the program unless the user cancelled.
void EndForUpdate(const ProgramEnd& ending) {
    // With no end callback nothing happens; with no offerToSave callback the program ends without
    // asking; a false answer from offerToSave is a cancel and keeps the program running.
    if (!ending.end || (ending.offerToSave && !ending.offerToSave()))
        return;
    ending.end();
}

void AskAboutBrowsedVersion(Platform& platform, const ProgramInfo& program,
                            const ProgramEnd& ending) {
    const QString text =
        QStringLiteral("You current have ") + program.productName + QStringLiteral(" version ") +
        program.versionText + QStringLiteral("\r\r") +
        QStringLiteral("Your web browser should be pointing to information showing the most "
                       "recent updates.  ") +
        QStringLiteral("If there is a later version of the program with updates or new features "
                       "that you would like, ") +
        QStringLiteral("you are encouraged to download and install that version before "
                       "continuing.") +
        QStringLiteral("\r\r") +
        QStringLiteral("Select 'Yes' if you are satisfied with the version you have and wish to "
                       "continue ") +
        QStringLiteral("now.  Select 'No' if you do not have the latest version and wish to "
                       "download ") +
        QStringLiteral("and install the latest version before your continue.");
    const MessageAnswer answer = platform.prompter.message(
        text, QStringLiteral("Version Check"), MessageButtons::YesNo, MessageIcon::Question);
    // Only "No" ends the program; "Yes" returns and the program goes on.
    if (answer == MessageAnswer::No)
        EndForUpdate(ending);
}

void ShowBrowserError(Platform& platform) {
    platform.prompter.message(
        QStringLiteral("An error occured trying to launch your web browser.  This problem is "
                       "likely because ") +
            QStringLiteral("your system does not have a default web browser set up, or ") +
            QStringLiteral("you are not connected to the Internet.  It is recommended you try to "
                           "correct the ") +
            QStringLiteral("problem and then try again.  Otherwise, you will need to manually "
                           "launch your browser ") +
            QStringLiteral("and/or connect to the Internet and then go to ") +
            VersionHistoryAddress(),
        QStringLiteral("Error Launching Browser"), MessageButtons::Ok, MessageIcon::Critical);
}

} // namespace

QString UpdaterPath(const ProgramInfo& program) {
#ifdef Q_OS_WIN
    return program.programFolder + QStringLiteral("s-update.exe");
#else
    return program.programFolder + QStringLiteral("s-update");
#endif
}

QString VersionHistoryAddress() {
    return MakerWebSite + QStringLiteral("/vlr/history.htm");
}

QString UpdaterArgumentText(const ProgramInfo& program) {
    const QString separator = QStringLiteral(" | ");
    // For a majorVersion of 5 the description address ends in "/vlr/update/v5.rtf".
    const QString description = MakerWebSite + QStringLiteral("/vlr/update/v") +
                                QString::number(program.majorVersion) + QStringLiteral(".rtf");
    // Four fields in a fixed order: key, description address, version text, product name, each
    // pair separated by " | ".
    return UpdaterKey + separator + description + separator + program.versionText + separator +
           program.productName;
}

void CheckForUpdates(Platform& platform, const ProgramInfo& program, const ProgramEnd& ending) {
    // The updater replaces files in the program folder, so it is started
    // only when that folder can be written. Without an updater the browser
    // shows what is new.
    const QString updater = UpdaterPath(program);
    // This branch is reached only when an updater file exists; without one the code goes straight
    // to the browser.
    if (QFileInfo(updater).isFile()) {
        if (!ProgramFolderIsWritable(program)) {
            ShowAdministratorError(platform);
            return;
        }
        // The updater replaces the program while it is not running: the
        // invoice shown is offered for saving before it starts.
        if (ending.offerToSave && !ending.offerToSave())
            return;
        // The whole joined text is passed as a single argument, not split into fields.
        if (platform.shell.startProgram(updater, {UpdaterArgumentText(program)},
                                        program.programFolder)) {
            // After a successful start the program ends so that the updater can replace its files;
            // without an end callback it keeps running.
            if (ending.end)
                ending.end();
            return;
        }
    }
    // Reached when there is no updater or it failed to start; in the latter case the user has
    // already been offered the chance to save.
    if (platform.shell.openUrl(QUrl(VersionHistoryAddress())))
        AskAboutBrowsedVersion(platform, program, ending);
    else
        ShowBrowserError(platform);
}
