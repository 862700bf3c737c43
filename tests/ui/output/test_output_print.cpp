// The print command: what reaches the PDF file, the print-several choice,
// the questions before printing, the "Error Printing" answers and bad input.
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "output_fixtures.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/multiple_selected_to_print_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Points from the paper's edges: the scripted printer prints on US Letter
// with a quarter-inch printable margin; Courier New 10 is 6 points wide.
constexpr double PrintableEdge = 18;
// US Letter height, 11 inches at 72 points per inch.
constexpr double CharWidth = 6;
constexpr double PaperHeight = 792;

// What the error question shows for a step failed with code 482 and the message "Printer error":
// the number, " - ", then the message.
const QString PrinterError = QStringLiteral("482 - Printer error");

// Page numbers start at 0, so the default is the first page.
QList<PdfReader::Word> WordsOf(const QString& file, int page = 0) {
    QList<PdfReader::Word> result;
    for (const PdfReader::Word& word : PdfReader::words(file))
        if (word.page == page)
            result.append(word);
    return result;
}

// Returns a pointer into the list, or nullptr when no word matches; the list has to outlive the
// pointer, which the const locals in the tests do.
const PdfReader::Word* Find(const QList<PdfReader::Word>& words, const QString& text) {
    for (const PdfReader::Word& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

// Waits up to 30 seconds; a program that fails to start gives an empty string, and the checks on
// it then fail.
QString Run(const QString& program, const QString& file) {
    QProcess process;
    process.start(program, {file});
    process.waitForFinished(30'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Lists the fonts that the PDF uses, so a test can check a font name.
QString Fonts(const QString& file) {
    return Run(QStringLiteral("pdffonts"), file);
}

// Escape is kept apart from Cancel because, as the data rows show, Escape on the dialog prints
// each invoice individually instead of cancelling.
enum class DialogAction { PrintMultiple, PrintIndividually, Escape, Cancel };

} // namespace

// Qt Test class for the print command; every test function gets a fresh test bed and its own
// scripted printer.
class TestOutputPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void headerInItsMarginsAndBodyBelowInTheBodyFont();
    void blankHeaderGivesTheBusinessBlockAfterOneBlankLine_data();
    void blankHeaderGivesTheBusinessBlockAfterOneBlankLine();
    void severalInvoicesAsTheDialogChooses_data();
    void severalInvoicesAsTheDialogChooses();
    void printSeveralDialogTexts();
    void orientationChosenInThePrintDialog_data();
    void orientationChosenInThePrintDialog();
    void cancelAnywherePrintsNothing_data();
    void cancelAnywherePrintsNothing();
    void incompleteInvoicesAskOnceForTheRun_data();
    void incompleteInvoicesAskOnceForTheRun();
    void newInvoiceThatLooksCompleteIsOfferedForSaving_data();
    void newInvoiceThatLooksCompleteIsOfferedForSaving();
    void abortDuringTheSecondOfFourStopsTheRun_data();
    void abortDuringTheSecondOfFourStopsTheRun();
    void retryAndIgnoreGoOn_data();
    void retryAndIgnoreGoOn();
    void aRunReadsTheStoredInvoicesOnce();
    void noSecondRunWhileOneIsRunning();
    void deletedInvoiceInTheSelectionIsReportedAndLeftOut();
    void everySelectedInvoiceDeletedPrintsNothing();
    void nothingSelectedPrintsNothing();
    void invoiceAtItsTypingLimitsPrintsWhole();
    void headerOfSeveralPages();
    void headerPictureLargerThanThePage();
    void printSeveralDialogFitsSmallScreens();

private:
    void setHeader(const QByteArray& rtf) { m_bed->host.headerDocument().setRtf(rtf); }
    // Queues the handler that acts on the print-several dialog.
    void whenDialogShown(DialogAction action, int expectedCount);
    // An empty string unless there is exactly one job file, so a test that expects one job fails
    // in its PDF checks when there are more or none.
    QString onlyJobFile() {
        const QStringList& files = m_bed->test.printing.jobFiles();
        return files.size() == 1 ? files.first() : QString();
    }

    std::unique_ptr<OutputTestBed> m_bed;
};

void TestOutputPrint::init() {
    m_bed = std::make_unique<OutputTestBed>();
}

void TestOutputPrint::cleanup() {
    m_bed->verifyFinished();
    m_bed.reset();
}

// The handler first checks the count label, "Invoices Selected: N", then acts on the dialog.
void TestOutputPrint::whenDialogShown(DialogAction action, int expectedCount) {
    m_bed->test.modal.whenShown([action, expectedCount](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmMultipleSelectedToPrint"));
        auto* count = window.findChild<QLabel*>(QStringLiteral("lblNumberOfInvoices"));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("Invoices Selected: %1").arg(expectedCount));
        switch (action) {
        case DialogAction::PrintMultiple:
            ClickButton(window, QStringLiteral("btnPrintMultiple"));
            break;
        case DialogAction::PrintIndividually:
            ClickButton(window, QStringLiteral("btnPrintIndividually"));
            break;
        case DialogAction::Escape:
            // Sent to the dialog itself rather than to a button.
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        case DialogAction::Cancel:
            ClickButton(window, QStringLiteral("btnCancel"));
            break;
        }
    });
}

// The header sits where its RTF margins put it. The body is measured in Courier character cells
// from the printer's quarter-inch printable edge.
void TestOutputPrint::headerInItsMarginsAndBodyBelowInTheBodyFont() {
    setHeader(HeaderRtf(QStringLiteral("ACMEHEADER")));
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QString file = onlyJobFile();
    QCOMPARE(PdfReader::pageCount(file), 1);
    const QList<PdfReader::Word> words = WordsOf(file);
    const PdfReader::Word* header = Find(words, QStringLiteral("ACMEHEADER"));
    QVERIFY(header);
    // Left margin 900 twips (45 points), top margin 720 twips (36 points).
    QVERIFY2(qAbs(header->left - 45) < 1.5, qPrintable(QString::number(header->left)));
    QVERIFY(header->top >= 36 - 0.01);

    // Body lines: five blanks of indent, 12 lines below the printable top.
    const PdfReader::Word* date = Find(words, QStringLiteral("Date:"));
    const PdfReader::Word* number = Find(words, QStringLiteral("Invoice"));
    const PdfReader::Word* heading = Find(words, QStringLiteral("PROD"));
    const PdfReader::Word* description = Find(words, QStringLiteral("DESCRIPTION"));
    QVERIFY(date && number && heading && description);
    // Column 14 of the text; Courier New 10 is six points wide.
    const double charWidth = (description->left - heading->left) / 14;
    QVERIFY(qAbs(charWidth - CharWidth) < 0.05);
    // Five blanks of indent: 18 + 5 x 6 = 48 points.
    QVERIFY2(qAbs(heading->left - (PrintableEdge + 5 * charWidth)) < 0.5,
             qPrintable(QString::number(heading->left)));
    // Column 50: 18 + 50 x 6 = 318 points.
    QVERIFY(qAbs(date->left - (PrintableEdge + 50 * charWidth)) < 0.5);
    // The invoice-number line follows directly below the date line.
    const double lineHeight = number->top - date->top;
    QVERIFY(lineHeight > 10 && lineHeight < 13);
    // The date's bottom measured in lines from the printable edge: with 12-point lines it sits
    // near 18 + 13 x 12 = 174, so 13 lines down means 12 full lines above it.
    const double linesDown = (date->bottom - PrintableEdge) / lineHeight;
    QVERIFY2(qAbs(linesDown - 13) < 0.3, qPrintable(QString::number(linesDown)));
    QVERIFY(date->top > header->bottom);

    const QString text = PdfReader::text(file);
    QVERIFY(text.contains(QStringLiteral("Customer 1")));
    // With a header present, the business block is left out.
    QVERIFY(!text.contains(m_bed->host.settings.Company));
    const QString fonts = Fonts(file);
    // Either of two bold monospaced fonts satisfies the check, depending on the fonts installed.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono-Bold")) ||
                 fonts.contains(QStringLiteral("CourierNewPS-BoldMT")),
             qPrintable(fonts));
}

// A missing header file, an empty document, and one holding only blanks, tabs and empty paragraphs
// all count as blank.
void TestOutputPrint::blankHeaderGivesTheBusinessBlockAfterOneBlankLine_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("missing header file") << QByteArray();
    QTest::newRow("empty document") << QByteArray("{\\rtf1\\ansi }");
    QTest::newRow("blanks and empty lines")
        << QByteArray("{\\rtf1\\ansi \\par   \\par \\tab \\par  }");
}

void TestOutputPrint::blankHeaderGivesTheBusinessBlockAfterOneBlankLine() {
    QFETCH(QByteArray, header);
    // The row with an empty array leaves the header unset, standing for a missing header file.
    if (!header.isEmpty())
        setHeader(header);
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QString file = onlyJobFile();
    const QList<PdfReader::Word> words = WordsOf(file);
    QVERIFY(!words.isEmpty());
    const PdfReader::Word& first = words.first();
    // The block's first word is the first word on the page, indented five characters: 18 + 30 = 48
    // points.
    QCOMPARE(first.text, QStringLiteral("Harbour"));
    QVERIFY(qAbs(first.left - (PrintableEdge + 5 * CharWidth)) < 0.5);
    const PdfReader::Word* street = Find(words, QStringLiteral("Quay"));
    QVERIFY(street);
    const double lineHeight = street->top - first.top;
    // The business block starts on the second line.
    QVERIFY2(qAbs((first.bottom - PrintableEdge) / lineHeight - 2) < 0.3,
             qPrintable(QString::number(first.top)));
    QStringList lines;
    // simplified() drops the indent and folds runs of blanks, so the lines compare by their words.
    for (const QString& line : PdfReader::text(file).split(u'\n'))
        lines.append(line.simplified());
    QCOMPARE(lines.mid(0, 4), (QStringList{"Harbour Lights Supply", "1 Quay Street",
                                           "Portsmouth, NH 03801", "PH: 603-555-0100"}));
}

void TestOutputPrint::severalInvoicesAsTheDialogChooses_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("files");
    QTest::newRow("print multiple: one file") << int(DialogAction::PrintMultiple) << 1;
    QTest::newRow("print individually: a file each") << int(DialogAction::PrintIndividually) << 3;
    QTest::newRow("escape prints individually") << int(DialogAction::Escape) << 3;
}

// 3 / files is the page count per job: 3 in one job, or 1 each in three jobs.
void TestOutputPrint::severalInvoicesAsTheDialogChooses() {
    QFETCH(int, action);
    QFETCH(int, files);
    setHeader(HeaderRtf(QStringLiteral("ACMEHEADER")));
    StoreAndSelect(m_bed->host, 1001, 3);
    whenDialogShown(DialogAction(action), 3);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QStringList& jobs = m_bed->test.printing.jobFiles();
    QCOMPARE(jobs.size(), files);
    QStringList pages;
    for (const QString& job : jobs) {
        QCOMPARE(PdfReader::pageCount(job), 3 / files);
        // Pages are collected in job order, so page i belongs to invoice 1001 + i.
        pages += PdfReader::pages(job);
    }
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(pages[i].contains(QStringLiteral("ACMEHEADER")));
        QVERIFY(pages[i].contains(QStringLiteral("Invoice #:   %1").arg(1001 + i)));
        QVERIFY(pages[i].contains(QStringLiteral("Customer %1").arg(i + 1)));
    }
}

// The dialog is built directly, for four invoices and an owner placed at (200, 150). The test
// checks its captions, that it stays topmost, where it opens, and that an access key chooses and
// closes it.
void TestOutputPrint::printSeveralDialogTexts() {
    QWidget owner;
    owner.move(200, 150);
    owner.show();
    MultipleSelectedToPrintDialog dialog(m_bed->test.windows, owner, 4);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMultipleSelectedToPrint"));
    QCOMPARE(dialog.numberOfInvoicesLabel()->text(), QStringLiteral("Invoices Selected: 4"));
    QCOMPARE(dialog.printIndividuallyButton()->text(),
             QStringLiteral("Print Each Invoice &Individually"));
    QCOMPARE(dialog.printMultipleButton()->text(),
             QStringLiteral("Print &Multiple Invoices to One File"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("&Cancel"));
    auto* options = dialog.findChild<QLabel*>(QStringLiteral("lblPrintOptions"));
    QVERIFY(options->text().startsWith(
        QStringLiteral("Multiple invoices have been selected to print.  In addition")));
    QVERIFY(
        options->text().endsWith(QStringLiteral("your invoices will be printed one per page.")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(m_bed->test.windows.isTopmost(dialog));
    // 100 twips right of and below the main window's corner.
    QCOMPARE(dialog.pos(), owner.frameGeometry().topLeft() + QPoint(7, 7));
    // The access keys choose (a button so chosen clicks a moment later).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    // QTRY_COMPARE keeps polling until the delayed click has set the choice.
    QTRY_COMPARE(dialog.choice(), MultiPrintChoice::PrintIndividually);
    QVERIFY(!dialog.isVisible());
}

// Page sizes in points, as pdfinfo prints them, for Letter upright and turned.
void TestOutputPrint::orientationChosenInThePrintDialog_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("portrait") << int(PageOrientation::Portrait) << QStringLiteral("612 x 792");
    QTest::newRow("landscape") << int(PageOrientation::Landscape) << QStringLiteral("792 x 612");
}

void TestOutputPrint::orientationChosenInThePrintDialog() {
    QFETCH(int, orientation);
    QFETCH(QString, pageSize);
    StoreAndSelect(m_bed->host, 1001, 1);
    m_bed->test.printing.acceptNext(PageOrientation(orientation));
    m_bed->commands.Print();
    const QString info = Run(QStringLiteral("pdfinfo"), onlyJobFile());
    // The expected text includes pdfinfo's padding after "Page size:".
    QVERIFY2(info.contains(QStringLiteral("Page size:       ") + pageSize), qPrintable(info));
}

void TestOutputPrint::cancelAnywherePrintsNothing_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("print-several dialog") << QStringLiteral("dialog");
    QTest::newRow("print dialog") << QStringLiteral("print dialog");
    QTest::newRow("save question") << QStringLiteral("save");
    QTest::newRow("incomplete question") << QStringLiteral("incomplete");
}

// Four ways to stop: the host declines to go on past its save question; Cancel on the
// print-several dialog; No to the question about an incomplete 1002; or a cancelled print dialog.
// Only the last row reaches a print dialog, and no row leaves a job or any file in the output
// folder.
void TestOutputPrint::cancelAnywherePrintsNothing() {
    QFETCH(QString, where);
    StoreAndSelect(m_bed->host, 1001, 3);
    if (where == u"save") {
        m_bed->host.askSaveGoesOn = false;
    } else if (where == u"dialog") {
        whenDialogShown(DialogAction::Cancel, 3);
    } else {
        whenDialogShown(DialogAction::PrintMultiple, 3);
        if (where == u"incomplete") {
            m_bed->host.store(1002, IncompleteInvoice(QStringLiteral("Customer 2")));
            m_bed->test.prompter.answer(MessageAnswer::No);
        } else {
            m_bed->test.printing.cancelNext();
        }
    }
    m_bed->commands.Print();
    QVERIFY(m_bed->test.printing.jobFiles().isEmpty());
    QCOMPARE(m_bed->test.printing.dialogsShown(), where == u"print dialog" ? 1 : 0);
    QCOMPARE(QDir(m_bed->test.printing.outputFolder()).entryList(QDir::Files).size(), 0);
}

// One invoice and several invoices get differently worded questions.
void TestOutputPrint::incompleteInvoicesAskOnceForTheRun_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("question");
    QTest::newRow("one invoice")
        << 1 << QStringLiteral("This invoice does not appear to be complete.  Print anyway?");
    QTest::newRow("three invoices")
        << 3
        << QStringLiteral(
               "One or more selected invoices do not appear to be complete.  Print anyway?");
}

// 1001 is made incomplete. Yes is queued, so the run prints every selected invoice after asking
// exactly once, and the page count equals the selection.
void TestOutputPrint::incompleteInvoicesAskOnceForTheRun() {
    QFETCH(int, selected);
    QFETCH(QString, question);
    StoreAndSelect(m_bed->host, 1001, selected);
    m_bed->host.store(1001, IncompleteInvoice(QStringLiteral("Half done")));
    if (selected > 1)
        whenDialogShown(DialogAction::PrintMultiple, selected);
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{question});
    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Incomplete Invoice"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(PdfReader::pageCount(onlyJobFile()), selected);
}

void TestOutputPrint::newInvoiceThatLooksCompleteIsOfferedForSaving_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("saved first") << true;
    QTest::newRow("printed unsaved") << false;
}

// A stored invoice is selected, but an unsaved new one is shown in the window, and it is the
// window's invoice that prints. The save suggestion comes first, and the save calls follow its
// answer.
void TestOutputPrint::newInvoiceThatLooksCompleteIsOfferedForSaving() {
    QFETCH(bool, save);
    m_bed->host.store(1001, CompleteInvoice(QStringLiteral("Stored Customer")));
    m_bed->host.select({1001});
    m_bed->host.showNew(1002, CompleteInvoice(QStringLiteral("New Customer")));
    m_bed->test.prompter.answer(save ? MessageAnswer::Yes : MessageAnswer::No);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.text, QStringLiteral("This may be a good point to save your new invoice, "
                                        "would you like to do that now?"));
    QCOMPARE(asked.title, QStringLiteral("Save Invoice"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(m_bed->host.saveNewCalls, save ? 1 : 0);
    // Unsaved, the new invoice is printed from the window, unasked.
    QCOMPARE(m_bed->host.askSaveCalls, save ? 1 : 0);
    const QString text = PdfReader::text(onlyJobFile());
    QVERIFY(text.contains(QStringLiteral("New Customer")));
    QVERIFY(text.contains(QStringLiteral("Invoice #:   1002")));
    QVERIFY(!text.contains(QStringLiteral("Stored Customer")));
}

void TestOutputPrint::abortDuringTheSecondOfFourStopsTheRun_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("filesLeft");
    // One job for all four: aborting it leaves no file behind.
    QTest::newRow("one job: no file left") << int(DialogAction::PrintMultiple) << 0;
    // A job for each: only the first invoice's finished one-page file remains.
    QTest::newRow("a job each: only the first, whole") << int(DialogAction::PrintIndividually) << 1;
}

void TestOutputPrint::abortDuringTheSecondOfFourStopsTheRun() {
    QFETCH(int, action);
    QFETCH(int, filesLeft);
    StoreAndSelect(m_bed->host, 1001, 4);
    whenDialogShown(DialogAction(action), 4);
    m_bed->test.printing.acceptNext();
    // Without a header each invoice prints a blank line, then its text:
    // the fourth print step is the second invoice's text.
    m_bed->test.printing.failStep(PrintStep::Print, 4, {482, QStringLiteral("Printer error")});
    // Abort is the answer to the error question.
    m_bed->test.prompter.answer(MessageAnswer::Abort);
    // Cleared so that the list records only this run: a first pass shows all four, then printing
    // shows 1001 and 1002 until the abort.
    m_bed->host.shownInvoices.clear();
    m_bed->commands.Print();

    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{PrinterError});
    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Error Printing"));
    QCOMPARE(asked.buttons, MessageButtons::AbortRetryIgnore);
    QCOMPARE(asked.icon, MessageIcon::Exclamation);
    // Ignore is the default button, so pressing Enter would skip the failed step.
    QCOMPARE(asked.defaultButton, MessageAnswer::Ignore);
    // Counting showed all four; printing stopped at the second.
    QCOMPARE(m_bed->host.shownInvoices, (QList<qint64>{1001, 1002, 1003, 1004, 1001, 1002}));
    QCOMPARE(m_bed->test.printing.abortedJobs(), 1);
    const QStringList files = QDir(m_bed->test.printing.outputFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), filesLeft);
    if (filesLeft == 1) {
        const QString first = m_bed->test.printing.jobFiles().first();
        QCOMPARE(PdfReader::pageCount(first), 1);
        QVERIFY(PdfReader::text(first).contains(QStringLiteral("Customer 1")));
    }
}

void TestOutputPrint::retryAndIgnoreGoOn_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("textPrinted");
    QTest::newRow("retry prints it after all") << int(MessageAnswer::Retry) << true;
    QTest::newRow("ignore skips the failed step") << int(MessageAnswer::Ignore) << false;
}

// Two invoices in one job, without a header. Step 1 is the first invoice's blank line and step 2
// its text, which fails. Retry prints the text after all; Ignore skips it but still leaves the
// first page. No job is aborted either way.
void TestOutputPrint::retryAndIgnoreGoOn() {
    QFETCH(int, answer);
    QFETCH(bool, textPrinted);
    StoreAndSelect(m_bed->host, 1001, 2);
    whenDialogShown(DialogAction::PrintMultiple, 2);
    m_bed->test.printing.acceptNext();
    m_bed->test.printing.failStep(PrintStep::Print, 2, {482, QStringLiteral("Printer error")});
    m_bed->test.prompter.answer(MessageAnswer(answer));
    m_bed->commands.Print();

    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{PrinterError});
    const QString file = onlyJobFile();
    QCOMPARE(PdfReader::pageCount(file), 2);
    // The extracted text separates pages with form feeds.
    const QStringList pages = PdfReader::text(file).split(u'\f');
    QCOMPARE(pages.first().contains(QStringLiteral("Customer 1")), textPrinted);
    QVERIFY(pages[1].contains(QStringLiteral("Customer 2")));
    QCOMPARE(m_bed->test.printing.abortedJobs(), 0);
}

// Five invoices in one job: a single read pass over the stored invoices, and nothing left in
// kept() afterwards.
void TestOutputPrint::aRunReadsTheStoredInvoicesOnce() {
    StoreAndSelect(m_bed->host, 1001, 5);
    whenDialogShown(DialogAction::PrintMultiple, 5);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();
    QCOMPARE(m_bed->host.filePasses, 1);
    QCOMPARE(PdfReader::pageCount(onlyJobFile()), 5);
    QVERIFY(m_bed->host.kept().isEmpty());
}

// Inside the print-several handler the command is running, and Print, Preview, Email and
// CopyInvoice do nothing. So runningChanged fires true once and false once; there is one print
// dialog, one modal window and no clipboard text; and the job holds two pages.
void TestOutputPrint::noSecondRunWhileOneIsRunning() {
    StoreAndSelect(m_bed->host, 1001, 2);
    QList<bool> changes;
    connect(&m_bed->commands, &InvoiceOutputCommands::runningChanged, this,
            [&changes](bool running) { changes.append(running); });
    bool wasRunning = false;
    m_bed->test.modal.whenShown([&](QWidget& window) {
        wasRunning = m_bed->commands.isRunning();
        // A second command while the first waits for an answer: nothing.
        m_bed->commands.Print();
        m_bed->commands.Preview();
        m_bed->commands.Email();
        m_bed->commands.CopyInvoice();
        ClickButton(window, QStringLiteral("btnPrintMultiple"));
    });
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();
    QVERIFY(wasRunning);
    // Any further change would mean a nested command had started or ended.
    QCOMPARE(changes, (QList<bool>{true, false}));
    QCOMPARE(m_bed->test.printing.dialogsShown(), 1);
    QCOMPARE(m_bed->test.modal.shown().size(), 1);
    QVERIFY(m_bed->test.clipboard.textsSet().isEmpty());
    QCOMPARE(PdfReader::pageCount(onlyJobFile()), 2);
}

// 1002 is deleted after being selected. It is reported once with the exclamation icon, and the
// print-several dialog already counts only the two that remain.
void TestOutputPrint::deletedInvoiceInTheSelectionIsReportedAndLeftOut() {
    StoreAndSelect(m_bed->host, 1001, 3);
    m_bed->host.deleteStored(1002);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    whenDialogShown(DialogAction::PrintMultiple, 2);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    QCOMPARE(m_bed->test.prompter.askedTexts(),
             QStringList{QStringLiteral("Invoice 1002 is no longer in the invoice file; it may "
                                        "have been deleted meanwhile.  It is left out.")});
    QCOMPARE(m_bed->test.prompter.asked().first().icon, MessageIcon::Exclamation);
    const QStringList pages = PdfReader::pages(onlyJobFile());
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Customer 1")));
    QVERIFY(pages[1].contains(QStringLiteral("Customer 3")));
}

// With both deleted, a single message names both numbers, and no print dialog follows.
void TestOutputPrint::everySelectedInvoiceDeletedPrintsNothing() {
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->host.deleteStored(1001);
    m_bed->host.deleteStored(1002);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.Print();
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             QStringList{QStringLiteral("Invoices 1001, 1002 are no longer in the invoice file; "
                                        "they may have been deleted meanwhile.")});
    QCOMPARE(m_bed->test.printing.dialogsShown(), 0);
}

// An empty selection shows no print dialog and asks nothing.
void TestOutputPrint::nothingSelectedPrintsNothing() {
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->host.select({});
    m_bed->commands.Print();
    QCOMPARE(m_bed->test.printing.dialogsShown(), 0);
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

// A record filled to its typing limits must print every piece, even where long values push the
// rest of a line toward the paper's edge.
void TestOutputPrint::invoiceAtItsTypingLimitsPrintsWhole() {
    m_bed->host.store(1001, InvoiceAtTypingLimits());
    m_bed->host.select({1001});
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QString file = onlyJobFile();
    QVERIFY(PdfReader::pageCount(file) >= 1);
    const QString text = PdfReader::text(file);
    // Long values push the rest of their line to the right, up to the
    // paper's edge; every line is there.
    for (const QString& piece :
         {QString(90, u'A'), QString(90, u'B'), QString(38, u'D') + u'|',
          QStringLiteral("PART-0000000000"), QStringLiteral("PART-0000000014"), QString(90, u'q'),
          QStringLiteral("Credit Card #"), QStringLiteral("======= TERMS OF PURCHASE =======")})
        QVERIFY2(text.contains(piece), qPrintable(piece));
}

// A 150-line header spills over at least three pages. Each "line" word must stay within the
// 36-point top and bottom margins, and the count of 150 shows no line was lost or repeated. The
// last page holds both the last header line and the body's column heading.
void TestOutputPrint::headerOfSeveralPages() {
    setHeader(LongHeaderRtf(150));
    StoreAndSelect(m_bed->host, 1001, 1);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QString file = onlyJobFile();
    const int pageCount = PdfReader::pageCount(file);
    QVERIFY2(pageCount >= 3, qPrintable(QString::number(pageCount)));
    const QList<PdfReader::Word> all = PdfReader::words(file);
    int headerLines = 0;
    for (const PdfReader::Word& word : all) {
        if (word.text == u"line") {
            ++headerLines;
            // Within the header's margins on every page.
            QVERIFY(word.top >= 36 - 0.5);
            // 792 - 36 = 756 points, plus half a point of leeway.
            QVERIFY2(word.bottom <= PaperHeight - 36 + 0.5,
                     qPrintable(QString::number(word.bottom)));
        }
    }
    QCOMPARE(headerLines, 150);
    // The body follows the header's last page.
    const QString last = PdfReader::pages(file).last();
    QVERIFY(last.contains(QStringLiteral("Header line 150")));
    QVERIFY(last.contains(QStringLiteral("PROD #")));
}

// A 3000 x 5000 picture is far larger than the page; the invoice body must still print, and the
// picture counts as header content.
void TestOutputPrint::headerPictureLargerThanThePage() {
    QImage picture(3000, 5000, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    m_bed->host.headerDocument().pastePicture(picture);
    StoreAndSelect(m_bed->host, 1001, 1);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();

    const QString file = onlyJobFile();
    QVERIFY(PdfReader::pageCount(file) >= 1);
    QVERIFY(PdfReader::text(file).contains(QStringLiteral("Customer 1")));
    // A picture is content: no business block.
    QVERIFY(!PdfReader::text(file).contains(m_bed->host.settings.Company));
}

// Built for twelve invoices; on failure the frame's size is printed.
void TestOutputPrint::printSeveralDialogFitsSmallScreens() {
    MultipleSelectedToPrintDialog dialog(m_bed->test.windows, m_bed->host.window(), 12);
    dialog.show();
    QVERIFY2(FitsSmallScreens(dialog), qPrintable(QStringLiteral("%1x%2")
                                                      .arg(dialog.frameGeometry().width())
                                                      .arg(dialog.frameGeometry().height())));
}

QTEST_MAIN(TestOutputPrint)
#include "test_output_print.moc"
