// The e-invoice commands of the File menu, driven through the stand-in main
// window: "Save E-Invoice (XML)..." and "Save Invoice as Factur-X PDF..."
// for the invoice shown and for a selection, the refusals that write
// nothing, incomplete settings, and "E-mail Invoice as PDF..." attaching
// the Factur-X PDF when the settings are complete (the messages handed to
// the shell role are recorded).
#include "base/regional_settings.h"
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"
#include "fake_output_host.h"
#include "output_fixtures.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/invoice_output_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a file that was never written compares
// unequal to any non-empty expected XML instead of failing the read.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as one test, with init() before it and cleanup() after it; a slot
// ending in _data supplies the rows for the slot of the same name, which then runs once per row.
class TestOutputEInvoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void xmlOfTheInvoiceShown();
    void xmlOfSeveralInvoicesOneFileEach();
    void refusedInvoiceWritesNothing();
    void refusedAmongSeveralAsksToGoOn_data();
    void refusedAmongSeveralAsksToGoOn();
    void incompleteSettingsNameWhatIsMissing_data();
    void incompleteSettingsNameWhatIsMissing();
    void newInvoiceMustBeSavedFirst();
    void facturXHoldsThePdfsPagesAndTheXml();
    void emailAttachesFacturXWhenSettingsAreComplete_data();
    void emailAttachesFacturXWhenSettingsAreComplete();
    void emailAsksBeforeSendingAPlainPdf();

private:
    // Builds a path inside the temporary folder that init() also makes the documents folder, so
    // proposed paths and the paths the test answers with compare equal.
    QString target(const QString& name) const { return m_out.filePath(name); }
    // Rebuilds, apart from the command under test, the XML one invoice number should produce.
    QByteArray expectedXml(qint64 number) const;
    QStringList attachments() const;

    // Recreated by every init() so that queued answers, recorded requests and counters never carry
    // over from one test to the next.
    std::unique_ptr<OutputTestBed> m_bed;
    // One folder for the whole test object: cleanup() empties it rather than making a new one, so
    // tests that expect an empty folder see only their own files.
    QTemporaryDir m_out;
};

void TestOutputEInvoice::init() {
    m_bed = std::make_unique<OutputTestBed>();
    // Points the documents folder at the temporary folder so every proposed save path lands there.
    m_bed->commands.setDocumentsFolder(m_out.path());
    // The invoices of the fixtures are taxed at 7.5 %.
    BusinessSettings business = TestBusiness();
    business.Tax_Rate = QStringLiteral("7.5");
    // expectedXml() reads these same host settings, so the XML the tests expect is built with the
    // 7.5 rate too.
    m_bed->host.settings = business;
    // Complete by default; tests that need a refusal clear single fields of m_bed->host.eInvoice
    // afterwards.
    m_bed->host.eInvoice = CompleteEInvoiceSettings();
    // The marker text in the header is what facturXHoldsThePdfsPagesAndTheXml later looks for in
    // the PDF's text.
    m_bed->host.headerDocument().setRtf(HeaderRtf(QStringLiteral("ACMEHEADER")));
}

void TestOutputEInvoice::cleanup() {
    // Runs while the bed still exists, since it reads the bed's recorded state.
    m_bed->verifyFinished();
    // The attachment paths are read from the shell's recorded mails before the bed that holds them
    // is reset; each attachment's whole folder is removed.
    for (const QString& attachment : attachments())
        QDir(QFileInfo(attachment).path()).removeRecursively();
    m_bed.reset();
    // Removing and recreating the folder keeps QTemporaryDir's path valid for the next test while
    // leaving it empty.
    QDir(m_out.path()).removeRecursively();
    QDir().mkpath(m_out.path());
}

QByteArray TestOutputEInvoice::expectedXml(qint64 number) const {
    const RegionalSettings regional = RegionalSettings::current();
    const EInvoiceSettings settings = CompleteEInvoiceSettings();
    // The fixture naming is kept in step with the tests: number 1002 gives "Customer 2", 1001
    // gives "Customer 1".
    const InvoiceRecord record = CompleteInvoice(QStringLiteral("Customer %1").arg(number - 1000));
    return MakeEInvoiceXml(
               {record, QString::number(number), m_bed->host.settings, settings, regional})
        .xml;
}

// Attachment path of every mail the shell recorded, in the order recorded; empty when nothing was
// mailed.
QStringList TestOutputEInvoice::attachments() const {
    QStringList files;
    for (const RecordingShell::Mail& mail : m_bed->test.shell.mails())
        files.append(mail.attachment);
    return files;
}

void TestOutputEInvoice::xmlOfTheInvoiceShown() {
    StoreAndSelect(m_bed->host, 1001, 1);
    // Queues the answer the save dialog will give; the proposed path is checked separately below.
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1001.xml")));
    m_bed->commands.SaveEInvoice();
    QCOMPARE(m_bed->test.pickers.requests().first().proposedPath,
             target(QStringLiteral("Invoice_1001.xml")));
    const QByteArray xml = ReadAll(target(QStringLiteral("Invoice_1001.xml")));
    // Checked first so that a missing file fails here rather than as a long XML mismatch.
    QVERIFY(!xml.isEmpty());
    // Byte-for-byte equality with the independently built XML.
    QCOMPARE(xml, expectedXml(1001));
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

void TestOutputEInvoice::xmlOfSeveralInvoicesOneFileEach() {
    // Three invoices, but only one save dialog is answered: the other files are expected beside
    // it, named Invoice_<number>.xml.
    StoreAndSelect(m_bed->host, 1001, 3);
    // A file of the second invoice is there already: replaced when the
    // user agrees.
    QFile old(target(QStringLiteral("Invoice_1002.xml")));
    // Writes an existing Invoice_1002.xml so that the command must ask before replacing it; the
    // queued Yes agrees.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1001.xml")));
    m_bed->commands.SaveEInvoice();
    for (qint64 number : {1001, 1002, 1003})
        QCOMPARE(ReadAll(target(QStringLiteral("Invoice_%1.xml").arg(number))),
                 expectedXml(number));
    // Exactly one question, and it names the file that existed, so 1001 and 1003 were written
    // without asking.
    QCOMPARE(m_bed->test.prompter.asked().size(), 1);
    QVERIFY(m_bed->test.prompter.asked().first().text.contains(QStringLiteral("Invoice_1002.xml")));
    // The host's filePasses counter must read 1 after all three invoices are written.
    QCOMPARE(m_bed->host.filePasses, 1);
}

void TestOutputEInvoice::refusedInvoiceWritesNothing() {
    InvoiceRecord record = CompleteInvoice(QStringLiteral("Customer 1"));
    // The total below is changed to match the tax typed over, so the tax is the only thing
    // refused.
    record.Salestax = QStringLiteral("9.50"); // typed over, 5.00 too much
    record.Total = QStringLiteral("69.47");
    m_bed->host.store(1001, record);
    m_bed->host.select({1001});
    m_bed->host.showStored(1001);
    // Acknowledges the single refusal message.
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.SaveFacturX();
    const AskedQuestion asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Save Invoice as Factur-X PDF"));
    QVERIFY2(asked.text.startsWith(QStringLiteral("Invoice 1001 cannot be written as an "
                                                  "e-invoice: The tax (VAT) 9.50 differs")),
             qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(QStringLiteral("Nothing was written.")));
    // No save dialog at all: the refusal comes before the file is picked.
    QVERIFY(m_bed->test.pickers.requests().isEmpty());
    QVERIFY(QDir(m_out.path()).isEmpty());
}

void TestOutputEInvoice::refusedAmongSeveralAsksToGoOn_data() {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("Yes writes the others") << true;
    QTest::newRow("No writes nothing") << false;
}

void TestOutputEInvoice::refusedAmongSeveralAsksToGoOn() {
    QFETCH(bool, goOn);
    StoreAndSelect(m_bed->host, 1001, 3);
    // Invoice 1002 is replaced after StoreAndSelect with one whose customer name is empty; 1001
    // and 1003 stay complete.
    InvoiceRecord nameless = CompleteInvoice(QString());
    m_bed->host.store(1002, nameless);
    m_bed->test.prompter.answer(goOn ? MessageAnswer::Yes : MessageAnswer::No);
    // Only on Yes is a save dialog expected, so only then is an answer queued.
    if (goOn)
        m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1001.xml")));
    m_bed->commands.SaveEInvoice();
    const AskedQuestion asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.text, QStringLiteral("These invoices cannot be written as e-invoices:\n\n"
                                        "Invoice 1002: The customer name is empty: an e-invoice "
                                        "must name the buyer.\n\n"
                                        "Write the e-invoices of the other 2?"));
    // A Yes/No question lets the user go on with the other two or stop.
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QCOMPARE(QFileInfo::exists(target(QStringLiteral("Invoice_1001.xml"))), goOn);
    QCOMPARE(QFileInfo::exists(target(QStringLiteral("Invoice_1003.xml"))), goOn);
    // The refused invoice is never written, whichever answer is given.
    QVERIFY(!QFileInfo::exists(target(QStringLiteral("Invoice_1002.xml"))));
}

void TestOutputEInvoice::incompleteSettingsNameWhatIsMissing_data() {
    // Each row names the field to clear and the words the message must start with after its fixed
    // opening.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("words");
    QTest::newRow("country") << "Country"
                             << "The seller's country is not set.";
    QTest::newRow("currency") << "Currency"
                              << "The currency of the invoices is not set.";
    QTest::newRow("identifiers") << "VatId"
                                 << "Neither a VAT identifier nor a tax number";
}

void TestOutputEInvoice::incompleteSettingsNameWhatIsMissing() {
    QFETCH(QString, missing);
    QFETCH(QString, words);
    EInvoiceSettings& settings = m_bed->host.eInvoice;
    // The identifiers row clears both VatId and TaxNumber, since the message says neither is set.
    if (missing == QLatin1String("Country"))
        settings.Country.clear();
    else if (missing == QLatin1String("Currency"))
        settings.Currency.clear();
    else
        settings.VatId.clear(), settings.TaxNumber.clear();
    StoreAndSelect(m_bed->host, 1001, 1);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.SaveEInvoice();
    const QString text = m_bed->test.prompter.asked().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("The e-invoice settings are not complete: ") + words),
             qPrintable(text));
    // The message points the user to the "E-Invoice..." command.
    QVERIFY(text.contains(QStringLiteral("\"E-Invoice...\"")));
    QVERIFY(m_bed->test.pickers.requests().isEmpty());
    // The settings check comes before the host is asked to save anything.
    QCOMPARE(m_bed->host.askSaveCalls, 0);
}

void TestOutputEInvoice::newInvoiceMustBeSavedFirst() {
    // Shows invoice 1005 as new and unsaved.
    m_bed->host.showNew(1005, CompleteInvoice(QStringLiteral("New Customer")));
    m_bed->test.prompter.answer(MessageAnswer::No); // not saved now
    // Acknowledges the message that follows the declined save.
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.SaveEInvoice();
    const QStringList texts = m_bed->test.prompter.askedTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.at(1).contains(QStringLiteral("The invoice is not saved yet")),
             qPrintable(texts.at(1)));
    QVERIFY(QDir(m_out.path()).isEmpty());
}

void TestOutputEInvoice::facturXHoldsThePdfsPagesAndTheXml() {
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("Invoice_1001.pdf")));
    m_bed->commands.SaveFacturX();
    for (qint64 number : {1001, 1002}) {
        // Each PDF must carry exactly the XML expectedXml() builds for its number; FacturXProblems
        // returns an empty text when nothing is wrong.
        const QString problems = FacturXProblems(
            target(QStringLiteral("Invoice_%1.pdf").arg(number)), expectedXml(number));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
    // The ordinary PDF of the first shows the very same text.
    m_bed->host.select({1001});
    m_bed->test.pickers.answerSaveFile(target(QStringLiteral("plain.pdf")));
    m_bed->commands.SavePdf();
    const QString text = PdfReader::text(target(QStringLiteral("Invoice_1001.pdf")));
    QVERIFY(text.contains(QStringLiteral("ACMEHEADER")));
    QVERIFY(text.contains(QStringLiteral("Customer 1")));
    // The whole extracted text of the Factur-X PDF equals that of the ordinary PDF.
    QCOMPARE(text, PdfReader::text(target(QStringLiteral("plain.pdf"))));
    QVERIFY(PdfReader::text(target(QStringLiteral("Invoice_1002.pdf")))
                .contains(QStringLiteral("Customer 2")));
    // Validate reports a failure to run through error, apart from an invalid result in
    // validation.valid and validation.output.
    QString error;
    const Validation validation = Validate(target(QStringLiteral("Invoice_1001.pdf")), &error);
    if (!error.isEmpty())
        QFAIL(qPrintable(error));
    QVERIFY2(validation.valid, qPrintable(validation.output));
}

void TestOutputEInvoice::emailAttachesFacturXWhenSettingsAreComplete_data() {
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete: Factur-X") << true;
    QTest::newRow("no currency: ordinary PDF") << false;
}

void TestOutputEInvoice::emailAttachesFacturXWhenSettingsAreComplete() {
    // Without a currency the settings are incomplete; e-mail then still sends a PDF of the same
    // name, but without the embedded XML.
    QFETCH(bool, complete);
    if (!complete)
        m_bed->host.eInvoice.Currency.clear();
    StoreAndSelect(m_bed->host, 1001, 1);
    m_bed->commands.EmailPdf();
    const QStringList sent = attachments();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QFileInfo(sent.first()).fileName(), QStringLiteral("Invoice_1001.pdf"));
    const QString problems = FacturXProblems(sent.first(), expectedXml(1001));
    // Problems are expected exactly when the settings were incomplete.
    QVERIFY2(problems.isEmpty() == complete, qPrintable(problems));
    QVERIFY(PdfReader::text(sent.first()).contains(QStringLiteral("Widget, large")));
    // Neither row asks anything: e-mail falls back to the ordinary PDF without a question when the
    // settings are incomplete.
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

void TestOutputEInvoice::emailAsksBeforeSendingAPlainPdf() {
    StoreAndSelect(m_bed->host, 1001, 2);
    // Invoice 1002 gets a date that is not a date, so only it fails the e-invoice checks.
    InvoiceRecord undated = CompleteInvoice(QStringLiteral("Customer 2"));
    undated.Inv_Date = QStringLiteral("soon");
    m_bed->host.store(1002, undated);
    m_bed->test.prompter.answer(MessageAnswer::Yes); // e-mail both
    m_bed->test.prompter.answer(MessageAnswer::Yes); // the second as an ordinary PDF
    m_bed->commands.EmailPdf();
    const QStringList texts = m_bed->test.prompter.askedTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1), QStringLiteral("These invoices cannot be sent as e-invoices:\n\n"
                                         "Invoice 1002: The invoice date \"soon\" is not a date."
                                         "\n\nSend them as ordinary PDFs, without the e-invoice?"));
    const QStringList sent = attachments();
    QCOMPARE(sent.size(), 2);
    // The first attachment is a full Factur-X PDF; the second is an ordinary PDF with no embedded
    // XML.
    QCOMPARE(FacturXProblems(sent.at(0), expectedXml(1001)), QString());
    QVERIFY(!FacturXProblems(sent.at(1), QByteArray()).isEmpty());
    QVERIFY(PdfReader::text(sent.at(1)).contains(QStringLiteral("Customer 2")));
}

// Generates main(), which creates the application and runs the slots; the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestOutputEInvoice)
#include "test_output_einvoice.moc"
