/*
 * Builds the about dialog at fixed twip positions, converted to pixels for the current screen, and
 * serves it in two forms. showAbout runs a full instance modally. createSplash builds the same
 * window, and makeSplash then strips its frame and buttons and cuts its height. Both forms fill
 * the version label when shown or activated, and closing goes through reject, which first shows a
 * hidden main window.
 */
#include "ui/common/about_window.h"

#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/help_key.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The window size and every control place are in twips; Twips::of(this) converts them for this
// window's screen.
constexpr int WindowWidth = 6930;
constexpr int WindowHeight = 5115;
constexpr int OkTop = 3720;
// The splash shows the window down to this far below the Ok button's top.
constexpr int SplashBelowOkTop = 400;

const QString LegalNotice = QStringLiteral(
    "This program is protected by copyright law. Copying or passing on this program, or any "
    "part of it, without the maker's permission is not allowed and may be prosecuted.");

QFrame* AddRule(QWidget* parent, const QRect& geometry) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(geometry);
    return rule;
}

} // namespace

AboutWindow::AboutWindow(Platform& platform, const ProgramInfo& program, ProgramEnd ending,
                         QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_platform(platform), m_program(program), m_ending(std::move(ending)),
      m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Velloran"));
    buildControls();
    centreOverMainWindow();
}

void AboutWindow::buildControls() {
    const Twips twips = Twips::of(this);
    setFixedSize(twips.toPixels(WindowWidth, WindowHeight));
    setAutoFillBackground(true);
    UseDesignBackground(*this, QColor(192, 192, 192));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    QIcon icon = QApplication::windowIcon();
    // Without an application icon, the style's standard info-view icon is shown instead.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    picture->setPixmap(icon.pixmap(twips.toPixels(480, 480)));
    picture->setGeometry(twips.toPixels(240, 240, 600, 600));

    auto* title = new QLabel(QStringLiteral("Velloran"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(twips.toPixels(960, 360, 5010, 600));

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont(QStringLiteral("Times New Roman"), 9);
    m_version->setFont(versionFont);
    UseDesignTextColour(*m_version, QColor(0, 0, 128));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setGeometry(twips.toPixels(960, 1020, 5010, 300));

    AddRule(this, twips.toPixels(240, 1560, 6450, 30));
    AddRule(this, twips.toPixels(240, 1620, 6450, 30));

    auto* notice = new QLabel(LegalNotice, this);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setGeometry(twips.toPixels(360, 1800, 6210, 1680));

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    QFont okFont(QStringLiteral("MS Serif"), 12);
    okFont.setBold(true);
    m_ok->setFont(okFont);
    m_ok->setGeometry(twips.toPixels(3120, OkTop, 855, 375));

    m_updates = new QPushButton(QStringLiteral("Check for &Updates ..."), this);
    m_updates->setObjectName(QStringLiteral("btnUpdates"));
    m_updates->setGeometry(twips.toPixels(1800, 4440, 3375, 375));

    // Ok closes through reject(), the same path Esc takes, so both bring back a hidden main
    // window.
    connect(m_ok, &QPushButton::clicked, this, &AboutWindow::reject);
    connect(m_updates, &QPushButton::clicked, this,
            [this] { CheckForUpdates(m_platform, m_program, m_ending); });
}

void AboutWindow::centreOverMainWindow() {
    if (!m_mainWindow)
        return;
    // frameGeometry includes the main window's title bar and borders. For a main frame at x 100
    // that is 800 wide, a dialog 400 wide gets a left of 100 + 400 - 200 = 300.
    const QRect main = m_mainWindow->frameGeometry();
    move(main.left() + main.width() / 2 - width() / 2,
         main.top() + main.height() / 2 - height() / 2);
}

void AboutWindow::showAbout(Platform& platform, const ProgramInfo& program,
                            const ProgramEnd& ending, QWidget* mainWindow) {
    // The window is a local object and is destroyed when this function returns.
    AboutWindow about(platform, program, ending, mainWindow);
    InstallHelpKey(about, platform.help, HelpTopic::Contents);
    platform.modal.runDialog(about);
}

std::unique_ptr<AboutWindow>
AboutWindow::createSplash(Platform& platform, const ProgramInfo& program, QWidget* mainWindow) {
    // The splash never offers the update check, so it never ends the program.
    auto splash = std::make_unique<AboutWindow>(platform, program, ProgramEnd(), mainWindow);
    splash->makeSplash();
    return splash;
}

void AboutWindow::makeSplash() {
    // The place is taken before the flags change and set again after, because setWindowFlags hides
    // the widget and may not keep its place.
    const QPoint place = pos();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    // The height is 3720 + 400 = 4120 twips. That leaves the Updates button's row at 4440 outside
    // the window; the width stays as built.
    setFixedSize(width(), Twips::of(this).toPixelsY(OkTop + SplashBelowOkTop));
    m_ok->hide();
    m_updates->hide();
    move(place);
    showVersion();
}

void AboutWindow::showVersion() {
    m_version->setText(QStringLiteral("Version ") + m_program.versionText);
}

bool AboutWindow::event(QEvent* event) {
    // The version is written again on every show and on every activation, so the label is filled
    // in both forms whichever event comes first.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        showVersion();
    return QDialog::event(event);
}

void AboutWindow::reject() {
    // If the main window still exists but is hidden, it is shown before this closes. QPointer
    // turns null once the main window is deleted, so that case is skipped.
    if (m_mainWindow && !m_mainWindow->isVisible())
        m_mainWindow->show();
    QDialog::reject();
}
