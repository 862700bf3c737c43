/*
 * Checks how window places are stored in and restored from an INI file under the General section,
 * keyed by the window caption. Each place is a 32-character value of four 8-character twip fields:
 * left, top, width and height. Every test builds a fresh file name in one temporary folder and
 * converts twips to pixels with the primary screen's factors, so the expected pixels follow
 * whichever screen runs the tests. FitIntoArea is checked as a pure function on fixed rectangles.
 * The other tests drive real widgets through WindowPlacement in restore or save mode and read the
 * file back.
 */
#include "store/ini_file.h"
#include "ui/common/twips.h"
#include "ui/common/window_placement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {

const QString Section = QStringLiteral("General");

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing INI file
// simply fails a later contains() check instead of erroring.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots in declaration order and calls init() before each one; each _data
// slot feeds its test one row per case.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void storedPlaceRoundTrips();
    void placeIsFittedIntoTheFreeArea_data();
    void placeIsFittedIntoTheFreeArea();
    void restoredWindowFitsTheScreen();
    void firstLoadIsCentredAndCloseStoresIt();
    void offScreenWindowIsNotSaved_data();
    void offScreenWindowIsNotSaved();
    void blankCaptionIsNeitherRestoredNorSaved();
    void windowsWithSameCaptionShareOnePlace();
    void unreadableFieldsReadAsZero();

private:
    // The screen's size in twips.
    QSize screenTwips() const {
        // Uses the whole screen rather than its available area, so the centring expected below is
        // measured with panels included.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {m_twips.fromPixelsX(screen.width()), m_twips.fromPixelsY(screen.height())};
    }
    // Arguments are in twips; setGeometry places the client area, so the frame comes on top of
    // these pixels.
    void placeAt(QWidget& window, int left, int top, int width, int height) {
        window.setGeometry(m_twips.toPixels(left, top, width, height));
    }

    // Lives as long as the test object, so every test writes into the same folder; init() deletes
    // the file to give each test a clean start.
    QTemporaryDir m_folder;
    QString m_ini;
    Twips m_twips;
};

void TestWindowPlacement::init() {
    QVERIFY(m_folder.isValid());
    m_ini = m_folder.path() + QStringLiteral("/VLR.INI");
    // Without this, a place saved by an earlier test would be restored and no test would see a
    // first load.
    QFile::remove(m_ini);
    // Rebuilt per test so conversions use the primary screen as it is at that moment.
    m_twips = Twips(QGuiApplication::primaryScreen());
}

void TestWindowPlacement::storedPlaceRoundTrips() {
    // A place that fits the screen (the smallest the tests run on) comes
    // back exactly and is saved back unchanged.
    const QString stored = QStringLiteral("00000150000001200000900000006000");
    // Left 150, top 120, width 9000, height 6000, each written as eight digits.
    QVERIFY(WriteIniValue(Section, QStringLiteral("Sales Journal"), stored, m_ini));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Sales Journal"));
    // Starting elsewhere makes the comparisons fail if the restore did nothing.
    placeAt(window, 1500, 1500, 6000, 4500);
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.pos(), QPoint(m_twips.toPixelsX(150), m_twips.toPixelsY(120)));
    QCOMPARE(window.size(), m_twips.toPixels(9000, 6000));

    // Overwriting with junk first proves the save really writes, rather than the earlier correct
    // value simply surviving.
    QVERIFY(WriteIniValue(Section, QStringLiteral("Sales Journal"), QStringLiteral("x"), m_ini));
    WindowPlacement(&window, PlacementSave, m_ini);
    QCOMPARE(ReadIniValue(Section, QStringLiteral("Sales Journal"), QString(), m_ini), stored);

    // A negative edge is saved as a minus sign and seven digits.
    placeAt(window, -45, 120, 11280, 10470);
    // The sign takes one of the eight characters: left -45 becomes -0000045, while the other
    // fields stay eight digits.
    WindowPlacement(&window, PlacementSave, m_ini);
    QCOMPARE(ReadIniValue(Section, QStringLiteral("Sales Journal"), QString(), m_ini),
             QStringLiteral("-0000045000001200001128000010470"));
}

void TestWindowPlacement::placeIsFittedIntoTheFreeArea_data() {
    QTest::addColumn<QRect>("place");     // frame's top-left, client size
    QTest::addColumn<QMargins>("frame");  // frame around the client area
    QTest::addColumn<QRect>("available"); // the screen's free area
    QTest::addColumn<QSize>("minimum");   // the window's smallest client area
    QTest::addColumn<QRect>("fitted");
    // The frame adds 8 + 8 = 16 pixels to the width and 40 + 8 = 48 to the height of every client
    // size below.
    const QMargins frame(8, 40, 8, 8);
    const QRect laptop(0, 0, 1366, 740); // a panel takes the bottom 28 pixels
    QTest::newRow("fits: unchanged")
        << QRect(100, 50, 800, 600) << frame << laptop << QSize() << QRect(100, 50, 800, 600);
    // The reported case: a main window saved 730 pixels high, reopened on a
    // screen 720 pixels high (1920x1080 at 150 %).
    QTest::newRow("saved on a larger screen: shrunk and moved up")
        << QRect(20, 10, 1300, 730) << frame << QRect(0, 0, 1280, 720) << QSize()
        << QRect(0, 0, 1264, 672);
    // The frame is 600 + 48 = 648 high and from top 500 reaches 1148, below 740, so the top
    // becomes 740 - 648 = 92.
    QTest::newRow("too low at the bottom: moved up")
        << QRect(100, 500, 800, 600) << frame << laptop << QSize() << QRect(100, 92, 800, 600);
    // The frame is 800 + 16 = 816 wide and from left 1000 passes 1366, so the left becomes 1366 -
    // 816 = 550.
    QTest::newRow("beyond the right edge: moved left")
        << QRect(1000, 50, 800, 600) << frame << laptop << QSize() << QRect(550, 50, 800, 600);
    QTest::newRow("beyond the left and top edges: moved in")
        << QRect(-300, -20, 800, 600) << frame << laptop << QSize() << QRect(0, 0, 800, 600);
    QTest::newRow("panel at the top: kept below it")
        << QRect(100, 0, 800, 600) << frame << QRect(0, 32, 1366, 736) << QSize()
        << QRect(100, 32, 800, 600);
    // As in the larger-screen row, 1300 + 16 exceeds 1280, so the width becomes 1280 - 16 = 1264,
    // and 730 + 48 exceeds 720, so the height becomes 672. The left snaps to the second screen's
    // own edge, 1366.
    QTest::newRow("second screen to the right")
        << QRect(3000, 100, 1500, 700) << frame << QRect(1366, 0, 1280, 720) << QSize()
        << QRect(1366, 0, 1264, 672);
    // Even the minimum 700x500 plus the frame is larger than 640x480, so the minimum size wins and
    // only the top-left is kept inside the area.
    QTest::newRow("larger than the area even at its smallest: top-left in the area")
        << QRect(-50, -50, 900, 900) << frame << QRect(0, 0, 640, 480) << QSize(700, 500)
        << QRect(0, 0, 700, 500);
    // With empty margins the client area alone is fitted, so 1400x800 is cut to exactly the area's
    // 1366x740.
    QTest::newRow("frame not yet known: no margins")
        << QRect(0, 0, 1400, 800) << QMargins() << laptop << QSize() << QRect(0, 0, 1366, 740);
}

void TestWindowPlacement::placeIsFittedIntoTheFreeArea() {
    QFETCH(QRect, place);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(FitIntoArea(place, frame, available, minimum), fitted);
}

// A real window whose stored place is larger than the screen: restored, it
// lies wholly in the screen's free area with its frame, and the stored
// value is left as it was.
void TestWindowPlacement::restoredWindowFitsTheScreen() {
    // The available area is used here, so panels count, unlike in screenTwips().
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QString caption = QStringLiteral("Velloran");
    // Saved at 1366x768 at 100 %: wider and higher than the test screen
    // (the 1920x1080 screen at 150 % offers 1280x720).
    const int width = m_twips.fromPixelsX(std::max(1350, free.width() + 20));
    const int height = m_twips.fromPixelsY(std::max(730, free.height() + 10));
    // Left 240 and top 150, followed by the width and height zero-padded to eight digits.
    const QString stored = QStringLiteral("0000024000000150%1%2")
                               .arg(width, 8, 10, QLatin1Char('0'))
                               .arg(height, 8, 10, QLatin1Char('0'));
    QVERIFY(WriteIniValue(Section, caption, stored, m_ini));

    QWidget window;
    window.setWindowTitle(caption);
    WindowPlacement(&window, PlacementRestore, m_ini);
    // The frame geometry is only known once the window is shown and exposed, so the check waits
    // for that first.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The whole frame must lie inside the free area, not just the client area.
    QVERIFY2(free.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in free area %5x%6")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(free.width())
                            .arg(free.height())));
    // A strictly lower height proves the restore shrank the window rather than only moving it.
    QVERIFY(window.height() < m_twips.toPixelsY(height));
    // Restoring leaves the oversize value untouched, so it stays ready for a larger screen.
    QCOMPARE(ReadIniValue(Section, caption, QString(), m_ini), stored);
}

void TestWindowPlacement::firstLoadIsCentredAndCloseStoresIt() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Customer List"));
    // Half of 6000 by 4500 is 3000 by 2250; these are the offsets subtracted from the screen
    // centre below.
    placeAt(window, 0, 0, 6000, 4500);
    WindowPlacement(&window, PlacementRestore, m_ini);
    const QSize screen = screenTwips();
    QCOMPARE(window.pos(), QPoint(m_twips.toPixelsX(screen.width() / 2 - 3000),
                                  m_twips.toPixelsY(screen.height() / 2 - 2250)));
    QCOMPARE(window.size(), m_twips.toPixels(6000, 4500));
    // A restore with no stored place does not create the file.
    QVERIFY(!QFile::exists(m_ini));

    WindowPlacement(&window, PlacementSave, m_ini);
    const QString value = ReadIniValue(Section, QStringLiteral("Customer List"), QString(), m_ini);
    // The position fields depend on the screen, so only the length and the two size fields are
    // fixed.
    QCOMPARE(value.size(), 32);
    QCOMPARE(value.mid(16), QStringLiteral("0000600000004500"));
    // The file uses CR LF line endings under a [General] header.
    QVERIFY(readAll(m_ini).contains("[General]\r\nCustomer List=" + value.toLatin1() + "\r\n"));
}

void TestWindowPlacement::offScreenWindowIsNotSaved_data() {
    QTest::addColumn<QPoint>("place"); // left and top in twips, size 6000 x 4500
    const QSize screen = screenTwips();
    // Each row leaves exactly 600 twips of the 6000 by 4500 window on the screen along one axis;
    // for example -5400 + 6000 = 600 and -3900 + 4500 = 600.
    QTest::newRow("600 twips showing at the right edge") << QPoint(screen.width() - 600, 1200);
    QTest::newRow("almost below the bottom edge") << QPoint(1200, screen.height() - 600);
    QTest::newRow("beyond the left edge") << QPoint(-5400, 1200);
    QTest::newRow("above the top edge") << QPoint(1200, -3900);
}

void TestWindowPlacement::offScreenWindowIsNotSaved() {
    QFETCH(QPoint, place);
    // Left 1200, top 1200, 6000 by 4500: this value must survive the save of the off-screen
    // window.
    const QString earlier = QStringLiteral("00001200000012000000600000004500");
    QVERIFY(WriteIniValue(Section, QStringLiteral("Product List"), earlier, m_ini));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Product List"));
    placeAt(window, place.x(), place.y(), 6000, 4500);
    WindowPlacement(&window, PlacementSave, m_ini);
    QCOMPARE(ReadIniValue(Section, QStringLiteral("Product List"), QString(), m_ini), earlier);

    // Nor is such a window moved by a restore.
    const QPoint before = window.pos();
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.pos(), before);
}

void TestWindowPlacement::blankCaptionIsNeitherRestoredNorSaved() {
    QWidget window;
    // A caption of spaces only counts as blank.
    window.setWindowTitle(QStringLiteral("   "));
    placeAt(window, 750, 750, 6000, 4500);
    const QRect before = window.geometry();
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.geometry(), before);
    // The file still not existing proves the save wrote nothing.
    WindowPlacement(&window, PlacementSave, m_ini);
    QVERIFY(!QFile::exists(m_ini));
}

void TestWindowPlacement::windowsWithSameCaptionShareOnePlace() {
    QWidget first;
    first.setWindowTitle(QStringLiteral("Velloran"));
    placeAt(first, 300, 450, 9000, 6000);
    // The second window gets the first one's value, because the caption alone is the key.
    WindowPlacement(&first, PlacementSave, m_ini);

    QWidget second;
    second.setWindowTitle(QStringLiteral("Velloran"));
    // A different starting place and size make the comparison meaningful.
    placeAt(second, 0, 0, 3000, 3000);
    WindowPlacement(&second, PlacementRestore, m_ini);
    QCOMPARE(second.geometry(), first.geometry());
}

void TestWindowPlacement::unreadableFieldsReadAsZero() {
    QVERIFY(WriteIniValue(Section, QStringLiteral("Odd"),
                          QStringLiteral("00000300abcdefgh0000900000006000"), m_ini));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Odd"));
    placeAt(window, 1500, 1500, 3000, 3000);
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.geometry(), m_twips.toPixels(300, 0, 9000, 6000));
}

// Creates the application the widgets need and runs every slot.
QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
