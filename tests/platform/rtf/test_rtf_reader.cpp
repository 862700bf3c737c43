/*
 * Exercises RtfReader by feeding it RTF byte strings, reading them into a QTextDocument and
 * comparing the resulting blocks, runs, lists and images with expected values. Most tests are Qt
 * data-driven pairs: the _data slot adds named rows of RTF input and expected output, and the
 * matching slot fetches each row, reads it and compares. Small helpers in the anonymous namespace
 * build RTF around a body, picture groups and a bitmap payload. The rtftest helpers turn a
 * document into comparable strings, so every expectation is written in that textual form. The last
 * tests push input past the rtf::limits caps and against malformed or hostile files.
 */
#include "rtf_test_support.h"

#include "platform/rtf/rtf_limits.h"
#include "platform/rtf/rtf_reader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <memory>

using rtftest::describe;
using rtftest::firstRun;

namespace {

// Takes ownership of the document returned by rtftest::read, so each test frees its document when
// the pointer goes out of scope.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf) {
    return std::unique_ptr<QTextDocument>(rtftest::read(rtf));
}

// A document with a font table (Arial, Symbol) and a colour table (red,
// blue) around the given body.
QByteArray withTables(const QByteArray& body) {
    // Font 0 is the default through \deff0, so a body that selects no font gets Arial. The colour
    // table opens with an empty entry, which makes index 0 the automatic colour, 1 red and 2 blue;
    // the \cf and \highlight rows rely on that numbering.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset2 Symbol;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
           body + "}";
}

// The kind is placed directly after \pict\, so an empty kind leaves the group with no picture type
// word. The payload is written as hex after a delimiting space, and any extra control words come
// before that space.
QByteArray pictureGroup(const char* kind, const QByteArray& data, const QByteArray& extra = {}) {
    return QByteArray("{\\pict\\") + kind + extra + ' ' + data.toHex() + '}';
}

// A device-independent bitmap: the sample image as a BMP file without its
// 14-byte file header.
QByteArray dib() {
    // The result depends on rtftest::encode and sampleImage, so the colour and size checks in
    // bitmapColoursSurvive follow whatever that sample image holds.
    return rtftest::encode(rtftest::sampleImage(), "BMP").mid(14);
}

} // namespace

// Qt Test runs every private slot as a test; a slot ending in _data supplies rows to the slot of
// the same name without the suffix.
class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads a saved fixture and checks every paragraph line and run line that describe produces,
    // covering alignment, indents, spacing after, tabs, list styles and character formatting in
    // one pass.
    void wordPadDocument() {
        const auto document = read(rtftest::fixture(QStringLiteral("wordpad.rtf")));
        const QStringList expected{
            QStringLiteral("P center left=0 first=0 right=0 after=200"),
            QStringLiteral("  \"Acme Widgets\" Arial 16 bold"),
            QStringLiteral("P left left=0 first=0 right=0 after=200"),
            QStringLiteral("  \"Red italic\" Calibri 11 italic fg=#ff0000"),
            QStringLiteral("  \" and \" Calibri 11"),
            QStringLiteral("  \"underlined\" Calibri 11 underline1"),
            QStringLiteral("  \" and \" Calibri 11"),
            QStringLiteral("  \"struck\" Calibri 11 strike"),
            QStringLiteral("  \" and \" Calibri 11"),
            QStringLiteral("  \"marked\" Calibri 11 bg=#004dbb"),
            QStringLiteral("P left left=720 first=-360 right=0 after=200 list=bullet"),
            QStringLiteral("  \"First bullet\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=200 list=bullet"),
            QStringLiteral("  \"Second bullet\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=200 list=decimal"),
            QStringLiteral("  \"Numbered one\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=200 list=decimal"),
            QStringLiteral("  \"Numbered two\" Calibri 11"),
            QStringLiteral("P right left=0 first=0 right=0 after=200"),
            QStringLiteral("  \"Caf\u00e9 \u20ac 5\" Calibri 11"),
            QStringLiteral("P left left=1440 first=0 right=720 tab=L2880 tab=R5760"),
            QStringLiteral("  \"Left\tMid\tRight<br>next line\" Calibri 11"),
        };
        // describe emits one "P" line per paragraph followed by one indented line per run, so the
        // order of this list is the order of blocks and fragments.
        QCOMPARE(describe(*document), expected);
        // Consecutive list paragraphs form one list each, numbered 1 and 2.
        const QTextBlock second = document->findBlockByNumber(5);
        // Block 5 is "Numbered two": blocks 0 and 1 are the title and formatting paragraphs, 2 and
        // 3 the bullets, and 4 and 5 the numbered items.
        QVERIFY(second.textList());
        QCOMPARE(second.textList()->itemText(second), QStringLiteral("2."));
        // Block 2 is the first bullet; a count of 2 shows the two bullets share one list that is
        // kept separate from the numbered list that follows.
        QCOMPARE(document->findBlockByNumber(2).textList()->count(), 2);
    }

    // Same comparison for a fixture that holds a picture, a Cyrillic run in its own font and a
    // link shown only by its field result, underlined in blue.
    void wordDocument() {
        const auto document = read(rtftest::fixture(QStringLiteral("word.rtf")));
        const QStringList expected{
            QStringLiteral("P center left=0 first=0 right=0 after=160"),
            QStringLiteral("  \"Acme Widgets\" Calibri 18 bold fg=#ff0000"),
            QStringLiteral("P center left=0 first=0 right=0 after=160"),
            QStringLiteral("  [img 40x40]"),
            QStringLiteral("P left left=720 first=-360 right=0 after=160 list=bullet"),
            QStringLiteral("  \"Bullet one\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=160 list=bullet"),
            QStringLiteral("  \"Bullet two\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=160 list=decimal"),
            QStringLiteral("  \"Step one\" Calibri 11"),
            QStringLiteral("P left left=720 first=-360 right=0 after=160 list=decimal"),
            QStringLiteral("  \"Step two\" Calibri 11"),
            QStringLiteral("P justify left=0 first=0 right=0 after=160"),
            QStringLiteral("  \"\u041f\u0440\u0438\u0432\u0435\u0442 \" Arial Cyr 11"),
            QStringLiteral("  \"\u20ac and \u65e5\" Calibri 11"),
            QStringLiteral("  \"example.com\" Calibri 11 underline1 fg=#0000ff"),
            QStringLiteral("  \" shaded\" Calibri 11 bg=#ffff00"),
        };
        QCOMPARE(describe(*document), expected);
    }

    // The invoice header as LibreOffice saves it: the logo is a shape whose
    // picture sits in the shape's properties, with a copy in the shape's
    // result for older readers; it must appear once.
    void libreOfficeHeader() {
        // Every paragraph line lacks "after=", unlike the WordPad and Word fixtures, so no spacing
        // after is set; a single "[img 48x48]" line shows the shape picture was not added twice.
        const auto document = read(rtftest::fixture(QStringLiteral("libreoffice-header.rtf")));
        const QStringList expected{
            QStringLiteral("P center left=0 first=0 right=0"),
            QStringLiteral("  [img 48x48]"),
            QStringLiteral("  \"Acme Widgets Ltd.\" Arial 18 bold fg=#c9211e"),
            QStringLiteral("P center left=0 first=0 right=0"),
            QStringLiteral("  \"12 Harbour Road, Springfield\" Arial 10"),
            QStringLiteral("P center left=0 first=0 right=0"),
            QStringLiteral(
                "  \"Phone 555-0100 \u2022 sales@acme.example\" Arial 10 italic fg=#000080"),
            QStringLiteral("P right left=0 first=0 right=567 tab=R9638"),
            QStringLiteral("  \"Registered in England\tNo. 1234567\" Arial 8 underline1"),
            QStringLiteral("P left left=720 first=-360 right=0 list=bullet"),
            QStringLiteral("  \"Old offer\" Arial 10 strike"),
            QStringLiteral("P left left=720 first=-360 right=0 list=bullet"),
            QStringLiteral("  \"New offer\" Arial 10 bg=#ffff00"),
        };
        QCOMPARE(describe(*document), expected);
        // The picture is the PNG of the file, 4 by 4 pixels, shown at half an inch.
        const QTextCharFormat format = document->begin().begin().fragment().charFormat();
        // The image format only names a resource, so the pixels must be fetched from the
        // document's resource store under that name.
        const QImage image =
            document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                .value<QImage>();
        QCOMPARE(image.size(), QSize(4, 4));
        // 48 by 48 for a 4 by 4 image is half an inch at 96 pixels per inch, while the image
        // itself keeps its real pixel size.
        QCOMPARE(image.pixelColor(1, 1), QColor(200, 30, 30));
    }

    // Each row is a body placed inside withTables and the expected describe line for its first
    // run.
    void characterFormatting_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("run");
        QTest::newRow("default size is 12 points") << QByteArray("x") << "\"x\" Arial 12";
        // \fs counts half-points: 17 half-points become 8.5 points.
        QTest::newRow("size") << QByteArray("\\fs17 x") << "\"x\" Arial 8.5";
        QTest::newRow("bold") << QByteArray("\\b x") << "\"x\" Arial 12 bold";
        QTest::newRow("bold off") << QByteArray("\\b\\b0 x") << "\"x\" Arial 12";
        QTest::newRow("italic") << QByteArray("\\i x") << "\"x\" Arial 12 italic";
        QTest::newRow("underline") << QByteArray("\\ul x") << "\"x\" Arial 12 underline1";
        QTest::newRow("underline zero") << QByteArray("\\ul\\ul0 x") << "\"x\" Arial 12";
        QTest::newRow("underline none") << QByteArray("\\ul\\ulnone x") << "\"x\" Arial 12";
        // Double and word underline carry the same code as a plain underline, while dotted, dashed
        // and wave each keep a code of their own.
        QTest::newRow("double underline") << QByteArray("\\uldb x") << "\"x\" Arial 12 underline1";
        QTest::newRow("word underline") << QByteArray("\\ulw x") << "\"x\" Arial 12 underline1";
        QTest::newRow("dotted underline") << QByteArray("\\uld x") << "\"x\" Arial 12 underline3";
        QTest::newRow("dashed underline")
            << QByteArray("\\uldash x") << "\"x\" Arial 12 underline2";
        QTest::newRow("wave underline") << QByteArray("\\ulwave x") << "\"x\" Arial 12 underline6";
        QTest::newRow("underline colour is no underline")
            << QByteArray("\\ulc1 x") << "\"x\" Arial 12";
        QTest::newRow("strike") << QByteArray("\\strike x") << "\"x\" Arial 12 strike";
        QTest::newRow("double strike") << QByteArray("\\striked1 x") << "\"x\" Arial 12 strike";
        QTest::newRow("colour") << QByteArray("\\cf2 x") << "\"x\" Arial 12 fg=#0000ff";
        // \cf0 selects the empty first table entry and clears the earlier blue.
        QTest::newRow("automatic colour") << QByteArray("\\cf2\\cf0 x") << "\"x\" Arial 12";
        // Index 9 lies past the three-entry colour table, so no foreground is set.
        QTest::newRow("unknown colour") << QByteArray("\\cf9 x") << "\"x\" Arial 12";
        QTest::newRow("highlight") << QByteArray("\\highlight1 x") << "\"x\" Arial 12 bg=#ff0000";
        QTest::newRow("cb background") << QByteArray("\\cb2 x") << "\"x\" Arial 12 bg=#0000ff";
        QTest::newRow("shading") << QByteArray("\\chcbpat1 x") << "\"x\" Arial 12 bg=#ff0000";
        QTest::newRow("superscript") << QByteArray("\\super x") << "\"x\" Arial 12 super";
        QTest::newRow("subscript") << QByteArray("\\sub x") << "\"x\" Arial 12 sub";
        QTest::newRow("plain resets")
            << QByteArray("\\b\\i\\ul\\cf1\\fs40\\plain x") << "\"x\" Arial 12";
        // The bold and size set inside the braces end with the group, so x, outside it, gets the
        // defaults.
        QTest::newRow("group restores") << QByteArray("{\\b\\fs40 }x") << "\"x\" Arial 12";
        QTest::newRow("font by number") << QByteArray("\\f1 x") << "\"x\" Symbol 12";
        QTest::newRow("unknown font keeps default family")
            << QByteArray("\\f7 x") << "\"x\" Arial 12";
        // Text under \v is dropped rather than kept as hidden text, so only x remains as the first
        // run.
        QTest::newRow("hidden text skipped") << QByteArray("{\\v hidden}x") << "\"x\" Arial 12";
        QTest::newRow("unknown words ignored")
            << QByteArray("\\kerning1\\expndtw-2\\lang1033 x") << "\"x\" Arial 12";
        // A size far beyond any real font is clamped to 1638 points instead of overflowing.
        QTest::newRow("huge size capped") << QByteArray("\\fs99999999999 x") << "\"x\" Arial 1638";
    }

    // firstRun gives the describe line of the document's first run only.
    void characterFormatting() {
        QFETCH(QByteArray, body);
        QFETCH(QString, run);
        const auto document = read(withTables(body));
        QCOMPARE(firstRun(*document), run);
    }

    // Each row is a body and the expected first paragraph line of describe.
    void paragraphFormatting_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("paragraph");
        QTest::newRow("left") << QByteArray("\\ql x") << "P left left=0 first=0 right=0";
        QTest::newRow("center") << QByteArray("\\qc x") << "P center left=0 first=0 right=0";
        QTest::newRow("right") << QByteArray("\\qr x") << "P right left=0 first=0 right=0";
        QTest::newRow("justify") << QByteArray("\\qj x") << "P justify left=0 first=0 right=0";
        QTest::newRow("indents") << QByteArray("\\li1440\\ri720\\fi360 x")
                                 << "P left left=1440 first=360 right=720";
        QTest::newRow("hanging indent")
            << QByteArray("\\li1440\\fi-720 x") << "P left left=1440 first=-720 right=0";
        // A first-line indent is not allowed to reach left of the page margin: with left=200 and
        // first=-720 the first line would sit at -520, so first is cut to -200, putting it at 0.
        QTest::newRow("hanging past the margin is cut")
            << QByteArray("\\li200\\fi-720 x") << "P left left=200 first=-200 right=0";
        QTest::newRow("spacing") << QByteArray("\\sb120\\sa240 x")
                                 << "P left left=0 first=0 right=0 before=120 after=240";
        // A tab type word goes before the \tx it applies to; \tx720 has none and is a left tab,
        // and \tqdec gives a decimal tab.
        QTest::newRow("tabs") << QByteArray("\\tx720\\tqc\\tx2880\\tqr\\tx5760\\tqdec\\tx7200 x")
                              << "P left left=0 first=0 right=0 tab=L720 tab=C2880 tab=R5760 "
                                 "tab=D7200";
        QTest::newRow("pard resets")
            << QByteArray("\\qc\\li720\\tx720\\pard x") << "P left left=0 first=0 right=0";
        // \qr comes after the text but before \par, and still applies, because paragraph
        // properties are taken when the paragraph mark is reached.
        QTest::newRow("properties at the paragraph mark count")
            << QByteArray("x\\qr\\par") << "P right left=0 first=0 right=0";
        QTest::newRow("page break before")
            << QByteArray("\\pagebb x") << "P left left=0 first=0 right=0 pagebreak";
        // The maximum 32-bit indent is clamped to 31680 twips, which is 22 inches at 1440 twips
        // per inch.
        QTest::newRow("huge indent capped")
            << QByteArray("\\li2147483647 x") << "P left left=31680 first=0 right=0";
    }

    // Only the first paragraph line matters here; later lines of describe are ignored.
    void paragraphFormatting() {
        QFETCH(QByteArray, body);
        QFETCH(QString, paragraph);
        const auto document = read(withTables(body));
        QCOMPARE(describe(*document).first(), paragraph);
    }

    // Paragraph marks: a final \par ends the last paragraph rather than
    // opening an empty one; \line breaks a line inside a paragraph; \page
    // starts the next paragraph on a new page.
    void paragraphsAndBreaks_data() {
        // Each row gives a body, its expected plain text and block count; toPlainText joins blocks
        // with newlines, so "\n" in the text marks a block boundary.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("no paragraph mark") << QByteArray("one") << "one" << 1;
        QTest::newRow("final mark") << QByteArray("one\\par") << "one" << 1;
        QTest::newRow("two paragraphs") << QByteArray("one\\par two\\par") << "one\ntwo" << 2;
        // Two marks make one finished paragraph and one empty paragraph, seen as the trailing
        // newline.
        QTest::newRow("empty paragraph kept") << QByteArray("one\\par\\par") << "one\n" << 2;
        QTest::newRow("text after the last mark") << QByteArray("one\\par two") << "one\ntwo" << 2;
        QTest::newRow("line break") << QByteArray("one\\line two") << "one\ntwo" << 1;
        QTest::newRow("page break") << QByteArray("one\\page two") << "one\ntwo" << 2;
        // A backslash followed by a line end counts as a paragraph mark.
        QTest::newRow("escaped line end is a mark")
            << QByteArray("one\\\r\ntwo") << "one\ntwo" << 2;
        // Raw CR and LF bytes in the file are layout only and add no text.
        QTest::newRow("line ends in the file are no text")
            << QByteArray("one\r\ntwo\n") << "onetwo" << 1;
        // Each \cell adds a tab after the cell text and \row ends the paragraph, giving "a\tb\t"
        // before the break to "c".
        QTest::newRow("table cells and rows")
            << QByteArray("\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c") << "a\tb\t\nc" << 2;
        QTest::newRow("section") << QByteArray("one\\sect two") << "one\ntwo" << 2;
        QTest::newRow("empty document") << QByteArray("") << "" << 1;
    }

    void paragraphsAndBreaks() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(int, paragraphs);
        const auto document = read(withTables(body));
        QCOMPARE(document->toPlainText(), text);
        QCOMPARE(document->blockCount(), paragraphs);
    }

    // With text "one", "two" and "three", the \page after "two\par" must not add an empty
    // paragraph; it only gives "three" a break before it.
    void pageBreakStartsTheNextParagraph() {
        const auto document = read(withTables("one\\page two\\par\\page three"));
        QCOMPARE(document->blockCount(), 3);
        // Tests the page-break-before flag of the given block through the policy bit mask.
        const auto breaks = [&](int block) {
            return bool(document->findBlockByNumber(block).blockFormat().pageBreakPolicy() &
                        QTextFormat::PageBreak_AlwaysBefore);
        };
        QVERIFY(!breaks(0));
        QVERIFY(breaks(1));
        QVERIFY(breaks(2));
    }

    // Each row is a body and the plain text expected from it.
    void characters_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("escaped braces and backslash") << QByteArray("\\{a\\}\\\\") << "{a}\\";
        QTest::newRow("tab") << QByteArray("a\\tab b") << "a\tb";
        QTest::newRow("symbols")
            << QByteArray("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
            << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201d");
        QTest::newRow("non-breaking space") << QByteArray("a\\~b") << QStringLiteral("a b");
        // The first space after a control word ends the word and is dropped; a second space, as in
        // the next row, is real text.
        QTest::newRow("delimiting space is no text") << QByteArray("\\b bold") << "bold";
        QTest::newRow("second space is text") << QByteArray("\\b  bold") << " bold";
        // Only the field result reaches the document; the HYPERLINK instruction in \fldinst is
        // dropped.
        QTest::newRow("field result shown, instruction not")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}") << "link";
        QTest::newRow("unknown optional destination skipped")
            << QByteArray("a{\\*\\unknown skipped {nested}}b") << "ab";
        // Without \* an unknown group is not skipped: its text, here "shown", is read as ordinary
        // text.
        QTest::newRow("unknown plain destination read as text")
            << QByteArray("a{\\unknown shown}b") << "ashownb";
        // Each \chftn outside a footnote becomes its running number, 1 then 2, while both footnote
        // bodies, including their own \chftn marks, are dropped.
        QTest::newRow("footnote skipped, its reference mark kept")
            << QByteArray("a{\\super\\chftn}{\\footnote {\\super\\chftn} n}b{\\super\\chftn}"
                          "{\\footnote\\pard\\plain\\chftn m}")
            << "a1b2";
        // \bin4 takes the four raw bytes "}}{{" after its space as data, so they do not open or
        // close groups; the following brace then closes the blob group.
        QTest::newRow("binary data skipped with its braces")
            << QByteArray("a{\\*\\blob \\bin4 }}{{}b") << "ab";
        QTest::newRow("text before the document ignored") << QByteArray("") << "";
        // The literal is split because "\x1fb" would be read as one longer hex escape; the
        // explicit length of 4 keeps exactly a, 0x01, 0x1F and b.
        QTest::newRow("null and control bytes dropped") << QByteArray("a\x01\x1f"
                                                                      "b",
                                                                      4)
                                                        << "ab";
    }

    void characters() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const auto document = read(withTables(body));
        QCOMPARE(document->toPlainText(), text);
    }

    // \'hh bytes are decoded with the code page of the current font's
    // charset, or \cpg, or the document's \ansicpg, or Windows-1252.
    void codePages_data() {
        // These rows are whole RTF files, not bodies, so each sets its own font table and code
        // page.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1252 default")
            << QByteArray("{\\rtf1 \\'80\\'e9\\'9f}") << QStringLiteral("\u20ac\u00e9\u0178");
        QTest::newRow("undefined byte kept")
            << QByteArray("{\\rtf1 \\'81}") << QStringLiteral("\u0081");
        QTest::newRow("raw 8-bit text")
            << QByteArray("{\\rtf1\\ansi Caf\xe9}") << QStringLiteral("Caf\u00e9");
        QTest::newRow("ansicpg 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0}")
                                      << QStringLiteral("\u041f\u0440");
        // Both rows give the font's charset precedence over \ansicpg, including charset 0 over a
        // Cyrillic \ansicpg1251.
        QTest::newRow("font charset wins over ansicpg")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset161 Greek;}}\\f0 \\'e1}")
            << QStringLiteral("\u03b1");
        QTest::newRow("charset 0 is windows-1252")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'e9}")
            << QStringLiteral("\u00e9");
        QTest::newRow("cpg on the font")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1250 Arial;}}\\f0 \\'9a}")
            << QStringLiteral("\u0161");
        QTest::newRow("shift-jis double byte")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 "
                          "\\'82\\'a0\\'93\\'fa}")
            << QStringLiteral("\u3042\u65e5");
        // The font name's hex bytes are read in the font's own code page, and the body text still
        // reads as "x".
        QTest::newRow("font name in its code page")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}")
            << QStringLiteral("x");
        QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'8e}") << QStringLiteral("\u00e9");
        // An unknown \ansicpg number does not fail; the bytes are read as Latin-1.
        QTest::newRow("unknown code page reads as latin-1")
            << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << QStringLiteral("\u00e9");
    }

    // Reads each row's RTF as given, without withTables.
    void codePages() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        const auto document = read(rtf);
        QCOMPARE(document->toPlainText(), text);
    }

    void fontNameUsesItsCodePage() {
        const auto document = read(
            "{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}{\\f1 Caf\\u233?;}}"
            "\\f0 x\\f1 y}");
        const QStringList lines = describe(*document);
        // Index 1 is the first run line, right after the paragraph line at index 0.
        QCOMPARE(lines.at(1), QStringLiteral("  \"x\" \u0410\u0440\u0438\u0430\u043b 12"));
        QCOMPARE(lines.at(2), QStringLiteral("  \"y\" Caf\u00e9 12"));
    }

    // \uN gives a character; the following \ucN characters are its
    // fallback for older readers and are skipped.
    void unicode_data() {
        // Each row is a body and the plain text expected from it.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("with fallback") << QByteArray("\\u8364?x") << QStringLiteral("\u20acx");
        // Negative values are read as 16-bit: -3913 + 65536 = 61623, which is U+F0B7.
        QTest::newRow("negative number") << QByteArray("\\u-3913?") << QStringLiteral("\uf0b7");
        QTest::newRow("hex fallback") << QByteArray("\\u233\\'e9x") << QStringLiteral("\u00e9x");
        QTest::newRow("uc2") << QByteArray("\\uc2\\u26085\\'93\\'fax") << QStringLiteral("\u65e5x");
        QTest::newRow("uc0") << QByteArray("\\uc0\\u233 x") << QStringLiteral("\u00e9x");
        QTest::newRow("fallback stops at a group end")
            << QByteArray("{\\uc3\\u233}xy") << QStringLiteral("\u00e9xy");
        QTest::newRow("uc is kept per group")
            << QByteArray("{\\uc0 }\\u233?x") << QStringLiteral("\u00e9x");
        // -10179 and -8704 read as 16-bit give 0xD83D and 0xDE00, a high and low surrogate that
        // combine into U+1F600.
        QTest::newRow("surrogate pair")
            << QByteArray("\\u-10179?\\u-8704?") << QStringLiteral("\U0001F600");
        // A high surrogate followed by x, not a low surrogate, becomes U+FFFD.
        QTest::newRow("lone surrogate replaced")
            << QByteArray("\\u-10179?x") << QStringLiteral("\ufffdx");
        QTest::newRow("beyond unicode replaced")
            << QByteArray("\\u2147483647?x") << QStringLiteral("\ufffdx");
        QTest::newRow("zero ignored") << QByteArray("\\u0?x") << QStringLiteral("x");
        // 8233 is U+2029; it adds nothing between a and b and does not split the block.
        QTest::newRow("paragraph separator is no text") << QByteArray("a\\u8233?b") << "ab";
    }

    void unicode() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const auto document = read(withTables(body));
        QCOMPARE(document->toPlainText(), text);
    }

    // Each row gives a body, a list description per block ("style:count", or "-" for a block with
    // no list) and the expected plain text.
    void lists_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("styles");
        QTest::addColumn<QString>("text");
        // The \pntext group holds the bullet as display text for readers without list support; the
        // plain-text column shows it never reaches the document.
        const QByteArray bullet =
            "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}";
        // List 7 has a bullet first level and a lower-letter second level, list 8 a decimal first
        // level; overrides \ls1 and \ls2 point to them.
        const QByteArray listTable =
            "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}"
            "{\\listlevel\\levelnfc4}\\listid7}{\\list{\\listlevel\\levelnfc0}\\listid8}}"
            "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}}";
        // Two bullet paragraphs form one list of two, and the final \pard ends list membership for
        // c.
        QTest::newRow("pn bullets") << "\\pard" + bullet + "a\\par " + bullet + "b\\par\\pard c"
                                    << QStringList{"bullet:2", "bullet:2", "-"} << "a\nb\nc";
        QTest::newRow("pn numbers") << QByteArray("\\pard{\\*\\pn\\pnlvlbody\\pndec}a\\par b\\par")
                                    << QStringList{"decimal:2", "decimal:2"} << "a\nb";
        QTest::newRow("pn letters and romans")
            << QByteArray("\\pard{\\*\\pn\\pnlvlbody\\pnlcltr}a\\par\\pard{\\*"
                          "\\pn\\pnlvlbody\\pnucrm}b\\par")
            << QStringList{"a:1", "I:1"} << "a\nb";
        QTest::newRow("pn continuation is no item")
            << QByteArray("\\pard{\\*\\pn\\pnlvlcont}a\\par") << QStringList{"-"} << "a";
        // The \listtext fallback in front of each item is dropped, just like \pntext.
        QTest::newRow("list table bullets")
            << listTable + "\\pard\\ls1{\\listtext\\'b7\\tab}a\\par{\\listtext\\'b7\\tab}b\\par"
            << QStringList{"bullet:2", "bullet:2"} << "a\nb";
        // Paragraphs a and c share one list of count 2 although b, outside any list, sits between
        // them.
        QTest::newRow("list table numbers continue across other paragraphs")
            << listTable + "\\pard\\ls2 a\\par\\pard b\\par\\pard\\ls2 c\\par"
            << QStringList{"decimal:2", "-", "decimal:2"} << "a\nb\nc";
        // \ilvl1 picks the second level of list 7, so the item is lower-letter rather than bullet.
        QTest::newRow("list table level")
            << listTable + "\\pard\\ls1\\ilvl1 a\\par" << QStringList{"a:1"} << "a";
        // An \ls number with no list table still gives a list, with bullets.
        QTest::newRow("list table without its table")
            << QByteArray("\\pard\\ls5 a\\par") << QStringList{"bullet:1"} << "a";
        // \ls2 gives decimal although the \pn group asks for bullets.
        QTest::newRow("list table wins over pn")
            << listTable + "\\pard\\ls2{\\*\\pn\\pnlvlblt}a\\par" << QStringList{"decimal:1"}
            << "a";
    }

    // Collects one description per block and compares the whole sequence with the row.
    void lists() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, styles);
        QFETCH(QString, text);
        const auto document = read(withTables(body));
        QCOMPARE(document->toPlainText(), text);
        QStringList found;
        // Every block of the document is visited in order, including blocks outside any list.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextList* list = block.textList();
            if (!list) {
                found.append(QStringLiteral("-"));
                continue;
            }
            const auto style = list->format().style();
            // Only the four styles the rows expect are named; any other style shows as "other" and
            // fails the comparison.
            const QString name = style == QTextListFormat::ListDisc         ? "bullet"
                                 : style == QTextListFormat::ListDecimal    ? "decimal"
                                 : style == QTextListFormat::ListLowerAlpha ? "a"
                                 : style == QTextListFormat::ListUpperRoman ? "I"
                                                                            : "other";
            found.append(name + ':' + QString::number(list->count()));
        }
        QCOMPARE(found, styles);
    }

    // Each row gives a picture group, the image's pixel size and the size it is shown at.
    void pictures_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("shown");
        const QImage sample = rtftest::sampleImage(6, 4);
        const QByteArray png = rtftest::encode(sample, "PNG");
        QTest::newRow("png at its own size")
            << pictureGroup("pngblip", png) << QSize(6, 4) << QSize(6, 4);
        // Goal sizes are in twips and map to pixels at 15 twips per pixel: 1440 / 15 = 96 and 960
        // / 15 = 64.
        QTest::newRow("png with goal size")
            << pictureGroup("pngblip", png, "\\picwgoal1440\\pichgoal960") << QSize(6, 4)
            << QSize(96, 64);
        // Scale percentages apply to the goal size: 96 at 50% gives 48 and 64 at 25% gives 16.
        QTest::newRow("png scaled")
            << pictureGroup("pngblip", png, "\\picwgoal1440\\pichgoal960\\picscalex50\\picscaley25")
            << QSize(6, 4) << QSize(48, 16);
        QTest::newRow("jpeg") << pictureGroup("jpegblip", rtftest::encode(sample, "JPEG"))
                              << QSize(6, 4) << QSize(6, 4);
        // A bitmap carries no goal size, so the display size comes from \picw and \pich.
        QTest::newRow("device-independent bitmap")
            << pictureGroup("dibitmap0", dib(), "\\picw6\\pich4") << QSize(6, 4) << QSize(6, 4);
        // A monochrome device bitmap, 8 by 2, rows padded to 16 bits.
        QTest::newRow("device bitmap")
            << QByteArray("{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1"
                          "\\wbmwidthbytes2 f0000f00}")
            << QSize(8, 2) << QSize(8, 2);
        // \bin takes the byte count followed by a space, then exactly that many raw bytes, so the
        // PNG is embedded without hex.
        QTest::newRow("binary png") << QByteArray("{\\pict\\pngblip\\bin") +
                                           QByteArray::number(png.size()) + ' ' + png + '}'
                                    << QSize(6, 4) << QSize(6, 4);
        // Line ends inside hex data must be skipped; the second insert counts positions after the
        // first has added two bytes.
        QTest::newRow("hex split by line ends")
            << QByteArray("{\\pict\\pngblip ") + png.toHex().insert(20, "\r\n").insert(40, "\n") +
                   '}'
            << QSize(6, 4) << QSize(6, 4);
    }

    // The picture sits between a and b, so each row checks both its placement and its size.
    void pictures() {
        QFETCH(QByteArray, body);
        QFETCH(QSize, pixels);
        QFETCH(QSize, shown);
        const auto document = read(withTables("a" + body + "b"));
        QCOMPARE(rtftest::text(*document), QStringLiteral("a[img]b"));
        // Incrementing the block's fragment iterator skips the "a" fragment and lands on the
        // picture.
        const QTextFragment picture = (++document->begin().begin()).fragment();
        QVERIFY(picture.charFormat().isImageFormat());
        const QTextImageFormat format = picture.charFormat().toImageFormat();
        // Image format sizes are doubles, so they are rounded before comparing with the integer
        // display size.
        QCOMPARE(QSize(qRound(format.width()), qRound(format.height())), shown);
        const QImage image =
            document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        QCOMPARE(image.size(), pixels);
    }

    // Reads the bitmap made by dib() and checks pixels at two corners and one inner point.
    void bitmapColoursSurvive() {
        const auto document = read(withTables(pictureGroup("dibitmap0", dib())));
        const QTextImageFormat format =
            document->begin().begin().fragment().charFormat().toImageFormat();
        const QImage image =
            document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(5, 3), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(2, 2), QColor(20, 120, 200));
    }

    // A metafile that only draws a bitmap (as pasted pictures do) shows the
    // bitmap; one that draws anything else is left out.
    void metafiles() {
        // Builds a metafile holding one StretchDIBits record whose bitmap is dib(), the case
        // expected to display.
        const QByteArray bitmap = dib();
        QByteArray record;
        // Appends a 16-bit value low byte first, as the record layout here expects.
        const auto word = [&record](quint16 value) {
            record.append(char(value & 0xFF)).append(char(value >> 8));
        };
        // The record size is counted in 16-bit words: 3 for the size and function, 11 for the
        // parameters, and the bitmap rounded up to whole words. A 101-byte bitmap would give 3 +
        // 11 + 51 = 65.
        const quint32 words = quint32(3 + 11 + (bitmap.size() + 1) / 2);
        word(quint16(words & 0xFFFF));
        word(quint16(words >> 16));
        word(0x0F43); // StretchDIBits
        for (int i = 0; i < 11; ++i)
            word(0);
        // The bitmap is padded to an even length so the record ends on a word boundary, matching
        // the rounded-up size.
        record.append(bitmap);
        if (record.size() % 2)
            record.append('\0');
        // Fixed byte strings go before and after the record to make up the complete metafile.
        QByteArray metafile = QByteArray::fromHex("010009000003000000000000000000000000");
        metafile += record + QByteArray::fromHex("030000000000");
        auto document = read(withTables(pictureGroup("wmetafile8", metafile)));
        QCOMPARE(rtftest::text(*document), QStringLiteral("[img]"));

        // A metafile with no records between its opening and closing bytes, an EMF of zeros and a
        // Mac picture all add nothing, so only a and b remain.
        document = read(
            withTables("a" +
                       pictureGroup("wmetafile8", QByteArray::fromHex("0100090000030000000000000"
                                                                      "00000000000030000000000")) +
                       pictureGroup("emfblip", QByteArray(40, '\0')) +
                       pictureGroup("macpict", QByteArray(40, '\x11')) + "b"));
        QCOMPARE(rtftest::text(*document), QStringLiteral("ab"));
    }

    // Word writes a PNG for new readers and a metafile for old ones: the
    // picture must appear once.
    void pictureAlternativesShownOnce() {
        // The same PNG appears in both groups; one "[img]" shows that only one of the two was
        // kept.
        const QByteArray png = rtftest::encode(rtftest::sampleImage(), "PNG");
        const auto document =
            read(withTables("{\\*\\shppict" + pictureGroup("pngblip", png) + "}{\\nonshppict" +
                            pictureGroup("pngblip", png) + "}"));
        QCOMPARE(rtftest::text(*document), QStringLiteral("[img]"));
    }

    // Each row is a picture group that must be dropped so only the surrounding a and b remain.
    void brokenPicturesLeftOut_data() {
        QTest::addColumn<QByteArray>("body");
        const QByteArray png = rtftest::encode(rtftest::sampleImage(), "PNG");
        QTest::newRow("no data") << QByteArray("{\\pict\\pngblip}");
        QTest::newRow("garbage") << pictureGroup("pngblip", "not a picture at all");
        QTest::newRow("truncated png") << pictureGroup("pngblip", png.left(png.size() / 2));
        // An empty kind leaves no recognised picture type, so even valid PNG data is not shown.
        QTest::newRow("kind unknown") << pictureGroup("", png);
        // The header claims dimensions the tiny payload cannot hold.
        QTest::newRow("bitmap header lies")
            << pictureGroup("dibitmap0", QByteArray::fromHex("28000000ffffff7fffffff7f01001800"));
        QTest::newRow("device bitmap too short")
            << QByteArray("{\\pict\\wbitmap0\\picw800\\pich600\\wbmbitspixel24 00ff}");
        // 2 by 20000: few pixels, but taller than a PNG could be written back.
        QImage tall(2, 20000, QImage::Format_RGB32);
        tall.fill(Qt::red);
        // The BMP file header is stripped, as in dib(), so the data is read as a
        // device-independent bitmap.
        QTest::newRow("bitmap too tall")
            << pictureGroup("dibitmap0", rtftest::encode(tall, "BMP").mid(14));
        // Two billion by two billion pixels with one data byte must be refused before anything is
        // allocated for it.
        QTest::newRow("device bitmap huge")
            << QByteArray("{\\pict\\wbitmap0\\picw2000000000\\pich2000000000\\wbmbitspixel1 00}");
    }

    // The picture sits between a and b, so a dropped picture leaves exactly "ab".
    void brokenPicturesLeftOut() {
        QFETCH(QByteArray, body);
        const auto document = read(withTables("a" + body + "b"));
        QCOMPARE(rtftest::text(*document), QStringLiteral("ab"));
    }

    // A document that already holds text is filled by RtfReader::read directly.
    void readingReplacesTheDocument() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("old text"));
        RtfReader::read("{\\rtf1 new}", document);
        QCOMPARE(document.toPlainText(), QStringLiteral("new"));
        // The read also leaves no undo step, so the user cannot undo back to "old text".
        QVERIFY(!document.isUndoAvailable());
    }

    // Only input that begins exactly with "{\rtf" counts; plain text, a leading space and empty
    // input are all rejected.
    void recognisesRichTextFormat() {
        QVERIFY(RtfReader::isRtf("{\\rtf1\\ansi x}"));
        QVERIFY(!RtfReader::isRtf("plain text"));
        QVERIFY(!RtfReader::isRtf(" {\\rtf1"));
        QVERIFY(!RtfReader::isRtf(""));
    }

    // Broken and hostile files: each must be read to the end without a
    // crash, a hang or unbounded memory, keeping what can be read.
    void hostileInput_data() {
        // Each row gives a whole file and a prefix its text must begin with; an empty prefix
        // matches any text, so those rows check only that reading finishes.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("startsWith");
        const QByteArray png = rtftest::encode(rtftest::sampleImage(), "PNG");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("no group") << QByteArray("just text") << QString();
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 a{\\b b{\\i c") << "abc";
        // Only "a" is required: text after the outer group closes may or may not appear.
        QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}}b{c}") << "a";
        // 100000 levels of nesting must be read without a crash, still giving the inner text and
        // the text after it.
        QTest::newRow("deep nesting")
            << "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " after}"
            << "deep after";
        QTest::newRow("deep unclosed nesting") << "{\\rtf1 x" + QByteArray(100000, '{') << "x";
        QTest::newRow("nested skipped groups")
            << "{\\rtf1 a{\\*\\x" + QByteArray(50000, '{') + QByteArray(50000, '}') + "}b}"
            << "ab";
        // The hex ends mid-picture and the file ends with the group open; the text before it must
        // survive.
        QTest::newRow("truncated picture")
            << "{\\rtf1 a{\\pict\\pngblip " + png.toHex().left(40) << "a";
        // A byte count near the 32-bit maximum with only a few bytes after it must not be trusted
        // for allocation.
        QTest::newRow("huge bin count")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xyz}}") << "a";
        // A negative count reads no data, so the b after it is kept as text.
        QTest::newRow("negative bin count") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
        // Unicode values too large for any integer each become U+FFFD, and their fallbacks are
        // still skipped.
        QTest::newRow("unicode overflow")
            << QByteArray("{\\rtf1 \\u99999999999999999999?\\u-99999999999999?x}")
            << "\ufffd\ufffdx";
        // Every number here is out of range; the empty prefix makes this row pass as long as
        // reading completes.
        QTest::newRow("giant numbers")
            << QByteArray("{\\rtf1\\uc2147483647\\fs-99999999999\\li99999999999999\\cf2147483647"
                          "\\f-2147483648\\ls2147483647\\ilvl-9 x}")
            << QString();
        // A control word of 100000 letters, and in the next row a number of 100000 digits, must
        // not stop the text after them being read.
        QTest::newRow("long control word") << "{\\rtf1 \\" + QByteArray(100000, 'a') + "1 x}"
                                           << "x";
        QTest::newRow("long number") << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}"
                                     << "x";
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
        QTest::newRow("hex escape at the end") << QByteArray("{\\rtf1 a\\'") << "a";
        // A \' not followed by hex digits adds nothing itself, and the letters after it are kept
        // as text.
        QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
        // A colour table inside the font table and a picture inside a font entry must not disturb
        // the text that follows.
        QTest::newRow("tables nested in tables")
            << QByteArray("{\\rtf1{\\fonttbl{\\colortbl;\\red1;}{\\f0{\\pict}A;}}x}") << "x";
        QTest::newRow("list definitions without ends")
            << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\listlevel{\\list")
            << QString();
        // 200000 empty colour entries and an index of 150000 must still leave x readable.
        QTest::newRow("many colours")
            << "{\\rtf1{\\colortbl" + QByteArray(200000, ';') + "}\\cf150000 x}"
            << "x";
        // 100000 tab stops on one paragraph must still leave x readable.
        QTest::newRow("many tabs")
            << "{\\rtf1\\pard" + QByteArray("\\tx100").repeated(100000) + " x}"
            << "x";
        QTest::newRow("binary zeros") << QByteArray(1000, '\0') << QString();
    }

    // Reads each row and checks only the start of the plain text.
    void hostileInput() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, startsWith);
        const auto document = read(rtf);
        // Uses startsWith rather than equality because text around broken parts may or may not be
        // kept.
        QVERIFY(document->toPlainText().startsWith(startsWith));
    }

    // Writes 5000 more paragraph marks than maxParagraphs and checks the block count stays within
    // it.
    void outputIsCapped() {
        QByteArray paragraphs = "{\\rtf1 ";
        paragraphs += QByteArray("\\par").repeated(rtf::limits::maxParagraphs + 5000);
        paragraphs += "}";
        auto document = read(paragraphs);
        QVERIFY(document->blockCount() <= rtf::limits::maxParagraphs);

        QByteArray text = "{\\rtf1 ";
        // Ten-character runs repeated to pass maxDocumentCharacters by 10000 characters.
        text += QByteArray("abcdefghij").repeated(rtf::limits::maxDocumentCharacters / 10 + 1000);
        text += "}";
        document = read(text);
        // characterCount includes the final paragraph separator, which accounts for the + 1.
        QVERIFY(document->characterCount() <= rtf::limits::maxDocumentCharacters + 1);
        // The lower bound shows the text was cut at the cap rather than dropped as a whole.
        QVERIFY(document->characterCount() > rtf::limits::maxDocumentCharacters / 2);
    }

    // Joining a list costs time in proportion to its length, so very long
    // lists end as plain indented paragraphs rather than taking minutes.
    void longListsAreCapped() {
        // A single decimal list where every paragraph is an item, repeated 500 times beyond
        // maxListItems.
        QByteArray rtf =
            "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid1}}"
            "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1\\li720 ";
        rtf += QByteArray("item\\par ").repeated(rtf::limits::maxListItems + 500);
        rtf += "}";
        const auto document = read(rtf);
        // All paragraphs are kept; only their list membership stops at the cap.
        QCOMPARE(document->blockCount(), rtf::limits::maxListItems + 500);
        // Block maxListItems - 1 is the last one still in the list, and its number equals the cap.
        const QTextBlock lastItem = document->findBlockByNumber(rtf::limits::maxListItems - 1);
        QVERIFY(lastItem.textList());
        QCOMPARE(lastItem.textList()->itemText(lastItem),
                 QString::number(rtf::limits::maxListItems) + '.');
        const QTextBlock past = lastItem.next();
        QVERIFY(!past.textList());
        // Each paragraph here yields a paragraph line and one run line, so index 2 * maxListItems
        // is the paragraph line of the first block past the cap: its left indent of 720 is kept,
        // with no list and first=0.
        QCOMPARE(describe(*document).at(2 * rtf::limits::maxListItems),
                 QStringLiteral("P left left=720 first=0 right=0"));
    }

    // Every picture takes one character, so after subtracting the final paragraph separator the
    // count equals the pictures kept, which must be exactly maxPictures out of 20 more.
    void picturesAreCapped() {
        QByteArray many = "{\\rtf1 ";
        const QByteArray png = rtftest::encode(rtftest::sampleImage(), "PNG");
        many += pictureGroup("pngblip", png).repeated(rtf::limits::maxPictures + 20);
        many += "}";
        const auto document = read(many);
        QCOMPARE(document->characterCount() - 1, rtf::limits::maxPictures);

        // A picture larger than the cap is dropped without being kept.
        QByteArray huge = "{\\rtf1 a{\\pict\\pngblip ";
        // Each "00" decodes to one byte, so the data is 10 bytes over maxPictureBytes; the picture
        // must be dropped while a and b remain.
        huge += QByteArray("00").repeated(rtf::limits::maxPictureBytes + 10);
        huge += "}b}";
        QCOMPARE(read(huge)->toPlainText(), QStringLiteral("ab"));
    }
};

// Supplies main(), which runs every test slot; the included moc file holds the meta-object code
// Q_OBJECT needs for a class declared in this source file.
QTEST_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
