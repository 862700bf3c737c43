// The designed colours under light and dark palettes: the contrast measure,
// when a designed background is used, and how a designed text colour is
// made to read.
#include "support/contrast_check.h"
#include "ui/common/theme_colours.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

class TestThemeColours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Known values of the relative-luminance contrast ratio.
    void contrastRatio_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
        QTest::newRow("grey 76 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("grey 77 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("black on the main window's grey")
            << QColor(Qt::black) << QColor(192, 192, 192) << 11.55;
        QTest::newRow("light text on the main window's grey")
            << QColor(0xf0, 0xf0, 0xf0) << QColor(192, 192, 192) << 1.60;
    }
    void contrastRatio() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(first, second))));
    }

    // A designed background is used where the palette's text reads on it.
    void designBackground_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("design");
        QTest::addColumn<QColor>("expected");
        const QPalette light = QApplication::style()->standardPalette();
        const QPalette dark = contrast::DarkPalette();
        const QColor grey(192, 192, 192);
        QTest::newRow("light keeps the grey") << light << grey << grey;
        QTest::newRow("light keeps white") << light << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("dark keeps its window") << dark << grey << dark.color(QPalette::Window);
        QTest::newRow("dark refuses white")
            << dark << QColor(Qt::white) << dark.color(QPalette::Window);
        QPalette lightLabelsDarkFields = light;
        lightLabelsDarkFields.setColor(QPalette::Text, Qt::white);
        QTest::newRow("every text colour must read")
            << lightLabelsDarkFields << grey << light.color(QPalette::Window);
    }
    void designBackground() {
        QFETCH(QPalette, palette);
        QFETCH(QColor, design);
        QFETCH(QColor, expected);
        QCOMPARE(DesignBackground(design, palette), expected);
    }

    // A designed text colour is kept where it reads, and otherwise moved
    // towards white or black just far enough.
    void readableOn_data() {
        QTest::addColumn<QColor>("design");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("moved"); // 0 kept, 1 made lighter, -1 made darker
        const QColor darkWindow = contrast::DarkPalette().color(QPalette::Window);
        QTest::newRow("blue caption on light grey")
            << QColor(0, 0, 255) << QColor(224, 224, 224) << 0;
        QTest::newRow("blue caption on a dark window") << QColor(0, 0, 255) << darkWindow << 1;
        QTest::newRow("green heading on a dark window") << QColor(0, 100, 0) << darkWindow << 1;
        QTest::newRow("dark red on a dark window") << QColor(128, 0, 0) << darkWindow << 1;
        QTest::newRow("red warning on the grey")
            << QColor(213, 0, 0) << QColor(192, 192, 192) << -1;
        // Black reads a little better than white on this grey.
        QTest::newRow("mid grey on mid grey")
            << QColor(128, 128, 128) << QColor(120, 120, 120) << -1;
    }
    void readableOn() {
        QFETCH(QColor, design);
        QFETCH(QColor, background);
        QFETCH(int, moved);
        const QColor shown = ReadableOn(design, background);
        QVERIFY2(ContrastRatio(shown, background) >= TextContrast, qPrintable(shown.name()));
        const int direction = shown == design ? 0 : shown.lightness() > design.lightness() ? 1 : -1;
        QCOMPARE(direction, moved);
        // Moved only as far as needed: a step back would not read.
        if (moved != 0)
            QVERIFY(ContrastRatio(shown, background) < TextContrast + 3);
    }

    // A designed text colour is measured against what its label stands on.
    void designTextColourFollowsTheBackground() {
        QWidget window;
        QPalette dark = contrast::DarkPalette();
        window.setPalette(dark);
        auto* label = new QLabel(QStringLiteral("Previous Invoices"), &window);
        UseDesignTextColour(*label, QColor(64, 64, 64));
        window.show();
        QVERIFY(contrast::LowContrastTexts(window).isEmpty());
        QCOMPARE(contrast::MeasuredTexts(window), 1);

        QWidget light;
        light.setPalette(QApplication::style()->standardPalette());
        auto* same = new QLabel(QStringLiteral("Previous Invoices"), &light);
        UseDesignTextColour(*same, QColor(64, 64, 64));
        QCOMPARE(same->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    }

    // What goes on paper reads as black on white under any palette.
    void paperIsBlackOnWhite() {
        QWidget view;
        view.setPalette(contrast::DarkPalette());
        ShowAsPaper(view);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(view.palette().color(group, QPalette::Base), QColor(Qt::white));
            QCOMPARE(view.palette().color(group, QPalette::Text), QColor(Qt::black));
            QCOMPARE(view.palette().color(group, QPalette::Window), QColor(Qt::white));
            QCOMPARE(view.palette().color(group, QPalette::WindowText), QColor(Qt::black));
        }
    }
};

QTEST_MAIN(TestThemeColours)
#include "test_theme_colours.moc"
