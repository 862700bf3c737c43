// One running instance per user: a second start finds the first and can
// bring its main window to the front.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void noOtherInstanceAtFirst();
    void secondStartFindsTheFirst();
    void requestBringsTheMainWindowBackRestored();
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
    QWidget mainWindow;
    SingleInstance first(m_name);
    QVERIFY(first.listen(&mainWindow));
    SingleInstance second(m_name);
    QVERIFY(second.otherInstanceRunning());
    // A second instance on another name is not disturbed.
    SingleInstance other(m_name + QStringLiteral("-other"));
    QVERIFY(!other.otherInstanceRunning());
}

void TestSingleInstance::requestBringsTheMainWindowBackRestored() {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Velloran"));
    mainWindow.showMinimized();
    SingleInstance first(m_name);
    QVERIFY(first.listen(&mainWindow));
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    SingleInstance second(m_name);
    second.activateOther();
    QTRY_COMPARE(activated.count(), 1);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!mainWindow.isMinimized());

    mainWindow.hide();
    second.activateOther();
    QTRY_COMPARE(activated.count(), 2);
    QVERIFY(mainWindow.isVisible());
}

void TestSingleInstance::staleServerOfACrashedInstanceIsReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance"));
    {
        SingleInstance crashed(path);
        QWidget window;
        QVERIFY(crashed.listen(&window));
    }
    // A socket file without a listener, as a crash leaves it.
    QFile leftover(path);
    if (!leftover.exists()) {
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
    }
    QWidget window;
    SingleInstance next(path);
    QVERIFY(!next.otherInstanceRunning());
    QVERIFY(next.listen(&window));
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
