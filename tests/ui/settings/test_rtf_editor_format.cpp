/*
 * Qt Test cases that drive the RTF editor window through its toolbar buttons, menu entries,
 * shortcuts, combo boxes, ruler slider and status panels, then read the result back from the
 * RichTextControl. Each test gets a fresh RtfEditorFixture, built in init after the default locale
 * is set to en_US and the clock is pinned to 9:05. Cleanup first requires that every scripted
 * platform answer was used up, then destroys the fixture. A typical test writes a header document
 * or sets one, opens the editor, selects with setSelection(start, length) and acts by button, key
 * or menu entry. Colour, font and tab dialogs are answered ahead of time through the fixture's
 * fake pickers and modal hook, and the clipboard is a fake whose clears are counted.
 */
#include "base/clock.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/settings/rtf_editor_fixture.h"
#include "ui/settings/rtf_editor_ruler.h"
#include "ui/settings/rtf_editor_status.h"
#include "ui/settings/rtf_editor_toolbar.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// Three paragraphs: a bold centred name, an italic right-aligned line and a
// left-aligned line in two sizes and fonts.
const QByteArray ThreeParagraphs = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                                   "\\pard\\qc\\f0\\fs20\\b Acme Tools\\b0\\par"
                                   "\\pard\\qr\\i Main Street 1\\i0\\par"
                                   "\\pard\\fs16 Phone \\f1\\fs24 555-0100\\par}";

// Looks up a status-bar label by object name among the children of statusPanels; findChild gives
// nullptr when no such label exists, so callers that dereference it rely on the name being
// present.
QLabel* Panel(RTFEditor& editor, const char* name) {
    return editor.statusPanels()->findChild<QLabel*>(QLatin1String(name));
}

} // namespace

// QTest runs each private slot as one test in declaration order. It calls init before each test
// and cleanup after it, and feeds every row added by a slot's _data twin into that slot once.
class TestRtfEditorFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowIsBuiltAsDesigned();
    void menusOfferEveryEntryWithItsShortcut();
    void boxesOfferFontsSizesAndStyles();
    void characterToggles_data();
    void characterToggles();
    void pressedStatesFollowTheSelection();
    void lineNumberOfTheCaret();
    void alignment_data();
    void alignment();
    void bulletsSwitchOnAndOff();
    void bulletsOnAndOffLeaveTheParagraph();
    void foreColor_data();
    void foreColor();
    void backColorIsForTheDisplayOnly();
    void fontDialog();
    void styleBox_data();
    void styleBox();
    void fontAndSizeBoxes();
    void wordCaseKeepsFormatting_data();
    void wordCaseKeepsFormatting();
    void clipboardCommandsUseThePlainText();
    void undoAndSelectAll();
    void rulerSetsTheIndent_data();
    void rulerSetsTheIndent();
    void rulerMarkerFollowsThePointer();
    void tabTypesATab();
    void keyStatePanels();
    void tabStopsDialog();
    void oneCommandIsOneUndoStep_data();
    void oneCommandIsOneUndoStep();

private:
    // Owned here and rebuilt for every test by init, so no editor, document or scripted answer
    // carries over from one test to the next.
    std::unique_ptr<RtfEditorFixture> m_fixture;
};

void TestRtfEditorFormat::init() {
    // Fixes the number and time format so that "Line : 1,205" and the time panel come out the same
    // on any machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The editor's time panel reads this pinned time, so the expected text can be computed rather
    // than read from the real clock.
    Clock::setFixedNow(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
    // Built last, after locale and clock are set, so the editor it creates picks up both.
    m_fixture = std::make_unique<RtfEditorFixture>();
}

void TestRtfEditorFormat::cleanup() {
    // Fails the test when a queued picker answer or modal handler was never consumed, listing the
    // unexpected calls as the message.
    QVERIFY2(m_fixture->platform.allScriptUsed(),
             qPrintable(m_fixture->platform.unexpected().join('\n')));
    // The fixture is destroyed while the fixed time still holds; the clock is released only
    // afterwards.
    m_fixture.reset();
    Clock::clearFixedNow();
}

void TestRtfEditorFormat::windowIsBuiltAsDesigned() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    QCOMPARE(editor.objectName(), QStringLiteral("RTFEditor"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Editor - ") + m_fixture->headerPath());
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(editor.minimumSize(), editor.maximumSize());
    QVERIFY(!(editor.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(editor.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(editor.acceptDrops());
    // Fits the smallest screen the program supports.
    QVERIFY(editor.frameGeometry().width() <= 1366 && editor.frameGeometry().height() <= 700);
    QCOMPARE(editor.textArea()->objectName(), QStringLiteral("RichTextBox1"));
    // Typing goes into the text at once.
    QVERIFY(editor.textArea()->hasFocus());

    // Each pair is the fixture key for a toolbar button and the tooltip that button must show.
    const QList<std::pair<QString, QString>> buttons = {
        {"Bold", "Bold"},           {"Italic", "Italic"},     {"Underline", "Underline"},
        {"Strikeout", "Strikeout"}, {"FColor", "Fore Color"}, {"BColor", "Back Color"},
        {"Bullet", "Bullets"},      {"Left", "Left Align"},   {"Center", "Center Align"},
        {"Right", "Right Align"}};
    for (const auto& [key, tip] : buttons) {
        QAbstractButton* button = m_fixture->toolButton(key);
        // The key is passed as the message so a missing or hidden button names itself in the
        // failure output.
        QVERIFY2(button && button->isVisible(), qPrintable(key));
        QCOMPARE(button->toolTip(), tip);
    }
    // The swatches start at black text on a white background; the colour pickers later open at
    // these values.
    QCOMPARE(editor.toolbar()->foreColor(), QColor(Qt::black));
    QCOMPARE(editor.toolbar()->backColor(), QColor(Qt::white));
    QVERIFY(editor.toolbar()->foreSwatch()->isVisible());
    QVERIFY(editor.toolbar()->backSwatch()->isVisible());
    QCOMPARE(editor.ruler()->slider()->toolTip(), QStringLiteral("Ruler"));
    // The ruler slider starts at position 0.
    QCOMPARE(editor.ruler()->slider()->value(), 0);

    // The caret's line, insert mode and the time; the loading message is gone.
    QCOMPARE(Panel(editor, "status")->text(), QStringLiteral("Line : 1"));
    QCOMPARE(Panel(editor, "insertMode")->text(), QStringLiteral("INS"));
    const QLocale us(QStringLiteral("en_US"));
    // Builds the expected time with the same locale's short format instead of hard-coding it, so
    // only the pinned 9:05 matters.
    QCOMPARE(Panel(editor, "time")->text(),
             us.toString(QTime(9, 5), us.timeFormat(QLocale::ShortFormat)));
    QVERIFY(Panel(editor, "capsLock") && Panel(editor, "numLock"));
    // Loading the document must not count as an edit.
    QVERIFY(!editor.isChanged());
}

void TestRtfEditorFormat::menusOfferEveryEntryWithItsShortcut() {
    RTFEditor& editor = m_fixture->open();
    QStringList entries;
    // Walks a menu recursively; a std::function is used because a lambda cannot name itself. Each
    // action becomes "indent + text|shortcut", with separators skipped and an empty shortcut
    // giving nothing after the bar. Submenus go two spaces deeper, so "Left Align" under
    // "&Paragraph ..." is listed with four spaces.
    std::function<void(QMenu*, const QString&)> list = [&](QMenu* menu, const QString& indent) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << indent + action->text() + u'|' + action->shortcut().toString();
            if (action->menu())
                list(action->menu(), indent + QStringLiteral("  "));
        }
    };
    // Top-level menus are listed bare, with no bar or shortcut, and their entries start at two
    // spaces.
    for (QAction* menu : editor.menuBar()->actions()) {
        entries << menu->text();
        list(menu->menu(), QStringLiteral("  "));
    }
    const QStringList expected = {"&File",
                                  "  &Save|Ctrl+S",
                                  "  &Close Editor (Esc)|",
                                  "&Edit",
                                  "  Undo|Ctrl+Z",
                                  "  C&ut|Ctrl+X",
                                  "  &Copy|Ctrl+C",
                                  "  &Paste|Ctrl+V",
                                  "  Select &All|Ctrl+A",
                                  "  Insert Image ...|Ctrl+Y",
                                  "Fo&rmat",
                                  "  &Bold|Ctrl+B",
                                  "  &Italic|Ctrl+I",
                                  "  &Underline|Ctrl+U",
                                  "  &Strikeout|Ctrl+W",
                                  "  Bu&llets|Ctrl+T",
                                  "  &Paragraph ...|",
                                  "    Left Align|Ctrl+L",
                                  "    Center Align|Ctrl+M",
                                  "    Right Align|Ctrl+R",
                                  "  Font ...|",
                                  "  Word Case|",
                                  "    Upper Case|Ctrl+J",
                                  "    Lower Case|Ctrl+K",
                                  "  Color|",
                                  "    &ForeColor|F5",
                                  "    &BackColor|F6",
                                  "  Tabs ...|"};
    // The whole list is compared at once, so the order of entries, the ampersand mnemonics and
    // each shortcut all have to match.
    QCOMPARE(entries, expected);
}

void TestRtfEditorFormat::boxesOfferFontsSizesAndStyles() {
    m_fixture->open();
    QComboBox* style = m_fixture->box("cmbStyle");
    QComboBox* font = m_fixture->box("cmbFont");
    QComboBox* size = m_fixture->box("cmbSize");
    QStringList styles;
    for (int i = 0; i < style->count(); ++i)
        styles << style->itemText(i);
    QCOMPARE(styles, QStringList({"Normal", "Heading1", "Heading2", "Heading3"}));
    QCOMPARE(style->currentText(), QStringLiteral("Normal"));
    // Fifty size entries, of which only the first ("2") and the last ("100") are checked.
    QCOMPARE(size->count(), 50);
    QCOMPARE(size->itemText(0), QStringLiteral("2"));
    QCOMPARE(size->itemText(49), QStringLiteral("100"));
    QVERIFY(font->count() > 0);
    QStringList families;
    for (int i = 0; i < font->count(); ++i)
        families << font->itemText(i);
    // A case-insensitively sorted copy must equal the list as shown, which proves the box is
    // already in that order.
    QStringList sorted = families;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(families, sorted);
    // No font entry may be blank.
    QVERIFY(!families.contains(QString()));
}

void TestRtfEditorFormat::characterToggles_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("expected");
    // A document with no attribute at all, used for the "on" rows.
    const QByteArray none = "{\\rtf1 plain text\\par}";
    // For each attribute: its name, its shortcut, a document where all text has it, and one where
    // only the second word has it.
    const QList<std::tuple<const char*, QKeySequence, QByteArray, QByteArray>> attributes = {
        {"Bold", QKeySequence(Qt::CTRL | Qt::Key_B), "{\\rtf1\\b all of it\\par}",
         "{\\rtf1 half \\b way\\par}"},
        {"Italic", QKeySequence(Qt::CTRL | Qt::Key_I), "{\\rtf1\\i all of it\\par}",
         "{\\rtf1 half \\i way\\par}"},
        {"Underline", QKeySequence(Qt::CTRL | Qt::Key_U), "{\\rtf1\\ul all of it\\par}",
         "{\\rtf1 half \\ul way\\par}"},
        {"Strikeout", QKeySequence(Qt::CTRL | Qt::Key_W), "{\\rtf1\\strike all of it\\par}",
         "{\\rtf1 half \\strike way\\par}"}};
    // Six rows per attribute, 24 in all. A plain document turns on, a fully set one turns off, and
    // a partly set one turns fully on. Each case is run once by shortcut and once by button; an
    // empty key sequence selects the button path in the test.
    for (const auto& [key, shortcut, all, part] : attributes) {
        QTest::addRow("%s on, by button", key) << key << QKeySequence() << none << true;
        QTest::addRow("%s on, by key", key) << key << shortcut << none << true;
        QTest::addRow("%s off, by key", key) << key << shortcut << all << false;
        QTest::addRow("%s off, by button", key) << key << QKeySequence() << all << false;
        QTest::addRow("%s partly, by key", key) << key << shortcut << part << true;
        QTest::addRow("%s partly, by button", key) << key << QKeySequence() << part << true;
    }
}

void TestRtfEditorFormat::characterToggles() {
    QFETCH(QString, key);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QByteArray, document);
    QFETCH(bool, expected);
    RTFEditor& editor = m_fixture->open();
    m_fixture->setDocument(document);
    // An empty shortcut means the row is to be done with the toolbar button of the same key.
    if (shortcut.isEmpty())
        m_fixture->click(key);
    else
        QTest::keySequence(editor.textArea(), shortcut);
    RichTextControl* text = editor.textArea();
    // The state of all four attributes is read after the action; at() below relies on the row's
    // key being one of these four names.
    const std::map<QString, std::optional<bool>> states = {
        {"Bold", text->selectionBold()},
        {"Italic", text->selectionItalic()},
        {"Underline", text->selectionUnderline()},
        {"Strikeout", text->selectionStrikeout()}};
    // The text and the toolbar button must agree, and a click on the button must not keep focus
    // away from the text.
    QCOMPARE(states.at(key), std::optional<bool>(expected));
    QCOMPARE(m_fixture->toolButton(key)->isChecked(), expected);
    QVERIFY(text->hasFocus());
    // Only the chosen attribute changed.
    for (const auto& [other, state] : states) {
        if (other != key)
            QVERIFY2(state == false, qPrintable(other));
    }
}

void TestRtfEditorFormat::pressedStatesFollowTheSelection() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // A button counts as pressed when it is checked.
    auto pressed = [this](const char* key) { return m_fixture->toolButton(key)->isChecked(); };

    // First line: bold, centred, Arial 10.
    text->setSelection(2, 0);
    QVERIFY(pressed("Bold") && !pressed("Italic") && pressed("Center"));
    QVERIFY(!pressed("Left") && !pressed("Right"));
    QVERIFY(m_fixture->entry("mnuCenterAlign")->isChecked());
    QVERIFY(!m_fixture->entry("mnuLeftAlign")->isChecked());
    QCOMPARE(m_fixture->box("cmbFont")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(m_fixture->box("cmbSize")->currentText(), QStringLiteral("10"));

    // Down to the italic, right-aligned line.
    QTest::keyClick(text, Qt::Key_Down);
    QVERIFY(!pressed("Bold") && pressed("Italic") && pressed("Right") && !pressed("Center"));
    QVERIFY(m_fixture->entry("mnuRightAlign")->isChecked());

    // A selection over both: neither all bold nor all italic, mixed alignment.
    text->setSelection(0, 20);
    QVERIFY(!pressed("Bold") && !pressed("Italic"));
    QVERIFY(!pressed("Left") && !pressed("Center") && !pressed("Right"));
    // The last line mixes fonts and sizes: both boxes are emptied.
    const int last = text->plainText().indexOf(QStringLiteral("Phone"));
    // "Phone " is Arial \fs16 (8 pt) and "555-01" is Courier New \fs24 (12 pt). Twelve characters
    // from "Phone" therefore span both fonts and both sizes, and both boxes are cleared.
    text->setSelection(last, 12);
    QCOMPARE(m_fixture->box("cmbFont")->currentText(), QString());
    QCOMPARE(m_fixture->box("cmbSize")->currentText(), QString());
    QVERIFY(pressed("Left"));
}

void TestRtfEditorFormat::lineNumberOfTheCaret() {
    // Builds 1205 paragraphs so the line number needs a group separator.
    QByteArray many = "{\\rtf1 ";
    for (int line = 0; line < 1205; ++line)
        many += "line\\par ";
    many += "}";
    m_fixture->writeHeader(many);
    RTFEditor& editor = m_fixture->open();
    QLabel* status = Panel(editor, "status");
    QTest::keyClick(editor.textArea(), Qt::Key_Down);
    QCOMPARE(status->text(), QStringLiteral("Line : 2"));
    QTest::keyClick(editor.textArea(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End reaches the last line; the en_US locale formats 1205 as "1,205".
    QCOMPARE(status->text(), QStringLiteral("Line : 1,205"));
    // Typing a line break updates it as well.
    QTest::keyClick(editor.textArea(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor.textArea(), Qt::Key_Return);
    QCOMPARE(status->text(), QStringLiteral("Line : 2"));
}

void TestRtfEditorFormat::alignment_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("expected");
    using A = RichTextControl::Alignment;
    QTest::newRow("left by key") << "Left" << QKeySequence(Qt::CTRL | Qt::Key_L) << int(A::Left);
    QTest::newRow("centre by key")
        << "Center" << QKeySequence(Qt::CTRL | Qt::Key_M) << int(A::Center);
    QTest::newRow("right by key") << "Right" << QKeySequence(Qt::CTRL | Qt::Key_R) << int(A::Right);
    QTest::newRow("left by button") << "Left" << QKeySequence() << int(A::Left);
    QTest::newRow("centre by button") << "Center" << QKeySequence() << int(A::Center);
    QTest::newRow("right by button") << "Right" << QKeySequence() << int(A::Right);
}

void TestRtfEditorFormat::alignment() {
    QFETCH(QString, key);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, expected);
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    // The first two paragraphs, centred and right-aligned.
    editor.textArea()->setSelection(3, 14);
    if (shortcut.isEmpty())
        m_fixture->click(key);
    else
        QTest::keySequence(editor.textArea(), shortcut);
    QCOMPARE(editor.textArea()->selectionAlignment(),
             std::optional<RichTextControl::Alignment>(RichTextControl::Alignment(expected)));
    const std::pair<const char*, const char*> pairs[] = {
        {"Left", "mnuLeftAlign"}, {"Center", "mnuCenterAlign"}, {"Right", "mnuRightAlign"}};
    // Exactly one alignment button and its matching menu entry are checked: the one chosen. The
    // other two of each are clear.
    for (const auto& [button, entry] : pairs) {
        QCOMPARE(m_fixture->toolButton(QLatin1String(button))->isChecked(),
                 key == QLatin1String(button));
        QCOMPARE(m_fixture->entry(entry)->isChecked(), key == QLatin1String(button));
    }
    // The third paragraph was not selected.
    editor.textArea()->setSelection(editor.textArea()->plainText().size() - 1, 0);
    QCOMPARE(editor.textArea()->selectionAlignment(),
             std::optional<RichTextControl::Alignment>(RichTextControl::Alignment::Left));
}

void TestRtfEditorFormat::bulletsSwitchOnAndOff() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // The same 14-character span as in the alignment test, which reaches both of the first two
    // paragraphs.
    text->setSelection(3, 14); // the first two paragraphs
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(text->selectionBullets(), std::optional<bool>(true));
    // Bulleted paragraphs start at indent 0.
    QCOMPARE(text->selectionIndent(), std::optional<int>(0));
    QVERIFY(m_fixture->toolButton(QStringLiteral("Bullet"))->isChecked());
    QVERIFY(m_fixture->entry("mnuBullets")->isChecked());

    // Mixed (two bulleted, one not): all get bullets.
    text->setSelection(0, text->plainText().size());
    m_fixture->click(QStringLiteral("Bullet"));
    QCOMPARE(text->selectionBullets(), std::optional<bool>(true));

    // All bulleted: all lose them, with no hanging indent left.
    m_fixture->click(QStringLiteral("Bullet"));
    QCOMPARE(text->selectionBullets(), std::optional<bool>(false));
    QCOMPARE(text->selectionHangingIndent(), std::optional<int>(0));
    QVERIFY(!m_fixture->toolButton(QStringLiteral("Bullet"))->isChecked());
    QVERIFY(!m_fixture->entry("mnuBullets")->isChecked());
    // The plain text is the same as loaded, so bullets never add characters of their own.
    QCOMPARE(text->plainText(), QStringLiteral("Acme Tools\nMain Street 1\nPhone 555-0100"));
}

// Bullets on and off, any number of times, give the paragraphs back exactly
// as they were; each time bullets come on they stand at the margin, at the
// list's first level, the text one hanging indent further in.
void TestRtfEditorFormat::bulletsOnAndOffLeaveTheParagraph() {
    // Three paragraphs with the first indented on load, which gives an "off" state that differs
    // from the plain default.
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // Collects the block format of every paragraph in the document, so equality below covers
    // unselected paragraphs as well.
    const auto formats = [text] {
        QList<QTextBlockFormat> found;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            found.append(block.blockFormat());
        return found;
    };
    // The first two paragraphs; the load indented the first by 113 twips, i.e. 2 mm (2 × 1440 /
    // 25.4 = 113.4).
    text->setSelection(3, 14); // the first two lines; the load indented the first by 2 mm
    // Snapshots of the formats and the RTF before any toggle; every "off" press must give both
    // back exactly.
    const QList<QTextBlockFormat> before = formats();
    const QByteArray plain = text->rtf();
    QByteArray bulleted;
    // Six presses: the odd ones turn bullets on and the even ones turn them off.
    for (int press = 1; press <= 6; ++press) {
        QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_T));
        // After an even press the formats and the RTF must equal the snapshots, which shows that
        // the 2 mm indent came back.
        if (press % 2 == 0) {
            QCOMPARE(text->selectionBullets(), std::optional<bool>(false));
            QCOMPARE(formats(), before);
            QCOMPARE(text->rtf(), plain);
            continue;
        }
        QCOMPARE(text->selectionBullets(), std::optional<bool>(true));
        QCOMPARE(text->selectionIndent(), std::optional<int>(0));
        // 360 twips is a quarter inch (1440 per inch) of hanging indent between bullet and text.
        QCOMPARE(text->selectionHangingIndent(), std::optional<int>(360));
        // The caret's block must belong to a disc list at level 1.
        const QTextList* list = text->textCursor().block().textList();
        QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(list->format().indent(), 1);
        // The RTF from the first "on" press is kept, and every later "on" press must reproduce it
        // byte for byte.
        if (bulleted.isEmpty())
            bulleted = text->rtf();
        QCOMPARE(text->rtf(), bulleted);
    }
    // The ruler's first position puts both lines 2 mm in.
    QSlider* slider = editor.ruler()->slider();
    // The slider is moved to 7 first so that Home changes the value, from 7 down to 0.
    slider->setValue(7);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    // Position 0 of the ruler is the 113-twip (2 mm) indent.
    QCOMPARE(text->selectionIndent(), std::optional<int>(113));
}

void TestRtfEditorFormat::foreColor_data() {
    QTest::addColumn<QString>("how");
    // An invalid QColor stands for a cancelled picker; the row is passed on as nullopt.
    QTest::addColumn<QColor>("chosen"); // invalid: the picker is cancelled
    // Three ways to open the picker times two outcomes gives six rows.
    for (const char* how : {"F5", "button", "swatch"}) {
        QTest::addRow("red by %s", how) << how << QColor(Qt::red);
        QTest::addRow("cancelled %s", how) << how << QColor();
    }
}

void TestRtfEditorFormat::foreColor() {
    QFETCH(QString, how);
    QFETCH(QColor, chosen);
    RTFEditor& editor = m_fixture->open();
    // The colour table's first entry is blue and \cf1 applies it, so the text starts blue.
    m_fixture->setDocument("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1 blue words\\par}");
    // Queues the picker's answer before the action opens it.
    m_fixture->platform.pickers.answerColor(chosen.isValid() ? std::optional<QColor>(chosen)
                                                             : std::nullopt);
    if (how == QLatin1String("F5"))
        QTest::keyClick(editor.textArea(), Qt::Key_F5);
    else if (how == QLatin1String("button"))
        m_fixture->click(QStringLiteral("FColor"));
    else
        QTest::mouseClick(editor.toolbar()->foreSwatch(), Qt::LeftButton);
    // Exactly one picker request, and it opened at the swatch's black, not at the blue of the
    // text.
    const auto& requests = m_fixture->platform.pickers.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().initialColor, QColor(Qt::black));
    // Cancel leaves the text and the swatch as they were.
    const QColor expected = chosen.isValid() ? chosen : QColor(Qt::blue);
    QCOMPARE(editor.textArea()->selectionColor(), std::optional<QColor>(expected));
    QCOMPARE(editor.toolbar()->foreColor(), chosen.isValid() ? chosen : QColor(Qt::black));

    // The next pick starts at the last colour taken.
    m_fixture->platform.pickers.answerColor(std::nullopt);
    QTest::keyClick(editor.textArea(), Qt::Key_F5);
    // The second picker opens at the current swatch colour, so a chosen red carries into the next
    // pick.
    QCOMPARE(requests.last().initialColor, editor.toolbar()->foreColor());
}

void TestRtfEditorFormat::backColorIsForTheDisplayOnly() {
    RTFEditor& editor = m_fixture->open();
    m_fixture->setDocument("{\\rtf1 words\\par}");
    // The RTF before the back colour is chosen, used to show that the document is left alone.
    const QByteArray saved = editor.textArea()->rtf();
    m_fixture->platform.pickers.answerColor(QColor(Qt::yellow));
    QTest::keyClick(editor.textArea(), Qt::Key_F6);
    // Only the view's background and the swatch change; the document's RTF is the same as before.
    QCOMPARE(editor.textArea()->displayBackground(), QColor(Qt::yellow));
    QCOMPARE(editor.toolbar()->backColor(), QColor(Qt::yellow));
    QCOMPARE(editor.textArea()->rtf(), saved);
    // The first back-colour picker opens at the swatch's starting white.
    QCOMPARE(m_fixture->platform.pickers.requests().first().initialColor, QColor(Qt::white));

    m_fixture->platform.pickers.answerColor(std::nullopt);
    // Opening through the back swatch and cancelling keeps yellow, and that picker opened at
    // yellow.
    QTest::mouseClick(editor.toolbar()->backSwatch(), Qt::LeftButton);
    QCOMPARE(editor.textArea()->displayBackground(), QColor(Qt::yellow));
    QCOMPARE(m_fixture->platform.pickers.requests().last().initialColor, QColor(Qt::yellow));
}

void TestRtfEditorFormat::fontDialog() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // "Acme" sits in the \fs20 bold Arial first paragraph.
    text->setSelection(0, 4); // "Acme": Arial 10 bold
    FontChoice choice;
    choice.font = QFont(QStringLiteral("Times New Roman"));
    choice.font.setPointSize(18);
    choice.font.setItalic(true);
    choice.font.setUnderline(true);
    choice.font.setStrikeOut(true);
    choice.color = QColor(Qt::darkGreen);
    m_fixture->platform.pickers.answerFont(choice);
    m_fixture->entry("mnuFont")->trigger();
    // The font dialog is seeded from the selection: Arial, 10 points, bold.
    const FontChoice initial = m_fixture->platform.pickers.requests().first().initialFont;
    QCOMPARE(initial.font.family(), QStringLiteral("Arial"));
    QCOMPARE(initial.font.pointSizeF(), 10.0);
    QVERIFY(initial.font.bold());

    QCOMPARE(text->selectionFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
    QCOMPARE(text->selectionFontSize(), std::optional<double>(18));
    // The choice had no bold, so bold is turned off: the dialog's answer replaces every attribute
    // and does not merge with the old ones.
    QCOMPARE(text->selectionBold(), std::optional<bool>(false));
    QCOMPARE(text->selectionItalic(), std::optional<bool>(true));
    QCOMPARE(text->selectionUnderline(), std::optional<bool>(true));
    QCOMPARE(text->selectionStrikeout(), std::optional<bool>(true));
    QCOMPARE(text->selectionColor(), std::optional<QColor>(QColor(Qt::darkGreen)));
    // The font and size boxes follow the new selection format.
    QCOMPARE(m_fixture->box("cmbFont")->currentText(), QStringLiteral("Times New Roman"));
    QCOMPARE(m_fixture->box("cmbSize")->currentText(), QStringLiteral("18"));

    // Cancel changes nothing.
    const QByteArray before = text->rtf();
    // A nullopt answer is a cancelled dialog, and the RTF must be the same afterwards.
    m_fixture->platform.pickers.answerFont(std::nullopt);
    m_fixture->entry("mnuFont")->trigger();
    QCOMPARE(text->rtf(), before);
}

void TestRtfEditorFormat::styleBox_data() {
    QTest::addColumn<QString>("style");
    // size is the text's new point size; boxSize is the point size of the style box's own font.
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("boxSize");
    // Heading1 makes 16-point bold text while the box itself shows 12-point bold; Normal makes
    // 8-point regular text and the box shows 8 points.
    QTest::newRow("Heading1") << "Heading1" << 16.0 << true << 12.0;
    QTest::newRow("Heading2") << "Heading2" << 14.0 << true << 10.0;
    QTest::newRow("Heading3") << "Heading3" << 13.0 << true << 9.0;
    QTest::newRow("Normal") << "Normal" << 8.0 << false << 8.0;
}

void TestRtfEditorFormat::styleBox() {
    QFETCH(QString, style);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(double, boxSize);
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    QComboBox* box = m_fixture->box("cmbStyle");
    // The box starts at "Normal", so choosing it again might not count as a change; moving to
    // Heading1 first makes the later choice a real one.
    if (style == QLatin1String("Normal"))
        m_fixture->choose(box, QStringLiteral("Heading1")); // away from the start entry first
    // "Acme Tools" is the whole first line, Arial bold at 10 points.
    text->setSelection(0, 10);                              // "Acme Tools", bold 10
    m_fixture->choose(box, style);
    QCOMPARE(text->selectionFontSize(), std::optional<double>(size));
    QCOMPARE(text->selectionBold(), std::optional<bool>(bold));
    // A style changes size and weight but keeps the font family.
    QCOMPARE(text->selectionFontName(), std::optional<QString>(QStringLiteral("Arial")));
    QCOMPARE(box->currentText(), style);
    QCOMPARE(box->font().pointSizeF(), boxSize);
    QCOMPARE(box->font().bold(), bold);
    // After a choice in the box, focus goes back to the text.
    QVERIFY(text->hasFocus());
}

void TestRtfEditorFormat::fontAndSizeBoxes() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    QComboBox* font = m_fixture->box("cmbFont");
    QComboBox* size = m_fixture->box("cmbSize");
    // The first family in the sorted list serves as a font that is not the current one.
    const QString otherFamily = font->itemText(0);

    // One font and size: both boxes apply.
    text->setSelection(0, 4);
    m_fixture->choose(size, QStringLiteral("24"));
    QCOMPARE(text->selectionFontSize(), std::optional<double>(24));
    QCOMPARE(text->selectionFontName(), std::optional<QString>(QStringLiteral("Arial")));
    QVERIFY(text->hasFocus());

    // Mixed sizes: the size box is empty, and choosing a font keeps each
    // character's size.
    const int phone = text->plainText().indexOf(QStringLiteral("Phone"));
    text->setSelection(phone, 14);
    QCOMPARE(size->currentText(), QString());
    m_fixture->choose(font, otherFamily);
    // The whole span takes the new family.
    QCOMPARE(text->selectionFontName(), std::optional<QString>(otherFamily));
    text->setSelection(phone, 5);
    // "Phone" (5 characters) kept 8 points and "555-0100" (8 characters from phone + 6) kept 12,
    // so the family change did not flatten the sizes.
    QCOMPARE(text->selectionFontSize(), std::optional<double>(8));
    text->setSelection(phone + 6, 8);
    QCOMPARE(text->selectionFontSize(), std::optional<double>(12));

    // Enter in the size box applies the typed size alone.
    text->setSelection(0, 10); // "Acme Tools": Arial, sizes 24 and 10
    size->lineEdit()->setFocus();
    size->lineEdit()->selectAll();
    // selectAll first so that the typed "11" replaces the box text instead of being added to it.
    QTest::keyClicks(size->lineEdit(), QStringLiteral("11"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    // Return applies 11 points to the whole mixed selection, keeps Arial, and hands focus back to
    // the text.
    QCOMPARE(text->selectionFontSize(), std::optional<double>(11));
    QCOMPARE(text->selectionFontName(), std::optional<QString>(QStringLiteral("Arial")));
    QVERIFY(text->hasFocus());
}

void TestRtfEditorFormat::wordCaseKeepsFormatting_data() {
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("expected");
    // Only the selected "Tools\nMain" changes case; "Acme" and " Street 1" stay as they were.
    QTest::newRow("upper") << QKeySequence(Qt::CTRL | Qt::Key_J) << "Acme TOOLS\nMAIN Street 1";
    QTest::newRow("lower") << QKeySequence(Qt::CTRL | Qt::Key_K) << "Acme tools\nmain Street 1";
}

void TestRtfEditorFormat::wordCaseKeepsFormatting() {
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, expected);
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // From index 5, ten characters run "Tools" (5), the paragraph break (1) and "Main" (4).
    text->setSelection(5, 10); // "Tools\nMain"
    QTest::keySequence(text, shortcut);
    QVERIFY(text->plainText().startsWith(expected));
    // The selection keeps its length of 10, since case conversion changes characters one for one.
    QCOMPARE(text->selectionLength(), 10);
    text->setSelection(5, 5);
    // "Tools" stays bold and "Main" (index 11, four characters) stays italic, so the case change
    // kept each character's format.
    QCOMPARE(text->selectionBold(), std::optional<bool>(true));
    text->setSelection(11, 4);
    QCOMPARE(text->selectionItalic(), std::optional<bool>(true));
}

void TestRtfEditorFormat::clipboardCommandsUseThePlainText() {
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    FakeClipboard& clipboard = m_fixture->platform.clipboard;

    // Nothing selected: cut and copy leave the clipboard alone.
    text->setSelection(0, 0);
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_X));
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_C));
    // A cut or copy with an empty selection does not clear the clipboard at all.
    QCOMPARE(clipboard.clears(), 0);

    text->setSelection(0, 5);
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_C));
    // The clipboard receives plain text: "Acme " is the first five characters.
    QCOMPARE(clipboard.text(), QStringLiteral("Acme "));
    text->setSelection(5, 6);
    // Six characters from index 5 include the paragraph break, which arrives as "\n"; cutting it
    // joins the first two lines.
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(clipboard.text(), QStringLiteral("Tools\n"));
    QVERIFY(text->plainText().startsWith(QStringLiteral("Acme Main Street")));
    // One clear for each cut or copy that had a selection: two here.
    QCOMPARE(clipboard.clears(), 2);

    // Paste takes the clipboard's text at the caret, in the text's format.
    clipboard.setText(QStringLiteral("Best "));
    text->setSelection(2, 0);
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_V));
    // "Best " goes in at index 2, inside "Acme".
    QVERIFY(text->plainText().startsWith(QStringLiteral("AcBest me")));
    text->setSelection(2, 5);
    // The five pasted characters are bold like the text around them, so the paste takes the text's
    // format and not the clipboard's.
    QCOMPARE(text->selectionBold(), std::optional<bool>(true));
    // Shift+Insert is the same paste.
    text->setSelection(0, 0);
    // Shift+Insert pastes the same clipboard text again, this time at the start.
    QTest::keyClick(text, Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY(text->plainText().startsWith(QStringLiteral("Best AcBest me")));
}

void TestRtfEditorFormat::undoAndSelectAll() {
    m_fixture->writeHeader("{\\rtf1 Acme\\par}");
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // The caret goes at the end of "Acme", so the typed text is appended.
    text->setSelection(4, 0);
    QTest::keyClicks(text, QStringLiteral(" Ltd"));
    // One undo removes all of " Ltd".
    m_fixture->entry("mnuUndo")->trigger();
    QCOMPARE(text->plainText(), QStringLiteral("Acme"));
    // The load's own indent is no edit to undo.
    m_fixture->entry("mnuUndo")->trigger();
    QCOMPARE(text->plainText(), QStringLiteral("Acme"));
    // A second undo leaves the text unchanged and keeps the 113-twip (2 mm) indent the load
    // applied.
    QCOMPARE(text->selectionIndent(), std::optional<int>(113));

    // Focus is moved away from the text first, so the test shows that Select All brings it back.
    m_fixture->box("cmbFont")->setFocus();
    m_fixture->entry("mnuSelectAll")->trigger();
    QVERIFY(text->hasFocus());
    QCOMPARE(text->selectionText(), QStringLiteral("Acme"));
}

void TestRtfEditorFormat::rulerSetsTheIndent_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("twips");
    // Eight slider positions: 2 mm, then steps of about 25 mm.
    const int millimetres[] = {2, 27, 52, 77, 102, 128, 153, 178};
    for (int position = 0; position < 8; ++position) {
        // Each position's indent in twips is mm × 1440 / 25.4, rounded; position 1 is 27 × 1440 /
        // 25.4 = 1530.7, so 1531.
        QTest::addRow("position %d", position)
            << position << qRound(millimetres[position] * 1440 / 25.4);
    }
}

void TestRtfEditorFormat::rulerSetsTheIndent() {
    QFETCH(int, position);
    QFETCH(int, twips);
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    QSlider* slider = editor.ruler()->slider();
    // The same 14-character span reaching the first two paragraphs.
    text->setSelection(3, 14); // the first two paragraphs
    // Positions above 0 are reached with Right presses from the start value of 0.
    if (position != 0) {
        slider->setFocus();
        for (int step = 0; step < position; ++step)
            QTest::keyClick(slider, Qt::Key_Right);
    } else {
        // Position 0 is the start value, so the slider goes to 7 first, making Home a real change
        // back to 0.
        slider->setValue(7);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
    }
    QCOMPARE(text->selectionIndent(), std::optional<int>(twips));
    const int third = text->plainText().indexOf(QStringLiteral("Phone"));
    text->setSelection(third, 0);
    // The unselected third paragraph must not take the new indent. Position 0 is exempt because
    // its 113 twips may match an indent that paragraph already has.
    QVERIFY(text->selectionIndent() != std::optional<int>(twips) || position == 0);
    // The slider shows the position of the paragraph at the caret.
    text->setSelection(0, 0);
    QCOMPARE(slider->value(), position);
}

void TestRtfEditorFormat::rulerMarkerFollowsThePointer() {
    RTFEditor& editor = m_fixture->open();
    QWidget* area = editor.textArea()->viewport();
    // Moving the pointer over the viewport sets the ruler's marker.
    QTest::mouseMove(area, QPoint(40, 10));
    const std::optional<int> first = editor.ruler()->marker();
    QVERIFY(first.has_value());
    QTest::mouseMove(area, QPoint(140, 12));
    // A move of 100 pixels to the right shifts the marker by 100. The small change in y does not
    // affect it.
    QCOMPARE(editor.ruler()->marker(), std::optional<int>(*first + 100));
}

void TestRtfEditorFormat::tabTypesATab() {
    m_fixture->writeHeader("{\\rtf1 ab\\par}");
    RTFEditor& editor = m_fixture->open();
    editor.textArea()->setSelection(1, 0);
    // Tab goes into the text as a character instead of moving focus to another widget.
    QTest::keyClick(editor.textArea(), Qt::Key_Tab);
    QCOMPARE(editor.textArea()->plainText(), QStringLiteral("a\tb"));
    QVERIFY(editor.textArea()->hasFocus());
}

void TestRtfEditorFormat::keyStatePanels() {
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    QLabel* caps = Panel(editor, "capsLock");
    QLabel* num = Panel(editor, "numLock");
    QLabel* insert = Panel(editor, "insertMode");
    // A disabled panel means the key's state is off.
    QVERIFY(!caps->isEnabled());
    QVERIFY(!num->isEnabled());
    // Pressing Caps Lock switches its panel on.
    QTest::keyClick(text, Qt::Key_CapsLock);
    QVERIFY(caps->isEnabled());
    // The letters typed show the state in force: a small letter without
    // Shift means caps lock is off, a capital without Shift that it is on,
    // and Shift turns it round.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    QVERIFY(!caps->isEnabled());
    // An uppercase letter without Shift shows caps lock on.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_A, QStringLiteral("A"), Qt::NoModifier);
    QVERIFY(caps->isEnabled());
    // A lowercase letter with Shift also means caps lock is on.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_A, QStringLiteral("a"), Qt::ShiftModifier);
    QVERIFY(caps->isEnabled());
    // A keypad key that types a digit shows num lock on.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
    QVERIFY(num->isEnabled());
    QTest::keyClick(text, Qt::Key_NumLock);
    QVERIFY(!num->isEnabled());
    // A keypad Home that types nothing leaves num lock off.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_Home, QString(), Qt::KeypadModifier);
    QVERIFY(!num->isEnabled());
    // Only the four letters and the digit were typed; the lock keys and the keypad Home added
    // nothing.
    QCOMPARE(text->plainText(), QStringLiteral("aAa7"));

    // Insert switches to overwriting and back.
    text->setSelection(0, 0);
    // Insert switches the panel to OVR; the typed "X" then replaces the "a" instead of being put
    // before it.
    QTest::keyClick(text, Qt::Key_Insert);
    QCOMPARE(insert->text(), QStringLiteral("OVR"));
    QTest::keyClicks(text, QStringLiteral("X"));
    QCOMPARE(text->plainText(), QStringLiteral("XAa7"));
    QTest::keyClick(text, Qt::Key_Insert);
    QCOMPARE(insert->text(), QStringLiteral("INS"));
}

void TestRtfEditorFormat::tabStopsDialog() {
    // The en_US locale makes the dialog work in inches.
    QLocale::setDefault(QLocale(QStringLiteral("en_US"))); // inches
    // \tx720 sets a left stop at 720 twips, half an inch, in the first two paragraphs; the third
    // has none.
    m_fixture->writeHeader("{\\rtf1\\pard\\tx720 a\\par\\pard\\tx720 c\\par\\pard d\\par}");
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // "a\nc" covers both paragraphs that have the half-inch stop.
    text->setSelection(0, 3); // the two paragraphs with a stop at half an inch
    QStringList listed;
    // The handler runs while the modal dialog is shown, and its results are stored in listed for
    // checking after the trigger returns.
    m_fixture->platform.modal.whenShown([&](QWidget& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Tabs"));
        auto* position = window.findChild<QLineEdit*>(QStringLiteral("txtTabPosition"));
        auto* list = window.findChild<QListWidget*>(QStringLiteral("lstTabStops"));
        QCOMPARE(list->count(), 1);
        // Stops are listed as the position with two decimals, three spaces, then the kind.
        QCOMPARE(list->item(0)->text(), QStringLiteral("0.50   Left"));
        position->setFocus();
        // Typing 1.5 and choosing Right, then Set, adds a right-aligned stop at 1.5 inches.
        QTest::keyClicks(position, QStringLiteral("1.5"));
        QTest::mouseClick(window.findChild<QRadioButton*>(QStringLiteral("optTabRight")),
                          Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnTabSet")),
                          Qt::LeftButton);
        position->clear();
        QTest::keyClicks(position, QStringLiteral("abc"));
        // Text that is not a number disables Set.
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("btnTabSet"))->isEnabled());
        // Selecting a row copies its position into the box, and Clear then removes that stop.
        list->setCurrentRow(0); // the half-inch stop, chosen to be removed
        QCOMPARE(position->text(), QStringLiteral("0.50"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnTabClear")),
                          Qt::LeftButton);
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        static_cast<QDialog&>(window).accept();
    });
    m_fixture->entry("mnuTabs")->trigger();
    // Only the new 1.5-inch right stop is left.
    QCOMPARE(listed, QStringList{QStringLiteral("1.50   Right")});
    using Stop = RichTextControl::TabStop;
    // 1.5 inches × 1440 = 2160 twips, written to the RTF as \tqr\tx2160.
    QCOMPARE(text->selectionTabStops(),
             std::optional<QList<Stop>>(QList<Stop>{{2160, Stop::Kind::Right}}));
    QVERIFY(text->rtf().contains("\\tqr\\tx2160"));
    // The third paragraph was not selected.
    text->setSelection(text->plainText().size(), 0);
    QCOMPARE(text->selectionTabStops(), std::optional<QList<Stop>>(QList<Stop>{}));

    // Enter in the position box sets a stop and stays for the next one,
    // with the typed position selected; only OK closes.
    text->setSelection(0, 0);
    listed.clear();
    m_fixture->platform.modal.whenShown([&](QWidget& window) {
        auto* position = window.findChild<QLineEdit*>(QStringLiteral("txtTabPosition"));
        auto* list = window.findChild<QListWidget*>(QStringLiteral("lstTabStops"));
        position->setFocus();
        for (const QString& typed : {QStringLiteral("2"), QStringLiteral("0.25")}) {
            QTest::keyClicks(position, typed);
            // Enter sets the stop and keeps the dialog open, with the typed position selected so
            // that Backspace clears it for the next entry.
            QTest::keyClick(position, Qt::Key_Return);
            QVERIFY(window.isVisible());
            QCOMPARE(position->selectedText(), typed);
            QTest::keyClick(position, Qt::Key_Backspace);
        }
        QTest::keyClicks(position, QStringLiteral("3"));
        // The keypad Enter acts the same as Return.
        QTest::keyClick(position, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(window.isVisible());
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        QTest::mouseClick(window.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    m_fixture->entry("mnuTabs")->trigger();
    // The stops come out sorted by position, whatever order they were entered in; the earlier 1.50
    // Right is kept.
    QCOMPARE(listed, (QStringList{QStringLiteral("0.25   Left"), QStringLiteral("1.50   Right"),
                                  QStringLiteral("2.00   Left"), QStringLiteral("3.00   Left")}));
    QCOMPARE(text->selectionTabStops()->size(), 4);

    // Cancel changes nothing.
    text->setSelection(0, 0);
    const QByteArray before = text->rtf();
    m_fixture->platform.modal.whenShown([](QWidget& window) {
        // Clear All followed by Cancel must leave the RTF as it was.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnTabClearAll")),
                          Qt::LeftButton);
        static_cast<QDialog&>(window).reject();
    });
    m_fixture->entry("mnuTabs")->trigger();
    QCOMPARE(text->rtf(), before);
}

void TestRtfEditorFormat::oneCommandIsOneUndoStep_data() {
    QTest::addColumn<QString>("command");
    // Twelve commands, each run as its own row.
    for (const char* command :
         {"Font dialog", "style box", "font box", "size box", "size typed", "bullets", "bold",
          "right align", "fore colour", "ruler", "upper case", "tabs"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// One command the user gives is one step of Ctrl+Z, however many changes of
// the text it makes.
void TestRtfEditorFormat::oneCommandIsOneUndoStep() {
    // The same document and selection are used for every command.
    QFETCH(QString, command);
    m_fixture->writeHeader(ThreeParagraphs);
    RTFEditor& editor = m_fixture->open();
    RichTextControl* text = editor.textArea();
    // "Acme Tools\n" (11 characters) plus "Main" (4) gives 15, so the selection reaches two
    // paragraphs with different formats.
    text->setSelection(0, 15); // "Acme Tools\nMain"
    const QByteArray before = text->rtf();
    // Loading must leave nothing to undo, so the single undo below can only reverse the command.
    QVERIFY(!text->document()->isUndoAvailable());
    // Sends a key chord to the text as a key sequence.
    const auto press = [text](QKeyCombination key) { QTest::keySequence(text, QKeySequence(key)); };
    if (command == QLatin1String("Font dialog")) {
        FontChoice choice;
        choice.font = QFont(QStringLiteral("Times New Roman"));
        choice.font.setPointSize(16);
        choice.font.setBold(true);
        choice.font.setUnderline(true);
        choice.color = QColor(Qt::black);
        m_fixture->platform.pickers.answerFont(choice);
        m_fixture->entry("mnuFont")->trigger();
    } else if (command == QLatin1String("style box")) {
        m_fixture->choose(m_fixture->box("cmbStyle"), QStringLiteral("Heading1"));
    } else if (command == QLatin1String("font box")) {
        QComboBox* font = m_fixture->box("cmbFont");
        m_fixture->choose(font, font->itemText(0));
    } else if (command == QLatin1String("size box")) {
        m_fixture->choose(m_fixture->box("cmbSize"), QStringLiteral("24"));
    } else if (command == QLatin1String("size typed")) {
        QLineEdit* size = m_fixture->box("cmbSize")->lineEdit();
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("11"));
        QTest::keyClick(size, Qt::Key_Return);
    } else if (command == QLatin1String("bullets")) {
        press(Qt::CTRL | Qt::Key_T);
    } else if (command == QLatin1String("bold")) {
        press(Qt::CTRL | Qt::Key_B);
    } else if (command == QLatin1String("right align")) {
        press(Qt::CTRL | Qt::Key_R);
    } else if (command == QLatin1String("fore colour")) {
        m_fixture->platform.pickers.answerColor(QColor(Qt::red));
        QTest::keyClick(text, Qt::Key_F5);
    } else if (command == QLatin1String("ruler")) {
        QSlider* slider = editor.ruler()->slider();
        slider->setFocus();
        // One step to the right on the ruler sets the indent of the selected paragraphs.
        QTest::keyClick(slider, Qt::Key_Right);
    } else if (command == QLatin1String("upper case")) {
        press(Qt::CTRL | Qt::Key_J);
    } else if (command == QLatin1String("tabs")) {
        m_fixture->platform.modal.whenShown([](QWidget& window) {
            auto* position = window.findChild<QLineEdit*>(QStringLiteral("txtTabPosition"));
            position->setFocus();
            QTest::keyClicks(position, QStringLiteral("1.5"));
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnTabSet")),
                              Qt::LeftButton);
            // Accepting the dialog applies the stop set in it.
            static_cast<QDialog&>(window).accept();
        });
        m_fixture->entry("mnuTabs")->trigger();
    }
    // The command must have changed the document, or the undo check would prove nothing.
    QVERIFY(text->rtf() != before);
    // Some commands leave focus in a box or on the slider, so the text takes it back before
    // Ctrl+Z.
    text->setFocus();
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(text->rtf(), before);
    // One Ctrl+Z restores the exact RTF and leaves nothing further to undo, so the command was
    // exactly one undo step.
    QVERIFY(!text->document()->isUndoAvailable());
}

// Generates main, which creates the application object and runs every test slot of this class.
QTEST_MAIN(TestRtfEditorFormat)
#include "test_rtf_editor_format.moc"
