// The scripted doubles: they record what was asked, answer as told, and
// never let an unscripted question pass quietly or a test block.
#include "doubles/recording_doubles.h"
#include "doubles/scripted_modal_runner.h"
#include "doubles/scripted_printing.h"
#include "doubles/scripted_prompter.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

class TestDoubles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tests that only count reports switch failing off; resetting it after each test keeps that
    // setting from reaching the next test.
    void cleanup() { UnexpectedLog::setFailsTests(true); }
    void prompterRecordsAndAnswersInOrder();
    void prompterReportsWhatWasNotScripted_data();
    void prompterReportsWhatWasNotScripted();
    void modalHandlerActsOnTheWindow();
    void modalWindowWithoutHandlerIsClosedAndReported();
    void modalWindowLeftOpenIsClosedAndReported();
    void nestedModalWindowsTakeHandlersInOrder();
    void pickersAnswerFromTheScript();
    void printingDialogWithoutAnswerIsReported();
    void clipboardShellAndWindowsRecord();
};

void TestDoubles::prompterRecordsAndAnswersInOrder() {
    ScriptedPrompter prompter;
    prompter.answer(MessageAnswer::Yes);
    prompter.answerInput(QStringLiteral("Net 30"));
    prompter.answer(MessageAnswer::Cancel);
    int seenByHook = 0;
    prompter.onAsk = [&](const AskedQuestion&) { ++seenByHook; };

    QCOMPARE(prompter.message(QStringLiteral("Save?"), QStringLiteral("Save Invoice"),
                              MessageButtons::YesNo, MessageIcon::Question, MessageAnswer::None),
             MessageAnswer::Yes);
    QCOMPARE(prompter.input(QStringLiteral("New term"), QStringLiteral("Terms"),
                            QStringLiteral("Net 10")),
             std::optional<QString>(QStringLiteral("Net 30")));
    QCOMPARE(prompter.messageAt(QStringLiteral("Invoices Remaining: 2"), MessageButtons::OkCancel,
                                MessageIcon::Information, QStringLiteral("E-mail Another?"), 10,
                                10),
             MessageAnswer::Cancel);
    prompter.beep();
    prompter.beep();

    // Three answers were scripted and three questions asked, so none remain; the two beeps use no
    // answer.
    QCOMPARE(prompter.pendingAnswers(), 0);
    QVERIFY(prompter.unexpected().isEmpty());
    QCOMPARE(prompter.beeps(), 2);
    // The hook runs once per question, and beeps do not count as questions.
    QCOMPARE(seenByHook, 3);
    // askedTexts lists the questions in the order they were asked, whatever kind each was.
    QCOMPARE(prompter.askedTexts(), (QStringList{"Save?", "New term", "Invoices Remaining: 2"}));
    const AskedQuestion& first = prompter.asked()[0];
    QCOMPARE(first.title, QStringLiteral("Save Invoice"));
    QCOMPARE(first.buttons, MessageButtons::YesNo);
    QCOMPARE(first.icon, MessageIcon::Question);
    QCOMPARE(prompter.asked()[1].kind, AskedQuestion::Kind::Input);
    QCOMPARE(prompter.asked()[1].defaultText, QStringLiteral("Net 10"));
    const AskedQuestion& positioned = prompter.asked()[2];
    QCOMPARE(positioned.kind, AskedQuestion::Kind::MessageAt);
    QCOMPARE(QPoint(positioned.x, positioned.y), QPoint(10, 10));
}

void TestDoubles::prompterReportsWhatWasNotScripted_data() {
    // The scripted column packs the setup into one int, while buttons and closedAnswer hold
    // MessageButtons and MessageAnswer values as ints.
    QTest::addColumn<int>("scripted"); // -1 none, -2 an input answer, else a MessageAnswer
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("closedAnswer");
    // Without a usable answer the box counts as closed, and the answer is the one that backs out
    // for those buttons: No for YesNo, Cancel for OkCancel and YesNoCancel, Abort for
    // AbortRetryIgnore.
    QTest::newRow("no answer, yes no")
        << -1 << int(MessageButtons::YesNo) << int(MessageAnswer::No);
    QTest::newRow("no answer, ok cancel")
        << -1 << int(MessageButtons::OkCancel) << int(MessageAnswer::Cancel);
    QTest::newRow("no answer, abort retry ignore")
        << -1 << int(MessageButtons::AbortRetryIgnore) << int(MessageAnswer::Abort);
    QTest::newRow("input answer for a message")
        << -2 << int(MessageButtons::YesNoCancel) << int(MessageAnswer::Cancel);
    // Yes is scripted but only Ok and Cancel are offered, so the answer is rejected, Cancel is
    // returned and one report is made.
    QTest::newRow("answer not offered")
        << int(MessageAnswer::Yes) << int(MessageButtons::OkCancel) << int(MessageAnswer::Cancel);
}

void TestDoubles::prompterReportsWhatWasNotScripted() {
    QFETCH(int, scripted);
    QFETCH(int, buttons);
    QFETCH(int, closedAnswer);
    // Reports are counted here instead of failing the test.
    UnexpectedLog::setFailsTests(false);
    ScriptedPrompter prompter;
    if (scripted == -2)
        prompter.answerInput(QStringLiteral("x"));
    else if (scripted >= 0)
        prompter.answer(MessageAnswer(scripted));
    const MessageAnswer answer =
        prompter.message(QStringLiteral("Print anyway?"), QStringLiteral("Incomplete Invoice"),
                         MessageButtons(buttons), MessageIcon::Question, MessageAnswer::None);
    QCOMPARE(int(answer), closedAnswer);
    QCOMPARE(prompter.unexpected().entries().size(), 1);
    // The report names the message text, so the question the script missed can be found.
    QVERIFY(prompter.unexpected().entries().first().contains(QStringLiteral("Print anyway?")));

    // An input box without an answer counts as cancelled.
    QCOMPARE(prompter.input(QStringLiteral("p"), QStringLiteral("t"), QString()), std::nullopt);
    QCOMPARE(prompter.unexpected().entries().size(), 2);
}

void TestDoubles::modalHandlerActsOnTheWindow() {
    ScriptedModalRunner runner;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmMultipleSelectedToPrint"));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtName"));
    // The handler runs while the dialog is shown; it types into the field and accepts the dialog,
    // which ends the modal run.
    runner.whenShown([](QWidget& window) {
        QVERIFY(window.isVisible());
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("txtName"));
        QTest::keyClicks(field, QStringLiteral("Acme"));
        qobject_cast<QDialog*>(&window)->accept();
    });
    QCOMPARE(runner.runDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(edit->text(), QStringLiteral("Acme"));
    // shown records each window's object name, in the order the windows opened.
    QCOMPARE(runner.shown(), QStringList{QStringLiteral("frmMultipleSelectedToPrint")});
    QCOMPARE(runner.pendingHandlers(), 0);
    QVERIFY(runner.unexpected().isEmpty());
}

void TestDoubles::modalWindowWithoutHandlerIsClosedAndReported() {
    UnexpectedLog::setFailsTests(false);
    ScriptedModalRunner runner;
    QDialog dialog;
    // With no handler queued, the dialog is closed as Rejected and reported.
    QCOMPARE(runner.runDialog(dialog), int(QDialog::Rejected));
    QWidget window;
    runner.runWindow(window); // returns: the window was closed for the test
    QVERIFY(!window.isVisible());
    QCOMPARE(runner.unexpected().entries().size(), 2);
    // Windows without an object name are recorded by class name, and both unscripted windows were
    // reported.
    QCOMPARE(runner.shown(), (QStringList{"QDialog", "QWidget"}));
}

void TestDoubles::modalWindowLeftOpenIsClosedAndReported() {
    UnexpectedLog::setFailsTests(false);
    ScriptedModalRunner runner;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Settings"));
    // The handler leaves the dialog open, so the runner closes it as Rejected and reports it under
    // its object name.
    runner.whenShown([](QWidget&) {});
    QCOMPARE(runner.runDialog(dialog), int(QDialog::Rejected));
    QCOMPARE(runner.unexpected().entries().size(), 1);
    QVERIFY(runner.unexpected().entries().first().contains(QStringLiteral("Settings")));
}

void TestDoubles::nestedModalWindowsTakeHandlersInOrder() {
    ScriptedModalRunner runner;
    QDialog outer;
    outer.setObjectName(QStringLiteral("Customer"));
    QDialog inner;
    inner.setObjectName(QStringLiteral("AddCustomer"));
    int innerResult = -1;
    // Handlers are used in the order they were queued; the inner dialog opened inside this handler
    // takes the next one.
    runner.whenShown([&](QWidget& window) {
        innerResult = runner.runDialog(inner); // opens the nested window
        qobject_cast<QDialog*>(&window)->accept();
    });
    // done(5) ends the inner dialog, and runDialog passes that 5 through as its result.
    runner.whenShown([](QWidget& window) { qobject_cast<QDialog*>(&window)->done(5); });
    QCOMPARE(runner.runDialog(outer), int(QDialog::Accepted));
    QCOMPARE(innerResult, 5);
    QCOMPARE(runner.shown(), (QStringList{"Customer", "AddCustomer"}));
}

void TestDoubles::pickersAnswerFromTheScript() {
    ScriptedPickers pickers;
    pickers.answerColor(QColor(Qt::red));
    pickers.answerFont(std::nullopt);
    pickers.answerOpenFile(QStringLiteral("/tmp/logo.jpg"));
    // Answers are used in the order they were scripted, and the scripted nullopt font reads as a
    // cancelled picker.
    QCOMPARE(pickers.chooseColor(Qt::black, nullptr), std::optional<QColor>(QColor(Qt::red)));
    QVERIFY(!pickers.chooseFont(FontChoice{QFont(QStringLiteral("Arial")), Qt::black}, nullptr));
    QCOMPARE(pickers.chooseOpenFile(QStringLiteral("Open Objects"),
                                    QStringLiteral("JPEG Files (*.jpg);;All Files (*)"), nullptr),
             std::optional<QString>(QStringLiteral("/tmp/logo.jpg")));
    // Each call is recorded with its initial value, such as the starting colour, font or title.
    QCOMPARE(pickers.requests().size(), 3);
    QCOMPARE(pickers.requests()[0].initialColor, QColor(Qt::black));
    QCOMPARE(pickers.requests()[1].initialFont.font.family(), QStringLiteral("Arial"));
    QCOMPARE(pickers.requests()[2].title, QStringLiteral("Open Objects"));
    QVERIFY(pickers.unexpected().isEmpty());

    UnexpectedLog::setFailsTests(false);
    pickers.answerFont(std::nullopt);
    // The scripted font answer does not fit a colour question, so it is used up and the picker
    // returns nothing; the open-file question after it finds the script empty.
    QVERIFY(!pickers.chooseColor(Qt::black, nullptr)); // wrong kind: cancelled and reported
    QVERIFY(!pickers.chooseOpenFile(QString(), QString(), nullptr)); // nothing scripted
    QCOMPARE(pickers.unexpected().entries().size(), 2);

    // A file-save answer is not taken for a file-open question, nor the
    // other way round.
    pickers.answerSaveFile(QStringLiteral("/tmp/a.pdf"));
    QVERIFY(!pickers.chooseOpenFile(QString(), QString(), nullptr));
    pickers.answerOpenFile(QStringLiteral("/tmp/b.pdf"));
    QVERIFY(!pickers.chooseSaveFile(QString(), QString(), QString(), nullptr));
    // Each mismatched answer is used up. If a.pdf had stayed queued, the save question at 519
    // would have taken it; it returns nothing, so four reports are made.
    QCOMPARE(pickers.unexpected().entries().size(), 4);
    pickers.answerSaveFile(QStringLiteral("/tmp/c.pdf"));
    QCOMPARE(pickers.chooseSaveFile(QStringLiteral("Save"), QStringLiteral("/home/Invoice_1.pdf"),
                                    QStringLiteral("PDF Files (*.pdf)"), nullptr),
             std::optional<QString>(QStringLiteral("/tmp/c.pdf")));
    // The last request records the path the save picker proposed, not the scripted answer.
    QCOMPARE(pickers.requests().last().kind, ScriptedPickers::Request::Kind::SaveFile);
    QCOMPARE(pickers.requests().last().proposedPath, QStringLiteral("/home/Invoice_1.pdf"));
}

void TestDoubles::printingDialogWithoutAnswerIsReported() {
    UnexpectedLog::setFailsTests(false);
    ScriptedPrinting printing;
    QVERIFY(!printing.choosePrinter(nullptr));
    QCOMPARE(printing.unexpected().entries().size(), 1);
    // The dialog counts as shown even though no answer was scripted.
    QCOMPARE(printing.dialogsShown(), 1);
}

void TestDoubles::clipboardShellAndWindowsRecord() {
    FakeClipboard clipboard;
    clipboard.setText(QStringLiteral("before"));
    clipboard.clear();
    clipboard.setText(QStringLiteral("invoice"));
    QCOMPARE(clipboard.text(), QStringLiteral("invoice"));
    // textsSet keeps every text that was set, including ones later cleared or replaced; clears are
    // counted separately.
    QCOMPARE(clipboard.textsSet(), (QStringList{"before", "invoice"}));
    QCOMPARE(clipboard.clears(), 1);
    clipboard.setImage(QImage(2, 2, QImage::Format_RGB32));
    // Setting an image leaves no text on the clipboard.
    QCOMPARE(clipboard.text(), QString()); // a picture replaces the text
    QCOMPARE(clipboard.image().size(), QSize(2, 2));

    RecordingShell shell;
    QVERIFY(shell.openUrl(QUrl(QStringLiteral("mailto:a@b.com?Subject=Invoice_%231007"))));
    shell.openUrlSucceeds = false;
    // With openUrlSucceeds false, openFolder fails, yet the folder is still recorded as a file URL
    // in openedUrls.
    QVERIFY(!shell.openFolder(QStringLiteral("/data/Velloran/")));
    QVERIFY(shell.startProgram(QStringLiteral("s-update"), {QStringLiteral("a | b")},
                               QStringLiteral("/opt")));
    QCOMPARE(shell.openedUrls().size(), 2);
    QCOMPARE(shell.openedUrls()[1], QUrl::fromLocalFile(QStringLiteral("/data/Velloran/")));
    // The argument containing a pipe is kept as one argument, not split.
    QCOMPARE(shell.startedPrograms().first().arguments, QStringList{QStringLiteral("a | b")});

    RecordingWindowSystem windows;
    QWidget window;
    windows.setTopmost(window, true);
    QVERIFY(windows.isTopmost(window));
    windows.setTopmost(window, false);
    QVERIFY(!windows.isTopmost(window));
    QVERIFY(!windows.activateWindowTitled(QStringLiteral("Compose: Invoice_#1007")));
    windows.addForeignWindow(QStringLiteral("COMPOSE: INVOICE_#1007 - Mail"));
    // The search finds the foreign window even though its case differs and its title has more text
    // after the one searched for.
    QVERIFY(windows.activateWindowTitled(QStringLiteral("Compose: Invoice_#1007")));
    QCOMPARE(windows.activatedTitle(), QStringLiteral("COMPOSE: INVOICE_#1007 - Mail"));
    // Both searches are recorded, including the first one, which failed.
    QCOMPARE(windows.searchedTitles().size(), 2);
}

QTEST_MAIN(TestDoubles)
#include "test_doubles.moc"
