/*
 * Asks the user where to save a file and writes it there. ChooseFileToSave loops over the
 * platform's save picker, adding the suffix and asking before an existing file is replaced. It
 * keeps the chosen folder in the preferences file, where ProposedSaveFolder finds it the next
 * time. SaveFileWithDialog runs that choice and then writes through the caller's callback into a
 * QSaveFile, so the target is replaced only when the commit succeeds; any failure is reported
 * through the prompter.
 */
#include "ui/common/save_file_questions.h"

#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/ini_file.h"
#include "store/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The section and key under which ProposedSaveFolder and RememberSaveFolder share the last folder;
// renaming either leaves a folder kept under the old names unread.
const QString FolderSection = QStringLiteral("General");
const QString FolderKey = QStringLiteral("LastFolder");
// The longest value the preferences file gives back whole.
constexpr qsizetype LongestValue = 254;

// An empty path, as from a preference never written, is never taken as a folder, whatever
// QFileInfo would make of it.
bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

// Falls back to the home folder when the platform gives no documents location or that path is not
// an existing folder.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return IsFolder(documents) ? documents : QDir::homePath();
}

// A remembered folder that has since been removed or renamed is passed over, so the dialog does
// not open on a missing path.
QString ProposedSaveFolder(const QString& preferencesFile) {
    const QString last = ReadIniValue(FolderSection, FolderKey, QString(), preferencesFile);
    return IsFolder(last) ? last : DocumentsFolder();
}

void RememberSaveFolder(const QString& savedPath, const QString& preferencesFile) {
    const QString folder = QFileInfo(savedPath).absolutePath();
    // The file is Windows-1252: a name it cannot spell, or one too long to
    // be read back whole, would come back as another folder.
    if (folder.size() > LongestValue || Windows1252::decode(Windows1252::encode(folder)) != folder)
        return;
    // Writes only when the value differs, so saving again into the same folder leaves the
    // preferences file untouched.
    if (ReadIniValue(FolderSection, FolderKey, QString(), preferencesFile) != folder)
        WriteIniValue(FolderSection, FolderKey, folder, preferencesFile);
}

std::optional<QString> ChooseFileToSave(Platform& platform, QWidget& owner, const QString& title,
                                        const QString& proposedPath, const QString& filter,
                                        const QString& suffix, const QString& preferencesFile) {
    QString start = proposedPath;
    for (;;) {
        std::optional<QString> path = platform.pickers.chooseSaveFile(title, start, filter, &owner);
        if (!path)
            return std::nullopt;
        // Example: "report" with suffix "pdf" becomes "report.pdf", while "report.csv" keeps its
        // own suffix even when `suffix` is "pdf".
        if (QFileInfo(*path).suffix().isEmpty())
            *path += u'.' + suffix;
        // The existence check runs after the suffix is added, so "report" is checked as
        // "report.pdf". The folder is remembered only for a path the user accepted.
        if (!QFileInfo::exists(*path) || AskToReplaceFile(platform.prompter, title, *path)) {
            if (!preferencesFile.isEmpty())
                RememberSaveFolder(*path, preferencesFile);
            return path;
        }
        // Declining to replace reopens the picker at the name just chosen, so the user can edit it
        // rather than start over.
        start = *path;
    }
}

bool AskToReplaceFile(Prompter& prompter, const QString& title, const QString& path) {
    // No is passed as the default answer, so only an explicit Yes replaces the file.
    return prompter.message(QStringLiteral("\"") + QDir::toNativeSeparators(path) +
                                QStringLiteral("\" already exists.\n\nDo you want to replace it?"),
                            title, MessageButtons::YesNo, MessageIcon::Exclamation,
                            MessageAnswer::No) == MessageAnswer::Yes;
}

void ReportFileNotSaved(Prompter& prompter, const QString& title, const QString& path,
                        const QString& reason) {
    prompter.message(QStringLiteral("The file could not be saved:\n\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + reason +
                         QStringLiteral("\n\nPlease choose a folder you may write to."),
                     title, MessageButtons::Ok, MessageIcon::Critical);
}

bool SaveFileWithDialog(Platform& platform, QWidget& owner, const QString& title,
                        const QString& proposedPath, const QString& filter, const QString& suffix,
                        const std::function<QString(QIODevice& out)>& write,
                        const QString& preferencesFile) {
    const std::optional<QString> path =
        ChooseFileToSave(platform, owner, title, proposedPath, filter, suffix, preferencesFile);
    if (!path)
        return false;
    // Holds the first error met, whether from opening, from the callback or from committing; empty
    // means the file was saved.
    QString problem;
    {
        // The scope ends the busy pointer and destroys the QSaveFile before any message box
        // appears. A QSaveFile destroyed without a commit discards its temporary file, so the
        // target stays as it was.
        BusyPointer busy;
        QSaveFile file(*path);
        // Commit runs only when the callback reported no problem, so a failed write never replaces
        // the existing file.
        if (!file.open(QIODevice::WriteOnly))
            problem = file.errorString();
        else if (problem = write(file); problem.isEmpty() && !file.commit())
            problem = file.errorString();
    }
    if (problem.isEmpty())
        return true;
    // The native separators shown here match what the user saw in the picker.
    ReportFileNotSaved(platform.prompter, title, *path, problem);
    return false;
}
