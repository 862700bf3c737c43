// Window system, modal runner, clipboard and shell on Qt.
#include "platform/qt_clipboard.h"
#include "platform/qt_modal_runner.h"
#include "platform/qt_shell.h"
#include "platform/qt_window_system.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestQtWindowRoles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topmostKeepsPlaceAndTheModalLoop();
    void topmostOnAHiddenWindowAppliesWhenShown();
    void otherProgramsWindowsAreNotFound();
    void bringToFrontRestoresAMinimisedWindow();
    void runWindowReturnsWhenTheWindowIsHidden();
    void runWindowReturnsWhenTheWindowIsDestroyed();
    void runDialogReturnsTheResult();
    void keyboardReturnsToTheWindowThatHadIt();
    void clipboardHoldsTextAndPictures();
    void programArgumentsAreNeverParsedByAShell();
    void missingProgramOrBadAddressReportsFailure();
};

// setTopmost runs inside dialog.exec(); the slot records the geometry before and after and whether
// the dialog stayed visible, then ends the loop with code 7.
void TestQtWindowRoles::topmostKeepsPlaceAndTheModalLoop() {
    QtWindowSystem windows;
    QDialog dialog;
    dialog.setGeometry(140, 120, 300, 200);
    QRect before, after;
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        before = dialog.geometry();
        windows.setTopmost(dialog, true);
        // Lets any move or re-show caused by the flag change take effect before after is read.
        QCoreApplication::processEvents();
        after = dialog.geometry();
        stillOpen = dialog.isVisible();
        dialog.done(7);
    });
    QCOMPARE(dialog.exec(), 7); // the loop ended by done(), not by the flag change
    QVERIFY(stillOpen);
    QCOMPARE(after, before);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The flag must reach the native window too, not only the widget's own flags.
    QVERIFY(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    windows.setTopmost(dialog, false);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The flag is set while the widget is hidden; showing it must carry the flag over to the native
// window it has then.
void TestQtWindowRoles::topmostOnAHiddenWindowAppliesWhenShown() {
    QtWindowSystem windows;
    QWidget window;
    windows.setTopmost(window, true);
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

// activateWindowTitled returns false even for this program's own shown window with exactly that
// title.
void TestQtWindowRoles::otherProgramsWindowsAreNotFound() {
    QtWindowSystem windows;
    QWidget own;
    own.setWindowTitle(QStringLiteral("Compose: Invoice_#1007"));
    own.show();
    QVERIFY(!windows.activateWindowTitled(QStringLiteral("Compose: Invoice_#1007")));
}

// bringToFront must both restore a minimised window and show a hidden one.
void TestQtWindowRoles::bringToFrontRestoresAMinimisedWindow() {
    QtWindowSystem windows;
    QWidget window;
    window.showMinimized();
    windows.bringToFront(window);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    window.hide();
    windows.bringToFront(window);
    QVERIFY(window.isVisible());
}

// The slot runs inside runWindow's loop, so modal records whether the window was the active modal
// widget during the run; hiding it ends the run.
void TestQtWindowRoles::runWindowReturnsWhenTheWindowIsHidden() {
    QtModalRunner runner;
    QWidget window;
    bool modal = false;
    QTimer::singleShot(0, &window, [&] {
        modal = QApplication::activeModalWidget() == &window;
        window.hide();
    });
    runner.runWindow(window);
    QVERIFY(modal);
    QVERIFY(!window.isVisible());
}

// WA_DeleteOnClose makes close() delete the widget while runWindow waits; runWindow must still
// return, and QTRY_VERIFY waits for the QPointer to clear.
void TestQtWindowRoles::runWindowReturnsWhenTheWindowIsDestroyed() {
    QtModalRunner runner;
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [window] { window->close(); });
    runner.runWindow(*window);
    QTRY_VERIFY(!guard);
}

void TestQtWindowRoles::runDialogReturnsTheResult() {
    QtModalRunner runner;
    QDialog dialog;
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    // The same dialog runs twice, and each run returns the code chosen by that turn's slot.
    QCOMPARE(runner.runDialog(dialog), int(QDialog::Accepted));
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(runner.runDialog(dialog), int(QDialog::Rejected));
}

// Without a window manager nothing gives the keyboard back when a modal
// window closes; the runner does.
void TestQtWindowRoles::keyboardReturnsToTheWindowThatHadIt() {
    QtModalRunner runner;
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QDialog dialog(&owner);
    // The dialog takes the keyboard first and is rejected on a later turn of the loop, so it is
    // active when it closes.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.activateWindow();
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    runner.runDialog(dialog);
    QTRY_COMPARE(QApplication::activeWindow(), &owner);

    // The same check for a plain window run by runWindow and ended by hiding it.
    QWidget window;
    QTimer::singleShot(0, &window, [&window] {
        window.activateWindow();
        QTimer::singleShot(0, &window, &QWidget::hide);
    });
    runner.runWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
}

void TestQtWindowRoles::clipboardHoldsTextAndPictures() {
    QtClipboard clipboard;
    // The line break \r\n and the dollar sign must come back unchanged.
    clipboard.setText(QStringLiteral("Invoice 1007\r\nTotal $1,347.95"));
    QCOMPARE(clipboard.text(), QStringLiteral("Invoice 1007\r\nTotal $1,347.95"));
    clipboard.clear();
    QCOMPARE(clipboard.text(), QString());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard.setImage(picture);
    // Only the size of the picture read back is compared.
    QCOMPARE(clipboard.image().size(), QSize(4, 3));
}

void TestQtWindowRoles::programArgumentsAreNeverParsedByAShell() {
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        QSKIP("no touch program");
    QTemporaryDir dir;
    QtShell shell;
    // One argument with blanks, a separator and a substitution: one file.
    const QString name = QStringLiteral("a b; touch injected $(id) | x");
    QVERIFY(shell.startProgram(touch, {name}, dir.path()));
    QTRY_VERIFY(QFile::exists(dir.filePath(name)));
    // QDir::Files lists only files, and the single entry is the whole name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

void TestQtWindowRoles::missingProgramOrBadAddressReportsFailure() {
    QtShell shell;
    // startProgram gives false for a path that does not exist and for an empty program, and
    // openUrl gives false for an empty URL.
    QVERIFY(!shell.startProgram(QStringLiteral("/nonexistent/s-update"), {QStringLiteral("x")},
                                QString()));
    QVERIFY(!shell.startProgram(QString(), {}, QString()));
    QVERIFY(!shell.openUrl(QUrl()));
}

QTEST_MAIN(TestQtWindowRoles)
#include "test_qt_window_roles.moc"
