/*
 * Tests a rich-text editing control through its public calls: file loading and saving, reading and
 * writing RTF, selection by plain-text position, character and paragraph attributes, bullets, line
 * numbers, pasting, case changes, undo and change signals. Most tests load mixedRtf into a fresh
 * control, select a range and check the getters. Formatting is compared through rtftest::describe,
 * so two documents match when every paragraph and run describes alike. Selections are a start and
 * a length counted in plain-text characters. Getters return std::nullopt when the selected text
 * mixes values.
 */
#include "rtf_test_support.h"

#include "platform/rtf/rich_text_control.h"
#include "support/file_bytes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// "plain bold italic" with the middle word bold and the last italic, in
// Arial 10 and Times New Roman 14.
const QByteArray mixedRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs20 plain {\\b bold} {\\f1\\fs28\\i\\ul\\strike\\cf1 italic}\\par"
    "\\pard\\qr\\li720\\fi-360 second\\par}";

} // namespace

// QTest runs each private slot as one test on a single object, so m_folder lasts the whole run and
// is removed when that object is destroyed.
class TestRichTextControl : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    // Rows cover an RTF file, Windows-1252 plain bytes (0xE9 becomes é, 0x80 becomes €), CRLF and
    // lone CR both turned into \n, braces that open no RTF header kept as plain text, and an empty
    // file.
    void loadFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        // \'e9 is an RTF hex escape, and \par shows in the plain text as \n.
        QTest::newRow("rich text") << QByteArray("{\\rtf1 Caf\\'e9\\par two}") << "Caf\u00e9\ntwo";
        QTest::newRow("plain windows-1252")
            << QByteArray("Caf\xe9 \x80\r\nline two\r\n") << "Caf\u00e9 \u20ac\nline two\n";
        QTest::newRow("plain lone carriage returns") << QByteArray("a\rb") << "a\nb";
        QTest::newRow("plain text with braces")
            << QByteArray("{not rich} \\text") << "{not rich} \\text";
        // An empty file still loads successfully and leaves an empty text.
        QTest::newRow("empty file") << QByteArray() << "";
    }

    void loadFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        const QString path = m_folder.filePath(QStringLiteral("load.rtf"));
        writeFile(path, content);
        RichTextControl control;
        // Giving the control text first proves that loading replaces it rather than appending to
        // it.
        control.setPlainText(QStringLiteral("previous"));
        QVERIFY(control.loadFile(path));
        QCOMPARE(control.plainText(), text);
        // Loading must not become an undoable edit.
        QVERIFY(!control.document()->isUndoAvailable());
    }

    void loadingAMissingFileKeepsTheDocument() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        const QStringList before = rtftest::describe(*control.document());
        QVERIFY(!control.loadFile(m_folder.filePath(QStringLiteral("missing.rtf"))));
        // A name holding a line break must also fail, without touching the document.
        QVERIFY(!control.loadFile(m_folder.filePath(QStringLiteral("a.rtf\r\nb.rtf"))));
        QCOMPARE(rtftest::describe(*control.document()), before);
    }

    void savedFileLoadsWithTheSameFormatting() {
        // A private folder, so the entry list below sees only what saving wrote.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("header.rtf"));
        // The old content is longer than nothing, so a save that did not overwrite the file would
        // leave a file that no longer starts with the RTF header.
        writeFile(path, "old content that is longer than nothing");
        RichTextControl control;
        control.setRtf(rtftest::fixture(QStringLiteral("libreoffice-header.rtf")));
        QVERIFY(control.saveFile(path));
        QVERIFY(readFile(path).startsWith("{\\rtf1"));
        // Saving must leave exactly one file beside nothing else.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"header.rtf"});

        RichTextControl reloaded;
        QVERIFY(reloaded.loadFile(path));
        QCOMPARE(rtftest::describe(*reloaded.document()), rtftest::describe(*control.document()));
    }

    void savingToAnUnwritablePlaceFails() {
        RichTextControl control;
        control.setPlainText(QStringLiteral("x"));
        // The parent folders do not exist, so saveFile must return false.
        QVERIFY(!control.saveFile(m_folder.filePath(QStringLiteral("no/such/folder/header.rtf"))));
    }

    // The preview copies the settings window's header by its rich text.
    void richTextCopiesADocument() {
        RichTextControl source;
        source.setRtf(rtftest::fixture(QStringLiteral("word.rtf")));
        RichTextControl copy;
        // The copy gets only the serialised RTF, so equal descriptions show that rtf() keeps all
        // formatting.
        copy.setRtf(source.rtf());
        QCOMPARE(rtftest::describe(*copy.document()), rtftest::describe(*source.document()));
    }

    void plainBytesBecomePlainText() {
        RichTextControl control;
        // Bytes without an RTF header are decoded as Windows-1252, so 0x80 becomes €.
        control.setRtf("Total \x80 5");
        QCOMPARE(control.plainText(), QStringLiteral("Total \u20ac 5"));
    }

    // Positions count characters of the plain text; a paragraph break and a
    // picture count one each.
    void selectionByPosition() {
        RichTextControl control;
        // Positions: a=0, b=1, break=2, c=3, the \line break=4, d=5, picture=6, e=7.
        control.setRtf("{\\rtf1 ab\\par c\\line d{\\pict\\pngblip " +
                       rtftest::encode(rtftest::sampleImage(), "PNG").toHex() + "}e}");
        QCOMPARE(control.plainText(), QStringLiteral("ab\nc\nd\uFFFCe"));
        control.setSelection(3, 3);
        QCOMPARE(control.selectionStart(), 3);
        QCOMPARE(control.selectionLength(), 3);
        QCOMPARE(control.selectionText(), QStringLiteral("c\nd"));
        control.setSelection(1, 2);
        QCOMPARE(control.selectionText(), QStringLiteral("b\n"));
        // Replacing "b\n" at 1..2 with "X\r\nY" turns the CRLF into one \n, giving "aX\nYc…".
        control.replaceSelection(QStringLiteral("X\r\nY"));
        QCOMPARE(control.plainText(), QStringLiteral("aX\nYc\nd\uFFFCe"));
        // A start past the end clamps to the text length with length 0; a negative start clamps to
        // 0 and keeps the length of 2.
        control.setSelection(100, 5);
        QCOMPARE(control.selectionStart(), control.plainText().size());
        QCOMPARE(control.selectionLength(), 0);
        control.setSelection(-4, 2);
        QCOMPARE(control.selectionStart(), 0);
        QCOMPARE(control.selectionLength(), 2);
    }

    // A property that differs within the selection has no single value.
    void characterAttributesOfASelection() {
        // In mixedRtf, "plain" is 0..4, "bold" 6..9, "italic" 11..16, the break 17 and "second"
        // 18..23, so 24 is the end.
        RichTextControl control;
        control.setRtf(mixedRtf);
        control.setSelection(0, 5); // "plain"
        QCOMPARE(control.selectionFontName(), QString("Arial"));
        // \fs counts half-points, so \fs20 is 10 points.
        QCOMPARE(control.selectionFontSize(), 10.0);
        QCOMPARE(control.selectionBold(), false);
        QCOMPARE(control.selectionItalic(), false);
        QCOMPARE(control.selectionUnderline(), false);
        QCOMPARE(control.selectionStrikeout(), false);
        QCOMPARE(control.selectionColor(), QColor(Qt::black));

        control.setSelection(6, 4); // "bold"
        QCOMPARE(control.selectionBold(), true);
        QCOMPARE(control.selectionFontName(), QString("Arial"));

        control.setSelection(11, 6); // "italic"
        // The italic run switches to \f1; \fs28 gives 14 points, and \cf1 takes colour-table entry
        // 1, which is red 255.
        QCOMPARE(control.selectionFontName(), QString("Times New Roman"));
        QCOMPARE(control.selectionFontSize(), 14.0);
        QCOMPARE(control.selectionItalic(), true);
        QCOMPARE(control.selectionUnderline(), true);
        QCOMPARE(control.selectionStrikeout(), true);
        QCOMPARE(control.selectionColor(), QColor(255, 0, 0));

        // 0..16 spans all three runs, and each property differs between them, so every getter has
        // no single value.
        control.setSelection(0, 17); // the whole first paragraph
        QCOMPARE(control.selectionFontName(), std::nullopt);
        QCOMPARE(control.selectionFontSize(), std::nullopt);
        QCOMPARE(control.selectionBold(), std::nullopt);
        QCOMPARE(control.selectionItalic(), std::nullopt);
        QCOMPARE(control.selectionUnderline(), std::nullopt);
        QCOMPARE(control.selectionStrikeout(), std::nullopt);
        QCOMPARE(control.selectionColor(), std::nullopt);

        // With a caret, the getters report the format at the caret, here inside "bold".
        control.setSelection(8, 0); // a caret inside "bold"
        QCOMPARE(control.selectionBold(), true);
    }

    void settingCharacterAttributes() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        // Each setter applies to every run in 0..16, so afterwards each getter has one value.
        control.setSelection(0, 17);
        control.setSelectionBold(true);
        control.setSelectionItalic(true);
        control.setSelectionUnderline(true);
        control.setSelectionStrikeout(true);
        control.setSelectionFontName(QStringLiteral("Courier New"));
        control.setSelectionFontSize(16);
        control.setSelectionColor(QColor(0, 0, 255));
        QCOMPARE(control.selectionBold(), true);
        QCOMPARE(control.selectionItalic(), true);
        QCOMPARE(control.selectionUnderline(), true);
        QCOMPARE(control.selectionStrikeout(), true);
        QCOMPARE(control.selectionFontName(), QString("Courier New"));
        QCOMPARE(control.selectionFontSize(), 16.0);
        QCOMPARE(control.selectionColor(), QColor(0, 0, 255));

        // A size of 0 (an empty size box) keeps the sizes.
        control.setSelectionFontSize(0);
        QCOMPARE(control.selectionFontSize(), 16.0);

        control.setSelectionBold(false);
        QCOMPARE(control.selectionBold(), false);
        // The second paragraph is untouched.
        control.setSelection(18, 6);
        // Positions 18..23 are "second", outside the formatted selection.
        QCOMPARE(control.selectionFontName(), QString("Arial"));
        QCOMPARE(control.selectionBold(), false);

        // At a bare caret the attribute applies to what is typed next.
        control.setSelection(24, 0);
        control.setSelectionBold(true);
        // The caret at 24 is the end of "second", so "!" lands there and is read back as 24..24.
        QTest::keyClicks(control.viewport(), QStringLiteral("!"));
        control.setSelection(24, 1);
        QCOMPARE(control.selectionText(), QStringLiteral("!"));
        QCOMPARE(control.selectionBold(), true);
    }

    void paragraphAttributes() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        // Position 2 lies in the first paragraph (\qc); 19 lies in the second (\qr\li720\fi-360).
        control.setSelection(2, 0);
        QCOMPARE(control.selectionAlignment(), RichTextControl::Alignment::Center);
        QCOMPARE(control.selectionIndent(), 0);
        QCOMPARE(control.selectionBullets(), false);
        control.setSelection(19, 0);
        QCOMPARE(control.selectionAlignment(), RichTextControl::Alignment::Right);
        // The indent is where the first line starts: 720 − 360 = 360, and the hanging indent is
        // the negated \fi, 360.
        QCOMPARE(control.selectionIndent(), 360);
        QCOMPARE(control.selectionHangingIndent(), 360);
        // 2..21 spans both paragraphs: alignment and indent differ, while both right indents are
        // 0.
        control.setSelection(2, 20);
        QCOMPARE(control.selectionAlignment(), std::nullopt);
        QCOMPARE(control.selectionIndent(), std::nullopt);
        QCOMPARE(control.selectionRightIndent(), 0);

        control.setSelectionAlignment(RichTextControl::Alignment::Left);
        QCOMPARE(control.selectionAlignment(), RichTextControl::Alignment::Left);
        control.setSelectionAlignment(RichTextControl::Alignment::Justify);
        QCOMPARE(control.selectionAlignment(), RichTextControl::Alignment::Justify);

        // The ruler's position 3: paragraphs start 77 millimetres from the left.
        const int ruler = qRound(77 / 25.4 * 1440);
        control.setSelectionIndent(ruler);
        QCOMPARE(control.selectionIndent(), ruler);
        // Setting the hanging indent keeps the first line at ruler and moves the left edge: with
        // ruler = 4365, left becomes 5085 and first −720.
        control.setSelectionHangingIndent(720);
        QCOMPARE(control.selectionIndent(), ruler);
        QCOMPARE(control.selectionHangingIndent(), 720);
        control.setSelectionRightIndent(1440);
        QCOMPARE(control.selectionRightIndent(), 1440);
        const QStringList lines = rtftest::describe(*control.document());
        // Indents are in twips, so right=1440 is one inch.
        QCOMPARE(lines.first(),
                 QStringLiteral("P justify left=%1 first=-720 right=1440").arg(ruler + 720));
    }

    void bullets() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        // A caret applies bullets to its own paragraph only.
        control.setSelection(2, 0);
        control.setSelectionBullets(true);
        QCOMPARE(control.selectionBullets(), true);
        control.setSelection(2, 20);
        // Only the first paragraph is bulleted, so the two-paragraph selection is mixed.
        QCOMPARE(control.selectionBullets(), std::nullopt); // mixed
        control.setSelectionBullets(true);
        QCOMPARE(control.selectionBullets(), true);
        // Bullets are written as an RTF \pn group at bullet level, and reading them back must give
        // the same description.
        QVERIFY(control.rtf().contains("{\\*\\pn\\pnlvlblt"));
        RichTextControl copy;
        copy.setRtf(control.rtf());
        QCOMPARE(rtftest::describe(*copy.document()), rtftest::describe(*control.document()));
        // Bullets are not part of the text.
        QCOMPARE(control.plainText(), QStringLiteral("plain bold italic\nsecond"));
        control.setSelectionBullets(false);
        QCOMPARE(control.selectionBullets(), false);
        // Turning bullets off must drop every \pn group from the output.
        QVERIFY(!control.rtf().contains("\\pn"));
    }

    // Lines count as the control shows them: wrapped lines count too.
    void lineOfPosition() {
        RichTextControl control;
        // A fixed width of 200 pixels makes the 200-character paragraph wrap.
        control.setLineWrapMode(QTextEdit::FixedPixelWidth);
        control.setLineWrapColumnOrWidth(200);
        const QString longParagraph = QStringLiteral("word ").repeated(40);
        control.setPlainText(QStringLiteral("first\n") + longParagraph + QStringLiteral("\nlast"));
        const QTextBlock wrapped = control.document()->findBlockByNumber(1);
        QCOMPARE(control.lineOfPosition(0), 0);
        QCOMPARE(control.lineOfPosition(5), 0);
        QCOMPARE(control.lineOfPosition(6), 1);
        const int wrappedLines = wrapped.layout()->lineCount();
        QVERIFY(wrappedLines >= 3);
        QCOMPARE(control.lineOfPosition(wrapped.position() + wrapped.length() - 1), wrappedLines);
        const int last = control.document()->findBlockByNumber(2).position();
        QCOMPARE(control.lineOfPosition(last), 1 + wrappedLines);
        // A position past the end reports the last line.
        QCOMPARE(control.lineOfPosition(100000), 1 + wrappedLines);
    }

    void pasteTextAndPictures() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        control.setSelection(0, 5);
        // The pasted CRLF becomes one \n, replacing "plain".
        control.pasteText(QStringLiteral("new\r\nline"));
        QVERIFY(control.plainText().startsWith(QStringLiteral("new\nline bold")));
        control.setSelection(0, 0);
        // The picture goes in at the caret and the caret moves past it, to 1.
        control.pastePicture(rtftest::sampleImage(8, 5));
        QVERIFY(control.plainText().startsWith(QStringLiteral("\uFFFCnew")));
        QCOMPARE(control.selectionStart(), 1);
        // The PNG's pixel size, 8×5, is written as \picw and \pich.
        QVERIFY(control.rtf().contains("\\pngblip\\picw8\\pich5"));
        control.pastePicture(QImage()); // nothing to insert
        // A null image inserts nothing, so one object character remains.
        QCOMPARE(control.plainText().count(QChar::ObjectReplacementCharacter), 1);
    }

    // Row one uppercases 3..12, "in bold it", across three runs; row two lowers 0..23 across the
    // paragraph break; row three has an empty selection and changes nothing.
    void changingCaseKeepsFormatting_data() {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper across fragments")
            << true << 3 << 10 << QStringLiteral("plaIN BOLD ITalic\nsecond");
        QTest::newRow("lower across paragraphs")
            << false << 0 << 24 << QStringLiteral("plain bold italic\nsecond");
        QTest::newRow("nothing selected")
            << true << 4 << 0 << QStringLiteral("plain bold italic\nsecond");
    }

    void changingCaseKeepsFormatting() {
        QFETCH(bool, upper);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        RichTextControl control;
        control.setRtf(mixedRtf);
        if (!upper) { // start from capitals to lower them
            control.setSelection(0, 24);
            control.changeSelectionCase(true);
        }
        control.setSelection(start, length);
        // These letters keep their length when their case changes, so the selection keeps its
        // start and length.
        control.changeSelectionCase(upper);
        QCOMPARE(control.plainText(), expected);
        QCOMPARE(control.selectionStart(), start);
        QCOMPARE(control.selectionLength(), length);
        // The runs' bold, font, italic and colour must survive the case change.
        control.setSelection(6, 4);
        QCOMPARE(control.selectionBold(), true);
        control.setSelection(11, 6);
        QCOMPARE(control.selectionFontName(), QString("Times New Roman"));
        QCOMPARE(control.selectionItalic(), true);
        QCOMPARE(control.selectionColor(), QColor(255, 0, 0));
    }

    // A letter whose other case is longer grows the selection with it; a
    // picture stays a picture.
    void changingCaseOfLongerLettersAndPictures() {
        RichTextControl control;
        control.setRtf("{\\rtf1 Stra\\u223?e\\par}");
        control.setSelection(4, 0);
        // The picture at 4 gives "Stra", picture, "ße", 7 characters; uppercasing turns ß into
        // "SS", so the selection grows to 8.
        control.pastePicture(rtftest::sampleImage(4, 4));
        control.setSelection(0, 7);
        control.changeSelectionCase(true);
        QCOMPARE(control.plainText(), QStringLiteral("STRA\uFFFCSSE"));
        QCOMPARE(control.selectionLength(), 8);
        QVERIFY(control.rtf().contains("\\pngblip"));
    }

    // The clipboard's formatting is not taken: a picture or plain text only.
    void pasteTakesNoFormatting() {
        RichTextControl control;
        // QClipboard takes ownership of the QMimeData.
        auto* html = new QMimeData;
        html->setHtml(QStringLiteral("<b>bold</b><img src=\"/etc/hostname\">"));
        html->setText(QStringLiteral("bold"));
        QGuiApplication::clipboard()->setMimeData(html);
        // Only the text part is pasted: no bold, and no image from the HTML.
        control.paste();
        QCOMPARE(control.plainText(), QStringLiteral("bold"));
        control.setSelection(0, 4);
        QCOMPARE(control.selectionBold(), false);

        auto* picture = new QMimeData;
        picture->setImageData(rtftest::sampleImage());
        QGuiApplication::clipboard()->setMimeData(picture);
        control.setSelection(4, 0);
        // Image data on the clipboard is pasted as one picture at the caret.
        control.paste();
        QCOMPARE(control.plainText(), QStringLiteral("bold\uFFFC"));
    }

    void undoRevertsTheLastEdit() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        // setRtf leaves no undo history.
        QVERIFY(!control.document()->isUndoAvailable());
        control.setSelection(0, 5);
        control.setSelectionBold(true);
        control.setSelection(0, 0);
        QTest::keyClicks(control.viewport(), QStringLiteral("xyz"));
        QVERIFY(control.plainText().startsWith(QStringLiteral("xyzplain")));
        // One undo removes all three typed characters; the next one removes the bold.
        control.undo();
        QVERIFY(control.plainText().startsWith(QStringLiteral("plain")));
        control.setSelection(0, 5);
        QCOMPARE(control.selectionBold(), true);
        control.undo();
        control.setSelection(0, 5);
        QCOMPARE(control.selectionBold(), false);
    }

    void backgroundIsForDisplayOnly() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        const QByteArray before = control.rtf();
        // The background only changes the view, so the RTF stays byte for byte the same.
        control.setDisplayBackground(QColor(255, 255, 200));
        QCOMPARE(control.displayBackground(), QColor(255, 255, 200));
        QCOMPARE(control.rtf(), before);
    }

    void changeNotifications() {
        RichTextControl control;
        control.setRtf(mixedRtf);
        QSignalSpy text(&control, &RichTextControl::textChanged);
        QSignalSpy selection(&control, &RichTextControl::selectionChanged);

        // Moving a bare caret emits one selectionChanged and no textChanged.
        control.setSelection(3, 0); // a bare caret moves
        QCOMPARE(selection.count(), 1);
        QCOMPARE(text.count(), 0);
        QTest::keyClick(control.viewport(), Qt::Key_Right);
        QCOMPARE(selection.count(), 2);
        // Extending the selection by one key may emit more than one signal, hence the lower bound.
        QTest::keyClick(control.viewport(), Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(selection.count() >= 3);
        const qsizetype afterSelecting = selection.count();
        control.setSelection(0, 0);
        QVERIFY(selection.count() > afterSelecting);

        control.replaceSelection(QStringLiteral("typed"));
        QVERIFY(text.count() >= 1);
        const qsizetype afterTyping = text.count();
        control.setSelection(0, 5);
        // A formatting change also counts as a text change.
        control.setSelectionItalic(true);
        QVERIFY(text.count() > afterTyping);
    }
};

// QTEST_MAIN creates the application object that the clipboard and the simulated keys need, and
// the moc include supplies meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestRichTextControl)
#include "test_rich_text_control.moc"
