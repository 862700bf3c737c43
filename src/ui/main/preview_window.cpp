#include "ui/main/preview_window.h"

#include "platform/fonts.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Design places and sizes (twips).
constexpr int BarHeight = 450;
constexpr int ButtonTop = 75;
constexpr int ButtonHeight = 320;
constexpr int PrintLeft = 6480;
constexpr int CloseLeft = 7800;
constexpr int AbortLeft = 9120;
constexpr int ButtonWidth = 1155;
constexpr int AbortWidth = 1275;
constexpr int PositionRight = 11775;
constexpr int PositionTop = 120;
constexpr int BoxLeft = 600;
constexpr int HeaderTop = 600;
constexpr int HeaderWidth = 11055;
constexpr int HeaderHeight = 2055;
constexpr int TextTop = HeaderTop + HeaderHeight + 60;
constexpr int TextWidth = 11295;
constexpr int WindowWidth = BoxLeft + TextWidth + 120;
constexpr int BottomMargin = 120;
// From the screen's top-left corner, and kept free below the window.
constexpr int ScreenOffset = 10;
constexpr int ScreenBottomGap = 100;
// Room for the title bar, which the window's own height does not include.
constexpr int TitleBarAllowance = 450;
constexpr int MinimumTextHeight = 1440;

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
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

    m_header = new RichTextControl(this);
    m_header->setObjectName(QStringLiteral("rtbHeader"));
    m_header->setReadOnly(true);
    m_header->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_header->setTabChangesFocus(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("rtbPreview"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(true);
    m_text->setFont(FontByName(QStringLiteral("Courier New"), 10, true));

    setTabOrder(m_print, m_close);
    setTabOrder(m_close, m_abort);
    setTabOrder(m_abort, m_header);
    setTabOrder(m_header, m_text);

    connect(m_close, &QPushButton::clicked, this, [this] { done(Closed); });
    connect(m_abort, &QPushButton::clicked, this, [this] { done(ClosePreview); });
    connect(m_print, &QPushButton::clicked, this, [this] { done(PrintRequested); });

    const Twips twips = Twips::of(owner);
    bar->setGeometry(twips.toPixels(0, 0, WindowWidth, BarHeight));
    m_print->setGeometry(twips.toPixels(PrintLeft, ButtonTop, ButtonWidth, ButtonHeight));
    m_close->setGeometry(twips.toPixels(CloseLeft, ButtonTop, ButtonWidth, ButtonHeight));
    m_abort->setGeometry(twips.toPixels(AbortLeft, ButtonTop, AbortWidth, ButtonHeight));
    m_header->setGeometry(twips.toPixels(BoxLeft, HeaderTop, HeaderWidth, HeaderHeight));
    placeOnScreen();
}

void PreviewWindow::placeOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const Twips twips(screen);
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int heightTwips =
        twips.fromPixelsY(available.height()) - ScreenOffset - ScreenBottomGap - TitleBarAllowance;
    const int textHeight = qMax(MinimumTextHeight, heightTwips - TextTop - BottomMargin);
    m_text->setGeometry(twips.toPixels(BoxLeft, TextTop, TextWidth, textHeight));
    setFixedSize(twips.toPixels(WindowWidth, TextTop + textHeight + BottomMargin));
    move(available.topLeft() +
         QPoint(twips.toPixelsX(ScreenOffset), twips.toPixelsY(ScreenOffset)));
}

void PreviewWindow::setHeader(const QByteArray& rtf) {
    m_header->setRtf(rtf);
}

void PreviewWindow::setInvoiceText(const QString& text) {
    m_text->setPlainText(text);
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
    const int width = m_position->sizeHint().width();
    m_position->setGeometry(twips.toPixelsX(PositionRight) - width, twips.toPixelsY(PositionTop),
                            width, m_position->sizeHint().height());
    if (n == count) {
        m_close->setText(QStringLiteral("&Close"));
        m_abort->hide();
    }
}

void PreviewWindow::reject() {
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
    m_close->setFocus();
}
