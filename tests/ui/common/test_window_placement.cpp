#include "store/ini_file.h"
#include "ui/common/twips.h"
#include "ui/common/window_placement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

const QString Section = QStringLiteral("General");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void storedPlaceRoundTrips();
    void firstLoadIsCentredAndCloseStoresIt();
    void offScreenWindowIsNotSaved_data();
    void offScreenWindowIsNotSaved();
    void blankCaptionIsNeitherRestoredNorSaved();
    void windowsWithSameCaptionShareOnePlace();
    void unreadableFieldsReadAsZero();

private:
    // The screen's size in twips.
    QSize screenTwips() const {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {m_twips.fromPixelsX(screen.width()), m_twips.fromPixelsY(screen.height())};
    }
    void placeAt(QWidget& window, int left, int top, int width, int height) {
        window.setGeometry(m_twips.toPixels(left, top, width, height));
    }

    QTemporaryDir m_folder;
    QString m_ini;
    Twips m_twips;
};

void TestWindowPlacement::init() {
    QVERIFY(m_folder.isValid());
    m_ini = m_folder.path() + QStringLiteral("/VLR.INI");
    QFile::remove(m_ini);
    m_twips = Twips(QGuiApplication::primaryScreen());
}

void TestWindowPlacement::storedPlaceRoundTrips() {
    const QString stored = QStringLiteral("-0000045000001200001128000010470");
    QVERIFY(WriteIniValue(Section, QStringLiteral("Sales Journal"), stored, m_ini));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Sales Journal"));
    placeAt(window, 1500, 1500, 6000, 4500);
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.pos(), QPoint(m_twips.toPixelsX(-45), m_twips.toPixelsY(120)));
    QCOMPARE(window.size(), m_twips.toPixels(11280, 10470));

    QVERIFY(WriteIniValue(Section, QStringLiteral("Sales Journal"), QStringLiteral("x"), m_ini));
    WindowPlacement(&window, PlacementSave, m_ini);
    QCOMPARE(ReadIniValue(Section, QStringLiteral("Sales Journal"), QString(), m_ini), stored);
}

void TestWindowPlacement::firstLoadIsCentredAndCloseStoresIt() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Customer List"));
    placeAt(window, 0, 0, 6000, 4500);
    WindowPlacement(&window, PlacementRestore, m_ini);
    const QSize screen = screenTwips();
    QCOMPARE(window.pos(), QPoint(m_twips.toPixelsX(screen.width() / 2 - 3000),
                                  m_twips.toPixelsY(screen.height() / 2 - 2250)));
    QCOMPARE(window.size(), m_twips.toPixels(6000, 4500));
    QVERIFY(!QFile::exists(m_ini));

    WindowPlacement(&window, PlacementSave, m_ini);
    const QString value = ReadIniValue(Section, QStringLiteral("Customer List"), QString(), m_ini);
    QCOMPARE(value.size(), 32);
    QCOMPARE(value.mid(16), QStringLiteral("0000600000004500"));
    QVERIFY(readAll(m_ini).contains("[General]\r\nCustomer List=" + value.toLatin1() + "\r\n"));
}

void TestWindowPlacement::offScreenWindowIsNotSaved_data() {
    QTest::addColumn<QPoint>("place"); // left and top in twips, size 6000 x 4500
    const QSize screen = screenTwips();
    QTest::newRow("600 twips showing at the right edge") << QPoint(screen.width() - 600, 1200);
    QTest::newRow("almost below the bottom edge") << QPoint(1200, screen.height() - 600);
    QTest::newRow("beyond the left edge") << QPoint(-5400, 1200);
    QTest::newRow("above the top edge") << QPoint(1200, -3900);
}

void TestWindowPlacement::offScreenWindowIsNotSaved() {
    QFETCH(QPoint, place);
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
    window.setWindowTitle(QStringLiteral("   "));
    placeAt(window, 750, 750, 6000, 4500);
    const QRect before = window.geometry();
    WindowPlacement(&window, PlacementRestore, m_ini);
    QCOMPARE(window.geometry(), before);
    WindowPlacement(&window, PlacementSave, m_ini);
    QVERIFY(!QFile::exists(m_ini));
}

void TestWindowPlacement::windowsWithSameCaptionShareOnePlace() {
    QWidget first;
    first.setWindowTitle(QStringLiteral("Velloran"));
    placeAt(first, 300, 450, 9000, 6000);
    WindowPlacement(&first, PlacementSave, m_ini);

    QWidget second;
    second.setWindowTitle(QStringLiteral("Velloran"));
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

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
