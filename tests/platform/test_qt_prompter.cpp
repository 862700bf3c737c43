// The Qt message and input boxes: buttons, icon, default, title, position.
#include "platform/message_box.h"
#include "platform/qt_prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on the modal box once it is up (polling, so no test can block).
void whenModalUp(std::function<void(QWidget*)> act) {
    // poll points to a function that captures its own shared pointer, so it can reschedule itself
    // and stays alive between timer shots.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // The box opens inside the prompter's blocking call, after this function has returned, so
        // its arrival can only be polled for.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
            *poll = nullptr; // break the cycle
        } else {
            // The poll retries every 5 ms. These shots run inside the modal loop's own event
            // processing.
            QTimer::singleShot(5, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
}

// SeenBox holds the box's visible state, copied before the button press closes the box.
struct SeenBox {
    QString text, title;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QPoint position;
    QSize size;
};

// Records the box and then presses the given button.
void inspectAndPress(SeenBox& seen, QMessageBox::StandardButton press) {
    // seen is captured by reference. The prompter's call blocks until the box is answered, so the
    // caller's SeenBox outlives the lambda's use of it.
    whenModalUp([&seen, press](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        seen.text = box->text();
        seen.title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.append(box->standardButton(button));
        seen.icon = box->icon();
        seen.defaultButton = box->standardButton(box->defaultButton());
        // The frame geometry includes the window frame, which matches how box positions are
        // compared below.
        seen.position = box->frameGeometry().topLeft();
        seen.size = box->frameGeometry().size();
        // The click closes the box, and the prompter's blocking call returns with the answer.
        box->button(press)->click();
    });
}

} // namespace

class TestQtPrompter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This display name is what a box with an empty title must show.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Velloran")); }
    void boxShowsTheQuestion_data();
    void boxShowsTheQuestion();
    void emptyTitleGivesTheApplicationTitle();
    void escapeChoosesTheCancellingButton();
    void positionedBoxOpensAtTheGivenCorner();
    void positionedBoxCentresOnTheOwner();
    void halfLengthsRoundToEven_data();
    void halfLengthsRoundToEven();
    void inputBoxReturnsTextOrNothing();
};

// Each row gives the abstract buttons, icon and default to ask for, the Qt buttons, icon and
// default expected, the button to press, and the answer it must map to.
void TestQtPrompter::boxShowsTheQuestion_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("expectedButtons");
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("expectedAnswer");

    using B = QMessageBox;
    QTest::newRow("ok, information")
        << int(MessageButtons::Ok) << int(MessageIcon::Information) << int(MessageAnswer::None)
        << QList<B::StandardButton>{B::Ok} << int(B::Information) << int(B::Ok) << int(B::Ok)
        << int(MessageAnswer::Ok);
    QTest::newRow("ok cancel, cancel pressed")
        << int(MessageButtons::OkCancel) << int(MessageIcon::Information)
        << int(MessageAnswer::None) << QList<B::StandardButton>{B::Ok, B::Cancel}
        << int(B::Information) << int(B::Ok) << int(B::Cancel) << int(MessageAnswer::Cancel);
    QTest::newRow("yes no, question")
        << int(MessageButtons::YesNo) << int(MessageIcon::Question) << int(MessageAnswer::None)
        << QList<B::StandardButton>{B::Yes, B::No} << int(B::Question) << int(B::Yes) << int(B::No)
        << int(MessageAnswer::No);
    // An Exclamation icon appears as Qt's Warning icon.
    QTest::newRow("yes no cancel, exclamation")
        << int(MessageButtons::YesNoCancel) << int(MessageIcon::Exclamation)
        << int(MessageAnswer::None) << QList<B::StandardButton>{B::Yes, B::No, B::Cancel}
        << int(B::Warning) << int(B::Yes) << int(B::Yes) << int(MessageAnswer::Yes);
    // A requested default that is among the offered buttons is used.
    QTest::newRow("abort retry ignore, ignore default")
        << int(MessageButtons::AbortRetryIgnore) << int(MessageIcon::Exclamation)
        << int(MessageAnswer::Ignore) << QList<B::StandardButton>{B::Abort, B::Retry, B::Ignore}
        << int(B::Warning) << int(B::Ignore) << int(B::Retry) << int(MessageAnswer::Retry);
    QTest::newRow("critical") << int(MessageButtons::Ok) << int(MessageIcon::Critical)
                              << int(MessageAnswer::None) << QList<B::StandardButton>{B::Ok}
                              << int(B::Critical) << int(B::Ok) << int(B::Ok)
                              << int(MessageAnswer::Ok);
    // Ignore is not among Yes and No, so the default falls back to the first button, Yes.
    QTest::newRow("default not offered falls back to the first")
        << int(MessageButtons::YesNo) << int(MessageIcon::None) << int(MessageAnswer::Ignore)
        << QList<B::StandardButton>{B::Yes, B::No} << int(B::NoIcon) << int(B::Yes) << int(B::Yes)
        << int(MessageAnswer::Yes);
}

void TestQtPrompter::boxShowsTheQuestion() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultAnswer);
    QFETCH(QList<QMessageBox::StandardButton>, expectedButtons);
    QFETCH(int, expectedIcon);
    QFETCH(int, expectedDefault);
    QFETCH(int, press);
    QFETCH(int, expectedAnswer);

    QtPrompter prompter;
    SeenBox seen;
    inspectAndPress(seen, QMessageBox::StandardButton(press));
    const MessageAnswer answer = prompter.message(
        QStringLiteral("Delete the invoice being shown now?"), QStringLiteral("Delete Invoice?"),
        MessageButtons(buttons), MessageIcon(icon), MessageAnswer(defaultAnswer));
    QCOMPARE(int(answer), expectedAnswer);
    QCOMPARE(seen.text, QStringLiteral("Delete the invoice being shown now?"));
    QCOMPARE(seen.title, QStringLiteral("Delete Invoice?"));
    // Sorting both lists makes the comparison ignore the order in which the box lists its buttons.
    std::sort(seen.buttons.begin(), seen.buttons.end());
    std::sort(expectedButtons.begin(), expectedButtons.end());
    QCOMPARE(seen.buttons, expectedButtons);
    QCOMPARE(int(seen.icon), expectedIcon);
    QCOMPARE(int(seen.defaultButton), expectedDefault);
}

void TestQtPrompter::emptyTitleGivesTheApplicationTitle() {
    QtPrompter prompter;
    SeenBox seen;
    inspectAndPress(seen, QMessageBox::Ok);
    prompter.message(QStringLiteral("Hello"), QString(), MessageButtons::Ok, MessageIcon::None,
                     MessageAnswer::None);
    QCOMPARE(seen.title, QStringLiteral("Velloran"));
}

void TestQtPrompter::escapeChoosesTheCancellingButton() {
    QtPrompter prompter;
    const auto pressEscape = [] {
        whenModalUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    };
    pressEscape();
    // Escape must give the cancelling button's answer: Cancel when Cancel is offered, otherwise
    // No.
    QCOMPARE(prompter.message(QStringLiteral("q"), QStringLiteral("t"), MessageButtons::YesNoCancel,
                              MessageIcon::Question, MessageAnswer::None),
             MessageAnswer::Cancel);
    pressEscape();
    QCOMPARE(prompter.message(QStringLiteral("q"), QStringLiteral("t"), MessageButtons::YesNo,
                              MessageIcon::Question, MessageAnswer::None),
             MessageAnswer::No);
}

void TestQtPrompter::positionedBoxOpensAtTheGivenCorner() {
    QtPrompter prompter;
    SeenBox seen;
    inspectAndPress(seen, QMessageBox::Cancel);
    const MessageAnswer answer = prompter.messageAt(
        QStringLiteral("Select Ok to process next invoice.  Invoices Remaining: 2"),
        MessageButtons::OkCancel, MessageIcon::Information, QStringLiteral("E-mail Another?"), 10,
        10);
    QCOMPARE(answer, MessageAnswer::Cancel);
    // The given coordinates place the top-left corner of the frame.
    QCOMPARE(seen.position, QPoint(10, 10));
    QCOMPARE(seen.title, QStringLiteral("E-mail Another?"));
    QCOMPARE(seen.icon, QMessageBox::Information);
}

void TestQtPrompter::positionedBoxCentresOnTheOwner() {
    QWidget owner;
    // The odd width of 801 gives a half width with a fraction, which is why the centring checks
    // below allow one pixel of difference.
    owner.setGeometry(200, 150, 801, 600);
    owner.show();
    // messageAt is given no owner, so the owner is made active first and the box is expected to
    // centre on it.
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    QtPrompter prompter;
    SeenBox seen;
    inspectAndPress(seen, QMessageBox::Ok);
    // -1 for a coordinate means the box is centred on that axis.
    prompter.messageAt(QStringLiteral("Centred"), MessageButtons::Ok, MessageIcon::None, QString(),
                       -1, -1);
    const QRect frame = owner.frameGeometry();
    // BoxPosition computes the expected top-left corner from the box size, the owner's frame and
    // the given coordinates.
    QCOMPARE(seen.position, BoxPosition(seen.size, frame, -1, -1));
    QVERIFY(qAbs(seen.position.x() + seen.size.width() / 2 - frame.center().x()) <= 1);
    QVERIFY(qAbs(seen.position.y() + seen.size.height() / 2 - frame.center().y()) <= 1);

    // One axis given, the other centred.
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    SeenBox mixed;
    inspectAndPress(mixed, QMessageBox::Ok);
    prompter.messageAt(QStringLiteral("Half"), MessageButtons::Ok, MessageIcon::None, QString(), 30,
                       -1);
    QCOMPARE(mixed.position.x(), 30);
    QCOMPARE(mixed.position.y(), BoxPosition(mixed.size, frame, 30, -1).y());
}

// The expected half is length ÷ 2 with .5 rounded to even: 5 gives 2.5, which becomes 2; 7 gives
// 3.5, which becomes 4; 1 gives 0.5, which becomes 0; 3 gives 1.5, which becomes 2.
void TestQtPrompter::halfLengthsRoundToEven_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("half");
    QTest::newRow("even") << 200 << 100;
    QTest::newRow("odd, half even below") << 5 << 2;
    QTest::newRow("odd, half odd below") << 7 << 4;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("three") << 3 << 2;
}

void TestQtPrompter::halfLengthsRoundToEven() {
    QFETCH(int, length);
    QFETCH(int, half);
    QCOMPARE(HalfRoundedToEven(length), half);
}

void TestQtPrompter::inputBoxReturnsTextOrNothing() {
    QtPrompter prompter;
    QString seenLabel, seenTitle, seenDefault;
    whenModalUp([&](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        QVERIFY(dialog);
        seenLabel = dialog->labelText();
        seenTitle = dialog->windowTitle();
        seenDefault = dialog->textValue();
        // The typed value replaces the default, so the result must be the entered text and not the
        // default.
        dialog->setTextValue(QStringLiteral("Net 30"));
        dialog->accept();
    });
    const std::optional<QString> text = prompter.input(
        QStringLiteral("Enter a new entry"), QStringLiteral("Terms"), QStringLiteral("Net 10"));
    QCOMPARE(text, std::optional<QString>(QStringLiteral("Net 30")));
    QCOMPARE(seenLabel, QStringLiteral("Enter a new entry"));
    QCOMPARE(seenTitle, QStringLiteral("Terms"));
    QCOMPARE(seenDefault, QStringLiteral("Net 10"));

    // Rejecting the dialog must give nullopt rather than any text.
    whenModalUp([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
    QCOMPARE(prompter.input(QStringLiteral("p"), QStringLiteral("t"), QString()), std::nullopt);
}

QTEST_MAIN(TestQtPrompter)
#include "test_qt_prompter.moc"
