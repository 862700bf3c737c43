// E-mail Invoice as PDF: a stand-in xdg-email on PATH records what it is
// given. The PDF attached, the subject and the customer's address quoted
// for the mailto: form; the e-mail command's checks and questions; a
// missing or failing xdg-email, or one that never answers, reported with
// the PDFs' folder offered.
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "output_fixtures.h"
#include "platform/qt_shell.h"
#include "ui/main/invoice_output_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records each call as its arguments, one a line, then the first bytes of
// the attachment and "--"; sleeps $STANDIN_SLEEP seconds (forever for
// "forever"), prints $STANDIN_SAYS and exits with $STANDIN_EXIT.
const char StandIn[] = R"(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument" >> "$STANDIN_LOG"; done
head -c 4 "$4" >> "$STANDIN_LOG"
printf '\n--\n' >> "$STANDIN_LOG"
[ "$STANDIN_SLEEP" = forever ] && exec sleep 600
[ -n "$STANDIN_SLEEP" ] && sleep "$STANDIN_SLEEP"
[ -n "$STANDIN_SAYS" ] && echo "$STANDIN_SAYS"
exit ${STANDIN_EXIT:-0}
)";

// The calls recorded by the stand-in: each its arguments and, last, the
// attachment's first bytes.
QList<QStringList> Calls(const QString& log) {
    // Returns an empty list when the log does not exist. That is how a run that never reached
    // xdg-email reads as zero calls, since init removes the log before each test.
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> calls;
    QStringList current;
    // Every record ends in "--" followed by a newline, so the last piece of the split is an empty
    // string. It is left in current and never appended. Each recorded call therefore holds five
    // arguments plus the four bytes head copied, six entries in all.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line == QLatin1String("--")) {
            calls.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    return calls;
}

} // namespace

// Each slot runs between init and cleanup, which reset PATH, the script's variables and the log,
// so no test depends on the order the others ran in.
class TestOutputEmailPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void messageWithThePdfAttached();
    void addressIsQuotedForTheMailtoForm_data();
    void addressIsQuotedForTheMailtoForm();
    void invalidAddressStopsBeforeAnyPdf();
    void severalInvoicesAreConfirmedAndSentOneMessageEach();
    void missingOrFailingXdgEmailOffersTheFolder_data();
    void missingOrFailingXdgEmailOffersTheFolder();
    void lateAnswerIsWaitedFor();
    void stoppedRunLeavesEveryPdfInTheFolder();

private:
    // Rereads the log on every call, so each use sees everything recorded so far in this test.
    QList<QStringList> calls() const { return Calls(m_log); }

    // Rebuilt in init, so every test starts with fresh doubles, an empty prompter script and no
    // stored invoices.
    std::unique_ptr<OutputTestBed> m_bed;
    // The real hand-over to xdg-email (the stand-in), patient enough for any
    // answer the stand-in gives.
    QtShell m_shell{120'000};
    // Holds the xdg-email script and calls.log for the whole test case; initTestCase writes the
    // script once.
    QTemporaryDir m_bin;
    // Stays empty: with only this folder on PATH, no xdg-email can be found.
    QTemporaryDir m_empty;
    QString m_log;
    // PATH as the process started; every test puts it back and init appends it after the script's
    // folder.
    QByteArray m_path;
    QStringList m_attachments;
};

void TestOutputEmailPdf::initTestCase() {
    const QString script = m_bin.filePath(QStringLiteral("xdg-email"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(StandIn);
    file.close();
    // Without the owner execute bit, the lookup through PATH could not run the script.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_log = m_bin.filePath(QStringLiteral("calls.log"));
    m_path = qgetenv("PATH");
    qputenv("STANDIN_LOG", m_log.toLocal8Bit());
}

void TestOutputEmailPdf::init() {
    // Prepending makes the script win over any xdg-email installed on the machine. PATH is set
    // again for every test because one data row replaces it with the empty folder.
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
    // Clearing these makes the script exit 0 at once unless a test asks otherwise, so a failure
    // row cannot leak into the next test.
    qunsetenv("STANDIN_EXIT");
    qunsetenv("STANDIN_SAYS");
    qunsetenv("STANDIN_SLEEP");
    QFile::remove(m_log);
    m_bed = std::make_unique<OutputTestBed>();
    // Composition goes through a real QtShell, so xdg-email is actually started; folders the
    // command opens are still recorded by the test shell.
    m_bed->test.shell.composeThrough = &m_shell;
    m_bed->host.settings.Company = QStringLiteral("Sample Shop");
}

void TestOutputEmailPdf::cleanup() {
    m_bed->verifyFinished();
    m_bed.reset();
    // The attachment path is the fourth argument (after --subject, the subject and --attach), so
    // its parent folder is the message's folder.
    qputenv("PATH", m_path);
    // The messages' folders are left for the e-mail program; tests tidy up.
    for (const QStringList& call : calls())
        if (call.size() > 3)
            QDir(QFileInfo(call.at(3)).path()).removeRecursively();
}

void TestOutputEmailPdf::messageWithThePdfAttached() {
    // The last argument is a count: with 2, later tests get invoices 1007 and 1008.
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->commands.EmailPdf();

    const QList<QStringList> sent = calls();
    QCOMPARE(sent.size(), 1);
    const QStringList& arguments = sent.first();
    QCOMPARE(arguments.size(), 6);
    QCOMPARE(arguments.mid(0, 3), (QStringList{"--subject", "Invoice_#1007", "--attach"}));
    QCOMPARE(arguments.at(4), QStringLiteral("mailto:john@example.com"));
    QCOMPARE(arguments.at(5), QStringLiteral("%PDF")); // whole when xdg-email ran
    const QFileInfo attachment(arguments.at(3));
    QCOMPARE(attachment.fileName(), QStringLiteral("Invoice_1007.pdf"));
    // A private folder: only the user may look into it.
    const QFileInfo folder(attachment.path());
    // The folder must show neither group read nor others' read or execute bits.
    QVERIFY(!(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther)));
    const QString text = PdfReader::text(attachment.filePath());
    QVERIFY(text.contains(QStringLiteral("Customer 1")));
    QVERIFY(text.contains(QStringLiteral("Widget, large")));
    // Success means the command asked nothing and offered no folder.
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
    QVERIFY(m_bed->test.shell.openedUrls().isEmpty());
}

void TestOutputEmailPdf::addressIsQuotedForTheMailtoForm_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mailto");
    // Non-ASCII letters become UTF-8 percent escapes; the backtick is escaped while the tilde is
    // kept; a leading "--" is harmless because it sits behind "mailto:".
    QTest::newRow("accents") << QStringLiteral("zoë.müller@bücher.example")
                             << QStringLiteral("mailto:zo%C3%AB.m%C3%BCller@b%C3%BCcher.example");
    QTest::newRow("looks like an option")
        << QStringLiteral("--attach@example.com") << QStringLiteral("mailto:--attach@example.com");
    QTest::newRow("backtick and tilde")
        << QStringLiteral("tick`s~@example.com") << QStringLiteral("mailto:tick%60s~@example.com");
}

void TestOutputEmailPdf::addressIsQuotedForTheMailtoForm() {
    QFETCH(QString, address);
    QFETCH(QString, mailto);
    // The invoice carries the row's address, so the command mails exactly that string.
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("Quoted"), address));
    m_bed->host.select({1007});
    m_bed->host.showStored(1007);
    m_bed->commands.EmailPdf();
    const QList<QStringList> sent = calls();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(4), mailto);
    // The argument builder is checked directly as well: its last element is the mailto argument.
    QCOMPARE(XdgEmailArguments(address, QStringLiteral("S"), QStringLiteral("/f.pdf")).last(),
             mailto);
}

void TestOutputEmailPdf::invalidAddressStopsBeforeAnyPdf() {
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("No Mail"), QStringLiteral("nobody")));
    m_bed->host.select({1007});
    m_bed->host.showStored(1007);
    // Queues the answer to the one warning; nothing is handed to xdg-email afterwards.
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.EmailPdf();
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             QStringList{"This entry does not have a valid e-mail address."});
    QCOMPARE(m_bed->test.prompter.asked().first().title, QStringLiteral("Invalid Email Address"));
    QVERIFY(calls().isEmpty());
}

void TestOutputEmailPdf::severalInvoicesAreConfirmedAndSentOneMessageEach() {
    StoreAndSelect(m_bed->host, 1007, 2);
    // Yes confirms sending both; each invoice becomes its own call, in selection order.
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->commands.EmailPdf();
    QCOMPARE(m_bed->test.prompter.asked().first().title,
             QStringLiteral("Multiple Invoices Selected to E-mail"));
    const QList<QStringList> sent = calls();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).at(1), QStringLiteral("Invoice_#1007"));
    QCOMPARE(sent.at(1).at(1), QStringLiteral("Invoice_#1008"));
    // The second PDF holds only the second invoice's customer, so each message gets its own
    // document.
    QVERIFY(PdfReader::text(sent.at(1).at(3)).contains(QStringLiteral("Customer 2")));
    QVERIFY(!PdfReader::text(sent.at(1).at(3)).contains(QStringLiteral("Customer 1")));
}

void TestOutputEmailPdf::missingOrFailingXdgEmailOffersTheFolder_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("openFolder");
    QTest::addColumn<int>("waitMs"); // how long xdg-email is waited for
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing, folder opened")
        << false << true << 120'000
        << QStringLiteral("The program xdg-email (package xdg-utils), which hands messages to "
                          "your e-mail program, is not installed.");
    // The script's output and its exit code 3 are quoted inside the reason, followed by advice.
    QTest::newRow("failing, folder declined")
        << true << false << 120'000
        << QStringLiteral("Your e-mail program could not be opened (xdg-email ended with code "
                          "3): no e-mail program configured\n\nNo e-mail program seems to be set "
                          "up as your desktop's default. Choose one in your desktop's settings "
                          "(default applications), or install one.");
    // A 1000 ms wait against a script that sleeps forever ends in the timeout message.
    QTest::newRow("never answering, folder opened")
        << true << true << 1000
        << QStringLiteral("Your e-mail program did not answer in time, so Velloran cannot tell "
                          "whether a new message with the PDF attached has opened.  If it has, "
                          "finish the message there.");
}

void TestOutputEmailPdf::missingOrFailingXdgEmailOffersTheFolder() {
    QFETCH(bool, installed);
    QFETCH(bool, openFolder);
    QFETCH(int, waitMs);
    QFETCH(QString, reason);
    // Leaves PATH with only the empty folder, so starting xdg-email fails as not installed.
    if (!installed)
        qputenv("PATH", m_empty.path().toLocal8Bit());
    // Set for every row; the missing row never runs the script, and the hanging row never gets
    // past its sleep.
    qputenv("STANDIN_EXIT", "3");
    qputenv("STANDIN_SAYS", "no e-mail program configured");
    // Only the short wait makes the script exec a 600-second sleep, far longer than the 1000 ms
    // allowed.
    if (waitMs < 120'000)
        qputenv("STANDIN_SLEEP", "forever");
    // A shell with the row's wait, used for this test only.
    QtShell impatient(waitMs);
    m_bed->test.shell.composeThrough = &impatient;
    StoreAndSelect(m_bed->host, 1007, 1);
    m_bed->test.prompter.answer(openFolder ? MessageAnswer::Yes : MessageAnswer::No);
    m_bed->commands.EmailPdf();

    QCOMPARE(m_bed->test.prompter.asked().size(), 1);
    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("E-mail Invoice as PDF"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QVERIFY2(asked.text.startsWith(reason + QStringLiteral("\n\nThe PDF was saved in this "
                                                           "folder:\n\n")),
             qPrintable(asked.text));
    // Counting pieces from the end finds the folder even though the failing row's reason itself
    // contains blank lines. For example, "reason\n\nThe PDF was saved in this
    // folder:\n\n/tmp/a\n\nOpen it?" gives "/tmp/a".
    const QString folder = asked.text.section(QStringLiteral("\n\n"), -2, -2);
    QVERIFY(QFile::exists(folder + QStringLiteral("/Invoice_1007.pdf")));
    const QList<QUrl> opened = m_bed->test.shell.openedUrls();
    QCOMPARE(opened, openFolder ? QList<QUrl>{QUrl::fromLocalFile(folder)} : QList<QUrl>{});
    // Removed here because cleanup finds folders only through logged calls, and the missing row
    // logs none.
    QDir(folder).removeRecursively();
    // Points back at m_shell before impatient is destroyed at the end of this function.
    m_bed->test.shell.composeThrough = &m_shell;
}

// xdg-email that answers only after a while (as it does while it looks for
// a program): its answer is waited for, and success is success.
void TestOutputEmailPdf::lateAnswerIsWaitedFor() {
    // Two seconds is well inside m_shell's 120000 ms wait, so both calls succeed.
    qputenv("STANDIN_SLEEP", "2");
    StoreAndSelect(m_bed->host, 1007, 2);
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->commands.EmailPdf();
    QCOMPARE(calls().size(), 2);
    QCOMPARE(m_bed->test.prompter.asked().size(), 1); // only the confirmation of both
}

// A run that stops at its first message leaves the PDFs of every invoice
// in the folder it offers, for the user to attach.
void TestOutputEmailPdf::stoppedRunLeavesEveryPdfInTheFolder() {
    // Every call fails with code 3, so the run stops after its first message.
    qputenv("STANDIN_EXIT", "3");
    StoreAndSelect(m_bed->host, 1007, 3);
    m_bed->test.prompter.answer(MessageAnswer::Yes); // all three
    m_bed->test.prompter.answer(MessageAnswer::No);  // not now
    m_bed->commands.EmailPdf();
    // Only invoice 1007 reached xdg-email.
    QCOMPARE(calls().size(), 1);
    const AskedQuestion& asked = m_bed->test.prompter.asked().last();
    QVERIFY2(asked.text.contains(QStringLiteral("\n\nThe PDFs were saved in this folder:\n\n")),
             qPrintable(asked.text));
    const QString folder = asked.text.section(QStringLiteral("\n\n"), -2, -2);
    // All three PDFs are in the offered folder, listed by name, although only the first was handed
    // over.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"Invoice_1007.pdf", "Invoice_1008.pdf", "Invoice_1009.pdf"}));
    QVERIFY(PdfReader::text(folder + QStringLiteral("/Invoice_1009.pdf"))
                .contains(QStringLiteral("Customer 3")));
}

QTEST_MAIN(TestOutputEmailPdf)
#include "test_output_email_pdf.moc"
