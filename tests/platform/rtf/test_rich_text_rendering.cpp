#include "rtf_test_support.h"

#include "platform/rtf/rich_text_control.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

namespace {

// Twips between the paper's edges and the header, as the invoice uses them.
constexpr int marginLeft = 900;
constexpr int marginTop = 720;
constexpr int marginRight = 720;
constexpr int marginBottom = 720;

struct PrintedRange {
    QList<int> continuations; // what each renderRange call returned
    QStringList pages;        // the text of each page, as pdftotext lays it out
};

// The rectangles of the invoice header on the printer, in twips relative to
// the printable area.
void headerRectangles(const QPrinter& printer, QRect& page, QRect& draw, int bottomMargin) {
    const double dpi = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const auto twips = [dpi](double pixels) { return int(pixels * 1440 / dpi); };
    const int offsetX = twips(printable.left() - paper.left());
    const int offsetY = twips(printable.top() - paper.top());
    const int paperWidth = twips(paper.width());
    const int paperHeight = twips(paper.height());
    page = QRect(0, 0, twips(printable.width()), twips(printable.height()));
    draw = QRect(QPoint(marginLeft - offsetX, marginTop - offsetY),
                 QPoint(paperWidth - marginRight - offsetX, paperHeight - bottomMargin - offsetY));
}

QStringList pdfPages(const QString& pdf, const QStringList& options = {"-layout"}) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Renders the control's document from the start as the invoice printing
// does: range after range, a new page between them, until the end.
PrintedRange printDocument(RichTextControl& control, const QString& pdf, int bottomMargin,
                           const std::function<void(QPainter&)>& beforeFirst = {}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    PrintedRange printed;
    QPainter painter;
    if (!painter.begin(&printer))
        return printed;
    if (beforeFirst)
        beforeFirst(painter);
    QRect page;
    QRect draw;
    headerRectangles(printer, page, draw, bottomMargin);
    const int length = control.plainText().size();
    int from = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        const int next = control.renderRange(&painter, page, draw, from);
        printed.continuations.append(next);
        if (next >= length)
            break;
        printer.newPage();
        from = next;
    }
    control.releaseRenderState();
    painter.end();
    printed.pages = pdfPages(pdf);
    return printed;
}

struct WordBox {
    QString word;
    double left = 0;
    double right = 0;
    double top = 0;
};

// The words of a PDF with their places in points from the paper's top-left.
QList<WordBox> wordBoxes(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<WordBox> boxes;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = pattern.globalMatch(output); it.hasNext();) {
        const auto match = it.next();
        boxes.append({match.captured(4), match.captured(1).toDouble(), match.captured(3).toDouble(),
                      match.captured(2).toDouble()});
    }
    return boxes;
}

WordBox box(const QList<WordBox>& boxes, const QString& word) {
    for (const WordBox& found : boxes) {
        if (found.word == word)
            return found;
    }
    return {};
}

QStringList numberedLines(const QString& text) {
    QStringList found;
    static const QRegularExpression pattern(QStringLiteral("Line (\\d{3})"));
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

} // namespace

class TestRichTextRendering : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    QString pdfPath(const char* name) { return m_folder.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages back");
    }

    // The LibreOffice header fits on one page, with its text in place:
    // centred lines indented, the right-aligned line far to the right.
    void headerPrintsOnOnePage() {
        RichTextControl control;
        control.setRtf(rtftest::fixture(QStringLiteral("libreoffice-header.rtf")));
        const PrintedRange printed = printDocument(control, pdfPath("header.pdf"), marginBottom);
        QCOMPARE(printed.continuations, QList<int>{int(control.plainText().size())});
        QCOMPARE(printed.pages.size(), 1);
        const QString page = printed.pages.first();
        for (const char* text :
             {"Acme Widgets Ltd.", "12 Harbour Road, Springfield", "sales@acme.example",
              "Registered in England", "No. 1234567", "Old offer", "New offer"})
            QVERIFY2(page.contains(QString::fromLatin1(text)), text);
        // In points: the drawing area runs from 45 (900 twips) to 576
        // (letter paper, 720 twips from its right edge).
        const QList<WordBox> boxes = wordBoxes(pdfPath("header.pdf"));
        const WordBox street = box(boxes, QStringLiteral("12"));
        const WordBox town = box(boxes, QStringLiteral("Springfield"));
        QVERIFY2(qAbs((street.left + town.right) / 2 - (45 + 576) / 2.0) < 3,
                 qPrintable(QString::number(street.left) + " " + QString::number(town.right)));
        const WordBox registered = box(boxes, QStringLiteral("Registered"));
        const WordBox number = box(boxes, QStringLiteral("1234567"));
        QCOMPARE(qRound(registered.top), qRound(number.top)); // the tab keeps them on one line
        QVERIFY2(qAbs(number.right - (576 - 567 / 20.0)) < 3,
                 qPrintable(QString::number(number.right)));
        QVERIFY2(qAbs(box(boxes, QStringLiteral("Old")).left - (45 + 36)) < 3,
                 qPrintable(QString::number(box(boxes, QStringLiteral("Old")).left)));
    }

    // A letterhead made in the page header: the logo and the address side by
    // side in a table, the rule under the title, the footer below the body,
    // all on the printed page.
    void letterheadWithTableAndLogoPrints() {
        RichTextControl control;
        control.setRtf(rtftest::fixture(QStringLiteral("libreoffice-letterhead.rtf")));
        const QString pdf = pdfPath("letterhead.pdf");
        const PrintedRange printed = printDocument(control, pdf, marginBottom);
        QCOMPARE(printed.pages.size(), 1);
        const QString page = printed.pages.first();
        for (const char* text :
             {"ACME WIDGETS LTD.", "12 Harbour Road, Springfield", "Invoice", "Sent by post",
              "Total", "12.00", "Shaded note", "Registered in England No. 1234567"})
            QVERIFY2(page.contains(QString::fromLatin1(text)), text);
        // The address stands right of the logo's column (3000 twips, 150
        // points), right-aligned in its cell, which ends 9638 twips in.
        const QList<WordBox> boxes = wordBoxes(pdf);
        const WordBox acme = box(boxes, QStringLiteral("ACME"));
        const WordBox road = box(boxes, QStringLiteral("Springfield"));
        QVERIFY2(acme.left > 45 + 150, qPrintable(QString::number(acme.left)));
        QVERIFY2(qAbs(road.right - (45 + 9638 / 20.0)) < 3,
                 qPrintable(QString::number(road.right)));
        QVERIFY(acme.top < box(boxes, QStringLiteral("Invoice")).top);
        QVERIFY(box(boxes, QStringLiteral("Registered")).top >
                box(boxes, QStringLiteral("Shaded")).top);
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished(60000));
        const QStringList listed =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(listed.size() - 2, 1); // two heading lines, then one line per picture
        if (!qEnvironmentVariableIsEmpty("VELLORAN_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("VELLORAN_KEEP_PDF") + "/letterhead.pdf");
    }

    // Word's letterhead: the first page's header with its logo, then a table
    // whose cells keep their columns and alignment.
    void wordTablePrintsInColumns() {
        RichTextControl control;
        control.setRtf(rtftest::fixture(QStringLiteral("word-letterhead.rtf")));
        const QString pdf = pdfPath("word.pdf");
        const PrintedRange printed = printDocument(control, pdf, marginBottom);
        // The second section starts a page.
        QCOMPARE(printed.pages.size(), 2);
        QVERIFY(printed.pages.at(1).trimmed().startsWith(QStringLiteral("Second section")));
        const QList<WordBox> boxes = wordBoxes(pdf);
        const WordBox item = box(boxes, QStringLiteral("Item"));
        const WordBox price = box(boxes, QStringLiteral("Price"));
        const WordBox paid = box(boxes, QStringLiteral("Paid"));
        QCOMPARE(qRound(item.top), qRound(price.top));
        // "Price" ends at the right of the second column (3005 + 3005 twips).
        QVERIFY2(qAbs(price.right - (45 + 6010 / 20.0 - 108 / 20.0)) < 6,
                 qPrintable(QString::number(price.right)));
        QVERIFY(paid.left > price.right);
        QVERIFY(box(boxes, QStringLiteral("left")).top > item.top); // the nested table
        QVERIFY(printed.pages.first().contains(QStringLiteral("NORTHWIND TRADERS")));
        QVERIFY(!printed.pages.join(QString()).contains(QStringLiteral("Continuation")));
        if (!qEnvironmentVariableIsEmpty("VELLORAN_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("VELLORAN_KEEP_PDF") + "/word.pdf");
    }

    // A text longer than a page continues on the next: every line is printed
    // once, in order, and each call returns where the next page starts.
    void textContinuesAcrossPages() {
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines.append(QStringLiteral("Line %1 of the header").arg(i, 3, 10, QChar(u'0')));
        RichTextControl control;
        control.setRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " +
                       lines.join(QStringLiteral("\\par ")).toLatin1() + "}");
        // Leave about three inches of the page for the text.
        QPrinter probe(QPrinter::HighResolution);
        probe.setPageSize(QPageSize(QPageSize::Letter));
        const int bottom =
            int(probe.paperRect(QPrinter::Inch).height() * 1440) - marginTop - 3 * 1440;
        const PrintedRange printed = printDocument(control, pdfPath("pages.pdf"), bottom);

        const int length = int(control.plainText().size());
        QVERIFY(printed.continuations.size() >= 5);
        QCOMPARE(printed.continuations.last(), length);
        QCOMPARE(printed.pages.size(), printed.continuations.size());
        int previous = 0;
        QStringList all;
        for (qsizetype page = 0; page < printed.pages.size(); ++page) {
            const int next = printed.continuations.at(page);
            QVERIFY(next > previous);
            // Each page holds exactly the paragraphs from the previous
            // continuation up to this one.
            const QTextBlock first = control.document()->findBlock(previous);
            QCOMPARE(first.position(), previous);
            const QStringList onPage = numberedLines(printed.pages.at(page));
            QVERIFY(!onPage.isEmpty());
            QCOMPARE(onPage.first(), first.text().mid(5, 3));
            const QTextBlock last = control.document()->findBlock(next - 1);
            QCOMPARE(onPage.last(), last.text().mid(5, 3));
            all += onPage;
            previous = next;
        }
        QStringList expected;
        for (int i = 1; i <= 120; ++i)
            expected.append(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
        QCOMPARE(all, expected);
    }

    // A paragraph longer than a page breaks between its lines.
    void longParagraphBreaksBetweenLines() {
        QStringList words;
        for (int i = 1; i <= 400; ++i)
            words.append(QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0')));
        RichTextControl control;
        control.setPlainText(words.join(u' '));
        QPrinter probe(QPrinter::HighResolution);
        probe.setPageSize(QPageSize(QPageSize::Letter));
        const int bottom = int(probe.paperRect(QPrinter::Inch).height() * 1440) - marginTop - 1440;
        const PrintedRange printed = printDocument(control, pdfPath("paragraph.pdf"), bottom);
        QVERIFY(printed.continuations.size() >= 2);
        const QString text = control.plainText();
        for (qsizetype i = 0; i + 1 < printed.continuations.size(); ++i) {
            const int next = printed.continuations.at(i);
            QCOMPARE(text.at(next - 1), QChar(u' ')); // a line starts after a blank
            QVERIFY(printed.pages.at(i + 1).trimmed().startsWith(text.mid(next, 4)));
        }
        QStringList printedWords;
        for (const QString& page : printed.pages)
            printedWords +=
                page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QCOMPARE(printedWords, words);
    }

    // A line taller than the rectangle is still drawn, so printing moves on.
    void tallPictureStillProgresses() {
        RichTextControl control;
        control.setRtf("{\\rtf1 before\\par {\\pict\\pngblip\\picwgoal2880\\pichgoal20000 " +
                       rtftest::encode(rtftest::sampleImage(), "PNG").toHex() + "}\\par after}");
        QPrinter probe(QPrinter::HighResolution);
        probe.setPageSize(QPageSize(QPageSize::Letter));
        const int bottom = int(probe.paperRect(QPrinter::Inch).height() * 1440) - marginTop - 1440;
        const PrintedRange printed = printDocument(control, pdfPath("tall.pdf"), bottom);
        const int picture = int(control.plainText().indexOf(QChar::ObjectReplacementCharacter));
        QCOMPARE(printed.continuations,
                 (QList<int>{picture, picture + 2, int(control.plainText().size())}));
    }

    void rangeAtTheEndDrawsNothing() {
        RichTextControl control;
        control.setPlainText(QStringLiteral("short"));
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRect rect(0, 0, 4000, 4000);
        QCOMPARE(control.renderRange(&painter, rect, rect, 5), 5);
        QCOMPARE(control.renderRange(&painter, rect, rect, 99), 5);
        painter.end();
        QCOMPARE(image.convertToFormat(QImage::Format_Mono).bitPlaneCount(), 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
        QCOMPARE(control.renderRange(nullptr, rect, rect, 0), 5);
    }

    // Lengths keep their size on the printer: an indent of two inches starts
    // the text two inches right of the drawing rectangle; so with first-line
    // indents, spacing, tab stops, list indents and pictures.
    void lengthsScaleToThePrinter() {
        RichTextControl control;
        control.setRtf(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Flush\\par\\li2880 Indented\\par"
            "\\pard\\fi720 Opening\\par\\pard\\sb1440 Spaced\\par"
            "\\pard\\tx4320 a\\tab Tabbed\\par\\pard{\\*\\pn\\pnlvlblt}\\li720 Bulleted\\par"
            "\\pard{\\pict\\pngblip\\picwgoal1440\\pichgoal144 " +
            rtftest::encode(rtftest::sampleImage(), "PNG").toHex() + "}Pictured\\par}");
        const QString pdf = pdfPath("indent.pdf");
        printDocument(control, pdf, marginBottom);
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(60000));
        const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
        const auto left = [&boxes](const QString& word) {
            const QRegularExpression pattern(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + word +
                                             "<");
            return pattern.match(boxes).captured(1).toDouble();
        };
        const auto top = [&boxes](const QString& word) {
            const QRegularExpression pattern(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>") + word +
                                             "<");
            return pattern.match(boxes).captured(1).toDouble();
        };
        const double flush = left(QStringLiteral("Flush"));
        const double indented = left(QStringLiteral("Indented"));
        QVERIFY2(qAbs(flush - marginLeft / 20.0) < 3, qPrintable(QString::number(flush)));
        QVERIFY2(qAbs(indented - flush - 144) < 3, qPrintable(QString::number(indented - flush)));
        const double firstLine = left(QStringLiteral("Opening"));
        QVERIFY2(qAbs(firstLine - flush - 36) < 3, qPrintable(QString::number(firstLine - flush)));
        const double lineHeight = top(QStringLiteral("Indented")) - top(QStringLiteral("Flush"));
        const double spaced = top(QStringLiteral("Spaced")) - top(QStringLiteral("Opening"));
        QVERIFY2(qAbs(spaced - lineHeight - 72) < 3, qPrintable(QString::number(spaced)));
        const double tabbed = left(QStringLiteral("Tabbed"));
        QVERIFY2(qAbs(tabbed - flush - 216) < 3, qPrintable(QString::number(tabbed - flush)));
        const double bulleted = left(QStringLiteral("Bulleted"));
        QVERIFY2(qAbs(bulleted - flush - 36) < 3, qPrintable(QString::number(bulleted - flush)));
        const double pictured = left(QStringLiteral("Pictured"));
        QVERIFY2(qAbs(pictured - flush - 72) < 3, qPrintable(QString::number(pictured - flush)));
    }

    // A table whose lines come from its rows' borders prints them: a line
    // across the table's top and one across its bottom.
    void rowBordersArePrinted() {
        RichTextControl control;
        control.setRtf("{\\rtf1\\trowd\\trbrdrt\\brdrs\\brdrw30\\trbrdrb\\brdrs\\brdrw30"
                       "\\cellx3000\\cellx6000\\pard\\intbl\\cell\\cell\\row}");
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(3780); // 96 to the inch: 15 twips to a pixel
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        const QRect rect(0, 0, 9000, 3000);
        control.renderRange(&painter, rect, rect, 0);
        painter.end();
        QList<int> lines; // rows of pixels dark across the table's width
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            if (dark > 6000 / 15 * 9 / 10)
                lines.append(y);
        }
        QVERIFY2(lines.size() >= 2, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.last() - lines.first() > 10);
    }

    // A page break before a table moves the table to the next page, and
    // not the paragraph after it.
    void pageBreakBeforeATable() {
        RichTextControl control;
        control.setRtf("{\\rtf1 Before\\par\\page\\trowd\\cellx4000\\pard\\intbl Cell\\cell\\row"
                       "\\pard After\\par}");
        const PrintedRange printed = printDocument(control, pdfPath("table.pdf"), marginBottom);
        QCOMPARE(printed.pages.size(), 2);
        QCOMPARE(printed.pages.at(0).trimmed(), QStringLiteral("Before"));
        QVERIFY(printed.pages.at(1).contains(QStringLiteral("Cell")));
        QVERIFY(printed.pages.at(1).contains(QStringLiteral("After")));
    }

    // A list that starts at 10 prints its numbers where the hanging indent
    // puts them, and the text at the paragraph's indent.
    void listNumbersPrintAtTheirIndent() {
        RichTextControl control;
        control.setRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}"
                       "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat10}\\listid1}}"
                       "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                       "\\pard\\ls1\\fi-720\\li1440\\f0\\fs24 Ten\\par Eleven\\par}");
        const QString pdf = pdfPath("list.pdf");
        const PrintedRange printed = printDocument(control, pdf, marginBottom);
        QVERIFY(printed.pages.first().contains(QStringLiteral("10.")));
        QVERIFY(printed.pages.first().contains(QStringLiteral("11.")));
        const QList<WordBox> boxes = wordBoxes(pdf);
        const double margin = marginLeft / 20.0;
        QVERIFY2(qAbs(box(boxes, QStringLiteral("10.")).left - margin - 36) < 3,
                 qPrintable(QString::number(box(boxes, QStringLiteral("10.")).left)));
        QVERIFY2(qAbs(box(boxes, QStringLiteral("Ten")).left - margin - 72) < 3,
                 qPrintable(QString::number(box(boxes, QStringLiteral("Ten")).left)));
        QVERIFY2(qAbs(box(boxes, QStringLiteral("Eleven")).left - margin - 72) < 3,
                 qPrintable(QString::number(box(boxes, QStringLiteral("Eleven")).left)));
    }
};

QTEST_MAIN(TestRichTextRendering)
#include "test_rich_text_rendering.moc"
