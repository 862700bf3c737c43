// Save Invoice as PDF: the same pages as a printout, without the print
// dialog; the proposed file name; one file for all or one file each; the
// document's title and author; replacing a file only when the user agrees;
// a file that cannot be written.
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "output_fixtures.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/invoice_pdf_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString PdfInfo(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(30'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString InfoField(const QString& info, const QString& key) {
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class SeveralChoice { OneFileForAll, OneFileEach, Cancel };

} // namespace

class TestOutputPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pdfHoldsWhatPrintingPrints();
    void proposedFileAndDocumentInformation();
    void severalInvoicesAsTheDialogChooses_data();
    void severalInvoicesAsTheDialogChooses();
    void existingFileIsReplacedOnlyWhenTheUserAgrees_data();
    void existingFileIsReplacedOnlyWhenTheUserAgrees();
    void unwritableFolderIsReportedAndNothingIsWritten();
    void cancelledFileDialogWritesNothing();
    void incompleteInvoiceAsksBeforeSaving();
    void authorEntryKeepsEveryOffset();
    void everyOutputIsLaidOutOnTheSamePage_data();
    void everyOutputIsLaidOutOnTheSamePage();

private:
    // Absolute path of a file name inside the temporary folder, which init also makes the
    // commands' documents folder, so proposed paths and test paths agree.
    QString target(const QString& name) const { return m_out.filePath(name); }
    void whenDialogShown(SeveralChoice choice);

    // Built in init and released in cleanup, so each test function, and each data row, starts with
    // its own host, commands and doubles.
    std::unique_ptr<OutputTestBed> m_bed;
    // Lives as long as the test object; cleanup empties it and makes it again instead of replacing
    // it, so its path stays the same across tests.
    QTemporaryDir m_out;
};

// Proposed save paths land in the temporary folder. The company name holds non-ASCII letters and
// an ampersand and is what the Author field is later compared with. The one-line header carries a
// marker word that later checks look for in the PDF text.
void TestOutputPdf::init() {
    m_bed = std::make_unique<OutputTestBed>();
    m_bed->commands.setDocumentsFolder(m_out.path());
    m_bed->host.settings.Company = QStringLiteral("Müller & Søn Hardware");
    m_bed->host.headerDocument().setRtf(HeaderRtf(QStringLiteral("ACMEHEADER")));
}

// verifyFinished runs while the bed's doubles still exist. Removing the folder and making it again
// leaves it empty at the same path, so the entry-list checks of the next test see only its own
// files.
void TestOutputPdf::cleanup() {
    m_bed->verifyFinished();
    m_bed.reset();
    QDir(m_out.path()).removeRecursively();
    QDir().mkpath(m_out.path());
}

// Queues a handler for the next modal window, which must be the print-several dialog, and clicks
// the button for the choice. A failed QCOMPARE inside the lambda returns from the lambda only: the
// test is still marked failed, but no button is clicked.
void TestOutputPdf::whenDialogShown(SeveralChoice choice) {
    m_bed->test.modal.whenShown([choice](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmMultipleSelectedToPrint"));
        switch (choice) {
        case SeveralChoice::OneFileForAll:
            ClickButton(window, QStringLiteral("btnPrintMultiple"));
            break;
        case SeveralChoice::OneFileEach:
            ClickButton(window, QStringLiteral("btnPrintIndividually"));
            break;
        case SeveralChoice::Cancel:
            ClickButton(window, QStringLiteral("btnCancel"));
            break;
        }
    });
}

// Prints the invoice first to get the printout file, then saves it as PDF. The print dialog count
// stays at 1 because only Print showed one. The saved PDF's extracted text must equal the
// printout's character for character.
void TestOutputPdf::pdfHoldsWhatPrintingPrints() {
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();
    QCOMPARE(m_bed->test.printing.jobFiles().size(), 1);
    const QString printed = m_bed->test.printing.jobFiles().first();

    // Queued before SavePdf, so the save picker returns this path without a real dialog.
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1007.pdf")));
    m_bed->commands.SavePdf();
    QCOMPARE(m_bed->test.printing.dialogsShown(), 1); // no print dialog for the PDF
    const QString saved = target(QStringLiteral("Invoice_1007.pdf"));
    QVERIFY(QFile::exists(saved));
    const QString text = PdfReader::text(saved);
    QVERIFY(text.contains(QStringLiteral("ACMEHEADER")));
    QVERIFY(text.contains(QStringLiteral("Customer 1")));
    QVERIFY(text.contains(QStringLiteral("Widget, large")));
    // Selectable text laid out word for word as on paper.
    QCOMPARE(text, PdfReader::text(printed));
    QCOMPARE(PdfReader::pageCount(saved), 1);
}

// The picker answers a name with no suffix. The test then checks the single request's title,
// proposed path and filter, the appended suffix, and the title, author and page count that pdfinfo
// reports.
void TestOutputPdf::proposedFileAndDocumentInformation() {
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("march")));
    m_bed->commands.SavePdf();

    const auto& requests = m_bed->test.pickers.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().title, QStringLiteral("Save Invoice as PDF"));
    QCOMPARE(requests.first().proposedPath, target(QStringLiteral("Invoice_1007.pdf")));
    QCOMPARE(requests.first().filter, QStringLiteral("PDF Files (*.pdf)"));
    // A name typed without its suffix gets ".pdf".
    const QString saved = target(QStringLiteral("march.pdf"));
    // Read once and searched for three fields; an empty result makes every InfoField call return
    // an empty string, so each comparison fails.
    const QString info = PdfInfo(saved);
    QCOMPARE(InfoField(info, QStringLiteral("Title")), QStringLiteral("Invoice 1007"));
    QCOMPARE(InfoField(info, QStringLiteral("Author")), QStringLiteral("Müller & Søn Hardware"));
    QCOMPARE(InfoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    // Nothing is left beside it.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files), QStringList{"march.pdf"});
}

// Three invoices, 1007 to 1009. One file for all proposes a range name and holds 3 pages. One file
// each proposes the first invoice's name and writes three one-page files. Cancel leaves proposed
// empty, so no picker answer is queued and no file is expected.
void TestOutputPdf::severalInvoicesAsTheDialogChooses_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("one file for all")
        << int(SeveralChoice::OneFileForAll) << QStringLiteral("Invoices_1007-1009.pdf")
        << QStringList{"Invoices_1007-1009.pdf"} << QList<int>{3};
    QTest::newRow("one file each")
        << int(SeveralChoice::OneFileEach) << QStringLiteral("Invoice_1007.pdf")
        << QStringList{"Invoice_1007.pdf", "Invoice_1008.pdf", "Invoice_1009.pdf"}
        << QList<int>{1, 1, 1};
    QTest::newRow("cancel") << int(SeveralChoice::Cancel) << QString() << QStringList()
                            << QList<int>();
}

// In the one-file-each row the loop index doubles as the invoice offset: index 2 gives number 1009
// and "Customer 3".
void TestOutputPdf::severalInvoicesAsTheDialogChooses() {
    QFETCH(int, choice);
    QFETCH(QString, proposed);
    QFETCH(QStringList, files);
    QFETCH(QList<int>, pages);
    StoreAndSelect(m_bed->host, 1007, 3);
    whenDialogShown(SeveralChoice(choice));
    // A picker answer is queued only when a file dialog should open; in the cancel row none
    // should.
    if (!proposed.isEmpty())
        m_bed->test.pickers.answerSaveFile(target(proposed));
    m_bed->commands.SavePdf();

    // Sorting by name puts the files in the data row's order, because the invoice numbers all have
    // the same width.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files, QDir::Name), files);
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QString file = target(files.at(index));
        QCOMPARE(PdfReader::pageCount(file), pages.at(index));
        // Per-file title and customer are checked only when each invoice has its own file.
        if (files.size() > 1) {
            const QString number = QString::number(1007 + index);
            QCOMPARE(InfoField(PdfInfo(file), QStringLiteral("Title")),
                     QStringLiteral("Invoice ") + number);
            QVERIFY(PdfReader::text(file).contains(QStringLiteral("Customer %1").arg(index + 1)));
        }
    }
    // The combined file's title names the whole range of numbers.
    if (files.size() == 1)
        QCOMPARE(InfoField(PdfInfo(target(files.first())), QStringLiteral("Title")),
                 QStringLiteral("Invoices 1007-1009"));
}

// Yes overwrites the file. No keeps it, and a cancelled second picker answer then ends the
// command.
void TestOutputPdf::existingFileIsReplacedOnlyWhenTheUserAgrees_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true;
    QTest::newRow("keep, then cancel") << false;
}

// The older file holds plain text so the two outcomes can be told apart: a replaced file starts
// with the PDF signature, and a kept one still reads "older file".
void TestOutputPdf::existingFileIsReplacedOnlyWhenTheUserAgrees() {
    QFETCH(bool, replace);
    const QString path = target(QStringLiteral("Invoice_1007.pdf"));
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("older file");
    }
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.pickers.answerSaveFile(path);
    m_bed->test.prompter.answer(replace ? MessageAnswer::Yes : MessageAnswer::No);
    // After No the save dialog opens again; queuing a cancel for it ends the command without
    // writing anything.
    if (!replace)
        m_bed->test.pickers.answerSaveFile(std::nullopt);
    m_bed->commands.SavePdf();

    // The last question asked is the overwrite question: it quotes the full path, offers Yes and
    // No, and has No as its default.
    const AskedQuestion& asked = m_bed->test.prompter.asked().last();
    QCOMPARE(asked.text, QStringLiteral("\"") + path +
                             QStringLiteral("\" already exists.\n\nDo you want to replace it?"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(asked.defaultButton, MessageAnswer::No);
    if (replace) {
        QVERIFY(ReadAll(path).startsWith("%PDF"));
    } else {
        QCOMPARE(ReadAll(path), QByteArray("older file"));
        // The dialog opened again where the user was.
        QCOMPARE(m_bed->test.pickers.requests().last().proposedPath, path);
    }
}

// A plain file serves as the documents folder, so no path below it can be created. The error
// message must name that path, carry the critical icon and the dialog's title, and the output
// folder must afterwards hold only that file.
void TestOutputPdf::unwritableFolderIsReportedAndNothingIsWritten() {
    // A "folder" that is a file cannot be written, whoever runs the test.
    const QString notAFolder = target(QStringLiteral("Documents"));
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_bed->commands.setDocumentsFolder(notAFolder);
    StoreAndSelect(m_bed->host, 1007, 1);
    const QString path = notAFolder + QStringLiteral("/Invoice_1007.pdf");
    m_bed->test.pickers.answerSaveFile(path);
    // Acknowledges the error message, the only question this run asks.
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.SavePdf();

    // The proposed path is built from the documents folder even when that "folder" is a file.
    QCOMPARE(m_bed->test.pickers.requests().first().proposedPath, path);
    const AskedQuestion& asked = m_bed->test.prompter.asked().last();
    QCOMPARE(asked.title, QStringLiteral("Save Invoice as PDF"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    // Only the start and the end of the message are fixed, so on failure the whole text is
    // printed.
    QVERIFY2(asked.text.startsWith(QStringLiteral("The file could not be saved:\n\n") + path),
             qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(QStringLiteral("Please choose a folder you may write to.")));
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files), QStringList{"Documents"});
}

// A cancelled picker (nullopt) writes no file and asks no question.
void TestOutputPdf::cancelledFileDialogWritesNothing() {
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.pickers.answerSaveFile(std::nullopt);
    m_bed->commands.SavePdf();
    QVERIFY(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

// The stored incomplete invoice is both selected and shown. Answering No to the incomplete
// question stops the command before any save dialog, so no picker request is recorded.
void TestOutputPdf::incompleteInvoiceAsksBeforeSaving() {
    m_bed->host.store(1007, IncompleteInvoice(QStringLiteral("Half Done")));
    m_bed->host.select({1007});
    m_bed->host.showStored(1007);
    m_bed->test.prompter.answer(MessageAnswer::No);
    m_bed->commands.SavePdf();
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             QStringList{"This invoice does not appear to be complete.  Save as PDF anyway?"});
    QVERIFY(m_bed->test.pickers.requests().isEmpty());
}

// The input holds a page object with its own Creator and an information dictionary, object 12,
// named by the trailer's /Info. "/Creator (Shop)" becomes "/Author  (Shop)": 8 key characters plus
// one blank become 7 plus two, both 9 bytes, so the sizes match and the byte offsets stay where
// they were. A file without a trailer comes back unchanged.
void TestOutputPdf::authorEntryKeepsEveryOffset() {
    const QByteArray pdf = "%PDF-1.4\n2 0 obj\n<< /Type /Page /Creator (page) >>\nendobj\n"
                           "12 0 obj\n<<\n/Creator (Shop)\n>>\nendobj\n"
                           "trailer\n<< /Size 13 /Info 12 0 R >>\n";
    const QByteArray fixed = WithCreatorAsAuthor(pdf);
    QCOMPARE(fixed.size(), pdf.size());
    QVERIFY(fixed.contains("/Author  (Shop)"));
    QVERIFY(fixed.contains("/Creator (page)")); // outside the information dictionary
    QCOMPARE(WithCreatorAsAuthor("%PDF-1.4\n"), QByteArray("%PDF-1.4\n"));
}

// Printing (also from the preview), Save Invoice as PDF and E-mail Invoice
// as PDF lay out one invoice on the same paper, the region's without a
// printer, so that its pages break alike everywhere.
void TestOutputPdf::everyOutputIsLaidOutOnTheSamePage_data() {
    QTest::addColumn<QString>("locale");
    // Letter is 8.5 x 11 inches at 72 points per inch, 612 x 792; A4 is 210 x 297 mm, 595.276 x
    // 841.89.
    QTest::addColumn<QSizeF>("paper"); // points
    QTest::newRow("United States: Letter") << "en_US" << QSizeF(612, 792);
    QTest::newRow("Canada: Letter") << "fr_CA" << QSizeF(612, 792);
    QTest::newRow("Germany: A4") << "de_DE" << QSizeF(595.276, 841.89);
}

// Skipped when a default printer exists. Sets the region's locale and produces four outputs of one
// invoice that spans at least two pages: a direct print, a print from the preview, a saved PDF and
// an e-mail attachment. Each must have the region's page size within half a point, the same page
// count, and the same text as the direct printout.
void TestOutputPdf::everyOutputIsLaidOutOnTheSamePage() {
    QFETCH(QString, locale);
    QFETCH(QSizeF, paper);
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer, whose paper decides");
    // QLocale::setDefault holds for the rest of the process, so each row sets its own locale
    // before any output is laid out.
    QLocale::setDefault(QLocale(locale));
    // A header long enough to carry the invoice onto a second page.
    m_bed->host.headerDocument().setRtf(LongHeaderRtf(80));
    StoreAndSelect(m_bed->host, 1007, 1);

    m_bed->test.printing.acceptNext();
    m_bed->commands.Print();
    // The preview's Print button starts a second print job, which needs an acceptNext of its own,
    // queued just below.
    m_bed->test.modal.whenShown([](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmPreview"));
        ClickButton(window, QStringLiteral("btnPrint"));
    });
    m_bed->test.printing.acceptNext();
    m_bed->commands.Preview();
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1007.pdf")));
    m_bed->commands.SavePdf();
    m_bed->commands.EmailPdf();
    QCOMPARE(m_bed->test.shell.mails().size(), 1);
    const QString attached = m_bed->test.shell.mails().first().attachment;
    // Removes the folder holding the attachment when the function returns, including after a
    // failed check.
    const auto tidy = qScopeGuard([&] { QDir(QFileInfo(attached).path()).removeRecursively(); });

    // value() gives an empty string when a job is missing, so the existence check below fails and
    // names the gap instead of reading past the list.
    const QStringList outputs{m_bed->test.printing.jobFiles().value(0),
                              m_bed->test.printing.jobFiles().value(1),
                              target(QStringLiteral("Invoice_1007.pdf")), attached};
    // The direct printout is the reference; at least 2 pages shows the long header really pushed
    // the invoice onto a second page.
    const int pages = PdfReader::pageCount(outputs.first());
    QVERIFY(pages >= 2);
    for (const QString& output : outputs) {
        QVERIFY2(QFile::exists(output), qPrintable(output));
        const QSizeF size = PdfReader::pageSize(output);
        // Half a point absorbs the rounding of the A4 size in points.
        QVERIFY2(
            qAbs(size.width() - paper.width()) < 0.5 && qAbs(size.height() - paper.height()) < 0.5,
            qPrintable(
                QStringLiteral("%1: %2 x %3 pt").arg(output).arg(size.width()).arg(size.height())));
        QCOMPARE(PdfReader::pageCount(output), pages);
        // Word for word where the printout has it.
        QCOMPARE(PdfReader::text(output), PdfReader::text(outputs.first()));
    }
}

QTEST_MAIN(TestOutputPdf)
#include "test_output_pdf.moc"
