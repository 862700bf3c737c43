// Every platform role used through the Platform aggregate, as a window
// does, answered by TestPlatform.
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "platform/busy_pointer.h"
#include "platform/pause.h"

#include <QDialog>
#include <QTest>

namespace {

// A command in the style of the program's windows: asks, prints, e-mails.
void runDemoCommand(Platform& platform, QWidget& window) {
    // Each step returns early on a refusal, so the test's script must supply every answer for the
    // whole command to run.
    if (platform.prompter.message(QStringLiteral("Print anyway?"),
                                  QStringLiteral("Incomplete Invoice"), MessageButtons::YesNo,
                                  MessageIcon::Question) != MessageAnswer::Yes)
        return;
    QDialog choice;
    // The object name is what the modal double records, as the test checks.
    choice.setObjectName(QStringLiteral("frmMultipleSelectedToPrint"));
    if (platform.modal.runDialog(choice) != QDialog::Accepted)
        return;

    std::unique_ptr<TextPrinter> printer = platform.printing.choosePrinter(&window);
    // A null printer means no printer was chosen.
    if (!printer)
        return;
    {
        // The busy pointer is held only while printing. The test checks that no override cursor is
        // left afterwards.
        BusyPointer busy;
        printer->setFont({QStringLiteral("Courier New"), 10, true});
        for (int invoice = 1; invoice <= 2; ++invoice) {
            PrintStatus status;
            // printLine returns a status that tests true on failure. The same line is printed
            // again while the answer is Retry, and any other answer moves on to the next invoice.
            while ((status = printer->printLine(QStringLiteral("     Invoice %1").arg(invoice)))) {
                const MessageAnswer answer =
                    platform.prompter.message(status->text(), QStringLiteral("Error Printing"),
                                              MessageButtons::AbortRetryIgnore,
                                              MessageIcon::Exclamation, MessageAnswer::Ignore);
                if (answer != MessageAnswer::Retry)
                    break;
            }
            printer->newPage();
        }
        printer->endJob();
    }

    platform.clipboard.setText(QStringLiteral("Invoice 1007"));
    if (platform.shell.composeMail(QUrl(QStringLiteral("mailto:a@b.com?Subject=Invoice_%231007")))
            .outcome != MailLaunch::Outcome::Opened)
        return;
    // The loop makes up to 11 tries, 0.25 s apart, to bring the compose window forward, and stops
    // at the first success.
    for (int attempt = 0; attempt < 11; ++attempt) {
        if (platform.windows.activateWindowTitled(QStringLiteral("Compose: Invoice_#1007")))
            break;
        PauseSeconds(0.25);
    }
    platform.help.showTopic(45);
    platform.windows.setTopmost(window, true);
    platform.prompter.messageAt(QStringLiteral("Invoices Remaining: 1"), MessageButtons::OkCancel,
                                MessageIcon::Information, QStringLiteral("E-mail Another?"), 10,
                                10);
    platform.sound.playFile(QStringLiteral("/opt/velloran/message2.wav"));
    platform.pickers.chooseColor(Qt::black, &window);
    platform.shell.startProgram(QStringLiteral("s-update"), {QStringLiteral("1 | 2 | 3 | 4")},
                                QStringLiteral("/opt/velloran"));
    platform.prompter.beep();
}

} // namespace

class TestPlatformDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRoleThroughTheAggregate();
};

void TestPlatformDemo::everyRoleThroughTheAggregate() {
    TestPlatform test;
    QWidget window;
    // The prompter's answers are used in order: Yes for the first question, Retry for the printer
    // error, and Ok for the remaining-invoices box.
    test.prompter.answer(MessageAnswer::Yes);
    test.modal.whenShown([](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->accept(); });
    test.printing.acceptNext(PageOrientation::Portrait);
    // Printing fails once with code 482. The error text seen later is built from this code and
    // message, and the Retry answer lets the job go on.
    test.printing.failStep(PrintStep::Print, 2, {482, QStringLiteral("Printer error")});
    test.prompter.answer(MessageAnswer::Retry);
    test.prompter.answer(MessageAnswer::Ok);
    test.pickers.answerColor(QColor(Qt::blue));

    runDemoCommand(test, window);

    // The check fails if any scripted answer was left unused. The message then lists the calls the
    // double did not expect.
    QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(QLatin1Char('\n'))));
    QCOMPARE(test.prompter.askedTexts(),
             (QStringList{"Print anyway?", "482 - Printer error", "Invoices Remaining: 1"}));
    // The second box asked is the printer error, which must default to Ignore.
    QCOMPARE(test.prompter.asked()[1].defaultButton, MessageAnswer::Ignore);
    QCOMPARE(test.prompter.beeps(), 1);
    QCOMPARE(test.modal.shown(), QStringList{QStringLiteral("frmMultipleSelectedToPrint")});

    QCOMPARE(test.printing.jobFiles().size(), 1);
    const QString pdf = test.printing.jobFiles().first();
    QCOMPARE(PdfReader::pageCount(pdf), 2); // the page break after the last one is not printed
    QCOMPARE(PdfReader::pages(pdf)[1].trimmed(), QStringLiteral("Invoice 2"));

    QCOMPARE(test.clipboard.text(), QStringLiteral("Invoice 1007"));
    QCOMPARE(test.shell.mailtoAddresses().size(), 1);
    // All 11 searches were made, so no compose window was ever found.
    QCOMPARE(test.windows.searchedTitles().size(), 11);
    QCOMPARE(test.pauses(), QList<qint64>(11, 250)); // instant, but recorded
    QCOMPARE(test.help.topics(), QList<int>{45});
    QVERIFY(test.windows.isTopmost(window));
    QCOMPARE(test.sound.played(), QStringList{QStringLiteral("/opt/velloran/message2.wav")});
    QCOMPARE(test.shell.startedPrograms().size(), 1);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestPlatformDemo)
#include "test_platform_demo.moc"
