/*
 * Tests the about window against a TestPlatform double. Each test scripts the modal window through
 * modal.whenShown, then calls AboutWindow::showAbout or builds the window directly, and checks its
 * contents, placement, closing, update check and splash form. cleanup fails the test if the
 * platform has unused script, and reports its unexpected calls as the message.
 */
#include "doubles/test_platform.h"
#include "ui/common/about_window.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestAboutWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowShowsNameAndVersion();
    void centredOverMainWindow();
    void okAndEscapeCloseAndShowMainWindow_data();
    void okAndEscapeCloseAndShowMainWindow();
    void updateButtonRunsTheCheck();
    void splashIsCutShortWithoutButtons();

private:
    // Searches all descendants of window by object name. findChild gives null when nothing
    // matches, so a renamed button makes the calling test crash rather than fail cleanly.
    static QPushButton* button(QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }

    std::unique_ptr<TestPlatform> m_platform;
    QTemporaryDir m_programFolder;
    ProgramInfo m_program;
    int m_ends = 0;
    // The second action counts each call in m_ends, which tests read to see whether the program
    // was ended. The first action returns true every time.
    ProgramEnd m_endProgram{[] { return true; }, [this] { ++m_ends; }};
};

void TestAboutWindow::init() {
    m_platform = std::make_unique<TestPlatform>();
    // The folder keeps a trailing slash. Name and version feed the expected title "About Velloran"
    // and the label "Version 5.1.7".
    m_program = {QStringLiteral("Velloran"), QStringLiteral("5.1.7"), 5,
                 m_programFolder.path() + QStringLiteral("/")};
    // The test object lives across every test function, so the count must start again at zero.
    m_ends = 0;
}

void TestAboutWindow::cleanup() {
    QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join('\n')));
    m_platform.reset();
}

void TestAboutWindow::windowShowsNameAndVersion() {
    bool handled = false;
    // A failing QCOMPARE inside the lambda only returns from the lambda. handled then stays false,
    // and the QVERIFY after showAbout reports the failure.
    m_platform->modal.whenShown([&handled](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(window.windowTitle(), QStringLiteral("About Velloran"));
        // The size is given in twips and converted through the Twips scale of this window, so the
        // expected pixels follow that scale.
        QCOMPARE(window.size(), Twips::of(&window).toPixels(6930, 5115));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(192, 192, 192));
        auto* title = window.findChild<QLabel*>(QStringLiteral("lblTitle"));
        QCOMPARE(title->text(), QStringLiteral("Velloran"));
        QCOMPARE(title->font().pointSize(), 18);
        QVERIFY(title->font().bold());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version 5.1.7"));
        QCOMPARE(button(window, "btnOk")->text(), QStringLiteral("&Ok"));
        QCOMPARE(button(window, "btnUpdates")->text(), QStringLiteral("Check for &Updates ..."));
        QVERIFY(button(window, "btnOk")->isVisible());
        handled = true;
        QTest::mouseClick(button(window, "btnOk"), Qt::LeftButton);
    });
    AboutWindow::showAbout(*m_platform, m_program, m_endProgram, nullptr);
    QVERIFY(handled);
    QCOMPARE(m_platform->modal.shown(), QStringList{QStringLiteral("frmAbout")});
}

void TestAboutWindow::centredOverMainWindow() {
    QMainWindow main;
    main.setGeometry(100, 80, 900, 700);
    AboutWindow about(*m_platform, m_program, m_endProgram, &main);
    const QRect frame = main.frameGeometry();
    // Centre of the main window's frame, decoration included, minus half the about window, using
    // integer division. For example, a 900-wide frame at x 100 and a 401-wide window give 100 +
    // 450 - 200 = 350.
    QCOMPARE(about.pos(), QPoint(frame.left() + frame.width() / 2 - about.width() / 2,
                                 frame.top() + frame.height() / 2 - about.height() / 2));
}

void TestAboutWindow::okAndEscapeCloseAndShowMainWindow_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Ok") << false;
    QTest::newRow("Esc") << true;
}

void TestAboutWindow::okAndEscapeCloseAndShowMainWindow() {
    QFETCH(bool, escape);
    QMainWindow main;
    QVERIFY(!main.isVisible());
    m_platform->modal.whenShown([escape](QWidget& window) {
        // Escape goes to the Updates button rather than Ok, so closing on Escape must work from a
        // child other than Ok.
        if (escape)
            QTest::keyClick(button(window, "btnUpdates"), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window, "btnOk"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    });
    AboutWindow::showAbout(*m_platform, m_program, m_endProgram, &main);
    // The main window starts hidden and must be visible once showAbout returns. m_ends staying at
    // zero shows this way of closing does not end the program.
    QVERIFY(main.isVisible());
    QCOMPARE(m_ends, 0);
}

void TestAboutWindow::updateButtonRunsTheCheck() {
    // No updater in the program folder: the version history opens and the
    // answer No ends the program.
    m_platform->prompter.answer(MessageAnswer::No);
    m_platform->modal.whenShown([](QWidget& window) {
        // Updates is clicked before Ok, so the check and its prompt run while the window is still
        // open.
        QTest::mouseClick(button(window, "btnUpdates"), Qt::LeftButton);
        QTest::mouseClick(button(window, "btnOk"), Qt::LeftButton);
    });
    AboutWindow::showAbout(*m_platform, m_program, m_endProgram, nullptr);
    QCOMPARE(m_platform->shell.openedUrls().size(), 1);
    QCOMPARE(m_platform->prompter.asked().first().title, QStringLiteral("Version Check"));
    QCOMPARE(m_ends, 1);
}

void TestAboutWindow::splashIsCutShortWithoutButtons() {
    std::unique_ptr<AboutWindow> splash =
        AboutWindow::createSplash(*m_platform, m_program, nullptr);
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
    QVERIFY(splash->windowTitle().isEmpty());
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Down to 400 twips below the top of the Ok button.
    const Twips twips = Twips::of(splash.get());
    // 3720 + 400 = 4120 twips high, while the width keeps the full 6930 of the about window.
    QCOMPARE(splash->height(), twips.toPixelsY(3720 + 400));
    QCOMPARE(splash->width(), twips.toPixelsX(6930));
    QVERIFY(!button(*splash, "btnOk")->isVisible());
    QVERIFY(!button(*splash, "btnUpdates")->isVisible());
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version 5.1.7"));
}

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
