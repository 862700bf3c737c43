// Handing a message to the e-mail program through the desktop's helpers
// (xdg-open for a mailto: address, xdg-email for a message with an
// attachment), with stand-ins on PATH: the helper's exit status is the
// answer, a late answer is waited for with the window live under the busy
// pointer, a helper that never answers is given up and stopped, and the
// address reaches the helper as one argument, untouched.
#include "platform/qt_shell.h"
#include "support/stand_in_programs.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <csignal>

// Registering the outcome enum lets QTest hold it in a data column and lets QFETCH read it back in
// helperAnswers.
Q_DECLARE_METATYPE(MailLaunch::Outcome)

namespace {

// The advice that follows the reason after a blank line; in these rows only a helper ending with
// code 3 gets it, and the code-2 row does not.
const QString NotSetUp = QStringLiteral(
    "No e-mail program seems to be set up as your desktop's default. Choose one in your "
    "desktop's settings (default applications), or install one.");

// Each argument on a line of its own, in the log.
const QByteArray LogArguments =
    R"(for argument in "$@"; do printf '%s\n' "$argument" >> "$(dirname "$0")/calls.log"; done)";

} // namespace

class TestQtShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helperAnswers_data();
    void helperAnswers();
    void waitKeepsTheWindowLiveUnderTheBusyPointer();
    void helperThatNeverAnswersIsStopped();
    void addressReachesTheHelperWhole();
    void missingHelperIsNamed();
};

// Each row gives the helper to write, the shell body it runs, and the outcome and reason expected;
// the helper name also picks which QtShell call helperAnswers makes.
void TestQtShell::helperAnswers_data() {
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<MailLaunch::Outcome>("outcome");
    QTest::addColumn<QString>("reason");
    const QString xdgOpen = QStringLiteral("xdg-open");
    const QString xdgEmail = QStringLiteral("xdg-email");
    QTest::newRow("opened") << xdgOpen << QByteArray("exit 0") << MailLaunch::Outcome::Opened
                            << QString();
    QTest::newRow("opened after a while")
        << xdgEmail << QByteArray("sleep 2\nexit 0") << MailLaunch::Outcome::Opened << QString();
    // What the helper printed on standard error is quoted after the code and a colon, then two
    // line breaks lead into the advice.
    QTest::newRow("no e-mail program (exit 3)")
        << xdgOpen
        << QByteArray("echo \"xdg-open: no method available for opening 'mailto:a@b.example'\" "
                      ">&2\nexit 3")
        << MailLaunch::Outcome::Failed
        << QStringLiteral("Your e-mail program could not be opened (xdg-open ended with code 3): "
                          "xdg-open: no method available for opening 'mailto:a@b.example'\n\n") +
               NotSetUp;
    // With nothing printed, the reason stops at the code with a period before the advice; the
    // two-second sleep shows that a late answer is still read.
    QTest::newRow("no e-mail program, said late")
        << xdgEmail << QByteArray("sleep 2\nexit 3") << MailLaunch::Outcome::Failed
        << QStringLiteral("Your e-mail program could not be opened (xdg-email ended with code "
                          "3).\n\n") +
               NotSetUp;
    // Text on standard output is quoted as well, but code 2 brings no setup advice.
    QTest::newRow("another failure")
        << xdgEmail << QByteArray("echo 'xdg-email: file does not exist'\nexit 2")
        << MailLaunch::Outcome::Failed
        << QStringLiteral("Your e-mail program could not be opened (xdg-email ended with code 2): "
                          "xdg-email: file does not exist");
    // kill -SEGV $$ makes the shell signal itself, so there is no exit code and the reason says
    // the helper ended unexpectedly.
    QTest::newRow("crashed") << xdgOpen << QByteArray("kill -SEGV $$")
                             << MailLaunch::Outcome::Failed
                             << QStringLiteral("Your e-mail program could not be opened (xdg-open "
                                               "ended unexpectedly).");
}

void TestQtShell::helperAnswers() {
    QFETCH(QString, helper);
    QFETCH(QByteArray, body);
    QFETCH(MailLaunch::Outcome, outcome);
    QFETCH(QString, reason);
    StandInPrograms standIns;
    standIns.write(helper, body);
    QtShell shell(120'000); // patient: only the helper's own answer ends the wait
    // xdg-open rows go through composeMail with a mailto URL and xdg-email rows through
    // composeMailWithAttachment, matching the helper each row wrote.
    const MailLaunch launch =
        helper == u"xdg-open"
            ? shell.composeMail(QUrl(QStringLiteral("mailto:a@b.example?Subject=Invoice_%231007")))
            : shell.composeMailWithAttachment(QStringLiteral("a@b.example"),
                                              QStringLiteral("Invoice_#1007"),
                                              QStringLiteral("/tmp/Invoice_1007.pdf"));
    QCOMPARE(launch.outcome, outcome);
    QCOMPARE(launch.reason, reason);
    // The busy pointer put up for the wait must be gone after every outcome, failures included.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The helper loops until a marker file exists, and only the timer's slot creates it, so
// composeMail can return only after the timer fired during the wait.
void TestQtShell::waitKeepsTheWindowLiveUnderTheBusyPointer() {
    StandInPrograms standIns;
    // Answers once the test has looked at the window during the wait.
    const QString looked = standIns.file(QStringLiteral("looked"));
    standIns.write(QStringLiteral("xdg-open"),
                   "while [ ! -e '" + QFile::encodeName(looked) + "' ]; do sleep 0.05; done");
    QtShell shell(120'000);
    int ticks = 0;
    // Empty unless a tick saw an override cursor, so the later comparison also proves one was up.
    std::optional<Qt::CursorShape> pointer;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            pointer = cursor->shape();
        QFile mark(looked);
        QVERIFY(mark.open(QIODevice::WriteOnly));
    });
    // 20 ms between ticks, while the helper checks for the marker every 0.05 s.
    timer.start(20);
    const MailLaunch launch = shell.composeMail(QUrl(QStringLiteral("mailto:a@b.example")));
    timer.stop();
    QCOMPARE(launch.outcome, MailLaunch::Outcome::Opened);
    QVERIFY(ticks >= 1); // timers and repaints ran during the wait
    // Equal only if a tick saw an override cursor and its shape was the busy one.
    QCOMPARE(pointer, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// With 1000 given to the shell, the helper's 600-second sleep outlasts the wait, and the launch
// reports NoAnswer instead of blocking.
void TestQtShell::helperThatNeverAnswersIsStopped() {
    StandInPrograms standIns;
    const QString pidFile = standIns.file(QStringLiteral("pid"));
    // Like xdg-email running an e-mail program in its place: it stays.
    standIns.write(QStringLiteral("xdg-email"),
                   "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 600");
    QtShell shell(1000);
    const MailLaunch launch = shell.composeMailWithAttachment(QStringLiteral("a@b.example"),
                                                              QStringLiteral("Invoice_#1007"),
                                                              QStringLiteral("/tmp/x.pdf"));
    QCOMPARE(launch.outcome, MailLaunch::Outcome::NoAnswer);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The helper does not linger (when it got as far as telling its number).
    QFile pid(pidFile);
    // exec keeps the shell's process id, so the number written by echo $$ belongs to sleep; a
    // missing or unreadable file gives 0 and skips the check.
    const int process = pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toInt() : 0;
    if (process > 0)
        QTRY_VERIFY(::kill(process, 0) != 0);
}

// Both helpers log every argument on its own line, so the log shows exactly how the arguments were
// split.
void TestQtShell::addressReachesTheHelperWhole() {
    StandInPrograms standIns;
    standIns.write(QStringLiteral("xdg-open"), LogArguments);
    standIns.write(QStringLiteral("xdg-email"), LogArguments);
    QtShell shell(120'000);
    // Quotes, a command substitution and blanks stay inside the one
    // percent-encoded argument; nothing is run by a shell.
    QUrl mailto(QStringLiteral("mailto:o'neil@example.com"));
    // StrictMode keeps the query as percent-encoded text; $(touch x) would create a file x only if
    // some shell ran it.
    mailto.setQuery(QStringLiteral("Subject=Invoice_%231007&body=Total%20$(touch%20x)%0D%0A"),
                    QUrl::StrictMode);
    QCOMPARE(shell.composeMail(mailto).outcome, MailLaunch::Outcome::Opened);
    QCOMPARE(shell
                 .composeMailWithAttachment(QStringLiteral("--attach@example.com"),
                                            QStringLiteral("Invoice_#1008"),
                                            QStringLiteral("/tmp/a b/Invoice_1008.pdf"))
                 .outcome,
             MailLaunch::Outcome::Opened);
    QFile log(standIns.file(QStringLiteral("calls.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{mailto.toString(QUrl::FullyEncoded), "--subject", "Invoice_#1008",
                          "--attach", "/tmp/a b/Invoice_1008.pdf", "mailto:--attach@example.com"}));
    // x would appear in the working directory only if the substitution had been run.
    QVERIFY(!QFile::exists(QStringLiteral("x")));
}

// hideEverythingElse leaves no helper to find, so both calls fail before any program runs, and the
// reason names the missing program and its package.
void TestQtShell::missingHelperIsNamed() {
    StandInPrograms standIns;
    standIns.hideEverythingElse();
    QtShell shell(120'000);
    const MailLaunch mail = shell.composeMail(QUrl(QStringLiteral("mailto:a@b.example")));
    QCOMPARE(mail.outcome, MailLaunch::Outcome::Failed);
    QCOMPARE(mail.reason, QStringLiteral("The program xdg-open (package xdg-utils), which hands "
                                         "messages to your e-mail program, is not installed."));
    const MailLaunch attached = shell.composeMailWithAttachment(
        QStringLiteral("a@b.example"), QStringLiteral("S"), QStringLiteral("/tmp/x.pdf"));
    QCOMPARE(attached.outcome, MailLaunch::Outcome::Failed);
    // For the attachment call only the start of the reason is checked.
    QVERIFY(
        attached.reason.startsWith(QStringLiteral("The program xdg-email (package xdg-utils)")));
}

QTEST_MAIN(TestQtShell)
#include "test_qt_shell.moc"
