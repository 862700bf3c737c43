/*
 * Tests the rich-text header editor's file handling through a fixture that supplies a scripted
 * platform, a temporary folder and an opened RTFEditor. The tests cover loading the header file,
 * saving and rereading it, failure reports, the close question, files dropped on the text, toolbar
 * or window, and picture insertion through the file picker. Each test queues prompter and picker
 * answers before the action that uses them, and cleanup fails a test whose script was not fully
 * used or that drew unexpected prompts. Saved output is mostly checked by loading it into a fresh
 * RichTextControl instead of comparing raw RTF.
 */
#include "platform/rtf/rich_text_control.h"
#include "ui/settings/rtf_editor_fixture.h"
#include "ui/settings/rtf_editor_toolbar.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

namespace {

// A small RTF header with one font table entry, bold text followed by bold off, and one paragraph.
const QByteArray Header = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b Acme Tools\\b0\\par}";
// Exact wording of the question a drop raises while the text has unsaved changes; it is compared
// whole.
const QString DropQuestion = QStringLiteral(
    "The text in the untitled file has changed.\r\nDo you want to save the changes ?");

// Sends a drag over `target` and drops it there, as the desktop does;
// returns the action the drop reported to its source.
Qt::DropAction DropOn(QWidget* target, const QList<QUrl>& urls) {
    // The drag-enter must be accepted before the drop is sent, as on the desktop; TargetMoveAction
    // marks a refusal at either step, since a drop here never reports it.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    // Both copy and move are offered, so the returned action shows which one the target chose, or
    // IgnoreAction when it leaves the files in place.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::TargetMoveAction; // refused: not a value a drop reports
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::TargetMoveAction;
}

} // namespace

class TestRtfEditorFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensTheHeaderFile();
    void fileNameMatchesWithoutRegardToCase();
    void missingOrUnreadableFileOpensEmpty_data();
    void missingOrUnreadableFileOpensEmpty();
    void savedFileReadsBackWithItsFormatting();
    void failedSaveIsReportedAndNothingIsLost();
    void closeQuestion_data();
    void closeQuestion();
    void escapeClosesFromTheText();
    void droppingFiles_data();
    void droppingFiles();
    void dropAsksToSaveChanges_data();
    void dropAsksToSaveChanges();
    void insertImage_data();
    void insertImage();

private:
    // Created in init and destroyed in cleanup after the script check.
    std::unique_ptr<RtfEditorFixture> m_fixture;
};

void TestRtfEditorFiles::init() {
    m_fixture = std::make_unique<RtfEditorFixture>();
}

void TestRtfEditorFiles::cleanup() {
    QVERIFY2(m_fixture->platform.allScriptUsed(),
             qPrintable(m_fixture->platform.unexpected().join('\n')));
    m_fixture.reset();
}

void TestRtfEditorFiles::opensTheHeaderFile() {
    m_fixture->writeHeader(Header);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    QCOMPARE(text->plainText(), QStringLiteral("Acme Tools"));
    // The optional holds a value here, so the whole selection is uniformly bold.
    QCOMPARE(text->selectionBold(), std::optional<bool>(true));
    // The paragraph at the caret takes the ruler's first indent.
    QCOMPARE(text->selectionIndent(), std::optional<int>(113));
    QVERIFY(!editor.isChanged());
    // Moving the caret counts as a change.
    QTest::keyClick(text, Qt::Key_End);
    QVERIFY(editor.isChanged());
}

void TestRtfEditorFiles::fileNameMatchesWithoutRegardToCase() {
    // Stored in upper case while the fixture opens its own header path; the next check shows the
    // file is still found.
    m_fixture->writeFile(QStringLiteral("HEADER.RTF"), Header);
    RTFEditor& editor = m_fixture->open();
    QCOMPARE(editor.textArea()->plainText(), QStringLiteral("Acme Tools"));
    // The caret starts at the beginning, so the typed words go in front of the existing text.
    QTest::keyClicks(editor.textArea(), QStringLiteral("New "));
    QVERIFY(editor.save());
    // The file keeps its spelling: no second header.rtf beside it.
    const QStringList files =
        QDir(m_fixture->folderPath()).entryList({QStringLiteral("*.rtf"), QStringLiteral("*.RTF")});
    QCOMPARE(files, QStringList{QStringLiteral("HEADER.RTF")});
    RichTextControl reread;
    QVERIFY(reread.loadFile(m_fixture->folderPath() + QStringLiteral("/HEADER.RTF")));
    QCOMPARE(reread.plainText(), QStringLiteral("New Acme Tools"));
}

void TestRtfEditorFiles::missingOrUnreadableFileOpensEmpty_data() {
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestRtfEditorFiles::missingOrUnreadableFileOpensEmpty() {
    QFETCH(bool, folderInTheWay);
    // A folder under the file's name makes the file unreadable; the editor must open empty in both
    // rows.
    if (folderInTheWay)
        QVERIFY(QDir(m_fixture->folderPath()).mkdir(QStringLiteral("header.rtf")));
    RTFEditor& editor = m_fixture->open();
    QCOMPARE(editor.textArea()->plainText(), QString());
    QTest::keyClicks(editor.textArea(), QStringLiteral("Fresh"));
    if (folderInTheWay) {
        // The save fails against the folder, so its error report needs an Ok.
        m_fixture->platform.prompter.answer(MessageAnswer::Ok);
        QVERIFY(!editor.save());
        return;
    }
    // In the missing row, Ctrl+S creates the header file.
    QTest::keySequence(editor.textArea(), QKeySequence(Qt::CTRL | Qt::Key_S));
    RichTextControl reread;
    QVERIFY(reread.loadFile(m_fixture->headerPath()));
    QCOMPARE(reread.plainText(), QStringLiteral("Fresh"));
}

void TestRtfEditorFiles::savedFileReadsBackWithItsFormatting() {
    m_fixture->writeHeader(Header);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // The arguments are start and length; the picture test's caret at 4 puts the picture right
    // after the first word, so 5,5 selects the second word.
    text->setSelection(5, 5);
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_I));
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_M));
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_S));
    // Saving leaves the changed flag set.
    QVERIFY(editor.isChanged());
    QVERIFY(m_fixture->readHeader().startsWith("{\\rtf1"));

    RichTextControl reread;
    QVERIFY(reread.loadFile(m_fixture->headerPath()));
    QCOMPARE(reread.plainText(), QStringLiteral("Acme Tools"));
    reread.setSelection(5, 5);
    QCOMPARE(reread.selectionItalic(), std::optional<bool>(true));
    QCOMPARE(reread.selectionBold(), std::optional<bool>(true));
    QCOMPARE(reread.selectionAlignment(),
             std::optional<RichTextControl::Alignment>(RichTextControl::Alignment::Center));
    // The first word is not italic, so the italics stayed within the selection.
    reread.setSelection(0, 4);
    QCOMPARE(reread.selectionItalic(), std::optional<bool>(false));
}

void TestRtfEditorFiles::failedSaveIsReportedAndNothingIsLost() {
    // The editor's file lies in a folder that cannot exist (a file is in
    // its way), so every save fails.
    m_fixture->writeFile(QStringLiteral("blocked"), "not a folder");
    // A path whose parent is the plain file written just above.
    const QString path = m_fixture->folderPath() + QStringLiteral("/blocked/header.rtf");
    // Built and shown directly instead of through edit, so the test can drive the window step by
    // step from here.
    RTFEditor editor(m_fixture->platform, path);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keyClicks(editor.textArea(), QStringLiteral("Keep me"));
    // RTF snapshot used to show that the failed saves change nothing in the text.
    const QByteArray before = editor.textArea()->rtf();

    m_fixture->platform.prompter.answer(MessageAnswer::Ok);
    QTest::keySequence(editor.textArea(), QKeySequence(Qt::CTRL | Qt::Key_S));
    const AskedQuestion asked = m_fixture->platform.prompter.asked().last();
    QVERIFY2(asked.text.startsWith(QStringLiteral("The header could not be saved to ") + path +
                                   QStringLiteral(".\r\r")),
             qPrintable(asked.text));
    // The message is longer than the fixed wording plus the path, so some reason text follows the
    // two carriage returns.
    QVERIFY(asked.text.size() > QStringLiteral("The header could not be saved to .\r\r").size() +
                                    path.size()); // the system's reason follows
    QCOMPARE(asked.title, QStringLiteral("Editor"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    QCOMPARE(editor.textArea()->rtf(), before);
    QVERIFY(editor.isChanged());

    // "Yes" to the close question with a save that fails keeps the window.
    m_fixture->platform.prompter.answer(MessageAnswer::Yes);
    m_fixture->platform.prompter.answer(MessageAnswer::Ok);
    QVERIFY(!editor.close());
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.textArea()->rtf(), before);
    // No closes the window without another save attempt.
    m_fixture->platform.prompter.answer(MessageAnswer::No);
    QVERIFY(editor.close());
}

void TestRtfEditorFiles::closeQuestion_data() {
    QTest::addColumn<QString>("action"); // what the user did before closing
    QTest::addColumn<int>("answer");     // to "Save changes?", None when not asked
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Only the untouched row asks nothing; a click in the text already counts as a change.
    QTest::newRow("nothing done") << "none" << int(MessageAnswer::None) << true << false;
    QTest::newRow("a click, yes") << "click" << int(MessageAnswer::Yes) << true << true;
    QTest::newRow("a click, no") << "click" << int(MessageAnswer::No) << true << false;
    QTest::newRow("typed, cancel") << "type" << int(MessageAnswer::Cancel) << false << false;
    QTest::newRow("typed, no") << "type" << int(MessageAnswer::No) << true << false;
    QTest::newRow("typed, yes") << "type" << int(MessageAnswer::Yes) << true << true;
}

void TestRtfEditorFiles::closeQuestion() {
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    m_fixture->writeHeader(Header);
    bool closedByTheCommand = false;
    // Runs when edit shows the editor; it records whether the mnuClose command alone closed the
    // window, and otherwise closes it with a No so edit can return.
    m_fixture->platform.modal.whenShown([&](QWidget& window) {
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& editor = static_cast<RTFEditor&>(window);
        if (action == QLatin1String("click"))
            QTest::mouseClick(editor.textArea()->viewport(), Qt::LeftButton);
        else if (action == QLatin1String("type"))
            QTest::keyClicks(editor.textArea(), QStringLiteral("X"));
        if (answer != int(MessageAnswer::None))
            m_fixture->platform.prompter.answer(MessageAnswer(answer));
        editor.findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
        closedByTheCommand = !editor.isVisible();
        if (!closedByTheCommand) {
            m_fixture->platform.prompter.answer(MessageAnswer::No);
            editor.close();
        }
    });
    RTFEditor::edit(m_fixture->platform, m_fixture->headerPath(), nullptr);
    QCOMPARE(closedByTheCommand, closes);
    const QStringList asked = m_fixture->platform.prompter.askedTexts();
    if (answer == int(MessageAnswer::None))
        QVERIFY(asked.isEmpty());
    else
        QCOMPARE(asked.first(), QStringLiteral("Save changes?"));
    // A Yes save rewrites the file in the editor's own RTF, which differs from the hand-written
    // seed even when only the caret moved.
    QCOMPARE(m_fixture->readHeader() != Header, saved);
}

void TestRtfEditorFiles::escapeClosesFromTheText() {
    m_fixture->writeHeader(Header);
    m_fixture->platform.modal.whenShown([this](QWidget& window) {
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& editor = static_cast<RTFEditor&>(window);
        // Focus is set explicitly so both Escape presses come from the text.
        editor.textArea()->setFocus();
        QTest::keyClicks(editor.textArea(), QStringLiteral("X"));
        // Cancel keeps the window; the second Escape, answered No, closes it, and the seed must
        // stay unsaved on disk.
        m_fixture->platform.prompter.answer(MessageAnswer::Cancel);
        QTest::keyClick(editor.textArea(), Qt::Key_Escape);
        QVERIFY(editor.isVisible());
        m_fixture->platform.prompter.answer(MessageAnswer::No);
        QTest::keyClick(editor.textArea(), Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
    });
    RTFEditor::edit(m_fixture->platform, m_fixture->headerPath(), nullptr);
    QCOMPARE(m_fixture->platform.prompter.askedTexts(),
             QStringList({"Save changes?", "Save changes?"}));
    QCOMPARE(m_fixture->readHeader(), Header);
}

void TestRtfEditorFiles::droppingFiles_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const QStringList one = {QStringLiteral("letterhead.rtf")};
    const QStringList two = {QStringLiteral("letterhead.rtf"), QStringLiteral("notes.txt")};
    // Each target gets a one-file and a two-file row; the two-file rows expect the header's text
    // to remain while the caption names the second file.
    for (const char* target : {"text", "toolbar", "window"}) {
        QTest::addRow("one file on the %s", target) << target << one << "Dropped Letterhead"
                                                    << "letterhead.rtf - Editor";
        QTest::addRow("two files on the %s", target) << target << two << "Acme Tools"
                                                     << "notes.txt - Editor";
    }
    // A plain text file is shown as its text, with its name in the caption.
    QTest::newRow("a plain text file")
        << "text" << QStringList{QStringLiteral("notes.txt")} << "plain notes"
        << "notes.txt - Editor";
}

void TestRtfEditorFiles::droppingFiles() {
    QFETCH(QString, target);
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    m_fixture->writeHeader(Header);
    m_fixture->writeFile(QStringLiteral("letterhead.rtf"), "{\\rtf1 Dropped \\b Letterhead\\par}");
    m_fixture->writeFile(QStringLiteral("notes.txt"), "plain notes");
    RTFEditor& editor = m_fixture->open();
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(m_fixture->folderPath() + u'/' + file);
    // Chooses the text's viewport, the toolbar or the window itself as the drop target.
    QWidget* on = target == QLatin1String("text")      ? editor.textArea()->viewport()
                  : target == QLatin1String("toolbar") ? static_cast<QWidget*>(editor.toolbar())
                                                       : static_cast<QWidget*>(&editor);
    // The files stay where they are.
    QCOMPARE(DropOn(on, urls), Qt::IgnoreAction);
    QCOMPARE(editor.textArea()->plainText(), text);
    QCOMPARE(editor.windowTitle(), caption);
    // Loading a dropped file leaves the editor unchanged.
    QVERIFY(!editor.isChanged());

    // Save still writes the editor's own file.
    QVERIFY(editor.save());
    RichTextControl reread;
    QVERIFY(reread.loadFile(m_fixture->headerPath()));
    QCOMPARE(reread.plainText(), text);
    // The dropped text file is still in the folder after the drop and the save.
    QVERIFY(QFile::exists(m_fixture->folderPath() + QStringLiteral("/notes.txt")));
}

void TestRtfEditorFiles::dropAsksToSaveChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");    // after the drop
    QTest::addColumn<bool>("savedFirst"); // header.rtf holds the typing
    // Yes saves the typing and then loads the dropped file; No discards the typing and loads it;
    // Cancel keeps the typed letter in front of the header text.
    QTest::newRow("yes") << int(MessageAnswer::Yes) << "Dropped" << true;
    QTest::newRow("no") << int(MessageAnswer::No) << "Dropped" << false;
    QTest::newRow("cancel") << int(MessageAnswer::Cancel) << "XAcme Tools" << false;
}

void TestRtfEditorFiles::dropAsksToSaveChanges() {
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, savedFirst);
    m_fixture->writeHeader(Header);
    m_fixture->writeFile(QStringLiteral("dropped.rtf"), "{\\rtf1 Dropped\\par}");
    RTFEditor& editor = m_fixture->open();
    // Typing makes the text changed, so the drop must ask first.
    QTest::keyClicks(editor.textArea(), QStringLiteral("X"));
    m_fixture->platform.prompter.answer(MessageAnswer(answer));
    DropOn(editor.textArea()->viewport(),
           {QUrl::fromLocalFile(m_fixture->folderPath() + QStringLiteral("/dropped.rtf"))});
    const AskedQuestion asked = m_fixture->platform.prompter.asked().first();
    QCOMPARE(asked.text, DropQuestion);
    QCOMPARE(asked.title, QStringLiteral("Editor"));
    QCOMPARE(asked.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(asked.icon, MessageIcon::Exclamation);
    QCOMPARE(editor.textArea()->plainText(), text);
    // Only Cancel leaves unsaved changes; after Yes or No the dropped file is loaded clean.
    QCOMPARE(editor.isChanged(), answer == int(MessageAnswer::Cancel));
    QCOMPARE(m_fixture->readHeader() != Header, savedFirst);
}

void TestRtfEditorFiles::insertImage_data() {
    QTest::addColumn<QString>("file"); // empty: no file chosen
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("a picture") << "logo.png" << true << false;
    QTest::newRow("a picture under another extension") << "logo.jpg" << true << false;
    QTest::newRow("a text file") << "notes.txt" << false << true;
    QTest::newRow("no file chosen") << "" << false << false;
}

void TestRtfEditorFiles::insertImage() {
    QFETCH(QString, file);
    QFETCH(bool, picture);
    QFETCH(bool, invalid);
    // Builds a 12 by 8 PNG in memory and writes it under both a .png and a .jpg name, so the
    // file's content, not its extension, decides whether it is a picture.
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    m_fixture->writeFile(QStringLiteral("logo.png"), png);
    m_fixture->writeFile(QStringLiteral("logo.jpg"), png);
    m_fixture->writeFile(QStringLiteral("notes.txt"), "not a picture");
    m_fixture->writeHeader(Header);
    RTFEditor& editor = m_fixture->open();
    // Seeds the clipboard so the test can see whether insertion replaced its contents.
    m_fixture->platform.clipboard.setText(QStringLiteral("earlier"));
    // Caret at position 4 with nothing selected, between the first word and the space.
    editor.textArea()->setSelection(4, 0);
    const QByteArray before = editor.textArea()->rtf();

    // nullopt stands for the user closing the picker without choosing a file.
    m_fixture->platform.pickers.answerOpenFile(
        file.isEmpty() ? std::nullopt
                       : std::optional<QString>(m_fixture->folderPath() + u'/' + file));
    if (invalid)
        m_fixture->platform.prompter.answer(MessageAnswer::Ok);
    // Ctrl+Y opens the picture picker.
    QTest::keySequence(editor.textArea(), QKeySequence(Qt::CTRL | Qt::Key_Y));

    // The picker is asked exactly as shown in every row, the cancelled one included.
    const auto& request = m_fixture->platform.pickers.requests().first();
    QCOMPARE(request.title, QStringLiteral("Open Objects"));
    QCOMPARE(request.filter, QStringLiteral("JPEG Files (*.jpg);;Bitmap Files (*.bmp);;GIF Files "
                                            "(*.gif);;All Files (*)"));
    if (invalid) {
        const AskedQuestion asked = m_fixture->platform.prompter.asked().first();
        QCOMPARE(asked.text, QStringLiteral("Invalid Picture File."));
        QCOMPARE(asked.title, QStringLiteral("Editor"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
    }
    if (!picture) {
        // A rejected or cancelled insert leaves the text and the clipboard as they were.
        QCOMPARE(editor.textArea()->rtf(), before);
        QCOMPARE(m_fixture->platform.clipboard.text(), QStringLiteral("earlier"));
        return;
    }
    // The picture stands at the caret and is on the clipboard.
    QCOMPARE(editor.textArea()->plainText(), QStringLiteral("Acme\uFFFC Tools"));
    QCOMPARE(m_fixture->platform.clipboard.image().size(), QSize(12, 8));
    // Placing the image leaves the clipboard with no text.
    QCOMPARE(m_fixture->platform.clipboard.text(), QString());
    // The picture survives a save and reread at the same place.
    QVERIFY(editor.save());
    RichTextControl reread;
    QVERIFY(reread.loadFile(m_fixture->headerPath()));
    QCOMPARE(reread.plainText(), QStringLiteral("Acme\uFFFC Tools"));
}

QTEST_MAIN(TestRtfEditorFiles)
#include "test_rtf_editor_files.moc"
