/*
 * Exercises the list editor for plain-text settings lists through a scripted test platform. Each
 * test queues the prompter answers it expects to be used, opens the editor through runEditor, acts
 * on the window from the shown-callback, and then checks the questions asked, the pauses taken and
 * the bytes on disk. init gives every test a fresh platform and a temporary data folder holding
 * upper-case terms and salesperson files, while the tests open lower-case paths, so loading and
 * saving must find the stored spelling. cleanup fails any test that left a queued answer unused or
 * drew a prompt the script did not expect.
 */
#include "doubles/test_platform.h"
#include "ui/settings/list_editor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected body of the notice shown when the terms list opens; it is compared whole, so any change
// to the editor's wording, including the bare carriage returns used as line breaks, must be copied
// here.
const QString TermsInformation = QStringLiteral(
    "For your convenience you can modify the \"Terms of Purchase\" that are available so that it "
    "reflects your business needs.  Please note the following features: \r\r\" (CREDIT CARD)\" - "
    "when this string is found at the end of the payment type, the Velloran will include lines "
    "on the invoice where the credit information (card number, expiration, and a signature) can "
    "be recorded.  \r\r\" (SIGNATURE)\" - when this string is found at the end of the payment "
    "type, the Velloran will include lines for an authorizing signature.  You do not need to "
    "include this line again if you already added \"(CREDIT CARD)\" to the string since the "
    "program will already know to add lines for a signature.\r\rIf the terms \"CHECK or CREDIT "
    "CARD or CASH or MONEY ORDER\" (in capital letters, as written here) are detected, the "
    "Velloran will "
    "automatically check the paid checkbox (treating it more as a receipt than invoice).  ");

// Seed for the terms file with CRLF line ends; loadsFileWithCaptionAndMenus expects the box to
// show it with plain newlines.
const QByteArray TermsContent = "NET 30\r\nCASH\r\nVISA (CREDIT CARD)\r\n";

// Returns an empty array when the file cannot be opened, so a comparison against expected content
// fails instead of the test crashing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this void helper on failure, so a failed open skips the write; the failure
// is still recorded against the running test.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Each private slot runs as one test between init and cleanup; a slot ending in _data supplies the
// rows for the slot of the same name.
class TestListEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadsFileWithCaptionAndMenus();
    void termsMessageOnlyForTermsFile_data();
    void termsMessageOnlyForTermsFile();
    void laterActivationKeepsChangesAndAsksNothing();
    void closeWithoutChangesAsksNothing();
    void saveThenCloseStillAsks();
    void noKeepsFileUnchanged();
    void cancelKeepsEditorOpen();
    void saveWritesWindows1252WithCrLf();
    void failedSaveIsReportedAndKeepsEditorOpen();
    void saveAfterTheFileChangedAsks_data();
    void saveAfterTheFileChangedAsks();
    void cutLeavesBlank_data();
    void cutLeavesBlank();
    void copyAndPasteUseProgramClipboard();
    void editMenuEnablesCutAndCopyBySelection();
    void escapeClosesFromTextBox();

private:
    // Lower-case names that differ from the upper-case files init writes, so every test opening
    // through these depends on the editor finding the file regardless of case.
    QString termsPath() const { return m_folder->path() + QStringLiteral("/terms.dat"); }
    QString salesPath() const { return m_folder->path() + QStringLiteral("/salesperson.dat"); }
    // Looks a menu action up by object name; it returns null when none matches, and callers
    // dereference the result directly.
    QAction* action(ListEditor& editor, const char* name) {
        return editor.findChild<QAction*>(QLatin1String(name));
    }
    // Opens the editor as the settings window does and lets `handler` act on
    // it once it is active.
    void runEditor(const QString& path, std::function<void(ListEditor&)> handler) {
        // The handler is registered before edit is called because the window is shown during edit;
        // the checks after runEditor rely on the handler having run and closed the editor by the
        // time edit returns.
        m_platform->modal.whenShown([handler](QWidget& window) {
            QVERIFY(QTest::qWaitForWindowActive(&window));
            handler(static_cast<ListEditor&>(window));
        });
        ListEditor::edit(*m_platform, m_dataFolder, path, nullptr);
    }
    // Types text at the end of the box.
    static void typeAtEnd(ListEditor& editor, const QString& text) {
        // Moving to the end first makes typed text append to the last line, so the expected file
        // is the seed plus the typed characters.
        editor.textBox()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor.textBox(), text);
    }

    // Recreated in init and reset in cleanup after its script has been checked.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QTemporaryDir> m_folder;
    DataFolder m_dataFolder;
};

void TestListEditor::init() {
    m_platform = std::make_unique<TestPlatform>();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Used both to build the paths the tests open and for filePath lookups of saved files.
    m_dataFolder = DataFolder(m_folder->path());
    // The list loaders create the files under these spellings.
    writeFile(m_folder->path() + QStringLiteral("/TERMS.DAT"), TermsContent);
    writeFile(m_folder->path() + QStringLiteral("/SALESPERSON.DAT"), "Ann\r\nBob\r\n");
}

void TestListEditor::cleanup() {
    // On failure the message is the unexpected prompts joined by newlines, so a leftover answer or
    // an unscripted question shows which one it was.
    QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join('\n')));
    m_platform.reset();
}

void TestListEditor::loadsFileWithCaptionAndMenus() {
    // Opening the terms file shows a notice, so an Ok must be queued or cleanup would report the
    // prompt as unexpected.
    m_platform->prompter.answer(MessageAnswer::Ok);
    runEditor(termsPath(), [this](ListEditor& editor) {
        QCOMPARE(editor.objectName(), QStringLiteral("frmEditor"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Editor - ") + termsPath());
        // The CRLF pairs of the seed appear as single newlines, including the one after the last
        // entry.
        QCOMPARE(editor.textBox()->toPlainText(),
                 QStringLiteral("NET 30\nCASH\nVISA (CREDIT CARD)\n"));
        QStringList menus;
        // Flattens the menu bar into each top-level title followed by its entries as
        // text|shortcut, so order, mnemonics and shortcuts are all checked by one comparison.
        for (QAction* menu : editor.menuBar()->actions()) {
            menus << menu->text();
            for (QAction* entry : menu->menu()->actions())
                menus << entry->text() + u'|' + entry->shortcut().toString();
        }
        QCOMPARE(menus, (QStringList{"&File", "&Save|Ctrl+S", "&Close Editor (Esc)|Esc", "&Edit",
                                     "Undo|Ctrl+Z", "Cu&t|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V",
                                     "Select &All|Ctrl+A"}));
        editor.close();
    });
}

void TestListEditor::termsMessageOnlyForTermsFile_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("message");
    QTest::newRow("terms list") << "terms.dat" << true;
    QTest::newRow("salesperson list") << "salesperson.dat" << false;
    // The comparison is exact: another spelling of the same file is not the
    // terms list the settings window opens.
    QTest::newRow("terms under another spelling") << "TERMS.DAT" << false;
}

void TestListEditor::termsMessageOnlyForTermsFile() {
    QFETCH(QString, fileName);
    QFETCH(bool, message);
    if (message)
        m_platform->prompter.answer(MessageAnswer::Ok);
    runEditor(m_dataFolder.path() + fileName, [](ListEditor& editor) {
        // Opening, including the notice and its answer, leaves the editor unchanged.
        QVERIFY(!editor.isChanged());
        editor.close();
    });
    // Without the notice the editor must neither ask anything nor pause.
    if (!message) {
        QVERIFY(m_platform->prompter.asked().isEmpty());
        QVERIFY(m_platform->pauses().isEmpty());
        return;
    }
    // The notice is the only question asked, and opening takes exactly one pause of the listed
    // value.
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    const AskedQuestion question = m_platform->prompter.asked().first();
    QCOMPARE(question.text, TermsInformation);
    QCOMPARE(question.title, QStringLiteral("Editing the Terms of Purchase"));
    QCOMPARE(question.buttons, MessageButtons::Ok);
    QCOMPARE(question.icon, MessageIcon::Information);
    QCOMPARE(m_platform->pauses(), QList<qint64>{1000});
}

void TestListEditor::laterActivationKeepsChangesAndAsksNothing() {
    m_platform->prompter.answer(MessageAnswer::Ok); // the terms notice, once
    m_platform->prompter.answer(MessageAnswer::No); // Save changes?
    runEditor(termsPath(), [](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("COD"));
        // A second WindowActivate after typing stands for the user returning to the window; the
        // notice must not show again and the typing must survive, and with only one answer left
        // for closing, a repeated notice would be reported in cleanup.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&editor, &activate);
        QVERIFY(editor.isChanged());
        editor.close();
    });
    // The last question is the close prompt, which confirms the typed text still counted as
    // unsaved.
    QCOMPARE(m_platform->prompter.askedTexts().last(), QStringLiteral("Save changes?"));
}

void TestListEditor::closeWithoutChangesAsksNothing() {
    runEditor(salesPath(), [](ListEditor& editor) {
        // With nothing changed, close returns true and shows no prompt.
        QVERIFY(editor.close());
        QVERIFY(!editor.isVisible());
    });
    QVERIFY(m_platform->prompter.asked().isEmpty());
    QCOMPARE(readAll(m_folder->path() + QStringLiteral("/SALESPERSON.DAT")),
             QByteArray("Ann\r\nBob\r\n"));
}

void TestListEditor::saveThenCloseStillAsks() {
    // Yes answers Save changes? on closing; the second answer is for the changed-file question
    // that this save raises, because the handler rewrites the file after Ctrl+S.
    m_platform->prompter.answer(MessageAnswer::Yes);
    m_platform->prompter.answer(MessageAnswer::No); // changed meanwhile: save over it
    runEditor(salesPath(), [this](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("Cy"));
        // Ctrl+S saves without closing; the typed entry is written with a CRLF after it, like the
        // seeded entries.
        QTest::keyClick(editor.textBox(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readAll(m_dataFolder.filePath(QStringLiteral("salesperson.dat"))),
                 QByteArray("Ann\r\nBob\r\nCy\r\n"));
        // The changed flag stays set after saving, which is why closing still asks.
        QVERIFY(editor.isChanged());
        // Change the file behind the editor's back: Yes saves the same text
        // again once the user has chosen to write over the change.
        writeFile(m_dataFolder.filePath(QStringLiteral("salesperson.dat")), "other\r\n");
        editor.close();
        QVERIFY(!editor.isVisible());
    });
    const AskedQuestion question = m_platform->prompter.asked().first();
    QCOMPARE(question.text, QStringLiteral("Save changes?"));
    QCOMPARE(question.title, QStringLiteral("Editor"));
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.icon, MessageIcon::Question);
    // The final bytes are the box's text rather than the outside rewrite, showing that No wrote
    // over the change.
    QCOMPARE(readAll(m_folder->path() + QStringLiteral("/SALESPERSON.DAT")),
             QByteArray("Ann\r\nBob\r\nCy\r\n"));
    // Saved under the spelling that was there, not beside it.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files),
             (QStringList{"SALESPERSON.DAT", "TERMS.DAT"}));
}

void TestListEditor::noKeepsFileUnchanged() {
    // A single No answers Save changes?; the file must stay as seeded.
    m_platform->prompter.answer(MessageAnswer::No);
    runEditor(salesPath(), [](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("Dee"));
        editor.close();
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(readAll(m_folder->path() + QStringLiteral("/SALESPERSON.DAT")),
             QByteArray("Ann\r\nBob\r\n"));
}

void TestListEditor::cancelKeepsEditorOpen() {
    // Cancel answers the first close and No the second; the size check after runEditor confirms
    // both questions were asked.
    m_platform->prompter.answer(MessageAnswer::Cancel);
    m_platform->prompter.answer(MessageAnswer::No);
    runEditor(salesPath(), [](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("Dee"));
        // Cancel makes close return false, and the window and the typed text stay.
        QVERIFY(!editor.close());
        QVERIFY(editor.isVisible());
        QVERIFY(editor.textBox()->toPlainText().endsWith(QStringLiteral("Dee")));
        editor.close();
    });
    QCOMPARE(m_platform->prompter.asked().size(), 2);
}

void TestListEditor::saveWritesWindows1252WithCrLf() {
    runEditor(salesPath(), [this](ListEditor& editor) {
        // Replaces the whole text with characters outside ASCII, including the euro sign, and
        // leaves no newline after the last line.
        editor.textBox()->setPlainText(QStringLiteral("Zoë\nRené €\nLast"));
        QVERIFY(editor.save());
        // Each newline becomes CRLF, a CRLF is added after the last line, and every character is
        // written as one Windows-1252 byte.
        QCOMPARE(readAll(m_folder->path() + QStringLiteral("/SALESPERSON.DAT")),
                 QByteArray("Zo\xEB\r\nRen\xE9 \x80\r\nLast\r\n"));
        // setPlainText made the editor changed, so closing asks; the answer is queued only after
        // save, so save itself must not prompt.
        m_platform->prompter.answer(MessageAnswer::No);
        editor.close();
    });
}

// Another copy of the program (or anything else) wrote the file after the
// editor loaded it: saving asks first, and writes only when the user
// chooses to write over the change.
void TestListEditor::saveAfterTheFileChangedAsks_data() {
    QTest::addColumn<MessageAnswer>("choice");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("box");
    // Yes reloads the outside content, so the box shows it with plain newlines, the trailing one
    // included.
    QTest::newRow("reload") << MessageAnswer::Yes << QByteArray("Ann\r\nBob\r\nDara\r\n")
                            << "Ann\nBob\nDara\n";
    // No writes the box over the outside change; the box has no final newline, but the file gets a
    // trailing CRLF.
    QTest::newRow("save over it") << MessageAnswer::No << QByteArray("Ann\r\nBob\r\nCleo\r\n")
                                  << "Ann\nBob\nCleo";
    // Cancel writes nothing: the outside content stays on disk and the typed text stays in the
    // box.
    QTest::newRow("keep editing") << MessageAnswer::Cancel << QByteArray("Ann\r\nBob\r\nDara\r\n")
                                  << "Ann\nBob\nCleo";
}

void TestListEditor::saveAfterTheFileChangedAsks() {
    QFETCH(MessageAnswer, choice);
    QFETCH(QByteArray, file);
    QFETCH(QString, box);
    // The upper-case path where the data really lies; the test writes to it directly to stand for
    // the outside change.
    const QString stored = m_folder->path() + QStringLiteral("/SALESPERSON.DAT");
    m_platform->prompter.answer(choice);
    // After a reload nothing is unsaved, so closing asks nothing and no second answer is queued.
    if (choice != MessageAnswer::Yes)
        m_platform->prompter.answer(MessageAnswer::No); // Save changes? on closing
    runEditor(salesPath(), [&](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("Cleo"));
        // Rewrites the file after the editor loaded it, so the following Ctrl+S finds it changed.
        writeFile(stored, "Ann\r\nBob\r\nDara\r\n");
        QTest::keyClick(editor.textBox(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readAll(stored), file);
        QCOMPARE(editor.textBox()->toPlainText(), box);
        // Once seen, the file is what the next save compares with.
        if (choice == MessageAnswer::No) {
            // A second save after No must not ask again; a repeated changed-file question would
            // take the answer queued for closing and leave the close prompt unscripted.
            QVERIFY(editor.save());
            QCOMPARE(readAll(stored), file);
        }
        // A reload leaves nothing unsaved.
        QCOMPARE(editor.isChanged(), choice != MessageAnswer::Yes);
        editor.close();
        QVERIFY(!editor.isVisible());
    });
    // The changed-file question is always the first one asked; its default is Cancel, the choice
    // that writes and reloads nothing.
    const AskedQuestion question = m_platform->prompter.asked().first();
    QVERIFY2(question.text.startsWith(QStringLiteral("The file ") + stored +
                                      QStringLiteral(" has changed since the editor opened it")),
             qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("Yes = Reload the file")),
             qPrintable(question.text));
    QCOMPARE(question.title, QStringLiteral("Editor"));
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.defaultButton, MessageAnswer::Cancel);
}

void TestListEditor::failedSaveIsReportedAndKeepsEditorOpen() {
    // A folder where the file should be: the write cannot replace it.
    const QString blocked = m_folder->path() + QStringLiteral("/blocked.dat");
    // A folder created under the file's name, so the save cannot write a file there.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("blocked.dat")));
    m_platform->prompter.answer(MessageAnswer::Yes); // Save changes?
    m_platform->prompter.answer(MessageAnswer::Ok);  // the failure
    m_platform->prompter.answer(MessageAnswer::No);  // Save changes? again
    runEditor(blocked, [](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("text"));
        // Yes triggers a save that fails; the failure is reported and close returns false, so the
        // window stays for the second close, where No discards the text.
        QVERIFY(!editor.close());
        QVERIFY(editor.isVisible());
        editor.close();
    });
    // The failure report is the second question, after Save changes?.
    const AskedQuestion failure = m_platform->prompter.asked().at(1);
    QVERIFY2(failure.text.contains(blocked), qPrintable(failure.text));
    QCOMPARE(failure.title, QStringLiteral("Editor"));
    QCOMPARE(failure.icon, MessageIcon::Critical);
    // The failed save leaves no *.tmp file in the data folder.
    QCOMPARE(QDir(m_folder->path()).entryList({QStringLiteral("*.tmp")}, QDir::Files),
             QStringList());
}

void TestListEditor::cutLeavesBlank_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu entry") << false;
    QTest::newRow("Ctrl+X") << true;
}

void TestListEditor::cutLeavesBlank() {
    QFETCH(bool, byKey);
    // Seeds the clipboard so the test can see that the cut cleared it once and replaced its text.
    m_platform->clipboard.setText(QStringLiteral("before"));
    runEditor(salesPath(), [this, byKey](ListEditor& editor) {
        editor.textBox()->setPlainText(QStringLiteral("Ann Marie\nBob"));
        QTextCursor cursor = editor.textBox()->textCursor();
        // Positions 3 to 8 select five characters, the space and the four letters after it.
        cursor.setPosition(3);
        cursor.setPosition(8, QTextCursor::KeepAnchor); // " Mari"
        editor.textBox()->setTextCursor(cursor);
        if (byKey)
            QTest::keyClick(editor.textBox(), Qt::Key_X, Qt::ControlModifier);
        else
            action(editor, "mnuCut")->trigger();
        // The cut leaves one blank in place of the selection: removing the five characters would
        // give four letters, but the expected text keeps a space between them.
        QCOMPARE(editor.textBox()->toPlainText(), QStringLiteral("Ann e\nBob"));
        QCOMPARE(m_platform->clipboard.text(), QStringLiteral(" Mari"));
        // The clipboard is cleared exactly once before the cut text is put on it.
        QCOMPARE(m_platform->clipboard.clears(), 1);

        // A whole line cut leaves a line of one blank.
        cursor.setPosition(6);
        // Positions 6 to 9 span the three characters after the newline at position 5, so the whole
        // second line is cut and a single blank remains.
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        editor.textBox()->setTextCursor(cursor);
        action(editor, "mnuCut")->trigger();
        QCOMPARE(editor.textBox()->toPlainText(), QStringLiteral("Ann e\n "));
        // Undo brings the line back.
        QTest::keyClick(editor.textBox(), Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z undoes only the latest cut; the blank left by the first cut stays.
        QCOMPARE(editor.textBox()->toPlainText(), QStringLiteral("Ann e\nBob"));
        // The edits made the editor changed, so closing asks.
        m_platform->prompter.answer(MessageAnswer::No);
        editor.close();
    });
}

void TestListEditor::copyAndPasteUseProgramClipboard() {
    runEditor(salesPath(), [this](ListEditor& editor) {
        editor.textBox()->setPlainText(QStringLiteral("Ann\nBob"));
        // Select All also moves focus to the box, which the next check confirms.
        action(editor, "mnuSelectAll")->trigger();
        QVERIFY(editor.textBox()->hasFocus());
        // selectedText reports the line break as U+2029, while the clipboard receives a plain
        // newline.
        QCOMPARE(editor.textBox()->textCursor().selectedText(), QStringLiteral("Ann\u2029Bob"));
        QTest::keyClick(editor.textBox(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(m_platform->clipboard.text(), QStringLiteral("Ann\nBob"));
        // Unlike cut, copy sets the text without clearing the clipboard first.
        QCOMPARE(m_platform->clipboard.clears(), 0);

        // Clipboard text with CRLF; the paste must yield one line break per pair, not an empty
        // line between entries.
        m_platform->clipboard.setText(QStringLiteral("Cy\r\nDee"));
        editor.textBox()->moveCursor(QTextCursor::End);
        QTest::keyClick(editor.textBox(), Qt::Key_Return);
        QTest::keyClick(editor.textBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.textBox()->toPlainText(), QStringLiteral("Ann\nBob\nCy\nDee"));
        m_platform->prompter.answer(MessageAnswer::No);
        editor.close();
    });
}

void TestListEditor::editMenuEnablesCutAndCopyBySelection() {
    runEditor(salesPath(), [this](ListEditor& editor) {
        auto* edit = editor.findChild<QMenu*>(QStringLiteral("mnuEdit"));
        editor.textBox()->moveCursor(QTextCursor::End);
        // Emitting aboutToShow by hand runs the enabling that happens when the Edit menu opens.
        Q_EMIT edit->aboutToShow();
        QVERIFY(!action(editor, "mnuCut")->isEnabled());
        QVERIFY(!action(editor, "mnuCopy")->isEnabled());
        // Ctrl+X without a selection changes nothing.
        QTest::keyClick(editor.textBox(), Qt::Key_X, Qt::ControlModifier);
        // The text is still the seed shown with plain newlines, and no clipboard text was set.
        QCOMPARE(editor.textBox()->toPlainText(), QStringLiteral("Ann\nBob\n"));
        QVERIFY(m_platform->clipboard.textsSet().isEmpty());

        editor.textBox()->selectAll();
        Q_EMIT edit->aboutToShow();
        QVERIFY(action(editor, "mnuCut")->isEnabled());
        QVERIFY(action(editor, "mnuCopy")->isEnabled());
        QVERIFY(action(editor, "mnuPaste")->isEnabled());
        // No edit was made, so closing asks nothing and no answer is queued.
        editor.close();
    });
}

void TestListEditor::escapeClosesFromTextBox() {
    // A single No answers the question raised by the close that Escape starts.
    m_platform->prompter.answer(MessageAnswer::No);
    runEditor(salesPath(), [](ListEditor& editor) {
        typeAtEnd(editor, QStringLiteral("x"));
        // Escape pressed in the text box, which has focus, still closes the window.
        QTest::keyClick(editor.textBox(), Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
    });
    // Exactly one question was asked: the close prompt.
    QCOMPARE(m_platform->prompter.askedTexts(), QStringList{QStringLiteral("Save changes?")});
}

QTEST_MAIN(TestListEditor)
#include "test_list_editor.moc"
