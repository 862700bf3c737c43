// The header editor's file handling: save, close and dropped files.
#include "ui/settings/rtf_editor.h"

#include "platform/platform.h"
#include "platform/rtf/rich_text_control.h"
#include "store/data_folder.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const QString EditorTitle = QStringLiteral("Editor");

} // namespace

// The editor's file, its name matched without regard to letter case.
QString RTFEditor::filePath() const {
    const QFileInfo info(m_editorFilePath);
    return DataFolder(info.path()).filePath(info.fileName());
}

bool RTFEditor::save() {
    const QString path = filePath();
    const FileResult result = m_text->saveFileResult(path);
    if (!result.ok) {
        m_platform.prompter.message(QStringLiteral("The header could not be saved to ") + path +
                                        QStringLiteral(".\r\r") + result.message,
                                    EditorTitle, MessageButtons::Ok, MessageIcon::Critical);
    }
    return result.ok;
}

void RTFEditor::saveCommand() {
    save();
}

void RTFEditor::closeCommand() {
    close();
}

void RTFEditor::closeEvent(QCloseEvent* event) {
    if (m_changed) {
        const MessageAnswer answer =
            m_platform.prompter.message(QStringLiteral("Save changes?"), EditorTitle,
                                        MessageButtons::YesNoCancel, MessageIcon::Question);
        // A failed save keeps the window open so that nothing is lost.
        if (answer == MessageAnswer::Cancel || answer == MessageAnswer::None ||
            (answer == MessageAnswer::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// ---- Dropped files ----------------------------------------------------------

QList<QUrl> RTFEditor::droppedFiles(const QMimeData* data) {
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

bool RTFEditor::carriesFiles(const QMimeData* data) {
    return !droppedFiles(data).isEmpty();
}

bool RTFEditor::acceptDrag(QDropEvent* event) {
    if (!carriesFiles(event->mimeData()))
        return false;
    event->acceptProposedAction();
    return true;
}

void RTFEditor::takeDrop(QDropEvent* event) {
    dropFiles(droppedFiles(event->mimeData()));
    // The files stay where they are: nothing was copied or moved.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void RTFEditor::dragEnterEvent(QDragEnterEvent* event) {
    acceptDrag(event);
}

void RTFEditor::dragMoveEvent(QDragMoveEvent* event) {
    acceptDrag(event);
}

void RTFEditor::dropEvent(QDropEvent* event) {
    if (carriesFiles(event->mimeData()))
        takeDrop(event);
}

bool RTFEditor::askSaveBeforeDrop() {
    if (!m_changed)
        return true;
    const MessageAnswer answer = m_platform.prompter.message(
        QStringLiteral("The text in the untitled file has changed.\r\nDo you want to save the "
                       "changes ?"),
        EditorTitle, MessageButtons::YesNoCancel, MessageIcon::Exclamation);
    if (answer == MessageAnswer::Yes)
        return save();
    return answer == MessageAnswer::No;
}

// The dropped files' paths, one a line, are loaded as one file name: a
// single file replaces the document, several name no file and leave it as
// it is. The editor's own file stays the one Save writes.
bool RTFEditor::dropFiles(const QList<QUrl>& urls) {
    if (!askSaveBeforeDrop())
        return false;
    QStringList paths;
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    const QString joined = paths.join(QStringLiteral("\r\n"));
    if (!joined.isEmpty())
        m_text->loadFile(joined);
    const QString name = joined.mid(qMax(joined.lastIndexOf(u'/'), joined.lastIndexOf(u'\\')) + 1);
    setWindowTitle((name.isEmpty() ? QStringLiteral("Untitled") : name) +
                   QStringLiteral(" - Editor"));
    m_changed = false;
    return true;
}
