// Factur-X PDFs: the command line's PDF is a PDF/A-3b whose attachment is
// the XML written alone, byte for byte, with the Factur-X metadata and
// every font embedded, valid by the official EN 16931 validation, and
// showing exactly the text of the invoice's ordinary PDF.
#include "base/regional_settings.h"
#include "doubles/pdf_reader.h"
#include "doubles/scripted_prompter.h"
#include "einvoice/einvoice.h"
#include "einvoice/facturx_pdf.h"
#include "einvoice_fixtures.h"
#include "invoice/invoice_text.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/print_invoice.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Returns empty bytes when the file cannot be opened, so a missing XML reaches FacturXProblems as
// empty content rather than stopping the test here.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The header names two fonts, Arial and Times New Roman, and uses hex-escaped characters. Both
// PDFs therefore carry more than one font and non-ASCII text. It is written as header.rtf for the
// program run and also loaded into the plain print, so both PDFs share it.
const QByteArray HeaderRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman "
                             "Times New Roman;}}\\f0\\fs36 M\\'fcller Eisenwaren\\par\\f1\\fs20 "
                             "Hauptstra\\'dfe 5, K\\'f6ln\\par}";

// Fifteen lines whose descriptions mix non-ASCII text with '&' and '<', plus a discount of 5 and
// shipping of 7.95. For example, i = 1 gives "1|3.10|Item 1 – Ölfarbe & <Lack>".
InvoiceRecord longInvoice() {
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines.append(QStringLiteral("%1|%2.10|Item %1 – Ölfarbe & <Lack>").arg(i).arg(i + 2));
    return TestInvoice(lines, TestBusiness(), "5", "7.95");
}

} // namespace

class TestFacturXPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void commandLinePdfIsFacturX() {
        const InvoiceRecord record = longInvoice();
        TestDataHome home({record});
        // header.rtf is written into the data folder before the program runs, so the command-line
        // PDF is printed with it.
        QFile header(home.folder().filePath(QStringLiteral("header.rtf")));
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write(HeaderRtf);
        header.close();
        const QString xmlPath = home.path(QStringLiteral("Invoice_1001.xml"));
        const QString pdfPath = home.path(QStringLiteral("Invoice_1001.pdf"));
        // The program runs twice with the same arguments except the output path, giving the XML
        // alone and the PDF. Each run must exit 0 with nothing on stderr before the two results
        // are compared.
        for (const QString& output : {xmlPath, pdfPath}) {
            const TestDataHome::Run run =
                home.runProgram({QStringLiteral("--e-invoice"), QStringLiteral("1001"),
                                 QStringLiteral("--output"), output});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.err, QString());
        }
        // FacturXProblems returns an empty string when the PDF's attachment and metadata match the
        // XML written alone. Otherwise it lists what differs.
        const QString problems = FacturXProblems(pdfPath, readFile(xmlPath));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QString error;
        const Validation validation = Validate(pdfPath, &error);
        if (!error.isEmpty())
            QFAIL(qPrintable(error));
        QVERIFY2(validation.valid, qPrintable(validation.output));

        // The same pages as the invoice's ordinary PDF, the way "Save
        // Invoice as PDF" prints them.
        const QString plainPath = home.path(QStringLiteral("plain.pdf"));
        // The plain PDF is built in-process from the same header, record, business and regional
        // settings, so any difference in text or page count comes from the Factur-X path.
        RichTextControl headerDocument;
        headerDocument.setRtf(HeaderRtf);
        PdfFiles files(home.business().Company);
        auto printer = files.printer([&] {
            return PdfFiles::Job{plainPath, QStringLiteral("plain"), {}};
        });
        ScriptedPrompter prompter;
        const RegionalSettings regional = RegionalSettings::current();
        // PrintInvoice calls the lambda with a block flag and gets the invoice text from
        // BuildInvoiceText each time.
        QCOMPARE(PrintInvoice(*printer, prompter, headerDocument,
                              [&](bool block) {
                                  return BuildInvoiceText(record, QStringLiteral("1001"), block,
                                                          home.business(), regional);
                              }),
                 PrintInvoiceOutcome::Printed);
        // endJob, like printLine below, returns a truthy value on failure, so success is checked
        // with '!'.
        QVERIFY(!printer->endJob());
        // The printer is released before files.place acts on the finished job. place returns an
        // empty string when it succeeds.
        printer.reset();
        QCOMPARE(files.place(files.jobs().first()), QString());
        const QString text = PdfReader::text(pdfPath);
        // These spot checks come first so that an empty text on both sides cannot make the
        // equality below pass.
        QVERIFY(text.contains(QStringLiteral("Müller Eisenwaren")));
        QVERIFY(text.contains(QStringLiteral("Item 15 – Ölfarbe & <Lack>")));
        QCOMPARE(text, PdfReader::text(plainPath));
        QCOMPARE(PdfReader::pageCount(pdfPath), PdfReader::pageCount(plainPath));
    }

    // An invalid date makes the command-line run exit with code 1 and quote the date in its
    // message. No PDF may be left behind at the output path.
    void refusedInvoiceWritesNoPdf() {
        InvoiceRecord record = longInvoice();
        record.Inv_Date = QStringLiteral("someday");
        TestDataHome home({record});
        const QString pdfPath = home.path(QStringLiteral("Invoice_1001.pdf"));
        const TestDataHome::Run run =
            home.runProgram({QStringLiteral("--e-invoice"), QStringLiteral("1001"),
                             QStringLiteral("--output"), pdfPath});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("The invoice date \"someday\" is not a date.")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(pdfPath));
    }

    // Builds the same Factur-X PDF twice from identical pages, XML and author and requires
    // identical bytes, so nothing varying such as a creation time or random ID may enter the
    // output.
    void sameInputGivesTheSameBytes() {
        // A minimal PDF/A-like file stands for the pages.
        const QString path = QDir::temp().filePath(QStringLiteral("facturx-pages.pdf"));
        PdfFiles files(QStringLiteral("Author"));
        files.setArchival(true);
        auto printer = files.printer([&] { return PdfFiles::Job{path, QStringLiteral("T"), {}}; });
        QVERIFY(!printer->printLine(QStringLiteral("page")));
        QVERIFY(!printer->endJob());
        printer.reset();
        // written is the path the job actually produced, which is read back as the input pages.
        const QByteArray pages = readFile(files.jobs().first().written);
        const FacturXPdf first = MakeFacturXPdf(pages, "<xml/>", QStringLiteral("Author"));
        QCOMPARE(first.error, QString());
        QCOMPARE(MakeFacturXPdf(pages, "<xml/>", QStringLiteral("Author")).bytes, first.bytes);
        QVERIFY(first.bytes.startsWith("%PDF-1.7"));
    }

    // Input that is not a PDF gives empty bytes and an error with a fixed prefix, rather than a
    // partial file.
    void notAPdfIsReported() {
        const FacturXPdf pdf = MakeFacturXPdf("not a pdf", "<xml/>", QStringLiteral("A"));
        QVERIFY(pdf.bytes.isEmpty());
        QVERIFY2(pdf.error.startsWith(QStringLiteral("The PDF could not be made into a Factur-X")),
                 qPrintable(pdf.error));
    }

    // XmpDateOf turns PDF date strings into XMP form. A "+01'00'" offset and a quote-less "-0530"
    // both become "±hh:mm", a bare date gets midnight with no zone, and anything unreadable gives
    // an empty string.
    void xmpDates_data() {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("xmp");
        QTest::newRow("universal time") << "D:20240314093000Z"
                                        << "2024-03-14T09:30:00Z";
        QTest::newRow("offset") << "D:20240314093000+01'00'"
                                << "2024-03-14T09:30:00+01:00";
        QTest::newRow("offset without quotes") << "D:20240314093000-0530"
                                               << "2024-03-14T09:30:00-05:30";
        QTest::newRow("date alone") << "D:20240314"
                                    << "2024-03-14T00:00:00";
        QTest::newRow("not a date") << "yesterday"
                                    << "";
    }
    void xmpDates() {
        QFETCH(QString, pdf);
        QFETCH(QString, xmp);
        QCOMPARE(XmpDateOf(pdf), xmp);
    }
};

// QTEST_MAIN creates a full application object, unlike the GUI-less mains of the other tests.
QTEST_MAIN(TestFacturXPdf)
#include "test_facturx_pdf.moc"
