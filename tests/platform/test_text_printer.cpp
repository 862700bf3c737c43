// Line printing into PDF files, read back with pdftotext.
#include "doubles/pdf_reader.h"
#include "doubles/scripted_printing.h"
#include "doubles/scripted_prompter.h"
#include "platform/painter_text_printer.h"
#include "platform/print_step.h"
#include "platform/qt_printing.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the line printer that sends print jobs to PDF files through ScriptedPrinting, then reads
// them back as text, pages and word positions with PdfReader. init gives each test a fresh
// ScriptedPrinting whose next dialog is accepted, the printer it chose, and the body font. The
// tests then print, end or abort jobs and inspect the files that the double lists in jobFiles. A
// PrintStatus that tests false means success; a failure carries a number and a description. Sizes
// and positions are in twips, 1440 to the inch, and the last tests cover job file naming and
// RunPrintStep's Abort, Retry or Ignore question.
const PrintFont kBody{QStringLiteral("Courier New"), 10, true, false, false};

// Collects the lines of extracted text that hold more than blanks, returned untrimmed, so callers
// can count lines and trim only when comparing words.
QStringList nonEmptyLines(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line);
    return lines;
}

} // namespace

class TestTextPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void linesWithBreaksPrintInOrder();
    void textRunningPastTheBottomContinuesOnANewPage();
    void newPageStartsAPageOnlyWhenSomethingFollows();
    void jobWithoutOutputProducesNothing();
    void eachJobIsItsOwnDocument();
    void abortedJobLeavesNoFileAndTheNextJobStartsAfresh();
    void columnsAreAverageCharacterWidths();
    void columnAlreadyPassedGoesToTheNextLine();
    void columnsLineUpInTheOutput();
    void paperAndPrintableAreaInTwips_data();
    void paperAndPrintableAreaInTwips();
    void painterDrawsOnTheOpenPage();
    void injectedFailureIsReportedAndRetrySucceeds();
    void printerThatWillNotBeginReportsAnError();
    void cancelledDialogGivesNoPrinter();
    void jobFilesAfterTheFirstGetNumbers();
    void failedStepAsksAbortRetryIgnore_data();
    void failedStepAsksAbortRetryIgnore();
    void questionClosedWithoutChoice();

private:
    // Declared before m_printer, so it is destroyed after it: the printer goes first, and the
    // ScriptedPrinting that chose it, with its list of job files, outlasts it.
    std::unique_ptr<ScriptedPrinting> m_printing;
    std::unique_ptr<TextPrinter> m_printer;
};

// Runs before every test and replaces both members, so no test sees another's job files, font or
// position. acceptNext scripts the dialog's answer before choosePrinter shows it, and a false
// status from setFont means the font was taken.
void TestTextPrinter::init() {
    m_printing = std::make_unique<ScriptedPrinting>();
    m_printing->acceptNext();
    m_printer = m_printing->choosePrinter(nullptr);
    QVERIFY(m_printer);
    QVERIFY(!m_printer->setFont(kBody));
}

void TestTextPrinter::linesWithBreaksPrintInOrder() {
    QVERIFY(!m_printer->printLine(QStringLiteral("First line")));
    // A carriage return with a line feed, a lone carriage return and a lone line feed each end a
    // line, so this one call gives four lines; Fifth stays open until endLine.
    QVERIFY(!m_printer->print(QStringLiteral("Second\r\nThird\rFourth\nFifth")));
    QVERIFY(!m_printer->endLine());
    QVERIFY(!m_printer->printLine(QStringLiteral("Sixth")));
    QVERIFY(!m_printer->endJob());

    // One endJob gives one file with one page.
    QCOMPARE(m_printing->jobFiles().size(), 1);
    const QString file = m_printing->jobFiles().first();
    QCOMPARE(PdfReader::pageCount(file), 1);
    const QStringList lines = nonEmptyLines(PdfReader::text(file));
    QStringList trimmed;
    for (const QString& line : lines)
        trimmed.append(line.trimmed());
    // Trimmed so that only the order and wording of the lines are compared, not any leading blanks
    // in the extracted text.
    QCOMPARE(trimmed, (QStringList{"First line", "Second", "Third", "Fourth", "Fifth", "Sixth"}));
}

void TestTextPrinter::textRunningPastTheBottomContinuesOnANewPage() {
    // The number of lines that fit the printable height, both values in twips; for letter paper
    // that height is 15840 - 720 = 15120 twips, divided by the font's line height.
    const int linesPerPage = int(m_printer->printableSize().height() / m_printer->lineHeight());
    QVERIFY(linesPerPage > 20);
    // Ten lines more than one page holds, so exactly one page break is needed.
    const int total = linesPerPage + 10;
    QStringList text;
    for (int i = 1; i <= total; ++i)
        text.append(QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')));
    // One piece, ending with a line break, as invoices are printed.
    QVERIFY(!m_printer->print(text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QVERIFY(!m_printer->endJob());

    const QString file = m_printing->jobFiles().first();
    // The closing line break after the last line must not begin a third, empty page.
    QCOMPARE(PdfReader::pageCount(file), 2);
    const QStringList pages = PdfReader::pages(file);
    QCOMPARE(pages.size(), 2);
    const QStringList first = nonEmptyLines(pages[0]);
    const QStringList second = nonEmptyLines(pages[1]);
    // The first page is filled to the computed count before the break, so the second page starts
    // at line linesPerPage + 1 and ends with the last line.
    QCOMPARE(first.size(), linesPerPage);
    QCOMPARE(first.size() + second.size(), total);
    QCOMPARE(first.first().trimmed(), QStringLiteral("Line 001"));
    QCOMPARE(second.first().trimmed(),
             QStringLiteral("Line %1").arg(linesPerPage + 1, 3, 10, QLatin1Char('0')));
    QCOMPARE(second.last().trimmed(),
             QStringLiteral("Line %1").arg(total, 3, 10, QLatin1Char('0')));
}

// newPage only marks a break: the position goes back to the top left at once, but a page begins
// only when text is printed after it.
void TestTextPrinter::newPageStartsAPageOnlyWhenSomethingFollows() {
    QVERIFY(!m_printer->printLine(QStringLiteral("Invoice 1001")));
    QVERIFY(!m_printer->newPage());
    QCOMPARE(m_printer->position(), QPointF(0, 0));
    QVERIFY(!m_printer->printLine(QStringLiteral("Invoice 1002")));
    QVERIFY(!m_printer->newPage());
    QVERIFY(!m_printer->newPage());   // twice: still no empty page
    QVERIFY(!m_printer->printLine()); // blank lines alone do not begin a page
    QVERIFY(!m_printer->endJob());

    const QString file = m_printing->jobFiles().first();
    // Two invoices give two pages; the repeated newPage and the blank line added none.
    QCOMPARE(PdfReader::pageCount(file), 2);
    const QStringList pages = PdfReader::pages(file);
    QVERIFY(pages[0].contains(QStringLiteral("Invoice 1001")));
    QVERIFY(pages[1].contains(QStringLiteral("Invoice 1002")));
}

// A job that never printed anything leaves no file, and a second endJob with no job open also
// reports success.
void TestTextPrinter::jobWithoutOutputProducesNothing() {
    QVERIFY(!m_printer->newPage());
    QVERIFY(!m_printer->endJob());
    QVERIFY(!m_printer->endJob());
    QVERIFY(m_printing->jobFiles().isEmpty());
}

// Each endJob closes its document, so the next printLine opens a new file that holds only its own
// invoice.
void TestTextPrinter::eachJobIsItsOwnDocument() {
    for (int invoice = 1; invoice <= 3; ++invoice) {
        QVERIFY(!m_printer->printLine(QStringLiteral("Invoice %1").arg(invoice)));
        QVERIFY(!m_printer->endJob());
    }
    QCOMPARE(m_printing->jobFiles().size(), 3);
    for (int invoice = 1; invoice <= 3; ++invoice) {
        const QString file = m_printing->jobFiles().at(invoice - 1);
        QCOMPARE(PdfReader::pageCount(file), 1);
        QCOMPARE(PdfReader::text(file).trimmed(), QStringLiteral("Invoice %1").arg(invoice));
    }
}

// Aborting discards the open job, including the finished first page: its file stays listed in
// jobFiles but no longer exists on disk, and the position goes back to the top left.
void TestTextPrinter::abortedJobLeavesNoFileAndTheNextJobStartsAfresh() {
    QVERIFY(!m_printer->printLine(QStringLiteral("Invoice 1")));
    QVERIFY(!m_printer->newPage());
    QVERIFY(!m_printer->printLine(QStringLiteral("Invoice 2, half")));
    m_printer->abortJob();
    QCOMPARE(m_printing->jobFiles().size(), 1);
    QVERIFY(!QFile::exists(m_printing->jobFiles().first()));
    QCOMPARE(m_printer->position(), QPointF(0, 0));
    m_printer->abortJob(); // nothing open: nothing happens

    // The next job gets a second entry in jobFiles and holds only the text printed after the
    // abort.
    QVERIFY(!m_printer->printLine(QStringLiteral("Invoice 3")));
    QVERIFY(!m_printer->endJob());
    QCOMPARE(m_printing->jobFiles().size(), 2);
    const QString file = m_printing->jobFiles().last();
    QCOMPARE(PdfReader::pageCount(file), 1);
    QCOMPARE(PdfReader::text(file).trimmed(), QStringLiteral("Invoice 3"));
}

void TestTextPrinter::columnsAreAverageCharacterWidths() {
    // The width of an average character, in twips. Column n starts (n - 1) widths from the left of
    // the printable area, so column 1 is at x 0 and column 17 at 16 widths.
    const double width = m_printer->averageCharWidth();
    QVERIFY(width > 0);
    QVERIFY(!m_printer->printAtColumn(1, QString()));
    QCOMPARE(m_printer->position().x(), 0.0);
    QVERIFY(!m_printer->printAtColumn(17, QString()));
    QCOMPARE(m_printer->position().x(), 16 * width);
    QVERIFY(!m_printer->printAtColumn(30, QStringLiteral("X")));
    // After text is printed at a column, the position lies past the text, so x passes 29 widths.
    QVERIFY(m_printer->position().x() > 29 * width);
    // y stays on the first line, because printAtColumn does not end a line while the column still
    // lies ahead. Twelve characters to the inch is 1440 / 12 = 120 twips.
    QCOMPARE(m_printer->position().y(), 0.0);
    // Courier New 10 point: twelve characters to the inch.
    QVERIFY(qAbs(width - 120.0) < 2.0);
}

// The caption starts at column 5 and runs past column 10, so printing at column 10 cannot go back;
// the position moves down exactly one line height instead.
void TestTextPrinter::columnAlreadyPassedGoesToTheNextLine() {
    QVERIFY(!m_printer->printAtColumn(5, QStringLiteral("A long caption that passes column ten")));
    const double y = m_printer->position().y();
    QVERIFY(!m_printer->printAtColumn(10, QStringLiteral("next")));
    QCOMPARE(m_printer->position().y(), y + m_printer->lineHeight());
}

void TestTextPrinter::columnsLineUpInTheOutput() {
    // The font changes before anything is printed, so every word below is measured at 8 points.
    QVERIFY(!m_printer->setFont(PrintFont{QStringLiteral("Courier New"), 8, true}));
    QVERIFY(!m_printer->printAtColumn(5, QStringLiteral("INV#")));
    QVERIFY(!m_printer->printAtColumn(17, QStringLiteral("DATE")));
    QVERIFY(!m_printer->printAtColumn(30, QStringLiteral("CUSTOMER")));
    QVERIFY(!m_printer->printAtColumn(68, QStringLiteral("SUBTOTAL")));
    // endLine moves the second row's columns down one line.
    QVERIFY(!m_printer->endLine());
    QVERIFY(!m_printer->printAtColumn(5, QStringLiteral("1001")));
    QVERIFY(!m_printer->printAtColumn(17, QStringLiteral("03/14/2024")));
    QVERIFY(!m_printer->endLine());
    QVERIFY(!m_printer->endJob());

    // Each word with its left and top edges in points, as read from the PDF. Six words are
    // expected, one for each printAtColumn call, since none of the six texts holds a blank.
    const QList<PdfReader::Word> words = PdfReader::words(m_printing->jobFiles().first());
    QCOMPARE(words.size(), 6);
    // Points from the paper's edge: the printable area starts a quarter
    // inch in; column n starts n - 1 character widths (4.8 points at 8
    // point Courier) further right.
    const double charWidth = m_printer->averageCharWidth() / 20.0;
    QVERIFY(qAbs(charWidth - 4.8) < 0.1);
    // Returns the first word with the given text, or a value-initialized Word when none matches.
    const auto find = [&](const QString& text) {
        for (const PdfReader::Word& word : words)
            if (word.text == text)
                return word;
        return PdfReader::Word{};
    };
    const QList<std::pair<QString, int>> expected = {{"INV#", 5},      {"DATE", 17},
                                                     {"CUSTOMER", 30}, {"SUBTOTAL", 68},
                                                     {"1001", 5},      {"03/14/2024", 17}};
    for (const auto& [text, column] : expected) {
        const PdfReader::Word word = find(text);
        // 18 points is the quarter-inch offset of the printable area. For DATE at column 17 the
        // expected left edge is 18 + 16 × 4.8 = 94.8 points, with one point of tolerance.
        QVERIFY2(qAbs(word.left - (18 + (column - 1) * charWidth)) < 1.0,
                 qPrintable(text + QStringLiteral(" at ") + QString::number(word.left)));
    }
    // Tops grow down the page: the data row lies below the header, and the words of one row share
    // the same top.
    QVERIFY(find("1001").top > find("INV#").top);
    QCOMPARE(find("INV#").top, find("SUBTOTAL").top);
    QCOMPARE(find("1001").top, find("03/14/2024").top);
}

void TestTextPrinter::paperAndPrintableAreaInTwips_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("paper");
    // Letter paper in twips: 8.5 by 11 inches is 12240 by 15840, with the sides swapped in
    // landscape.
    QTest::newRow("portrait") << int(PageOrientation::Portrait) << QSizeF(12240, 15840);
    QTest::newRow("landscape") << int(PageOrientation::Landscape) << QSizeF(15840, 12240);
}

void TestTextPrinter::paperAndPrintableAreaInTwips() {
    QFETCH(int, orientation);
    QFETCH(QSizeF, paper);
    // Uses its own ScriptedPrinting, because the orientation must be scripted before a printer is
    // chosen, and init has already chosen one for m_printing.
    ScriptedPrinting printing;
    printing.acceptNext(PageOrientation(orientation));
    const auto printer = printing.choosePrinter(nullptr);
    QCOMPARE(int(printer->orientation()), orientation);
    // Letter paper with quarter-inch margins.
    QCOMPARE(printer->paperSize(), paper);
    // 360 twips is a quarter inch in from the top and left edges; the printable size loses 720
    // twips, a quarter inch on each side.
    QCOMPARE(printer->printableOffset(), QPointF(360, 360));
    QCOMPARE(printer->printableSize(), paper - QSizeF(720, 720));
    QCOMPARE(printer->toTwips(printer->toDevice(1440)), 1440.0);
    // toDevice turns twips into device units, so 1440 twips, one inch, equals the printer's
    // resolution in dots per inch, and toTwips undoes it exactly.
    QCOMPARE(printer->toDevice(1440), double(printer->resolution()));
}

void TestTextPrinter::painterDrawsOnTheOpenPage() {
    QVERIFY(!m_printer->printLine(QStringLiteral(" ")));
    // openPage begins the current page so that painter() can draw on it alongside the printed
    // lines.
    QVERIFY(!m_printer->openPage());
    QPainter* painter = m_printer->painter();
    QVERIFY(painter);
    const double inch = m_printer->toDevice(1440);
    painter->drawText(QRectF(inch, inch, 4 * inch, inch), QStringLiteral("Header Company"));
    QVERIFY(!m_printer->newPage());
    QVERIFY(!m_printer->painter()); // the next page is not open yet
    QVERIFY(!m_printer->endJob());
    // Text drawn straight through the painter lands in the same PDF as the printed lines.
    QVERIFY(
        PdfReader::text(m_printing->jobFiles().first()).contains(QStringLiteral("Header Company")));
}

void TestTextPrinter::injectedFailureIsReportedAndRetrySucceeds() {
    // Only the second Print step fails, and only once, with this error; the step before it and the
    // retry after it go through.
    m_printing->failStep(PrintStep::Print, 2, PrintError{482, QStringLiteral("Printer error")});
    QVERIFY(!m_printer->printLine(QStringLiteral("one")));
    const PrintStatus failure = m_printer->printLine(QStringLiteral("two"));
    QVERIFY(failure);
    // The status text joins the number and the description with a spaced hyphen.
    QCOMPARE(failure->text(), QStringLiteral("482 - Printer error"));
    QVERIFY(!m_printer->printLine(QStringLiteral("two"))); // retry
    QVERIFY(!m_printer->endJob());
    const QStringList lines = nonEmptyLines(PdfReader::text(m_printing->jobFiles().first()));
    // Only two lines: the failed attempt put nothing on the page, so the retry does not print the
    // line twice.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].trimmed(), QStringLiteral("two"));
}

void TestTextPrinter::printerThatWillNotBeginReportsAnError() {
    // A printer built directly, writing a PDF into a folder that does not exist, so beginning the
    // job fails.
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(QStringLiteral("/nonexistent-folder/sub/out.pdf"));
    PainterTextPrinter printer(std::move(qprinter));
    const PrintStatus failure = printer.printLine(QStringLiteral("text"));
    QVERIFY(failure);
    // A job that will not begin reports number 482 with a description that starts like the
    // injected one, and it leaves no painter open.
    QCOMPARE(failure->number, 482);
    QVERIFY(failure->description.startsWith(QStringLiteral("Printer error")));
    QVERIFY(!printer.painter());
    // Retrying fails the same way, and ending the job is harmless.
    QVERIFY(printer.printLine(QStringLiteral("text")));
    QVERIFY(!printer.endJob());
}

void TestTextPrinter::cancelledDialogGivesNoPrinter() {
    ScriptedPrinting printing;
    printing.cancelNext();
    // Cancelling gives a null printer after exactly one dialog, and no job file is planned.
    QVERIFY(!printing.choosePrinter(nullptr));
    QCOMPARE(printing.dialogsShown(), 1);
    QVERIFY(printing.jobFiles().isEmpty());
}

void TestTextPrinter::jobFilesAfterTheFirstGetNumbers() {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("invoices.pdf"));
    // Job 0 writes to the chosen file itself; job n adds -(n + 1) before the extension, so job 1
    // goes to invoices-2.pdf.
    QCOMPARE(OutputFileForJob(chosen, 0), chosen);
    QCOMPARE(OutputFileForJob(chosen, 1), dir.filePath(QStringLiteral("invoices-2.pdf")));
    QFile existing(dir.filePath(QStringLiteral("invoices-2.pdf")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // If invoices-2.pdf already exists, job 1 moves on to invoices-3.pdf rather than overwriting
    // it.
    QCOMPARE(OutputFileForJob(chosen, 1), dir.filePath(QStringLiteral("invoices-3.pdf")));
    QCOMPARE(OutputFileForJob(QString(), 3), QString()); // a real printer: no file
}

void TestTextPrinter::failedStepAsksAbortRetryIgnore_data() {
    // failures is how often the step fails before it succeeds, answers are the buttons queued for
    // the questions, and runs is how often the step must run. Retry runs the step again, while
    // Ignore and Abort end at once: with five failures, one Retry and then Abort stop after two
    // runs.
    QTest::addColumn<int>("failures"); // the step fails this many times, then succeeds
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("runs");
    QTest::newRow("succeeds at once")
        << 0 << QList<MessageAnswer>{} << int(PrintStepOutcome::Done) << 1;
    QTest::newRow("retry until it works")
        << 2 << QList<MessageAnswer>{MessageAnswer::Retry, MessageAnswer::Retry}
        << int(PrintStepOutcome::Done) << 3;
    QTest::newRow("ignore") << 1 << QList<MessageAnswer>{MessageAnswer::Ignore}
                            << int(PrintStepOutcome::Ignored) << 1;
    QTest::newRow("retry, then abort")
        << 5 << QList<MessageAnswer>{MessageAnswer::Retry, MessageAnswer::Abort}
        << int(PrintStepOutcome::Aborted) << 2;
}

void TestTextPrinter::failedStepAsksAbortRetryIgnore() {
    QFETCH(int, failures);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(int, outcome);
    QFETCH(int, runs);
    ScriptedPrompter prompter;
    for (MessageAnswer answer : answers)
        prompter.answer(answer);
    int ran = 0;
    // The step counts its runs and fails while the count is at most failures; std::nullopt means
    // success.
    const PrintStepOutcome result = RunPrintStep(prompter, [&]() -> PrintStatus {
        if (++ran <= failures)
            return PrintError{482, QStringLiteral("Printer error")};
        return std::nullopt;
    });
    QCOMPARE(int(result), outcome);
    QCOMPARE(ran, runs);
    // One question is asked for each queued answer, and none when the step succeeds at once.
    QCOMPARE(prompter.asked().size(), answers.size());
    for (const AskedQuestion& question : prompter.asked()) {
        // Every question shows the joined error text under the title Error Printing, with Abort,
        // Retry and Ignore buttons, the exclamation icon and Ignore as the default.
        QCOMPARE(question.text, QStringLiteral("482 - Printer error"));
        QCOMPARE(question.title, QStringLiteral("Error Printing"));
        QCOMPARE(question.buttons, MessageButtons::AbortRetryIgnore);
        QCOMPARE(question.icon, MessageIcon::Exclamation);
        QCOMPARE(question.defaultButton, MessageAnswer::Ignore);
    }
}

void TestTextPrinter::questionClosedWithoutChoice() {
    // A box closed some other way gives no button.
    class ClosingPrompter : public ScriptedPrompter {
    public:
        // Overrides the prompter to answer None, as when the box is closed without pressing a
        // button.
        MessageAnswer message(const QString&, const QString&, MessageButtons, MessageIcon,
                              MessageAnswer) override {
            return MessageAnswer::None;
        }
    } prompter;
    const PrintStepOutcome result = RunPrintStep(prompter, [] {
        return PrintStatus(PrintError{482, QStringLiteral("Printer error")});
    });
    // The step fails every time, so a question is always asked; an answer of None gives Closed,
    // not Aborted or Ignored.
    QCOMPARE(result, PrintStepOutcome::Closed);
}

// QTEST_MAIN creates the application object that the tests run under.
QTEST_MAIN(TestTextPrinter)
#include "test_text_printer.moc"
