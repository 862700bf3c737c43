#include "ui/settings/list_editor.h"

#include "platform/help_viewer.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "store/edited_file.h"
#include "store/windows1252.h"
#include "ui/common/editing_keys.h"
#include "ui/common/help_key.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int WindowWidth = 8700;
constexpr int WindowHeight = 4635;
constexpr int SideMargin = 300; // twips each side: the box is 600 twips narrower
constexpr int TopMargin = 120;

const QString TermsFileName = QStringLiteral("terms.dat");
const QString EditorTitle = QStringLiteral("Editor");

const QString TermsInformation =
    QStringLiteral("For your convenience you can modify the \"Terms of Purchase\" that are "
                   "available ") +
    QStringLiteral("so that it reflects your business needs.  Please note the following "
                   "features: ") +
    QStringLiteral("\r\r") +
    QStringLiteral("\" (CREDIT CARD)\" - when this string is found at the end of the payment "
                   "type, ") +
    QStringLiteral("the Velloran will include lines on the invoice where the credit ") +
    QStringLiteral("information (card number, expiration, and a signature) can be recorded.  ") +
    QStringLiteral("\r\r") +
    QStringLiteral("\" (SIGNATURE)\" - when this string is found at the end of the payment "
                   "type, ") +
    QStringLiteral("the Velloran will include lines for an authorizing signature.  ") +
    QStringLiteral("You do not need to include this line again if you already ") +
    QStringLiteral("added \"(CREDIT CARD)\" to the string since the program will already know "
                   "to add lines for a signature.") +
    QStringLiteral("\r\r") +
    QStringLiteral("If the terms \"CHECK or CREDIT CARD or CASH or MONEY ORDER\" (in capital "
                   "letters, as written here) are detected, ") +
    QStringLiteral("the Velloran will automatically check the paid checkbox (treating it more as "
                   "a receipt than invoice).  ");

QString ChangedFileQuestion(const QString& path) {
    return QStringLiteral("The file ") + path +
           QStringLiteral(" has changed since the editor opened it: another copy of Velloran "
                          "using the same data folder (or another program) has written to it "
                          "meanwhile. Saving your text now would drop those changes.") +
           QStringLiteral("\r\r") +
           QStringLiteral("Yes = Reload the file as it is now (your edits here are dropped).") +
           QStringLiteral("\r") + QStringLiteral("No = Save your text over it all the same.") +
           QStringLiteral("\r") + QStringLiteral("Cancel = Keep editing without saving.");
}

// The file behind `path`, its name matched without regard to letter case.
QString ResolvePath(const QString& path) {
    const QFileInfo info(path);
    return DataFolder(info.path()).filePath(info.fileName());
}

// Line ends of a file (CR LF, lone CR, LF) as the text box's "\n".
QString ToBoxText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

ListEditor::ListEditor(Platform& platform, const DataFolder& dataFolder,
                       const QString& editorFilePath, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_platform(platform), m_dataFolder(dataFolder),
      m_editorFilePath(editorFilePath) {
    setObjectName(QStringLiteral("frmEditor"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const Twips twips = Twips::of(this);
    resize(twips.toPixels(WindowWidth, WindowHeight));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(twips.toPixelsX(SideMargin), twips.toPixelsY(TopMargin),
                               twips.toPixelsX(SideMargin), twips.toPixelsY(TopMargin));
    m_text = new QPlainTextEdit(central);
    m_text->setObjectName(QStringLiteral("RichTextBox1"));
    // The list it edits, one entry a line: "TERMS.DAT".
    m_text->setAccessibleName(QStringLiteral("Entries of ") +
                              QFileInfo(editorFilePath).fileName().toUpper());
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_text->installEventFilter(this);
    layout->addWidget(m_text);
    setCentralWidget(central);

    buildMenus();
    InstallHelpKey(*this, platform.help, HelpTopic::ListEditor);
    load();
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
    connect(m_text, &QPlainTextEdit::selectionChanged, this, &ListEditor::updateEditActions);
}

void ListEditor::edit(Platform& platform, const DataFolder& dataFolder,
                      const QString& editorFilePath, QWidget* parent) {
    ListEditor editor(platform, dataFolder, editorFilePath, parent);
    platform.modal.runWindow(editor);
}

void ListEditor::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* saveEntry = file->addAction(QStringLiteral("&Save"), this, [this] { save(); });
    saveEntry->setObjectName(QStringLiteral("mnuSave"));
    saveEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Esc closes the editor wherever the focus is.
    QAction* closeEntry =
        file->addAction(QStringLiteral("&Close Editor (Esc)"), this, [this] { this->close(); });
    closeEntry->setObjectName(QStringLiteral("mnuClose"));
    closeEntry->setShortcut(QKeySequence(Qt::Key_Escape));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_undo = edit->addAction(QStringLiteral("Undo"), m_text, &QPlainTextEdit::undo);
    m_undo->setObjectName(QStringLiteral("mnuUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_cut = edit->addAction(QStringLiteral("Cu&t"), this, [this] { cut(); });
    m_cut->setObjectName(QStringLiteral("mnuCut"));
    m_cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_copy = edit->addAction(QStringLiteral("&Copy"), this, [this] { copy(); });
    m_copy->setObjectName(QStringLiteral("mnuCopy"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = edit->addAction(QStringLiteral("&Paste"), this, [this] { paste(); });
    m_paste->setObjectName(QStringLiteral("mnuPaste"));
    m_paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_selectAll = edit->addAction(QStringLiteral("Select &All"), this, [this] { selectAll(); });
    m_selectAll->setObjectName(QStringLiteral("mnuSelectAll"));
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(edit, &QMenu::aboutToShow, this, &ListEditor::updateEditActions);
    updateEditActions();
}

void ListEditor::load() {
    setWindowTitle(QStringLiteral("Editor - ") + m_editorFilePath);
    // A file that cannot be read (removed meanwhile) opens as an empty list.
    showFile(ReadFileForEditing(ResolvePath(m_editorFilePath)));
}

void ListEditor::showFile(EditedFileBase file) {
    m_base = std::move(file);
    m_text->setPlainText(ToBoxText(Windows1252::decode(m_base.bytes)));
}

bool ListEditor::isTermsList() const {
    return m_editorFilePath == m_dataFolder.path() + TermsFileName;
}

bool ListEditor::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        onFirstActivation();
    }
    return QMainWindow::event(event);
}

// The window is modal, so it becomes active once as it opens; later
// activations (after a message box, or coming back from another program)
// neither repeat the notice nor forget unsaved changes.
void ListEditor::onFirstActivation() {
    if (isTermsList()) {
        PauseSeconds(1);
        m_platform.prompter.message(TermsInformation,
                                    QStringLiteral("Editing the Terms of Purchase"),
                                    MessageButtons::Ok, MessageIcon::Information);
    }
    m_changed = false;
}

// The text goes to the file only while the file still holds what the
// editor loaded (or last saved): another copy of the program may have added
// customers to it meanwhile, which writing the text back would drop unseen.
bool ListEditor::save() {
    QString text = m_text->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    const QByteArray content = Windows1252::encode(text);
    const QString path = ResolvePath(m_editorFilePath);
    while (true) {
        EditedFileBase now;
        bool changed = false;
        const FileResult result = WriteFileIfUnchanged(path, m_base, content, &now, &changed);
        if (result) {
            m_base = std::move(now);
            return true;
        }
        if (!changed) {
            m_platform.prompter.message(QStringLiteral("The list could not be saved to ") + path +
                                            QStringLiteral(".\r\r") + result.message,
                                        EditorTitle, MessageButtons::Ok, MessageIcon::Critical);
            return false;
        }
        const MessageAnswer answer = m_platform.prompter.message(
            ChangedFileQuestion(path), EditorTitle, MessageButtons::YesNoCancel,
            MessageIcon::Exclamation, MessageAnswer::Cancel);
        if (answer == MessageAnswer::Yes) {
            // The file as it is now; the edits made here are dropped.
            showFile(std::move(now));
            m_changed = false;
            return false;
        }
        if (answer != MessageAnswer::No)
            return false;
        // Written over knowingly: the file as just seen is replaced, unless
        // it changes once more before the write.
        m_base = std::move(now);
    }
}

void ListEditor::closeEvent(QCloseEvent* event) {
    if (m_changed) {
        const MessageAnswer answer =
            m_platform.prompter.message(QStringLiteral("Save changes?"), EditorTitle,
                                        MessageButtons::YesNoCancel, MessageIcon::Question);
        // A failed save keeps the window open so that the text is not lost.
        if (answer == MessageAnswer::Cancel || (answer == MessageAnswer::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// The text box's own cut, copy, paste, undo and select-all keys go through
// the menu entries instead, so that they use the program's clipboard and
// Cut leaves a blank.
bool ListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (QAction* action =
                EditingKeyAction(key, {m_undo, m_cut, m_copy, m_paste, m_selectAll})) {
            // A key press that reaches the box (no shortcut took it) runs the
            // entry here; a disabled entry swallows it.
            if (event->type() == QEvent::KeyPress && action->isEnabled())
                action->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ListEditor::updateEditActions() {
    const bool selection = m_text->textCursor().hasSelection();
    m_cut->setEnabled(selection);
    m_copy->setEnabled(selection);
}

QString ListEditor::selectedText() const {
    QString text = m_text->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void ListEditor::cut() {
    m_platform.clipboard.clear();
    m_platform.clipboard.setText(selectedText());
    m_text->textCursor().insertText(QStringLiteral(" "));
}

void ListEditor::copy() {
    m_platform.clipboard.setText(selectedText());
}

void ListEditor::paste() {
    m_text->textCursor().insertText(ToBoxText(m_platform.clipboard.text()));
}

void ListEditor::selectAll() {
    m_text->setFocus();
    m_text->selectAll();
}
