/*
 * Shows one invoice at a time as it will print, and ends each exec() with a Result code from its
 * buttons. The bar and the buttons keep fixed design places. placeOnScreen() sets the height from
 * the screen, then layOutPage() fills the rest with the page view, moving it down while the header
 * notice shows. For a run, prepareRun() sets the buttons before showPosition() updates them for
 * each invoice.
 */
#include "ui/main/preview_window.h"

#include "platform/fonts.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/theme_colours.h"
#include "ui/common/printed_page.h"
#include "ui/common/twips.h"
#include "ui/main/printed_page_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Design places and sizes (twips).
constexpr int BarHeight = 450;
// The buttons sit inside the 450-twip bar, since 75 + 320 ends at 395. Print spans 6480 to 7635,
// Close 7800 to 8955 and Close Preview 9120 to 10395.
constexpr int ButtonTop = 75;
constexpr int ButtonHeight = 320;
constexpr int PrintLeft = 6480;
constexpr int CloseLeft = 7800;
constexpr int AbortLeft = 9120;
constexpr int ButtonWidth = 1155;
constexpr int AbortWidth = 1275;
constexpr int PositionRight = 11775;
constexpr int PositionTop = 120;
// The pages fill the window below the bar, with the notice above them when
// the header does not fit.
constexpr int PageLeft = 120;
constexpr int ContentTop = BarHeight + 90;
constexpr int WindowWidth = 12015;
constexpr int PageWidth = WindowWidth - 2 * PageLeft;
constexpr int NoticeHeight = 600;
constexpr int NoticeGap = 60;
constexpr int BottomMargin = 120;
// From the screen's top-left corner, and kept free below the window.
constexpr int ScreenOffset = 10;
constexpr int ScreenBottomGap = 100;
// Room for the title bar, which the window's own height does not include.
constexpr int TitleBarAllowance = 450;
// With ContentTop at 540 and BottomMargin at 120, the window is never lower than 2100 twips.
constexpr int MinimumPageHeight = 1440;

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    // Without auto-default, Enter does not press whichever button has the focus.
    result->setAutoDefault(false);
    return result;
}

} // namespace

PreviewWindow::PreviewWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The page as it will print: black on white under any desktop palette.
    ShowAsPaper(*this);
    setAutoFillBackground(true);

    auto* bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("Label1"));
    QPalette grey = bar->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    bar->setPalette(grey);
    bar->setAutoFillBackground(true);

    m_print = button(this, QStringLiteral("btnPrint"), QStringLiteral("&Print"));
    m_close = button(this, QStringLiteral("btnClose"), QStringLiteral("&Close"));
    m_abort = button(this, QStringLiteral("btnAbort"), QStringLiteral("&Close Preview"));
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lblPreviewNbr"));
    m_position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_position->setPalette(grey);
    m_position->setAutoFillBackground(true);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblHeaderRoom"));
    m_notice->setWordWrap(true);
    // Keyboard selection lets the notice take the focus, which gives it its place in the tab order
    // set below.
    m_notice->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QFont bold = m_notice->font();
    bold.setBold(true);
    m_notice->setFont(bold);
    // It stays hidden until showInvoice() finds the header too tall, and layOutPage() reserves
    // room for it only while it is shown.
    m_notice->hide();

    m_page = new PrintedPageView(this);
    m_page->setObjectName(QStringLiteral("rtbPreview"));
    m_page->setAccessibleName(QStringLiteral("Printed invoice"));

    setTabOrder(m_print, m_close);
    setTabOrder(m_close, m_abort);
    setTabOrder(m_abort, m_notice);
    setTabOrder(m_notice, m_page);

    // Closed is 1, the same value as QDialog::Accepted. All three codes differ from Rejected,
    // which is 0.
    connect(m_close, &QPushButton::clicked, this, [this] { done(Closed); });
    connect(m_abort, &QPushButton::clicked, this, [this] { done(ClosePreview); });
    connect(m_print, &QPushButton::clicked, this, [this] { done(PrintRequested); });

    const Twips twips = Twips::of(owner);
    bar->setGeometry(twips.toPixels(0, 0, WindowWidth, BarHeight));
    m_print->setGeometry(twips.toPixels(PrintLeft, ButtonTop, ButtonWidth, ButtonHeight));
    m_close->setGeometry(twips.toPixels(CloseLeft, ButtonTop, ButtonWidth, ButtonHeight));
    m_abort->setGeometry(twips.toPixels(AbortLeft, ButtonTop, AbortWidth, ButtonHeight));
    placeOnScreen();
}

void PreviewWindow::placeOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const Twips twips(screen);
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // For example, an available height of 1040 pixels at 15 twips per pixel gives 15600 - 10 - 100
    // - 450 = 15040 twips.
    const int heightTwips =
        twips.fromPixelsY(available.height()) - ScreenOffset - ScreenBottomGap - TitleBarAllowance;
    // On a very low screen the 2100-twip floor wins, and the window may then reach past the
    // screen's bottom.
    m_heightTwips = qMax(ContentTop + MinimumPageHeight + BottomMargin, heightTwips);
    setFixedSize(twips.toPixels(WindowWidth, m_heightTwips));
    move(available.topLeft() +
         QPoint(twips.toPixelsX(ScreenOffset), twips.toPixelsY(ScreenOffset)));
    layOutPage();
}

// The page starts at 540 twips, or at 1200 below a shown notice. In a 15040-twip window its height
// is then 14380 or 13720.
void PreviewWindow::layOutPage() {
    const Twips twips = Twips::of(this);
    int top = ContentTop;
    if (!m_notice->isHidden()) {
        m_notice->setGeometry(twips.toPixels(PageLeft, top, PageWidth, NoticeHeight));
        top += NoticeHeight + NoticeGap;
    }
    m_page->setGeometry(
        twips.toPixels(PageLeft, top, PageWidth, m_heightTwips - top - BottomMargin));
}

void PreviewWindow::showInvoice(Prompter& prompter, RichTextControl& header,
                                const std::function<QString(bool)>& invoiceText) {
    m_page->showInvoice(prompter, header, invoiceText);
    // The page is drawn first so that headerRoom() measures this invoice's header. An empty text
    // from HeaderTooTallText() means the header fits, and the notice is hidden.
    const QString tooTall = HeaderTooTallText(m_page->headerRoom());
    m_notice->setText(tooTall + QStringLiteral("  Make the header shorter: File > Settings, then "
                                               "Edit beside the printed header."));
    m_notice->setVisible(!tooTall.isEmpty());
    layOutPage();
}

void PreviewWindow::prepareRun(int count) {
    // The screen may have changed since the last preview.
    placeOnScreen();
    const bool run = count > 1;
    m_close->setText(run ? QStringLiteral("&Next") : QStringLiteral("&Close"));
    m_abort->setVisible(run);
    m_position->setVisible(run);
}

void PreviewWindow::showPosition(int n, int count) {
    m_position->setText(QString::number(n) + QStringLiteral(" of ") + QString::number(count));
    const Twips twips = Twips::of(this);
    // Sizing from the text's size hint keeps the label's right edge at PositionRight, so a longer
    // text such as 10 of 12 grows to the left.
    const int width = m_position->sizeHint().width();
    m_position->setGeometry(twips.toPixelsX(PositionRight) - width, twips.toPixelsY(PositionTop),
                            width, m_position->sizeHint().height());
    if (n == count) {
        m_close->setText(QStringLiteral("&Close"));
        m_abort->hide();
    }
}

void PreviewWindow::reject() {
    // Escape therefore gives Closed, which in a run moves on to the next invoice rather than
    // ending the run.
    m_close->click();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: the whole run ends.
    if (isVisible())
        done(ClosePreview);
    event->accept();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is reused, so the focus is put back on Close/Next each time it appears.
    m_close->setFocus();
}
