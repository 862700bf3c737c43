// Pausing, the busy pointer and fonts by name.
#include "platform/busy_pointer.h"
#include "platform/fonts.h"
#include "platform/pause.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QTest>
#include <QTimer>

class TestPlatformBasics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pauseMilliseconds_data();
    void pauseMilliseconds();
    void pauseWaitsAtLeastAsLongAsAsked();
    void pauseLetsEventsRunBeforeAndAfter();
    void pauseHookReplacesTheWait();
    void busyPointerIsRestoredOnEveryPath();
    void busyPointersNest();
    void fixedPitchFamiliesStayFixed_data();
    void fixedPitchFamiliesStayFixed();
    void proportionalFamiliesAreNotForcedFixed();
    void fontCarriesSizeAndStyle();
};

// The expected values follow from seconds × 1000 rounded half to even, with negative input giving
// 0.
void TestPlatformBasics::pauseMilliseconds_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("milliseconds");
    QTest::newRow("one second") << 1.0 << qint64(1000);
    QTest::newRow("a tenth") << 0.1 << qint64(100);
    QTest::newRow("a quarter") << 0.25 << qint64(250);
    // 0.0005 s is 0.5 ms and rounds to the even 0. 0.0015 s is 1.5 ms and rounds to 2. 0.0025 s is
    // 2.5 ms and also rounds to 2.
    QTest::newRow("half to even, down") << 0.0005 << qint64(0);
    QTest::newRow("half to even, up") << 0.0015 << qint64(2);
    QTest::newRow("half to even, 2.5") << 0.0025 << qint64(2);
    // 0.501 ms lies above the half, so it rounds up to 1.
    QTest::newRow("just above a half") << 0.000501 << qint64(1);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("negative waits nothing") << -3.0 << qint64(0);
    QTest::newRow("three seconds") << 3.0 << qint64(3000);
}

void TestPlatformBasics::pauseMilliseconds() {
    QFETCH(double, seconds);
    QFETCH(qint64, milliseconds);
    QCOMPARE(PauseMilliseconds(seconds), milliseconds);
}

void TestPlatformBasics::pauseWaitsAtLeastAsLongAsAsked() {
    QElapsedTimer timer;
    timer.start();
    PauseSeconds(0.12);
    // The pause may run long but must never return before 120 ms have passed.
    QVERIFY(timer.elapsed() >= 120);
}

void TestPlatformBasics::pauseLetsEventsRunBeforeAndAfter() {
    int ran = 0;
    // A queued call runs only when events are processed, so ran counts how often the pause let the
    // event loop turn.
    QMetaObject::invokeMethod(
        this, [&] { ++ran; }, Qt::QueuedConnection);
    // The hook stands where the wait would be. Checking ran inside it proves that events posted
    // earlier run before the wait starts.
    SetPauseHook([&](qint64) { QCOMPARE(ran, 1); }); // before the wait
    PauseSeconds(0.01);
    // An empty function clears the hook, so later pauses in this test and in other tests are not
    // affected.
    SetPauseHook({});
    QCOMPARE(ran, 1);

    // An event posted during the wait has run when the pause returns.
    SetPauseHook([&](qint64) {
        // This call is posted from inside the hook, that is, during the pause. The second check
        // shows it has run by the time PauseSeconds returns.
        QMetaObject::invokeMethod(
            this, [&] { ++ran; }, Qt::QueuedConnection);
    });
    PauseSeconds(0.01);
    SetPauseHook({});
    QCOMPARE(ran, 2);
}

void TestPlatformBasics::pauseHookReplacesTheWait() {
    QList<qint64> waits;
    // The hook is told each wait instead of the pause blocking (a real
    // wait of 30 seconds would run into the test's time limit).
    SetPauseHook([&](qint64 milliseconds) { waits.append(milliseconds); });
    PauseSeconds(30);
    PauseSeconds(0.25);
    SetPauseHook({});
    // The hook receives milliseconds in call order: 30 s becomes 30'000 and 0.25 s becomes 250.
    QCOMPARE(waits, (QList<qint64>{30'000, 250}));
}

void TestPlatformBasics::busyPointerIsRestoredOnEveryPath() {
    // The test starts with no override cursor, so any cursor seen later must come from the guard.
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        BusyPointer busy;
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Restoring early ends the busy state at once, and the destructor must then leave the
        // cursor stack alone.
        busy.restore();
        QVERIFY(!QGuiApplication::overrideCursor());
        busy.restore(); // a second restore does not take away another guard's pointer
    }
    QVERIFY(!QGuiApplication::overrideCursor());

    // Leaving by an exception also restores it.
    try {
        BusyPointer busy;
        // The guard's destructor runs while the exception unwinds the stack, and that takes the
        // cursor away.
        throw 1;
    } catch (int) {
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPlatformBasics::busyPointersNest() {
    {
        BusyPointer outer;
        { BusyPointer inner; }
        // Destroying the inner guard must not remove the outer guard's cursor.
        QVERIFY(QGuiApplication::overrideCursor());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPlatformBasics::fixedPitchFamiliesStayFixed_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Courier New") << QStringLiteral("Courier New");
    QTest::newRow("letter case ignored") << QStringLiteral("courier new");
    // This family counts as fixed pitch by its name alone, and even if it is not installed the
    // font must still resolve to a monospaced face.
    QTest::newRow("missing fixed family") << QStringLiteral("Fixedsys");
    QTest::newRow("Lucida Console") << QStringLiteral("Lucida Console");
}

void TestPlatformBasics::fixedPitchFamiliesStayFixed() {
    QFETCH(QString, family);
    QVERIFY(IsFixedPitchFamilyName(family));
    const QFont font = FontByName(family, 9);
    // On failure the message shows the family the font system actually chose.
    QVERIFY2(IsMonospaced(font), qPrintable(QFontInfo(font).family()));
    // Turning on bold and italic, the fourth and fifth arguments, must not lose the fixed pitch.
    QVERIFY(IsMonospaced(FontByName(family, 9, true, true)));
    QCOMPARE(font.pointSizeF(), 9.0);
}

void TestPlatformBasics::proportionalFamiliesAreNotForcedFixed() {
    QVERIFY(!IsFixedPitchFamilyName(QStringLiteral("Times New Roman")));
    QVERIFY(!IsFixedPitchFamilyName(QStringLiteral("Arial")));
    const QFont font = FontByName(QStringLiteral("Times New Roman"), 12);
    // A proportional family is kept by name and not swapped for a fixed one.
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    QVERIFY(!IsMonospaced(font));
}

void TestPlatformBasics::fontCarriesSizeAndStyle() {
    const QFont font = FontByName(QStringLiteral("Courier New"), 10, true, true, true);
    QCOMPARE(font.pointSizeF(), 10.0);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QVERIFY(font.underline());
    const QFont plain = FontByName(QStringLiteral("Arial"), 8);
    QVERIFY(!plain.bold() && !plain.italic() && !plain.underline());
}

QTEST_MAIN(TestPlatformBasics)
#include "test_platform_basics.moc"
