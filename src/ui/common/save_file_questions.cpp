#include "ui/common/save_file_questions.h"

#include "platform/busy_pointer.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

std::optional<QString> ChooseFileToSave(Platform& platform, QWidget& owner, const QString& title,
                                        const QString& proposedPath, const QString& filter,
                                        const QString& suffix) {
    QString start = proposedPath;
    for (;;) {
        std::optional<QString> path = platform.pickers.chooseSaveFile(title, start, filter, &owner);
        if (!path)
            return std::nullopt;
        if (QFileInfo(*path).suffix().isEmpty())
            *path += u'.' + suffix;
        if (!QFileInfo::exists(*path) || AskToReplaceFile(platform.prompter, title, *path))
            return path;
        start = *path;
    }
}

bool AskToReplaceFile(Prompter& prompter, const QString& title, const QString& path) {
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
                        const std::function<QString(QIODevice& out)>& write) {
    const std::optional<QString> path =
        ChooseFileToSave(platform, owner, title, proposedPath, filter, suffix);
    if (!path)
        return false;
    QString problem;
    {
        BusyPointer busy;
        QSaveFile file(*path);
        if (!file.open(QIODevice::WriteOnly))
            problem = file.errorString();
        else if (problem = write(file); problem.isEmpty() && !file.commit())
            problem = file.errorString();
    }
    if (problem.isEmpty())
        return true;
    ReportFileNotSaved(platform.prompter, title, *path, problem);
    return false;
}
