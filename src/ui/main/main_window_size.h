#pragma once

#include <QFont>
#include <QSize>

class QScrollArea;
class QWidget;

// The main window's sizes. The invoice (toolbar, banners and form) keeps its
// designed size on a canvas that scrolls when the window is lower; the
// previous-invoices panel takes the rest of the window. The window never
// needs more than the screen: it opens no larger than the screen's free
// area and may be made as low as a few item lines.
namespace MainWindowSize {

// The canvas of the invoice, and where the form stands on it (twips).
inline constexpr int FormTop = 1425;
inline constexpr int FormHeight = 8900;
inline constexpr int CanvasWidth = 9120;
inline constexpr int CanvasHeight = FormTop + FormHeight + 120;

// Characters of the list font the previous-invoices list shows at the
// default width: number, date and a customer name of some 26 letters.
inline constexpr int ListColumns = 48;

// The width of the invoice area for a client area `clientHeight` pixels
// high: the canvas, and its scroll bar when the canvas does not fit.
int InvoiceAreaWidth(const QScrollArea& area, int clientHeight);

// The size a window opens with when it was never placed before: the whole
// invoice and a list wide enough for its columns, cut to the free area of
// the window's screen.
QSize DefaultSize(const QWidget& window, const QFont& listFont, QSize menuBar);

// The smallest size: the previous-invoices panel never leaves the window,
// and a few lines of the invoice stay visible.
QSize MinimumSize(const QWidget& window, QSize menuBar);

} // namespace MainWindowSize
