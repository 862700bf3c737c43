#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QWidget;
class Prompter;
struct Platform;

// The documents folder of the user when it exists, otherwise the home
// folder.
QString DocumentsFolder();

// The folder a save dialog proposes: the one a file was last saved to
// (kept in the preferences file) while it exists, else DocumentsFolder().
QString ProposedSaveFolder(const QString& preferencesFile);

// Keeps the folder of `savedPath` in the preferences file for the next
// save dialog. A folder the file cannot hold unchanged is not kept.
void RememberSaveFolder(const QString& savedPath, const QString& preferencesFile);

// The file dialog for saving a file the program writes (a PDF, a CSV
// export), opening at proposedPath. A name without a suffix gets
// `suffix`; an existing file is replaced only when the user agrees, and
// otherwise the dialog opens again. Nothing when cancelled. With a
// preferences file, the chosen folder is remembered there.
std::optional<QString> ChooseFileToSave(Platform& platform, QWidget& owner, const QString& title,
                                        const QString& proposedPath, const QString& filter,
                                        const QString& suffix,
                                        const QString& preferencesFile = QString());

// "... already exists. Do you want to replace it?" (Yes/No, No the
// default); true on Yes.
bool AskToReplaceFile(Prompter& prompter, const QString& title, const QString& path);

// Tells the user that a file could not be saved, where and why.
void ReportFileNotSaved(Prompter& prompter, const QString& title, const QString& path,
                        const QString& reason);

// Asks for a file, then writes it through `write` in one step: a file of
// that name is replaced only once the new content is whole; nothing is
// left behind when writing fails. `write` returns why it failed, or an
// empty text. A busy pointer shows while it writes. True when the file
// was saved.
bool SaveFileWithDialog(Platform& platform, QWidget& owner, const QString& title,
                        const QString& proposedPath, const QString& filter, const QString& suffix,
                        const std::function<QString(QIODevice& out)>& write,
                        const QString& preferencesFile = QString());
