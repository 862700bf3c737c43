/*
 * Works out the main window's default and minimum sizes in pixels from the twip sizes of the
 * invoice canvas and the previous-invoices panel. The default is clipped to the free area of the
 * window's screen. A vertical scroll bar's width is added wherever the client area is shorter than
 * the canvas.
 */
#include "ui/main/main_window_size.h"

#include "ui/common/twips.h"
#include "ui/common/window_placement.h"
#include "ui/main/previous_invoices_panel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace MainWindowSize {

namespace {

// The lowest client area (twips).
constexpr int MinimumClientHeight = 3000;

int ScrollBarExtent(const QWidget& widget) {
    return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget);
}

QRect FreeArea(const QWidget& window) {
    // A window not yet on a screen falls back to the primary screen, and to a fixed 1024 by 768
    // area when there is no screen at all.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

int InvoiceAreaWidth(const QScrollArea& area, int clientHeight) {
    const Twips twips = Twips::of(&area);
    // The area scrolls, and so needs room for the scroll bar, only when the client height is below
    // the canvas height.
    const bool scrolls = clientHeight < twips.toPixelsY(CanvasHeight);
    return twips.toPixelsX(CanvasWidth) + (scrolls ? ScrollBarExtent(area) : 0);
}

QSize DefaultSize(const QWidget& window, const QFont& listFont, QSize menuBar) {
    const Twips twips = Twips::of(&window);
    const QRect free = FreeArea(window);
    const QMargins frame = FrameMarginsOf(&window);
    const int canvasHeight = twips.toPixelsY(CanvasHeight);
    // For example, a 900-pixel canvas, a 20-pixel menu bar and an 800-pixel free height with 30
    // and 8 pixels of frame give min(920, 762) = 762. The client height of 742 is below 900, so
    // the scroll bar is added.
    const int height =
        qMin(menuBar.height() + canvasHeight, free.height() - frame.top() - frame.bottom());
    const int clientHeight = height - menuBar.height();
    const int scrollBar = ScrollBarExtent(window);
    const int area = twips.toPixelsX(CanvasWidth) + (clientHeight < canvasHeight ? scrollBar : 0);
    // The list is as wide as `ListColumns` zeros in its font, plus its scroll bar and 4 pixels.
    const int listWidth =
        QFontMetrics(listFont).horizontalAdvance(QString(ListColumns, u'0')) + scrollBar + 4;
    const int panel =
        twips.toPixelsX(PreviousInvoicesPanel::ListInset + PreviousInvoicesPanel::ListRightMargin) +
        listWidth;
    const int width = qMin(area + panel, free.width() - frame.left() - frame.right());
    return {width, height};
}

QSize MinimumSize(const QWidget& window, QSize menuBar) {
    const Twips twips = Twips::of(&window);
    // The minimum width is the canvas plus 100 twips plus a scroll bar. The minimum height is the
    // menu bar plus 3000 twips of client area.
    return {twips.toPixelsX(CanvasWidth + 100) + ScrollBarExtent(window),
            menuBar.height() + twips.toPixelsY(MinimumClientHeight)};
}

} // namespace MainWindowSize
