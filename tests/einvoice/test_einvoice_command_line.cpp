// "velloran --e-invoice NUMBER --output FILE": the program run as a script
// runs it, without a display, over a data folder of its own: the file is
// written (exit status 0) or nothing is written and the reason goes to
// standard error (exit status 1).
#include "app/command_line.h"
#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEInvoiceCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        m_folder = DataFolder(m_home->filePath(QStringLiteral("Velloran")));
        QVERIFY(QDir().mkpath(m_folder.path()));
        m_business = TestBusiness();
        m_business.BeginningInvoiceNbrText = QStringLiteral("1000");
        QVERIFY(WriteBusinessSettings(m_folder, m_business));
        QVERIFY(WriteEInvoiceSettings(m_folder, CompleteEInvoiceSettings()));
        // 1001 valid, 1002 deleted, 1003 without a customer name.
        InvoiceRecord nameless = TestInvoice({"1|5|Glue"}, m_business);
        nameless.Address[0].clear();
        QByteArray lines = EncodeInvoiceLine(validInvoice()) + "\r\nDELETED\r\n" +
                           EncodeInvoiceLine(nameless) + "\r\n";
        QFile file(m_folder.filePath(InvoiceStore::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    void writtenOrRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error"); // standard error holds it
        QTest::newRow("written") << QStringList{"--e-invoice", "1001", "--output", "OUT"} << 0
                                 << "";
        QTest::newRow("output first")
            << QStringList{"--output", "OUT", "--e-invoice", "1001"} << 0 << "";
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
        QTest::newRow("folder of the output missing")
            << QStringList{"--e-invoice", "1001", "--output", "NOWHERE"} << 1
            << "could not be written";
    }
    void writtenOrRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const QString output = m_home->filePath(QStringLiteral("Invoice_out.xml"));
        // A file already there is replaced only by a whole new one.
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        arguments.replaceInStrings(QStringLiteral("NOWHERE"),
                                   m_home->filePath(QStringLiteral("missing/Invoice.xml")));
        arguments.replaceInStrings(QStringLiteral("OUT"), output);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        if (exitCode == 0) {
            QCOMPARE(run.err, QString());
            QCOMPARE(readFile(output), expectedXml());
        } else {
            QVERIFY2(run.err.startsWith(QStringLiteral("velloran: ")), qPrintable(run.err));
            QVERIFY2(run.err.contains(error), qPrintable(run.err));
            QVERIFY(run.err.endsWith(u'\n'));
            QCOMPARE(readFile(output), QByteArray("old"));
        }
    }

    void settingsMissingIsTheReason() {
        QVERIFY(QFile::remove(m_folder.filePath(EInvoiceSettingsFileName)));
        const QString output = m_home->filePath(QStringLiteral("Invoice_1001.xml"));
        const Run run = runProgram({QStringLiteral("--e-invoice"), QStringLiteral("1001"),
                                    QStringLiteral("--output"), output});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("The e-invoice settings are not complete")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(output));
    }

    void requestIsReadFromTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("error");
        QTest::newRow("no e-invoice")
            << QStringList{"velloran", "--output", "a.xml"} << false << false << "";
        QTest::newRow("xml") << QStringList{"velloran", "--e-invoice", "7", "--output", "a.xml"}
                             << true << false << "";
        QTest::newRow("pdf in capitals")
            << QStringList{"velloran", "--e-invoice", "7", "--output", "A.PDF"} << true << true
            << "";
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
            QCOMPARE(request->number, 7);
        }
    }

private:
    InvoiceRecord validInvoice() const {
        return TestInvoice({"3|19.99|Hammer", "1|100|Installation|exempt"}, m_business, "10",
                           "12.50");
    }

    QByteArray expectedXml() const {
        const InvoiceRecord record = validInvoice();
        const EInvoiceSettings settings = CompleteEInvoiceSettings();
        const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
        BusinessSettings business = m_business;
        business.deriveAtRead();
        return MakeEInvoiceXml({record, QStringLiteral("1001"), business, settings, regional}).xml;
    }

    // The program without a display, over the test's data folder.
    Run runProgram(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELLORAN_PROGRAM), arguments);
        if (!process.waitForFinished(120'000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    std::unique_ptr<QTemporaryDir> m_home;
    DataFolder m_folder;
    BusinessSettings m_business;
};

QTEST_GUILESS_MAIN(TestEInvoiceCommandLine)
#include "test_einvoice_command_line.moc"
