// "velloran --e-invoice NUMBER --output FILE": the program run as a script
// runs it, without a display, over a data folder of its own: the file is
// written (exit status 0) or nothing is written and the reason goes to
// standard error (exit status 1).
#include "app/command_line.h"
#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"

#include <QFile>
#include <QTest>

namespace {

// An unreadable or missing file reads as empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Built the same way for the stored invoice 1001 and for expectedXml, so both describe the same
// invoice.
InvoiceRecord validInvoice() {
    return TestInvoice({"3|19.99|Hammer", "1|100|Installation|exempt"}, TestBusiness(), "10",
                       "12.50");
}

} // namespace

// init runs before each test function and each data row, so each one gets a fresh data home.
class TestEInvoiceCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // 1001 valid, 1002 deleted, 1003 without a customer name.
        InvoiceRecord nameless = TestInvoice({"1|5|Glue"}, TestBusiness());
        // Clearing the first address line gives the empty customer name that the refused row
        // expects.
        nameless.Address[0].clear();
        m_home = std::make_unique<TestDataHome>(
            QList<std::optional<InvoiceRecord>>{validInvoice(), std::nullopt, nameless});
    }

    // OUT and NOWHERE are placeholders the test replaces with real paths, and the error column
    // need only be contained in standard error.
    void writtenOrRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error"); // standard error holds it
        QTest::newRow("written") << QStringList{"--e-invoice", "1001", "--output", "OUT"} << 0
                                 << "";
        QTest::newRow("output first")
            << QStringList{"--output", "OUT", "--e-invoice", "1001"} << 0 << "";
        // 1002 is stored as a deleted line and 1009 lies beyond the three stored invoices, yet
        // both are expected to give the same message.
        QTest::newRow("deleted invoice") << QStringList{"--e-invoice", "1002", "--output", "OUT"}
                                         << 1 << "invoice 1002 is not stored";
        QTest::newRow("beyond the last") << QStringList{"--e-invoice", "1009", "--output", "OUT"}
                                         << 1 << "invoice 1009 is not stored";
        QTest::newRow("refused") << QStringList{"--e-invoice", "1003", "--output", "OUT"} << 1
                                 << "Invoice 1003 cannot be written as an e-invoice: The customer "
                                    "name is empty";
        QTest::newRow("not a number") << QStringList{"--e-invoice", "x7", "--output", "OUT"} << 1
                                      << "not an invoice number: x7";
        QTest::newRow("no output")
            << QStringList{"--e-invoice", "1001"} << 1 << "--output FILE is missing";
        QTest::newRow("unknown argument")
            << QStringList{"--e-invoice", "1001", "--output", "OUT", "--fast"} << 1
            << "unknown argument: --fast";
        // NOWHERE becomes a file inside a folder that does not exist under the data home.
        QTest::newRow("folder of the output missing")
            << QStringList{"--e-invoice", "1001", "--output", "NOWHERE"} << 1
            << "could not be written";
    }
    void writtenOrRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const QString output = m_home->path(QStringLiteral("Invoice_out.xml"));
        // A file already there is replaced only by a whole new one.
        QFile old(output);
        // The old content is the marker that shows whether the program wrote anything.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        arguments.replaceInStrings(QStringLiteral("NOWHERE"),
                                   m_home->path(QStringLiteral("missing/Invoice.xml")));
        // replaceInStrings changes every argument containing the placeholder, not only whole
        // matches.
        arguments.replaceInStrings(QStringLiteral("OUT"), output);
        const TestDataHome::Run run = m_home->runProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Standard output stays empty in every row, on success or refusal.
        QCOMPARE(run.out, QString());
        if (exitCode == 0) {
            QCOMPARE(run.err, QString());
            // On success the old file must be replaced by exactly the XML built in this process.
            QCOMPARE(readFile(output), expectedXml());
        } else {
            // A refusal is a single message line prefixed "velloran: ", and the old file must be
            // left as it was.
            QVERIFY2(run.err.startsWith(QStringLiteral("velloran: ")), qPrintable(run.err));
            QVERIFY2(run.err.contains(error), qPrintable(run.err));
            QVERIFY(run.err.endsWith(u'\n'));
            QCOMPARE(readFile(output), QByteArray("old"));
        }
    }

    void settingsMissingIsTheReason() {
        // Without the e-invoice settings file the settings are incomplete, and the test then
        // expects no file at all at the output path.
        QVERIFY(QFile::remove(m_home->folder().filePath(EInvoiceSettingsFileName)));
        const QString output = m_home->path(QStringLiteral("Invoice_1001.xml"));
        const TestDataHome::Run run =
            m_home->runProgram({QStringLiteral("--e-invoice"), QStringLiteral("1001"),
                                QStringLiteral("--output"), output});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("The e-invoice settings are not complete")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(output));
    }

    // Parses the arguments in this process without running the program; the first element stands
    // for the program name.
    void requestIsReadFromTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("error");
        // Without --e-invoice there is no request at all, even when --output is given.
        QTest::newRow("no e-invoice")
            << QStringList{"velloran", "--output", "a.xml"} << false << false << "";
        QTest::newRow("xml") << QStringList{"velloran", "--e-invoice", "7", "--output", "a.xml"}
                             << true << false << "";
        QTest::newRow("pdf in capitals")
            << QStringList{"velloran", "--e-invoice", "7", "--output", "A.PDF"} << true << true
            << "";
        // Malformed requests still come back as a request, with the message carried in error.
        QTest::newRow("given twice")
            << QStringList{"velloran", "--e-invoice", "7", "--e-invoice", "8", "--output", "a"}
            << true << false << "--e-invoice is given twice";
        QTest::newRow("zero") << QStringList{"velloran", "--e-invoice", "0", "--output", "a"}
                              << true << false << "not an invoice number: 0";
        QTest::newRow("no output file")
            << QStringList{"velloran", "--e-invoice", "7", "--output", ""} << true << false
            << "--output FILE is missing";
    }
    void requestIsReadFromTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        QFETCH(bool, pdf);
        QFETCH(QString, error);
        const std::optional<EInvoiceRequest> request = EInvoiceRequestOf(arguments);
        QCOMPARE(request.has_value(), asked);
        if (!request)
            return;
        QCOMPARE(request->error, error);
        if (error.isEmpty()) {
            QCOMPARE(request->pdf, pdf);
            // Every row that parses without error asks for invoice 7.
            QCOMPARE(request->number, 7);
        }
    }

private:
    // Builds the XML for invoice 1001 in this process, with en_US regional settings and the
    // business as read back; the program's file must match it byte for byte.
    QByteArray expectedXml() const {
        const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
        const EInvoiceSettings settings = CompleteEInvoiceSettings();
        return MakeEInvoiceXml(
                   {validInvoice(), QStringLiteral("1001"), m_home->business(), settings, regional})
            .xml;
    }

    // Replaced in each init, which deletes the previous data home and its temporary directory.
    std::unique_ptr<TestDataHome> m_home;
};

// Runs the tests under a Qt application without a GUI.
QTEST_GUILESS_MAIN(TestEInvoiceCommandLine)
#include "test_einvoice_command_line.moc"
