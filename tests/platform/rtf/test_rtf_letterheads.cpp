// Reading headers as shop owners make them in LibreOffice, Word, WordPad
// and converters: page headers and footers, tables, paragraph rules and
// shading, tab leaders, styles, sections and the faults real files showed.
#include "rtf_test_support.h"

#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rtf_limits.h"
#include "platform/rtf/rtf_writer.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <memory>

using rtftest::describe;

namespace {

// Takes ownership of the document that rtftest::read returns, so each test's document is deleted
// when its pointer goes out of scope.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf) {
    return std::unique_ptr<QTextDocument>(rtftest::read(rtf));
}

// Wraps a fragment in a minimal RTF header so tests can give only the body. Font 0 is Arial. The
// colour table's empty first entry makes index 1 red and index 2 blue, so \clcbpat2 in a test
// reads as #0000ff. The closing brace is added after the body.
std::unique_ptr<QTextDocument> readBody(const QByteArray& body) {
    return read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
                body + "}");
}

// Keeps only table lines (starting with T) and paragraph lines that carry a cell position.
// Text-run lines and paragraphs outside tables are dropped, so table tests compare structure and
// not wording.
QStringList cellLines(const QTextDocument& document) {
    QStringList lines;
    for (const QString& line : describe(document)) {
        if (line.startsWith(u'T') || line.contains(QStringLiteral(" cell=")))
            lines.append(line);
    }
    return lines;
}

// Finds the block holding the first occurrence of the text and returns its list label, such as
// "2." or "a.". A block outside any list gives an empty string.
QString itemText(const QTextDocument& document, const QString& text) {
    const QTextBlock block = document.findBlock(document.toPlainText().indexOf(text));
    return block.textList() ? block.textList()->itemText(block) : QString();
}

// The break policy is a bitmask, so the & tests the always-before flag even when other flags are
// set too.
bool startsPage(const QTextDocument& document, const QString& text) {
    const QTextBlock block = document.findBlock(document.toPlainText().indexOf(text));
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The paragraphs that start a page, by their text.
QStringList pageStarts(const QTextDocument& document) {
    // Walking with begin()/next() visits every block, including those inside table cells, so a
    // break that lands on a cell's paragraph is reported with that cell's text.
    QStringList starts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            starts.append(block.text());
    }
    return starts;
}

// Each paragraph as a reader sees it: a list item's bullet or number, then
// its text.
QStringList shownLines(const QTextDocument& document) {
    // Each paragraph is shown with its marker, if any, in front of its text.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString marker;
        // Paragraphs outside a list keep an empty marker and show only their text.
        if (const QTextList* list = block.textList()) {
            const auto style = list->format().style();
            // Any of the three bullet styles is shown as the same "•", whatever glyph the list
            // format names. Numbered styles use the list's own label, so a list starting at 10
            // gives "10.\tTen".
            const bool bullet = style == QTextListFormat::ListDisc ||
                                style == QTextListFormat::ListCircle ||
                                style == QTextListFormat::ListSquare;
            marker = (bullet ? QStringLiteral("\u2022") : list->itemText(block)) + u'\t';
        }
        lines.append(marker + block.text());
    }
    return lines;
}

// Where each paragraph's lines start and where its first line starts
// relative to them, in twips.
QStringList indentsOf(const QTextDocument& document) {
    // Builds one "left/first" entry per block. For example, \li720\fi-360 gives "720/-360", a
    // hanging indent whose first line starts 360 twips left of the others.
    QStringList indents;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const richtext::Indents indent = richtext::blockIndents(block);
        indents.append(QStringLiteral("%1/%2").arg(indent.leftTwips).arg(indent.firstLineTwips));
    }
    return indents;
}

// Counts the "[img]" markers that rtftest::text writes for pictures, as the shape test's
// "[img]Body" shows.
int pictureCount(const QTextDocument& document) {
    return int(rtftest::text(document).count(QStringLiteral("[img]")));
}

// The picture's group as a shape property holds it.
QByteArray shapePicture(const char* property, const QImage& image) {
    // Builds {\sp{\sn property}{\sv{\pict\pngblip …}}} around the image. The image is encoded as
    // PNG and written as hex digits, the form RTF uses for picture data.
    return QByteArray("{\\sp{\\sn ") + property + "}{\\sv{\\pict\\pngblip " +
           rtftest::encode(image, "PNG").toHex() + "}}}";
}

} // namespace

// Each private slot is a Qt Test case. A slot named X_data supplies named rows for slot X, which
// reads each row's columns with QFETCH.
class TestRtfLetterheads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The letterhead sits in the page header as a borderless table, logo
    // left and address right; the footer carries the registration.
    void libreOfficeLetterhead() {
        // The fixture file is read from the test data rather than built inline, so it keeps the
        // exact shape the application wrote.
        const auto document = read(rtftest::fixture(QStringLiteral("libreoffice-letterhead.rtf")));
        const QStringList expected{
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("T 1x2 widths=3000,6638"),
            QStringLiteral("P left left=0 first=0 right=0 cell=0,0"),
            QStringLiteral("  [img 96x96]"),
            QStringLiteral("P right left=0 first=0 right=0 cell=0,1"),
            QStringLiteral("  \"Acme Widgets Ltd.\" Liberation Sans 10 caps"),
            QStringLiteral("  \"<br>12 Harbour Road, Springfield\" Liberation Sans 10"),
            QStringLiteral("P left left=0 first=0 right=0 tab=C4819 tab=R9638"),
            QStringLiteral("P left left=0 first=0 right=0 bottom=single/10/#c9211e/20"),
            QStringLiteral("  \"Invoice\" Liberation Serif 12"),
            // right-aligned and in the small sans font through its style alone
            QStringLiteral("P right left=0 first=0 right=0"),
            QStringLiteral("  \"Sent by post\" Liberation Sans 10"),
            QStringLiteral("P left left=0 first=0 right=0 tab=R9638 leader0=."),
            QStringLiteral("  \"Total\t12.00\" Liberation Serif 12"),
            QStringLiteral("  \"1\" Liberation Serif 12 raise=25%"),
            // a continuous section: no page break, no empty paragraph
            QStringLiteral("P left left=0 first=0 right=0 shading=#dddddd"),
            QStringLiteral("  \"Shaded note\" Liberation Serif 12"),
            QStringLiteral("P center left=0 first=0 right=0 tab=C4819 tab=R9638"),
            QStringLiteral("  \"Registered in England No. 1234567\" Liberation Serif 8"),
        };
        // The whole description is compared, so an extra paragraph, such as one left by the
        // continuous section, fails the test.
        QCOMPARE(describe(*document), expected);
    }

    // Word: the first page's own header (\titlepg) with its logo and a
    // double rule, a table with shading, borders and merged cells, a table
    // nested in another, a list with a sub-list, a footnote and two sections.
    void wordLetterhead() {
        const auto document = read(rtftest::fixture(QStringLiteral("word-letterhead.rtf")));
        // The first four lines must come from the first page's own header, not from the header
        // used on other pages.
        const QStringList lines = describe(*document);
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{
                     QStringLiteral("P center left=0 first=0 right=0"),
                     QStringLiteral("  [img 96x96]"),
                     QStringLiteral("P center left=0 first=0 right=0 bottom=double/15/auto/40"),
                     QStringLiteral("  \"Northwind Traders\" Calibri 14 bold caps"),
                 }));
        // The header for the following pages must not appear anywhere once the first page has its
        // own header.
        QVERIFY(!document->toPlainText().contains(QStringLiteral("Continuation")));
        // The footer's text is placed after the body, so the document ends with it.
        QVERIFY(document->toPlainText().endsWith(QStringLiteral("VAT number GB 123 4567 89")));
        // The same border suffix is used by every bordered cell below.
        const QString border = QStringLiteral(" borders=10,10,10,10");
        // In the 2x3 table, cell 0,2 spans two rows and cell 1,0 spans two columns. Those spans
        // cover 1,1, 1,2 and the lower half of 0,2, so the table yields only four paragraph lines.
        // The nested table follows: an outer 1x1 table, then an inner 1x2 table marked nest=2,
        // then the outer cell's paragraph after it.
        QCOMPARE(cellLines(*document),
                 (QStringList{
                     QStringLiteral("T 2x3 widths=3005,3005,3006"),
                     "P left left=0 first=0 right=0 cell=0,0" + border + " cellbg=#d9d9d9",
                     "P right left=0 first=0 right=0 cell=0,1" + border + " cellbg=#d9d9d9",
                     "P center left=0 first=0 right=0 cell=0,2 span=2x1 valign=middle" + border,
                     "P left left=0 first=0 right=0 cell=1,0 span=1x2" + border,
                     QStringLiteral("T 1x1 widths=5000"),
                     QStringLiteral("P left left=0 first=0 right=0 cell=0,0"),
                     QStringLiteral("T 1x2 widths=2000,2000"),
                     "P left left=0 first=0 right=0 cell=0,0 nest=2" + border,
                     "P left left=0 first=0 right=0 cell=0,1 nest=2" + border,
                     QStringLiteral("P left left=0 first=0 right=0 cell=0,0"),
                 }));
        // The text for readers without nested tables is not shown as well.
        QCOMPARE(document->toPlainText().count(QStringLiteral("Inner left")), 1);
        // The numbering continues past the sub-list: "Cut" is item 2 and "Third step" is item 3,
        // while "Twice" in between is the lettered sub-item "a.".
        QCOMPARE(itemText(*document, QStringLiteral("Cut")), QStringLiteral("2."));
        QCOMPARE(itemText(*document, QStringLiteral("Twice")), QStringLiteral("a."));
        QCOMPARE(itemText(*document, QStringLiteral("Third step")), QStringLiteral("3."));
        // The footnote's mark stays inline, right after the text it belongs to.
        QVERIFY(document->toPlainText().contains(QStringLiteral("Terms apply1.")));
        // The two sections are joined by a single newline, with no empty paragraph between them.
        QVERIFY(document->toPlainText().contains(
            QStringLiteral("End of first section\nSecond section")));
        QVERIFY(startsPage(*document, QStringLiteral("Second section")));
    }

    // Raw Shift-JIS whose second bytes are backslashes and braces, all caps,
    // and escaped line ends as a converter writes them.
    void converterOutput() {
        // Text runs that differ only in caps are split: "acme widgets" keeps its lower-case
        // letters and carries caps as an attribute, while " ltd." has no caps. Each escaped line
        // end becomes its own paragraph.
        const auto document = read(rtftest::fixture(QStringLiteral("converter-shift-jis.rtf")));
        const QStringList expected{
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"\u8868\u793a \u30dc\u30bf\u30f3 \u30de\u30c3\u30d7\" MS Gothic 12"),
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"acme widgets\" Arial 12 caps"),
            QStringLiteral("  \" ltd.\" Arial 12"),
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"Line one\" Arial 12"),
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"Line two\" Arial 12"),
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"Line three\" Arial 12"),
            QStringLiteral("P left left=0 first=0 right=0"),
            QStringLiteral("  \"Line four\" Arial 12"),
        };
        QCOMPARE(describe(*document), expected);
    }

    // A sub-list ends with the next item above it; the next sub-list under
    // another item counts from its start again.
    void subListsCountAnew() {
        // Level 0 uses \levelnfc0 (decimal) and level 1 uses \levelnfc4 (lower-case letters); \ls1
        // refers to list 7 through the override table. The items trace as one=1., sub a=a., sub
        // b=b., two=2., again=a., and not c.
        const auto document = readBody(
            "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc4}\\listid7}}"
            "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
            "\\pard\\ls1\\ilvl0 one\\par\\pard\\ls1\\ilvl1 sub a\\par sub b\\par"
            "\\pard\\ls1\\ilvl0 two\\par\\pard\\ls1\\ilvl1 again\\par");
        QCOMPARE(itemText(*document, QStringLiteral("sub b")), QStringLiteral("b."));
        QCOMPARE(itemText(*document, QStringLiteral("two")), QStringLiteral("2."));
        QCOMPARE(itemText(*document, QStringLiteral("again")), QStringLiteral("a."));
    }

    void wordPadRules() {
        const auto document = read(rtftest::fixture(QStringLiteral("wordpad-rules.rtf")));
        // The same dotted rule appears on all four sides of the boxed paragraph.
        const QString dotted = QStringLiteral("dotted/10/#004dbb/0");
        const QStringList expected{
            QStringLiteral("P center left=0 first=0 right=0 after=200 bottom=single/20/auto/40"),
            QStringLiteral("  \"Harbour Traders\" Calibri 16 bold caps"),
            QStringLiteral("P left left=0 first=0 right=0 after=200"),
            QStringLiteral("  \"E = mc\" Calibri 11"),
            QStringLiteral("  \"2\" Calibri 11 raise=27.2727%"),
            QStringLiteral("  \" and H\" Calibri 11"),
            QStringLiteral("  \"2\" Calibri 11 raise=-18.1818%"),
            QStringLiteral("  \"O\" Calibri 11"),
            "P left left=0 first=0 right=0 after=200 top=" + dotted + " bottom=" + dotted +
                " left=" + dotted + " right=" + dotted,
            QStringLiteral("  \"Boxed\" Calibri 11 bg=#ffff00"),
            QStringLiteral("  \" note\" Calibri 11"),
        };
        QCOMPARE(describe(*document), expected);
    }

    // One page header comes above the body and one footer below it: the
    // first page's when the document has one, else the one for all pages.
    void pageHeaderAndFooter_data() {
        // Only plain text is compared, so these rows check which header and footer are chosen and
        // where they are placed.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("header and footer")
            << QByteArray("{\\header h}{\\footer f}body") << "h\nbody\nf";
        QTest::newRow("paragraph marks")
            << QByteArray("{\\header\\pard h\\par}{\\footer\\pard f\\par}body\\par")
            << "h\nbody\nf";
        // With \titlepg, the first-page header and footer win over the \headerr and \footerr for
        // all pages.
        QTest::newRow("first page's own header")
            << QByteArray("\\titlepg{\\headerr all}{\\headerf first}{\\footerr x}{\\footerf y}b")
            << "first\nb\ny";
        QTest::newRow("first-page header unused without titlepg")
            << QByteArray("{\\headerf first}{\\headerr all}b") << "all\nb";
        // A header holding only a space is skipped in favour of the next one that has text.
        QTest::newRow("empty header passed over")
            << QByteArray("{\\header }{\\headerl left}b") << "left\nb";
        // A header nested inside a header is not read a second time.
        QTest::newRow("header inside a header read once")
            << QByteArray("{\\header h{\\header inner}}b") << "h\nb";
        // A header that comes after the body text is still placed above the body.
        QTest::newRow("header given after the body text") << QByteArray("b{\\header h}") << "h\nb";
        QTest::newRow("header with a table")
            << QByteArray(
                   "{\\header\\trowd\\cellx100\\cellx200\\pard\\intbl l\\cell r\\cell\\row}b")
            << "\nl\nr\nb";
        QTest::newRow("no header") << QByteArray("b") << "b";
    }

    void pageHeaderAndFooter() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(readBody(body)->toPlainText(), text);
    }

    // \sect ends the paragraph; the next section starts a page unless it
    // continues on the same one (\sbknone).
    void sectionBreaks_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("after a paragraph mark")
            << QByteArray("one\\par\\sect two") << "one\ntwo" << true;
        // A \sect with no \par before it still ends the paragraph, giving the same text as with a
        // paragraph mark.
        QTest::newRow("ending a paragraph") << QByteArray("one\\sect two") << "one\ntwo" << true;
        QTest::newRow("new section's defaults")
            << QByteArray("one\\par\\sect\\sectd two") << "one\ntwo" << true;
        QTest::newRow("continuous")
            << QByteArray("one\\par\\sect\\sectd\\sbknone two") << "one\ntwo" << false;
        // A \sect at the end adds no empty paragraph. The text then has no newline, so
        // sectionBreaks skips the page check, since there is no "two" to look up.
        QTest::newRow("at the end") << QByteArray("one\\par\\sect") << "one" << false;
    }

    void sectionBreaks() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(bool, newPage);
        const auto document = readBody(body);
        QCOMPARE(document->toPlainText(), text);
        // The page check runs only when a second paragraph exists to carry the break.
        if (text.contains(u'\n'))
            QCOMPARE(startsPage(*document, QStringLiteral("two")), newPage);
    }

    void tables_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("cells");
        // The widths trace as follows: \trleft-100 puts the row's edge at -100, so the first cell
        // runs from -100 to 1900 and the second from 1900 to 3900. That gives 2000 each, as every
        // row below using this definition expects.
        const QByteArray row = "\\trowd\\trgaph100\\trleft-100\\cellx1900\\cellx3900";
        QTest::newRow("each cell its own alignment")
            << row + "\\pard\\intbl\\qr a\\cell\\pard\\intbl\\qc b\\cell\\row"
            << QStringList{"T 1x2 widths=2000,2000", "P right left=0 first=0 right=0 cell=0,0",
                           "P center left=0 first=0 right=0 cell=0,1"};
        QTest::newRow("several paragraphs in a cell")
            << row + "\\pard\\intbl a\\par b\\cell c\\cell\\row"
            << QStringList{"T 1x2 widths=2000,2000", "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,1"};
        // A \par right before \cell leaves the cell with two paragraphs, the second one empty.
        QTest::newRow("paragraph mark before the cell mark")
            << row + "\\pard\\intbl a\\par\\cell c\\cell\\row"
            << QStringList{"T 1x2 widths=2000,2000", "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,1"};
        // Two rows, each with its own \trowd, are joined into one 2x2 table rather than two
        // tables.
        QTest::newRow("rows join one table")
            << row + "\\pard\\intbl a\\cell b\\cell\\row" + row +
                   "\\pard\\intbl c\\cell d\\cell\\row"
            << QStringList{"T 2x2 widths=2000,2000", "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,1",
                           "P left left=0 first=0 right=0 cell=1,0",
                           "P left left=0 first=0 right=0 cell=1,1"};
        // \clmgf starts a merge and \clmrg continues it. The empty \cell of the merged cell yields
        // no paragraph, and the next cell lands at column 2.
        QTest::newRow("merged across by clmgf and clmrg")
            << QByteArray("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
                          "\\pard\\intbl a\\cell\\cell b\\cell\\row")
            << QStringList{"T 1x3 widths=1000,1000,1000",
                           "P left left=0 first=0 right=0 cell=0,0 span=1x2",
                           "P left left=0 first=0 right=0 cell=0,2"};
        QTest::newRow("borders, shading, vertical alignment")
            << QByteArray(
                   "\\trowd\\clvertalb\\clbrdrb\\brdrs\\brdrw30\\brdrcf1\\clcbpat2\\cellx1000"
                   "\\pard\\intbl a\\cell\\row")
            << QStringList{"T 1x1 widths=1000",
                           "P left left=0 first=0 right=0 cell=0,0 valign=bottom "
                           "borders=0,30,0,0 cellbg=#0000ff"};
        // A cell with no \cellx of its own gets width "auto".
        QTest::newRow("more cells than defined")
            << QByteArray("\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell\\row")
            << QStringList{"T 1x2 widths=1000,auto", "P left left=0 first=0 right=0 cell=0,0",
                           "P left left=0 first=0 right=0 cell=0,1"};
        QTest::newRow("cell marks outside a table stay tabs")
            << QByteArray("\\trowd\\cellx100 a\\cell b\\row") << QStringList{};
    }

    void tables() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, cells);
        QCOMPARE(cellLines(*readBody(body)), cells);
    }

    // Bad input: the caps on nesting, columns and cells hold, and what is
    // past them is still read as text.
    void tablesAreCapped_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("deepest");
        QTest::addColumn<int>("cellsAtMost");
        // \itap100 asks for a table nested a hundred deep. The depth must stop at maxTableDepth,
        // with at most 100 cells in all.
        QByteArray deep = "\\pard\\intbl\\itap100 deep\\nestcell\\nestrow";
        QTest::newRow("nested a hundred deep") << deep << rtf::limits::maxTableDepth << 100;
        // There is no \trowd, so 500 cells arrive without definitions and must be capped at
        // maxTableColumns in a single table.
        QByteArray wide = "\\pard\\intbl ";
        wide += QByteArray("x\\cell ").repeated(500);
        wide += "\\row";
        QTest::newRow("five hundred cells in a row") << wide << 1 << rtf::limits::maxTableColumns;
        QByteArray many = "\\trowd\\cellx100\\cellx200\\pard\\intbl ";
        // Two-cell rows repeated 5*maxTableCells times give ten times the allowed number of cells.
        many += QByteArray("a\\cell b\\cell\\row ").repeated(5 * rtf::limits::maxTableCells);
        QTest::newRow("ten times the cells allowed") << many << 1 << rtf::limits::maxTableCells;
    }

    void tablesAreCapped() {
        QFETCH(QByteArray, body);
        QFETCH(int, deepest);
        QFETCH(int, cellsAtMost);
        const auto document = readBody(body);
        int depth = 0;
        int cells = 0;
        // A lambda cannot name itself, so it receives itself as self in order to recurse. Only
        // table frames add a level, so other frames do not count as nesting.
        const auto visit = [&](const QTextFrame* frame, int level, const auto& self) -> void {
            for (const QTextFrame* child : frame->childFrames()) {
                const auto* table = qobject_cast<const QTextTable*>(child);
                depth = qMax(depth, level + (table ? 1 : 0));
                if (table)
                    cells += table->rows() * table->columns();
                self(child, level + (table ? 1 : 0), self);
            }
        };
        // depth ends as the deepest table nesting found, and cells as the total of rows*columns
        // over every table.
        visit(document->rootFrame(), 0, visit);
        QCOMPARE(depth, deepest);
        // On failure, the message shows the actual cell count.
        QVERIFY2(cells <= cellsAtMost, qPrintable(QString::number(cells)));
        // The row's text must still be present. This checks "deep" for the deep row, or "x", or an
        // "a" from the repeated rows.
        QVERIFY(document->toPlainText().contains(body.contains("deep") ? "deep" : "x") ||
                document->toPlainText().contains(u'a'));
    }

    // LibreOffice writes a picture in a frame or page header as a shape that
    // holds it twice, as the shape's picture (pib) and as its fill
    // (fillBlip): the shape shows one picture, its own before its fill.
    void shapeShowsOnePicture_data() {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<QSize>("shown");
        // The two sample sizes, 4x4 and 2x2, tell which of the two pictures the shape showed.
        const QImage own = rtftest::sampleImage(4, 4);
        const QImage fill = rtftest::sampleImage(2, 2);
        QTest::newRow("picture and fill")
            << shapePicture("pib", own) + shapePicture("fillBlip", own) << QSize(4, 4);
        // The shape's own picture wins even when the fill comes first in the file.
        QTest::newRow("fill given first")
            << shapePicture("fillBlip", fill) + shapePicture("pib", own) << QSize(4, 4);
        QTest::newRow("fill alone") << shapePicture("fillBlip", fill) << QSize(2, 2);
        // Unrelated shape properties before and after the fill do not stop the fill from being
        // shown.
        QTest::newRow("fill with other properties")
            << "{\\sp{\\sn shapeType}{\\sv 75}}" + shapePicture("fillBlip", fill) +
                   "{\\sp{\\sn fFilled}{\\sv 1}}"
            << QSize(2, 2);
    }

    void shapeShowsOnePicture() {
        QFETCH(QByteArray, shape);
        QFETCH(QSize, shown);
        // The shape's picture goes ahead of the body text, in the same paragraph.
        const auto document = read("{\\rtf1{\\shp{\\*\\shpinst" + shape + "}}Body\\par}");
        QCOMPARE(rtftest::text(*document), QStringLiteral("[img]Body"));
        // The first fragment of the first block is the picture. Its size is rounded before
        // comparing, because image formats hold the size as real numbers.
        const QTextImageFormat picture =
            document->begin().begin().fragment().charFormat().toImageFormat();
        QCOMPARE(QSize(qRound(picture.width()), qRound(picture.height())), shown);

        // Two shapes, two pictures; the shape's text box is read as well.
        const QByteArray two = "{\\rtf1{\\shp{\\*\\shpinst" + shape + "}}{\\shp{\\*\\shpinst" +
                               shape + "{\\shptxt Caption\\par}}}Body\\par}";
        // Each shape gives exactly one picture, even though each holds two picture groups.
        QCOMPARE(pictureCount(*read(two)), 2);
        QVERIFY(read(two)->toPlainText().contains(QStringLiteral("Caption")));
    }

    // The first page shows the first section's header; with "different
    // first page" (\titlepg) that is the first page's own header or footer,
    // even an empty one: letters for pre-printed paper are made so.
    void firstPageHeader_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The first-page header is empty, yet it is still chosen, so the continuation header does
        // not appear.
        QTest::newRow("empty first-page header")
            << QByteArray("{\\rtf1\\titlepg{\\headerf\\pard\\plain\\par}"
                          "{\\header\\pard\\plain Continuation page\\par}Letter body\\par}")
            << "Letter body";
        QTest::newRow("empty first-page footer")
            << QByteArray("{\\rtf1\\titlepg{\\footerf\\pard\\plain\\par}"
                          "{\\footer\\pard\\plain Page 2\\par}Letter body\\par}")
            << "Letter body";
        // With \titlepg but no \headerf, the first page gets no header, and the \headerr for other
        // pages is not used.
        QTest::newRow("first page without a header of its own")
            << QByteArray("{\\rtf1\\titlepg{\\headerr Continuation page\\par}Letter body\\par}")
            << "Letter body";
        // Only the first section's header is shown, so "Header 2" is absent.
        QTest::newRow("each section's header")
            << QByteArray("{\\rtf1\\sectd{\\headerr Header 1\\par}Page one\\par\\sect\\sectd"
                          "{\\headerr Header 2\\par}Section two\\par}")
            << "Header 1\nPage one\nSection two";
        QTest::newRow("a header of the second section only")
            << QByteArray("{\\rtf1 Page one\\par\\sect\\sectd{\\headerr Header 2\\par}"
                          "Section two\\par}")
            << "Page one\nSection two";
        // The second section's \titlepg does not affect the first page, which keeps the header for
        // all pages.
        QTest::newRow("a first-page header of the second section")
            << QByteArray("{\\rtf1{\\headerr All pages\\par}Page one\\par\\sect\\sectd\\titlepg"
                          "{\\headerf\\par}Section two\\par}")
            << "All pages\nPage one\nSection two";
        // Only the first section's footer appears, placed after all of the body.
        QTest::newRow("each section's footer")
            << QByteArray("{\\rtf1{\\footer Footer 1\\par}Page one\\par\\sect\\sectd"
                          "{\\footer Footer 2\\par}Section two\\par}")
            << "Page one\nSection two\nFooter 1";
    }

    void firstPageHeader() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(read(rtf)->toPlainText(), text);
    }

    // A paragraph of a style that gives its own tab stops has those stops
    // instead of the style's, as Word and LibreOffice read it; stops are
    // kept in order of position.
    void tabStopsOfStyleAndParagraph_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("paragraph");
        // Style 15 gives a centre stop at 4536 and a right stop at 9072.
        const QByteArray styles = "{\\stylesheet{\\s15\\tqc\\tx4536\\tqr\\tx9072 header;}}";
        // The paragraph's own \tx stops replace all of the style's stops. With no \tq before them,
        // they are left stops.
        QTest::newRow("the paragraph's own stops")
            << "{\\rtf1" + styles + "\\pard\\plain\\s15\\tx3293\\tx9072 Name\\tab Phone\\par}"
            << "P left left=0 first=0 right=0 tab=L3293 tab=L9072";
        QTest::newRow("the style's stops")
            << "{\\rtf1" + styles + "\\pard\\plain\\s15 Name\\tab Phone\\par}"
            << "P left left=0 first=0 right=0 tab=C4536 tab=R9072";
        // The stops are sorted by position. \tldot belongs to the 5000 stop, which is second after
        // sorting, hence leader1.
        QTest::newRow("stops out of order")
            << QByteArray("{\\rtf1\\pard\\tqr\\tx9072\\tx3293\\tldot\\tx5000 a\\par}")
            << "P left left=0 first=0 right=0 tab=L3293 tab=L5000 tab=R9072 leader1=.";
        // The later definition at the same position replaces the earlier one, so a single right
        // stop remains.
        QTest::newRow("a stop given twice")
            << QByteArray("{\\rtf1\\pard\\tx3293\\tqr\\tx3293 a\\par}")
            << "P left left=0 first=0 right=0 tab=R3293";
    }

    void tabStopsOfStyleAndParagraph() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, paragraph);
        const auto document = read(rtf);
        QCOMPARE(describe(*document).first(), paragraph);
        // The first paragraph must keep the same stops after being written with RtfWriter and read
        // back.
        QCOMPARE(describe(*read(RtfWriter::write(*document))).first(), paragraph);
    }

    // Pages start where the file breaks them: at a \page, and at a new
    // section unless the section continues on the same page (\sbknone),
    // which a section without \sectd takes over from the one before.
    void pageBreaks_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("starts");
        // The second section has no \sectd, so it takes over \sbknone and starts no page.
        QTest::newRow("a continuous section taken over")
            << QByteArray("{\\rtf1\\sectd\\sbknone A\\par\\sect B\\par}") << QStringList{};
        QTest::newRow("a continuous section after a page break")
            << QByteArray("{\\rtf1\\sectd\\sbknone A\\page B\\par\\sect C\\par}")
            << QStringList{"B"};
        // The \page starts B's page, and the continuous section after it adds no second break.
        QTest::newRow("a page break and a continuous section")
            << QByteArray("{\\rtf1 A\\page\\sect\\sectd\\sbknone B\\par}") << QStringList{"B"};
        // \sectd resets the next section to the defaults, where a new section starts a page.
        QTest::newRow("defaults of the next section")
            << QByteArray("{\\rtf1\\sectd\\sbknone A\\par\\sect\\sectd B\\par}")
            << QStringList{"B"};
        QTest::newRow("a new page named")
            << QByteArray("{\\rtf1\\sectd\\sbknone A\\par\\sect\\sbkpage B\\par}")
            << QStringList{"B"};
        // The break stays on B, the paragraph before the table, and does not move into the table.
        QTest::newRow("a page break before the paragraph before a table")
            << QByteArray("{\\rtf1\\pard\\page B\\par\\trowd\\cellx2000\\pard\\intbl C\\cell\\row}")
            << QStringList{"B"};
        // A \page right before a table moves the break onto the first cell's paragraph, C.
        QTest::newRow("a page break before a table")
            << QByteArray("{\\rtf1 A\\par\\page\\trowd\\cellx2000\\pard\\intbl C\\cell\\row"
                          "\\pard D\\par}")
            << QStringList{"C"};
    }

    void pageBreaks() {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, starts);
        const auto document = read(rtf);
        QCOMPARE(pageStarts(*document), starts);
        // The same pages must start after a save and a fresh read.
        QCOMPARE(pageStarts(*read(RtfWriter::write(*document))), starts);
    }

    // A list keeps the numbers the file gives (a start other than 1, the
    // label of a paragraph whose list is not defined) and its hanging
    // indent, also after a save.
    void listNumbersAndIndents_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("indents");
        // Builds list 7 from the given level 0 and a level 1 of lower-case letters starting at 3,
        // which is why "Sub" is shown as "c.".
        const auto listTable = [](const QByteArray& level) {
            return "{\\*\\listtable{\\list{\\listlevel" + level +
                   "}{\\listlevel\\levelnfc4\\levelstartat3}\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";
        };
        QTest::newRow("a list starting at 10")
            << listTable("\\levelnfc0\\levelstartat10") +
                   "\\pard\\ls1\\fi-360\\li720 Ten\\par Eleven\\par"
            << QStringList{"10.\tTen", "11.\tEleven"} << QStringList{"720/-360", "720/-360"};
        QTest::newRow("a sub-list starting at c")
            << listTable("\\levelnfc0") + "\\pard\\ls1\\fi-360\\li720 One\\par"
                                          "\\pard\\ls1\\ilvl1\\fi-360\\li1440 Sub\\par"
            << QStringList{"1.\tOne", "c.\tSub"} << QStringList{"720/-360", "1440/-360"};
        // There is no list table here, so the label is taken from \listtext and the number 10 is
        // kept.
        QTest::newRow("a label without its list table")
            << QByteArray("\\pard{\\listtext 10.\\tab}\\ls1\\fi-360\\li720 Tenth\\par")
            << QStringList{"10.\tTenth"} << QStringList{"720/-360"};
        // These are WordPad's \pn numbers: decimal, starting at 10, with "." after the number.
        QTest::newRow("WordPad numbers starting at 10")
            << QByteArray("\\pard{\\pntext\\f0 10.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0"
                          "\\pnstart10\\pndec{\\pntxta.}}\\fi-360\\li720 Ten\\par"
                          "{\\pntext\\f0 11.\\tab}Eleven\\par")
            << QStringList{"10.\tTen", "11.\tEleven"} << QStringList{"720/-360", "720/-360"};
        QTest::newRow("the file's hanging indent")
            << listTable("\\levelnfc0") + "\\pard\\ls1\\fi-720\\li1080 One\\par"
            << QStringList{"1.\tOne"} << QStringList{"1080/-720"};
        // The label's character in font 1 is read as a bullet and shown as "•".
        QTest::newRow("a bullet without its list table")
            << QByteArray("\\pard{\\listtext\\f1\\'b7\\tab}\\ls1\\fi-360\\li720 Dot\\par")
            << QStringList{"\u2022\tDot"} << QStringList{"720/-360"};
    }

    void listNumbersAndIndents() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, indents);
        // This adds font 1 with a symbol character set, which the bullet row's label uses.
        const auto document = readBody("{\\fonttbl{\\f1\\fcharset2 Symbol;}}" + body);
        QCOMPARE(shownLines(*document), shown);
        QCOMPARE(indentsOf(*document), indents);
        // A write and a fresh read must keep the labels, the indents and the whole description.
        const auto copy = read(RtfWriter::write(*document));
        QCOMPARE(shownLines(*copy), shown);
        QCOMPARE(indentsOf(*copy), indents);
        QCOMPARE(describe(*copy), describe(*document));
    }

    // A table whose lines come from its rows' borders (\trbrdrt ...): the
    // outer ones on the table's edges, the inner ones between its cells;
    // a cell's own border wins.
    void rowBorders_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QStringList>("borders");
        // The outer borders are 30 wide and the inner horizontal and vertical lines are 10.
        const QByteArray row = "\\trowd\\trbrdrt\\brdrs\\brdrw30\\trbrdrl\\brdrs\\brdrw30"
                               "\\trbrdrb\\brdrs\\brdrw30\\trbrdrr\\brdrs\\brdrw30"
                               "\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10";
        QTest::newRow("outer and inner lines")
            << row + "\\cellx1000\\cellx2000"
            << QStringList{"30,10,30,10", "30,10,10,30", "10,30,30,10", "10,30,10,30"};
        QTest::newRow("box only")
            << QByteArray(
                   "\\trowd\\trbrdrt\\brdrs\\brdrw30\\trbrdrl\\brdrs\\brdrw30"
                   "\\trbrdrb\\brdrs\\brdrw30\\trbrdrr\\brdrs\\brdrw30\\cellx1000\\cellx2000")
            << QStringList{"30,0,30,0", "30,0,0,30", "0,30,30,0", "0,30,0,30"};
        // The first cell's own double top of 20 and its left of \brdrnone (0) replace the row's
        // lines. The definition is repeated for both rows, so cell 1,0 gets 20 and 0 as well.
        QTest::newRow("a cell's own border wins")
            << row + "\\clbrdrt\\brdrdb\\brdrw20\\clbrdrl\\brdrnone\\cellx1000\\cellx2000"
            << QStringList{"20,10,0,10", "30,10,10,30", "20,30,0,10", "10,30,10,30"};
    }

    void rowBorders() {
        QFETCH(QByteArray, definition);
        QFETCH(QStringList, borders);
        const QByteArray cells = "\\pard\\intbl a\\cell b\\cell\\row";
        // Each row repeats its own definition, as RTF needs a \trowd before every row.
        const auto document = readBody(definition + cells + definition + cells);
        const auto bordersOf = [](const QTextDocument& document) {
            QStringList found;
            // Being static, the pattern is compiled once and shared across calls.
            static const QRegularExpression pattern(QStringLiteral(" borders=([0-9,]+)"));
            for (const QString& line : cellLines(document)) {
                // The table line has no borders, so only paragraph lines are matched.
                if (line.startsWith(u'P'))
                    found.append(pattern.match(line).captured(1));
            }
            return found;
        };
        QCOMPARE(bordersOf(*document), borders);
        // The borders must come back unchanged after writing with RtfWriter and reading again.
        QCOMPARE(bordersOf(*read(RtfWriter::write(*document))), borders);
    }
};

// QTEST_MAIN supplies main(). The class is declared with Q_OBJECT in this .cpp, so its moc output
// is included at the end.
QTEST_MAIN(TestRtfLetterheads)
#include "test_rtf_letterheads.moc"
