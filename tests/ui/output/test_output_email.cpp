// The e-mail command, its hint window and the copy command: the mailto
// address, the clipboard, the address checks, "E-mail Another?", a failed
// start of the e-mail program, the preference, the exact copied text.
#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "output_fixtures.h"
#include "platform/qt_shell.h"
#include "store/ini_file.h"
#include "support/stand_in_programs.h"
#include "ui/main/email_font_hint_window.h"
#include "ui/main/email_invoice.h"
#include "ui/main/invoice_output_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

// Compared exactly as written, so it has to change together with the message it is matched
// against.
const QString InvalidAddress = QStringLiteral("This entry does not have a valid e-mail address.");
// Also compared character for character; failed-launch messages start with this text.
const QString LaunchFailed = QStringLiteral(
    "An error occured trying to activate the default E-mail Client on this computer.  It is "
    "probably because one has not been installed.  Refer to your Operating System's "
    "documentation (or Google) to learn how to set up a default e-mail client on your computer.");

// Appended after the reason whenever the e-mail program cannot be started.
const QString ClipboardRemedy =
    QStringLiteral("The invoice is on the clipboard: you can paste it into a new message of your "
                   "e-mail program or web mail yourself.");

QString NoAnswer(const QString& address) {
    return QStringLiteral("Your e-mail program did not answer in time, so Velloran cannot tell "
                          "whether a new message to ") +
           address +
           QStringLiteral(" has opened.  If it has, finish the message there.  If not, the "
                          "invoice is on the clipboard: you can paste it into a new message "
                          "yourself.");
}

// Another(2) gives "... Invoices Remaining: 2", the question shown before each further invoice
// while the hint is off.
QString Another(int remaining) {
    return QStringLiteral("Select Ok to process next invoice.  Invoices Remaining: %1")
        .arg(remaining);
}

// The confirmation asked first whenever more than one invoice is selected.
QString Several(int count) {
    return QStringLiteral("There are %1 invoices selected to e-mail.  Prepare an e-mail for all "
                          "selected invoices now?")
        .arg(count);
}

// Reads the expected copied text from the fixtures folder and turns its LF line ends into CR LF,
// the line ends of the copied text.
QString GoldenCopy() {
    QFile file(QStringLiteral(VELLORAN_FIXTURES "/output/copy_invoice_1007.txt"));
    // Returns an empty text on failure, which copyPutsTheExactTextOnTheClipboard checks first, so
    // a missing fixture cannot pass by comparing two empty texts.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

class TestOutputEmail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mailtoAddressCarriesSubjectAndBody_data();
    void mailtoAddressCarriesSubjectAndBody();
    void clipboardBeforeAndAfter_data();
    void clipboardBeforeAndAfter();
    void windowSearchGivesUpAfterElevenAttempts();
    void invalidAddressOfOneInvoiceIsReportedFirst_data();
    void invalidAddressOfOneInvoiceIsReportedFirst();
    void invalidAddressStopsTheRunBeforeAnythingIsSent();
    void severalInvoicesAreConfirmedFirst();
    void emailAnotherCountsDownWhileTheHintIsOff();
    void cancelInEmailAnotherLeavesTheRestUnsent();
    void hintWindowInsteadOfEmailAnother();
    void hintWindowKeepsTheChoice_data();
    void hintWindowKeepsTheChoice();
    void hintWindowOffersTheHelpTopic();
    void hintWindowTexts();
    void failedLaunchIsReportedOnceAndTriedAgainNextTime();
    void noAnswerTellsWhatToDoAndAsksWhetherToGoOn_data();
    void noAnswerTellsWhatToDoAndAsksWhetherToGoOn();
    void standInMailHelpers_data();
    void standInMailHelpers();
    void mainWindowHiddenWhileSendingAndShownAfter();
    void incompleteInvoicesAskOnce_data();
    void incompleteInvoicesAskOnce();
    void deletedInvoiceInTheSelectionIsLeftOut();

    void copyPutsTheExactTextOnTheClipboard();
    void copyOfAnIncompleteInvoiceAsksFirst_data();
    void copyOfAnIncompleteInvoiceAsksFirst();
    void copyOfANewInvoiceOffersToSaveIt();

private:
    // Answers the hint window: ticks "Do not show" when asked, then Ok.
    void whenHintShown(bool doNotShowAgain = false);
    // The mailto addresses the shell was handed, in order, whether the launch then succeeded or
    // not.
    QList<QUrl> opened() const { return m_bed->test.shell.mailtoAddresses(); }

    // Recreated for every test so that queued answers and recorded windows, pauses and clipboard
    // sets start empty.
    std::unique_ptr<OutputTestBed> m_bed;
};

void TestOutputEmail::init() {
    m_bed = std::make_unique<OutputTestBed>();
    // Tests check the focus widget and send key clicks, which needs the host window to be active
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&m_bed->host.window()));
}

void TestOutputEmail::cleanup() {
    // Runs before the reset, since it reads the bed's recorded state.
    m_bed->verifyFinished();
    m_bed.reset();
}

void TestOutputEmail::whenHintShown(bool doNotShowAgain) {
    // Each call handles one modal window, so tests call this once per hint window they expect.
    m_bed->test.modal.whenShown([doNotShowAgain](QWidget& window) {
        // A different modal window fails the test here instead of being closed as if it were the
        // hint.
        QCOMPARE(window.objectName(), QStringLiteral("frmEmailFontHint"));
        if (doNotShowAgain)
            QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("chkDoNotShowAgain")),
                              Qt::LeftButton);
        ClickButton(window, QStringLiteral("btnCloseWindow"));
    });
}

void TestOutputEmail::mailtoAddressCarriesSubjectAndBody_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("start");
    // '#' in the subject must be sent as %23, or it would start a URL fragment.
    QTest::newRow("plain") << QStringLiteral("john@example.com")
                           << QStringLiteral(
                                  "mailto:john@example.com?Subject=Invoice_%231007&body=");
    // Non-ASCII letters in the address are sent as percent-encoded UTF-8: ü becomes %C3%BC.
    QTest::newRow("letters outside ASCII")
        << QStringLiteral("jürgen@beispiel.de")
        << QStringLiteral("mailto:j%C3%BCrgen@beispiel.de?Subject=Invoice_%231007&body=");
}

void TestOutputEmail::mailtoAddressCarriesSubjectAndBody() {
    QFETCH(QString, address);
    QFETCH(QString, start);
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("Customer 1"), address));
    m_bed->host.select({1007});
    whenHintShown();
    m_bed->commands.Email();

    QCOMPARE(opened().size(), 1);
    const QUrl url = opened().first();
    const QString encoded = url.toString(QUrl::FullyEncoded);
    QVERIFY2(encoded.startsWith(start), qPrintable(encoded));
    // The body is the invoice with its business block, lines ended CR LF.
    const QString body = QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    // The body handed over and the text left on the clipboard are the same invoice text.
    QCOMPARE(body, m_bed->test.clipboard.text());
    // Spaces go out as %20 and line ends as %0D%0A in the encoded URL.
    QVERIFY(
        encoded.contains(QStringLiteral("Harbour%20Lights%20Supply%0D%0A1%20Quay%20Street%0D%0A")));
    QVERIFY(body.startsWith(QStringLiteral("Harbour Lights Supply\r\n1 Quay Street\r\n")));
    // Equal counts mean every LF has a CR before it.
    QCOMPARE(body.count(QStringLiteral("\r\n")), body.count(u'\n'));
    // No control character with code 6 may reach the body.
    QVERIFY(!body.contains(QChar(6)));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
             QStringLiteral("Invoice_#1007"));
}

void TestOutputEmail::clipboardBeforeAndAfter_data() {
    QTest::addColumn<bool>("windowFound");
    QTest::newRow("message window found: pasted, earlier text back") << true;
    QTest::newRow("not found: the invoice stays") << false;
}

void TestOutputEmail::clipboardBeforeAndAfter() {
    QFETCH(bool, windowFound);
    // Set by the test itself, so the first recorded clipboard set is this text and the invoice is
    // the second.
    m_bed->test.clipboard.setText(QStringLiteral("earlier text"));
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("Customer 1")));
    m_bed->host.select({1007});
    m_bed->test.windows.findsOtherWindows = windowFound;
    // The foreign title differs in case and has a suffix from the searched title "Compose:
    // Invoice_#1007", yet the found row expects it to be activated.
    m_bed->test.windows.addForeignWindow(QStringLiteral("COMPOSE: invoice_#1007 - Mail"));
    // A hint window is expected only when no message window was found to paste into.
    if (!windowFound)
        whenHintShown();
    m_bed->commands.Email();

    const QStringList set = m_bed->test.clipboard.textsSet();
    QVERIFY(set.size() >= 2);
    // Index 0 is the "earlier text" set above, so index 1 is the invoice.
    const QString invoice = set[1];
    QVERIFY(invoice.startsWith(QStringLiteral("Harbour Lights Supply\r\n")));
    QVERIFY(m_bed->test.clipboard.clears() >= 1);
    if (windowFound) {
        // After pasting, the clipboard gets back what it held before.
        QCOMPARE(m_bed->test.clipboard.text(), QStringLiteral("earlier text"));
        QCOMPARE(m_bed->test.windows.activatedTitle(),
                 QStringLiteral("COMPOSE: invoice_#1007 - Mail"));
        QCOMPARE(
            m_bed->test.windows.keystrokes(),
            (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_O), QKeySequence(Qt::Key_F),
                                 QKeySequence(Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                 QKeySequence(Qt::CTRL | Qt::Key_Home)}));
        // One 100 ms pause per keystroke, five in all.
        QCOMPARE(m_bed->test.pauses(), (QList<qint64>{100, 100, 100, 100, 100}));
        // The invoice is pasted, not also passed as the body.
        QVERIFY(!QUrlQuery(opened().first()).hasQueryItem(QStringLiteral("body")));
    } else {
        // With no window to paste into, the invoice stays on the clipboard for the user.
        QCOMPARE(m_bed->test.clipboard.text(), invoice);
        QVERIFY(m_bed->test.windows.keystrokes().isEmpty());
        QVERIFY(m_bed->test.windows.searchedTitles().isEmpty());
    }
}

void TestOutputEmail::windowSearchGivesUpAfterElevenAttempts() {
    // No foreign window is added, so every search fails.
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("Customer 1")));
    m_bed->host.select({1007});
    m_bed->test.windows.findsOtherWindows = true;
    whenHintShown();
    m_bed->commands.Email();
    QCOMPARE(m_bed->test.windows.searchedTitles(),
             QStringList(11, QStringLiteral("Compose: Invoice_#1007")));
    QCOMPARE(m_bed->test.pauses(), QList<qint64>(10, 250));
    QVERIFY(m_bed->test.windows.keystrokes().isEmpty());
    // After giving up, the invoice is left on the clipboard.
    QVERIFY(m_bed->test.clipboard.text().startsWith(QStringLiteral("Harbour Lights Supply")));
}

void TestOutputEmail::invalidAddressOfOneInvoiceIsReportedFirst_data() {
    QTest::addColumn<QString>("address");
    // Empty, without an at sign, and with a blank inside: three forms that must all be refused.
    QTest::newRow("empty") << QString();
    QTest::newRow("no at sign") << QStringLiteral("john.example.com");
    QTest::newRow("blank inside") << QStringLiteral("john smith@example.com");
}

void TestOutputEmail::invalidAddressOfOneInvoiceIsReportedFirst() {
    QFETCH(QString, address);
    // Incomplete as well: the address is still the first thing reported.
    InvoiceRecord record = IncompleteInvoice(QStringLiteral("Customer 1"));
    record.Email = address;
    // Stored and shown so that the e-mail field belongs to invoice 1007 when focus is checked.
    m_bed->host.store(1007, record);
    m_bed->host.select({1007});
    m_bed->host.showStored(1007);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.Email();

    // Only one message: the address check comes before the question about incomplete invoices.
    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{InvalidAddress});
    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Invalid Email Address"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    QVERIFY(opened().isEmpty());
    // Focus goes to the e-mail field so the user can correct the address at once.
    QCOMPARE(QApplication::focusWidget(), m_bed->host.emailField());
}

void TestOutputEmail::invalidAddressStopsTheRunBeforeAnythingIsSent() {
    StoreAndSelect(m_bed->host, 1001, 3);
    // "nobody" has no at sign, so the second of three invoices fails the check.
    InvoiceRecord second = CompleteInvoice(QStringLiteral("Customer 2"), QStringLiteral("nobody"));
    m_bed->host.store(1002, second);
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.Email();

    // All addresses are checked after the confirmation but before any message: nothing is opened
    // and the clipboard is never set.
    QCOMPARE(m_bed->test.prompter.askedTexts(), (QStringList{Several(3), InvalidAddress}));
    QVERIFY(opened().isEmpty());
    QVERIFY(m_bed->test.clipboard.textsSet().isEmpty());
    // The run leaves invoice 1002 shown with its bad address in the focused field.
    QCOMPARE(m_bed->host.shownNumber(), std::optional<qint64>(1002));
    QCOMPARE(QApplication::focusWidget(), m_bed->host.emailField());
    QCOMPARE(m_bed->host.emailText(), QStringLiteral("nobody"));
}

void TestOutputEmail::severalInvoicesAreConfirmedFirst() {
    StoreAndSelect(m_bed->host, 1001, 2);
    // No to the confirmation stops the whole run.
    m_bed->test.prompter.answer(MessageAnswer::No);
    m_bed->commands.Email();
    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{Several(2)});
    const AskedQuestion& asked = m_bed->test.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Multiple Invoices Selected to E-mail"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    QVERIFY(opened().isEmpty());
}

void TestOutputEmail::emailAnotherCountsDownWhileTheHintIsOff() {
    StoreAndSelect(m_bed->host, 1001, 3);
    // With the hint off, "E-mail Another?" is asked between invoices instead.
    m_bed->host.showEmailFontHint = false;
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.Email();

    // Three invoices give two questions, counting down 2 then 1; none follows the last.
    QCOMPARE(m_bed->test.prompter.askedTexts(), (QStringList{Several(3), Another(2), Another(1)}));
    for (int i = 1; i <= 2; ++i) {
        const AskedQuestion& asked = m_bed->test.prompter.asked()[i];
        QCOMPARE(asked.kind, AskedQuestion::Kind::MessageAt);
        QCOMPARE(asked.title, QStringLiteral("E-mail Another?"));
        QCOMPARE(asked.buttons, MessageButtons::OkCancel);
        QCOMPARE(asked.icon, MessageIcon::Information);
        // These questions are placed at 10, 10 rather than centred.
        QCOMPARE(asked.x, 10);
        QCOMPARE(asked.y, 10);
    }
    QCOMPARE(opened().size(), 3);
    // %23 is the encoded '#', so the subjects run 1001, 1002, 1003 in order.
    for (int i = 0; i < 3; ++i)
        QVERIFY(opened()[i]
                    .toString(QUrl::FullyEncoded)
                    .contains(QStringLiteral("Invoice_%23%1").arg(1001 + i)));
    // A second's pause before each question.
    QCOMPARE(m_bed->test.pauses(), (QList<qint64>{1000, 1000}));
}

void TestOutputEmail::cancelInEmailAnotherLeavesTheRestUnsent() {
    StoreAndSelect(m_bed->host, 1001, 3);
    m_bed->host.showEmailFontHint = false;
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    // Cancel after the first invoice ends the run, leaving two unsent.
    m_bed->test.prompter.answer(MessageAnswer::Cancel);
    m_bed->commands.Email();
    QCOMPARE(opened().size(), 1);
    QCOMPARE(m_bed->test.prompter.askedTexts().last(), Another(2));
}

void TestOutputEmail::hintWindowInsteadOfEmailAnother() {
    StoreAndSelect(m_bed->host, 1001, 3);
    // The hint is on by default: one hint window per invoice and no "E-mail Another?".
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    for (int i = 0; i < 3; ++i)
        whenHintShown();
    m_bed->commands.Email();
    QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{Several(3)});
    QCOMPARE(m_bed->test.modal.shown(), QStringList(3, QStringLiteral("frmEmailFontHint")));
    QCOMPARE(opened().size(), 3);
}

void TestOutputEmail::hintWindowKeepsTheChoice_data() {
    QTest::addColumn<bool>("doNotShowAgain");
    QTest::addColumn<QString>("stored");
    // The value written for the "Show Email Font Hint" key: NO when ticked, YES otherwise.
    QTest::newRow("ticked") << true << QStringLiteral("NO");
    QTest::newRow("not ticked") << false << QStringLiteral("YES");
}

void TestOutputEmail::hintWindowKeepsTheChoice() {
    QFETCH(bool, doNotShowAgain);
    QFETCH(QString, stored);
    QFile ini(m_bed->host.preferencesPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // WindowPlacement is written too so that saving the choice can be shown to keep the other
    // keys.
    ini.write("[General]\r\nShow Email Font Hint=YES\r\nWindowPlacement=keep me\r\n");
    ini.close();
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    whenHintShown(doNotShowAgain);
    // Switched off, the next invoice is preceded by "E-mail Another?" and
    // has no hint; left on, the hint comes again.
    if (doNotShowAgain)
        m_bed->test.prompter.answer(MessageAnswer::Ok);
    else
        whenHintShown();
    m_bed->commands.Email();

    QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("Show Email Font Hint"),
                          QString(), m_bed->host.preferencesPath()),
             stored);
    QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("WindowPlacement"), QString(),
                          m_bed->host.preferencesPath()),
             QStringLiteral("keep me"));
    // The host's in-memory setting follows the choice as well as the file.
    QCOMPARE(m_bed->host.showEmailFontHint, !doNotShowAgain);
    QCOMPARE(opened().size(), 2);
    // Ticked: only the first invoice gets a hint; not ticked: both do.
    QCOMPARE(m_bed->test.modal.shown().size(), doNotShowAgain ? 1 : 2);
    if (doNotShowAgain)
        QCOMPARE(m_bed->test.prompter.askedTexts().last(), Another(1));
}

void TestOutputEmail::hintWindowOffersTheHelpTopic() {
    // Built directly, outside any e-mail run, to test its keyboard use.
    EmailFontHintWindow window(m_bed->test.windows, m_bed->test.help, &m_bed->host.window());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(m_bed->test.windows.isTopmost(window));
    // By keyboard: Tab from the Ok button and the tick box to the link.
    QTRY_COMPARE(QApplication::focusWidget(), window.okButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.doNotShowAgainBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.helpLink());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return on the link records exactly one help request, for topic 45.
    QCOMPARE(m_bed->test.help.topics(), QList<int>{45});
    window.hide();
}

void TestOutputEmail::hintWindowTexts() {
    EmailFontHintWindow window(m_bed->test.windows, m_bed->test.help, &m_bed->host.window());
    QCOMPARE(window.objectName(), QStringLiteral("frmEmailFontHint"));
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.append(label->text());
    // Label texts are compared exactly, trailing spaces included.
    QVERIFY(texts.contains(QStringLiteral(
        "The invoice is ready to be pasted to the text area of your e-mail client.   If your "
        "e-mail client has the feature, you may wish to change the font to a fixed font, such as "
        "\"Fixed\", \"System\", or \"Courier\" before pasting the invoice so that the columns "
        "line up neatly.  ")));
    QVERIFY(texts.contains(
        QStringLiteral("Other options for mailing invoices include first printing to a pdf file, "
                       "then attaching the file to your e-mail.")));
    QCOMPARE(window.helpLink()->text(),
             QStringLiteral("Click here to review more details in the Help System."));
    QVERIFY(window.helpLink()->font().underline());
    QCOMPARE(window.doNotShowAgainBox()->text(),
             QStringLiteral("Do not &show this message again."));
    QVERIFY(!window.doNotShowAgainBox()->isChecked());
    QCOMPARE(window.okButton()->text(), QStringLiteral("&Ok"));
    window.show();
    // Checked after show(), when the window has its shown size.
    QVERIFY(FitsSmallScreens(window));
    window.hide();
}

void TestOutputEmail::failedLaunchIsReportedOnceAndTriedAgainNextTime() {
    StoreAndSelect(m_bed->host, 1001, 3);
    m_bed->host.showEmailFontHint = false;
    // Every launch fails, with "The reason." as the cause.
    m_bed->test.shell.mailLaunch = {MailLaunch::Outcome::Failed, QStringLiteral("The reason.")};
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    m_bed->commands.Email();

    // The reason, and what the user can do instead.
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             (QStringList{Several(3),
                          LaunchFailed + QStringLiteral("\n\nThe reason.\n\n") + ClipboardRemedy}));
    const AskedQuestion& asked = m_bed->test.prompter.asked().last();
    QCOMPARE(asked.title, QStringLiteral("Error Launching Default E-mail Client"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    // The failed hand-over is still recorded, hence one address.
    QCOMPARE(opened().size(), 1);
    // The invoice stays on the clipboard.
    QVERIFY(m_bed->test.clipboard.text().startsWith(QStringLiteral("Harbour Lights Supply")));

    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    // The failure is not remembered: the next run tries again and records a second address.
    m_bed->commands.Email();
    QCOMPARE(opened().size(), 2);
}

void TestOutputEmail::noAnswerTellsWhatToDoAndAsksWhetherToGoOn_data() {
    QTest::addColumn<int>("invoices");
    QTest::addColumn<QList<MessageAnswer>>("answers"); // after the confirmation of several
    QTest::addColumn<int>("messages");
    // Each row gives the invoices selected, the answers after the confirmation, and how many
    // messages are prepared.
    QTest::newRow("one invoice: told") << 1 << QList<MessageAnswer>{MessageAnswer::Ok} << 1;
    QTest::newRow("two, stopped after the first")
        << 2 << QList<MessageAnswer>{MessageAnswer::No} << 1;
    QTest::newRow("two, gone on with the second")
        << 2 << QList<MessageAnswer>{MessageAnswer::Yes, MessageAnswer::Ok} << 2;
}

void TestOutputEmail::noAnswerTellsWhatToDoAndAsksWhetherToGoOn() {
    QFETCH(int, invoices);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(int, messages);
    StoreAndSelect(m_bed->host, 1001, invoices);
    m_bed->test.shell.mailLaunch = {MailLaunch::Outcome::NoAnswer, {}};
    if (invoices > 1)
        m_bed->test.prompter.answer(MessageAnswer::Yes);
    for (MessageAnswer answer : answers)
        m_bed->test.prompter.answer(answer);
    m_bed->commands.Email();

    QCOMPARE(opened().size(), messages);
    // No hint window and no "E-mail Another?": the message says it all.
    QVERIFY(m_bed->test.modal.shown().isEmpty());
    // Skips the confirmation of several, leaving only the no-answer messages.
    const QList<AskedQuestion> asked = m_bed->test.prompter.asked().mid(invoices > 1 ? 1 : 0);
    QCOMPARE(asked.size(), answers.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        // With two invoices, i = 0 leaves 1 remaining, so the first message asks Yes/No; the last
        // message, with none remaining, only informs with Ok.
        const int remaining = invoices - 1 - int(i);
        QCOMPARE(asked[i].title, QStringLiteral("E-mail Invoice"));
        QCOMPARE(asked[i].icon, MessageIcon::Exclamation);
        if (remaining > 0) {
            QCOMPARE(asked[i].buttons, MessageButtons::YesNo);
            QCOMPARE(asked[i].text,
                     NoAnswer(QStringLiteral("john@example.com")) +
                         QStringLiteral("\n\nPrepare the next message anyway?  Invoices "
                                        "remaining: %1")
                             .arg(remaining));
        } else {
            QCOMPARE(asked[i].buttons, MessageButtons::Ok);
            QCOMPARE(asked[i].text, NoAnswer(QStringLiteral("john@example.com")));
        }
    }
    // The invoice is still on the clipboard, as the message says.
    QVERIFY(m_bed->test.clipboard.text().startsWith(QStringLiteral("Harbour Lights Supply")));
}

// The real hand-over through xdg-open, replaced by a stand-in that fails as
// it does where no e-mail program is set up, answers late, or never.
void TestOutputEmail::standInMailHelpers_data() {
    // The third row's limit is 1000 ms so its never-ending helper is given up on quickly; the
    // others allow 120 s, more than the 2 s sleep.
    QTest::addColumn<QByteArray>("helper");
    QTest::addColumn<int>("waitMs"); // the shell's limit
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("told"); // start of the last message; empty: none
    QTest::newRow("no e-mail program (exit 3): told, run ends")
        << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3")
        << 120'000 << QList<MessageAnswer>{MessageAnswer::Ok} << 0 << 1 << LaunchFailed;
    QTest::newRow("opened after a while: both prepared")
        << QByteArray("sleep 2\nexit 0") << 120'000 << QList<MessageAnswer>{} << 2 << 2
        << QString();
    QTest::newRow("never answers: told, the user stops")
        << QByteArray("exec sleep 600") << 1000 << QList<MessageAnswer>{MessageAnswer::No} << 0 << 1
        << NoAnswer(QStringLiteral("john@example.com"));
}

// Each row writes an xdg-open script, and a QtShell with the row's wait limit receives the
// hand-overs.
void TestOutputEmail::standInMailHelpers() {
    QFETCH(QByteArray, helper);
    QFETCH(int, waitMs);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(int, hints);
    QFETCH(int, messages);
    QFETCH(QString, told);
    StandInPrograms standIns;
    standIns.write(QStringLiteral("xdg-open"), helper);
    QtShell shell(waitMs);
    // Routes the recorded shell's mailto hand-over through the real QtShell; reset to nullptr at
    // the end because shell is destroyed when this function returns.
    m_bed->test.shell.composeThrough = &shell;
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->test.prompter.answer(MessageAnswer::Yes); // both
    for (MessageAnswer answer : answers)
        m_bed->test.prompter.answer(answer);
    for (int i = 0; i < hints; ++i)
        whenHintShown();
    m_bed->commands.Email();

    QCOMPARE(opened().size(), messages);
    // Without a message only the confirmation of several was asked.
    if (told.isEmpty()) {
        QCOMPARE(m_bed->test.prompter.askedTexts(), QStringList{Several(2)});
    } else {
        const QString text = m_bed->test.prompter.asked().last().text;
        QVERIFY2(text.startsWith(told), qPrintable(text));
    }
    // The failure message carries the helper's exit code and its error output, and ends with the
    // remedy.
    if (told == LaunchFailed) {
        const QString text = m_bed->test.prompter.asked().last().text;
        QVERIFY2(text.contains(QStringLiteral("(xdg-open ended with code 3): xdg-open: no method "
                                              "available for opening 'mailto:john@example.com")),
                 qPrintable(text));
        QVERIFY(text.endsWith(ClipboardRemedy));
    }
    QVERIFY(m_bed->test.clipboard.text().startsWith(QStringLiteral("Harbour Lights Supply")));
    // No waiting cursor may be left set once the run is over.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    m_bed->test.shell.composeThrough = nullptr;
}

void TestOutputEmail::mainWindowHiddenWhileSendingAndShownAfter() {
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    // Filled by the handlers below, which capture by reference.
    QList<bool> visibleDuringHint;
    for (int i = 0; i < 2; ++i)
        m_bed->test.modal.whenShown([&](QWidget& window) {
            visibleDuringHint.append(m_bed->host.window().isVisible());
            ClickButton(window, QStringLiteral("btnCloseWindow"));
        });
    m_bed->commands.Email();
    // The main window is hidden while each hint is showing.
    QCOMPARE(visibleDuringHint, (QList<bool>{false, false}));
    QVERIFY(m_bed->host.window().isVisible());
    // quitOnLastWindowClosed must still be on after the run.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
}

void TestOutputEmail::incompleteInvoicesAskOnce_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("question");
    QTest::newRow("one")
        << 1
        << QStringLiteral("This invoice does not appear to be complete.  Prepare e-mail anyway?");
    QTest::newRow("two") << 2
                         << QStringLiteral("One or more selected invoices do not appear to be "
                                           "complete.  Prepare e-mail anyway?");
}

void TestOutputEmail::incompleteInvoicesAskOnce() {
    QFETCH(int, selected);
    QFETCH(QString, question);
    StoreAndSelect(m_bed->host, 1001, selected);
    // Invoice 1001 is replaced by an incomplete one after selection.
    m_bed->host.store(1001, IncompleteInvoice(QStringLiteral("Half done")));
    if (selected > 1)
        m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->test.prompter.answer(MessageAnswer::No);
    m_bed->commands.Email();
    // Asked once for the whole selection, with wording for one or several invoices; No prepares
    // nothing.
    QCOMPARE(m_bed->test.prompter.askedTexts().last(), question);
    QVERIFY(opened().isEmpty());
}

void TestOutputEmail::deletedInvoiceInTheSelectionIsLeftOut() {
    StoreAndSelect(m_bed->host, 1001, 3);
    // Invoice 1003 is deleted after it was selected.
    m_bed->host.deleteStored(1003);
    m_bed->test.prompter.answer(MessageAnswer::Ok);
    // The deleted invoice is reported before the confirmation, which then counts only the two
    // left.
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    whenHintShown();
    whenHintShown();
    m_bed->commands.Email();
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             (QStringList{QStringLiteral("Invoice 1003 is no longer in the invoice file; it may "
                                         "have been deleted meanwhile.  It is left out."),
                          Several(2)}));
    QCOMPARE(opened().size(), 2);
}

void TestOutputEmail::copyPutsTheExactTextOnTheClipboard() {
    m_bed->host.store(1007, CompleteInvoice(QStringLiteral("Example Customer Ltd")));
    m_bed->host.showStored(1007);
    // The earlier clipboard text must be replaced by the exact copy.
    m_bed->test.clipboard.setText(QStringLiteral("earlier text"));
    m_bed->commands.CopyInvoice();
    const QString golden = GoldenCopy();
    QVERIFY(!golden.isEmpty());
    QCOMPARE(m_bed->test.clipboard.text(), golden);
    QVERIFY(m_bed->test.clipboard.clears() >= 1);
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

void TestOutputEmail::copyOfAnIncompleteInvoiceAsksFirst_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestOutputEmail::copyOfAnIncompleteInvoiceAsksFirst() {
    QFETCH(bool, copy);
    // An empty customer name and a cleared address make the invoice incomplete.
    InvoiceRecord record = CompleteInvoice(QString());
    record.Address = {};
    m_bed->host.store(1007, record);
    m_bed->host.showStored(1007);
    m_bed->test.prompter.answer(copy ? MessageAnswer::Yes : MessageAnswer::No);
    m_bed->commands.CopyInvoice();
    QCOMPARE(m_bed->test.prompter.askedTexts(),
             QStringList{QStringLiteral(
                 "This invoice does not appear to be complete.  Copy to clipboard anyway?")});
    QCOMPARE(m_bed->test.prompter.asked().first().title, QStringLiteral("Incomplete Invoice"));
    // Yes copies once; No sets nothing.
    QCOMPARE(m_bed->test.clipboard.textsSet().size(), copy ? 1 : 0);
}

void TestOutputEmail::copyOfANewInvoiceOffersToSaveIt() {
    // Invoice 1010 is shown as new and unsaved.
    m_bed->host.showNew(1010, CompleteInvoice(QStringLiteral("New Customer")));
    // Yes to the "Save Invoice" question saves the invoice before copying.
    m_bed->test.prompter.answer(MessageAnswer::Yes);
    m_bed->commands.CopyInvoice();
    QCOMPARE(m_bed->host.saveNewCalls, 1);
    QCOMPARE(m_bed->test.prompter.asked().first().title, QStringLiteral("Save Invoice"));
    QVERIFY(m_bed->test.clipboard.text().contains(QStringLiteral("New Customer")));
}

QTEST_MAIN(TestOutputEmail)
#include "test_output_email.moc"
