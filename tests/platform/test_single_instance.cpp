// One running instance per user: a second start finds the first and can
// bring its main window to the front.
#include "platform/single_instance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWidget>

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void noOtherInstanceAtFirst();
    void secondStartFindsTheFirst();
    void requestBringsTheMainWindowBackRestored();
    void requestDuringStartUpRaisesTheModalWindow();
    void staleServerOfACrashedInstanceIsReplaced();
    void defaultNameIsPerUser();

private:
    QString m_name;
};

void TestSingleInstance::init() {
    m_name = QStringLiteral("velloran-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void TestSingleInstance::noOtherInstanceAtFirst() {
    SingleInstance instance(m_name);
    QVERIFY(!instance.otherInstanceRunning());
    instance.activateOther(); // nobody to ask: harmless
}

void TestSingleInstance::secondStartFindsTheFirst() {
    // The first start claims the channel before it has any window.
    SingleInstance first(m_name);
    QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
    SingleInstance second(m_name);
    QVERIFY(second.otherInstanceRunning());
    QCOMPARE(second.claim(), SingleInstance::Claim::HeldByAnother);
    // A second instance on another name is not disturbed.
    SingleInstance other(m_name + QStringLiteral("-other"));
    QVERIFY(!other.otherInstanceRunning());
}

void TestSingleInstance::requestBringsTheMainWindowBackRestored() {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Velloran"));
    mainWindow.showMinimized();
    SingleInstance first(m_name);
    QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
    first.setMainWindow(&mainWindow);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    SingleInstance second(m_name);
    second.activateOther();
    QTRY_COMPARE(activated.count(), 1);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!mainWindow.isMinimized());
}

// A request while the first instance is still starting (its main window not
// shown yet, a modal window up) raises the modal window and does not show
// the main window early.
void TestSingleInstance::requestDuringStartUpRaisesTheModalWindow() {
    QWidget mainWindow;
    SingleInstance first(m_name);
    QCOMPARE(first.claim(), SingleInstance::Claim::Claimed);
    first.setMainWindow(&mainWindow);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    QDialog settings;
    bool sawRequest = false;
    QTimer::singleShot(0, &settings, [&] {
        SingleInstance second(m_name);
        QVERIFY(second.otherInstanceRunning());
        second.activateOther();
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(QApplication::activeModalWidget(), &settings);
        sawRequest = true;
        settings.accept();
    });
    settings.exec();
    QVERIFY(sawRequest);
    QVERIFY(!mainWindow.isVisible());
}

void TestSingleInstance::staleServerOfACrashedInstanceIsReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance"));
    {
        SingleInstance crashed(path);
        QCOMPARE(crashed.claim(), SingleInstance::Claim::Claimed);
    }
    // A socket file without a listener, as a crash leaves it.
    QFile leftover(path);
    if (!leftover.exists()) {
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
    }
    SingleInstance next(path);
    QVERIFY(!next.otherInstanceRunning());
    QCOMPARE(next.claim(), SingleInstance::Claim::Claimed);
    QVERIFY(SingleInstance(path).otherInstanceRunning());
}

void TestSingleInstance::defaultNameIsPerUser() {
    const QString name = SingleInstance::defaultServerName();
    QVERIFY(!name.isEmpty());
#ifdef Q_OS_UNIX
    QVERIFY(name.startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
#endif
    QCOMPARE(SingleInstance().serverName(), name);
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
