/*
 * Draws the calendar picker's two panes and turns input on the day grid into signals. The heading
 * pane paints a month heading over a row of day names. The grid pane paints the 7 x 6 cell lines,
 * the day numbers placed by CalendarMonth::cellOf, and the chosen day inverted. Both panes keep
 * only what the last showMonth call gave them and repaint from it, so the caller must call
 * showMonth again after any change. The grid reports clicks in cell units and keys as day, month
 * or edge steps, and leaves the date logic to the dialog.
 */
#include "ui/common/calendar_areas.h"

#include "base/regional_settings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Copies Base into Window and Text into WindowText, so the autofilled background and the paint
// events' pen take the text-entry colours.
void prepareDrawingArea(QWidget* area) {
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    area->setPalette(palette);
}

// Draws `text` centred horizontally on `centreX` with its top at `top`.
void drawCentredText(QPainter& painter, const QString& text, double centreX, double top) {
    // drawText takes a baseline point, so adding the ascent puts the text's top at `top`. For
    // example, ascent 12 and top 0 give baseline y 12.
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    painter.drawText(QPointF(centreX - width / 2, top + metrics.ascent()), text);
}

} // namespace

CalendarHeadingArea::CalendarHeadingArea(QWidget* parent) : QWidget(parent) {
    prepareDrawingArea(this);
}

// Only stores the values; update() schedules a repaint that reads them.
void CalendarHeadingArea::showMonth(int year, int month) {
    m_year = year;
    m_month = month;
    update();
}

QString CalendarHeadingArea::headingText() const {
    const RegionalSettings regional = RegionalSettings::current();
    // The year is zero-padded to four digits, so 987 gives 0987. A longer year is not cut.
    return regional.monthName(m_month) + QStringLiteral("  ") +
           QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0'));
}

QStringList CalendarHeadingArea::dayNames() const {
    const RegionalSettings regional = RegionalSettings::current();
    // One test decides for all seven names, so they are either all full or all cut to two
    // characters. For example, a 210-pixel pane gives 30-pixel columns, and "Wed" must fit in 30
    // pixels.
    const double unit = width() / double(CalendarMonth::Columns);
    const bool cut = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("Wed")) > unit;
    QStringList names;
    for (int column = 0; column < CalendarMonth::Columns; ++column) {
        const QString name = regional.weekdayAbbreviation(column);
        names << (cut ? name.left(2) : name);
    }
    return names;
}

void CalendarHeadingArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    // The names sit one font height above the bottom edge, each centred at (column + 0.5) units.
    const double unit = width() / double(CalendarMonth::Columns);

    const QStringList names = dayNames();
    for (int column = 0; column < names.size(); ++column)
        drawCentredText(painter, names[column], (column + 0.5) * unit, height() - metrics.height());

    // 3.5 units is the middle of the seven columns, so the heading is centred across the pane at
    // its top.
    drawCentredText(painter, headingText(), 3.5 * unit, 0);
}

// Mouse tracking lets mouseMoveEvent record the pointer with no button held. StrongFocus lets both
// Tab and clicks give the grid the keys.
CalendarGridArea::CalendarGridArea(QWidget* parent) : QWidget(parent) {
    prepareDrawingArea(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// A chosenDay outside 1..dayCount() is kept as given, and then no cell is inverted.
void CalendarGridArea::showMonth(const CalendarMonth& month, int chosenDay) {
    m_month = month;
    m_chosenDay = chosenDay;
    update();
}

// The cells split the current size evenly. At 210 x 120 pixels each cell is 30 x 20, so cell (2,
// 1) covers x 60..90 and y 20..40.
QRectF CalendarGridArea::cellRectF(int column, int row) const {
    const double unitX = width() / double(CalendarMonth::Columns);
    const double unitY = height() / double(CalendarMonth::Rows);
    return QRectF(column * unitX, row * unitY, unitX, unitY);
}

// toAlignedRect rounds outward to whole pixels, so neighbouring cell rectangles can share a pixel
// row or column.
QRect CalendarGridArea::cellRect(int column, int row) const {
    return cellRectF(column, row).toAlignedRect();
}

// Expects `day` in 1..dayCount(). positionOf is plain arithmetic, so other days give cells off the
// grid.
QRect CalendarGridArea::cellRectOfDay(int day) const {
    const CalendarMonth::Cell cell = m_month.cellOf(day);
    return cellRect(cell.column, cell.row);
}

// With a 210-pixel width, x 75 becomes 75 * 7 / 210 = 2.5, the middle of column 2. These are the
// units CalendarMonth::dayAt reads.
QPointF CalendarGridArea::toCellUnits(QPointF pixels) const {
    return {pixels.x() * CalendarMonth::Columns / width(),
            pixels.y() * CalendarMonth::Rows / height()};
}

void CalendarGridArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const double unitX = width() / double(CalendarMonth::Columns);
    const double unitY = height() / double(CalendarMonth::Rows);

    // Only the inner lines are drawn, so the loops start at 1 and the pane's edges stay
    // background.
    for (int column = 1; column < CalendarMonth::Columns; ++column)
        painter.drawLine(QPointF(column * unitX, 0), QPointF(column * unitX, height()));
    for (int row = 1; row < CalendarMonth::Rows; ++row)
        painter.drawLine(QPointF(0, row * unitY), QPointF(width(), row * unitY));

    const QFontMetricsF metrics(font());
    // Each number is centred in its cell, its top half a font height above the cell's middle.
    for (int day = 1; day <= m_month.dayCount(); ++day) {
        const CalendarMonth::Cell cell = m_month.cellOf(day);
        drawCentredText(painter, QString::number(day), (cell.column + 0.5) * unitX,
                        (cell.row + 0.5) * unitY - metrics.height() / 2);
    }

    // The chosen day's cell is inverted, text and background alike.
    if (m_chosenDay >= 1 && m_chosenDay <= m_month.dayCount()) {
        const CalendarMonth::Cell cell = m_month.cellOf(m_chosenDay);
        // Difference with white turns each pixel into its complement, so the cell's background and
        // digits swap colours whatever the palette.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(cellRectF(cell.column, cell.row), Qt::white);
        // The focus frame is drawn normally again, inset two pixels inside the inverted cell.
        // focusInEvent and focusOutEvent repaint so the frame appears and vanishes.
        if (hasFocus()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            frame.rect = cellRect(cell.column, cell.row).adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
        }
    }
}

void CalendarGridArea::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped, so the number pad's arrows and paging keys count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain)
            break;
        // Left and Right move one day; Up and Down move seven, one grid row.
        Q_EMIT stepDays(event->key() == Qt::Key_Left    ? -1
                        : event->key() == Qt::Key_Right ? 1
                        : event->key() == Qt::Key_Up    ? -7
                                                        : 7);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only plain or Ctrl alone is accepted. Ctrl turns a month step into twelve, so
        // Ctrl+PageUp emits -12.
        if (!plain && modifiers != Qt::ControlModifier)
            break;
        Q_EMIT stepMonths((event->key() == Qt::Key_PageUp ? -1 : 1) * (plain ? 1 : 12));
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain)
            break;
        // End passes true for the last day; Home passes false for the first.
        Q_EMIT toMonthEdge(event->key() == Qt::Key_End);
        return;
    default:
        break;
    }
    // Keys not taken here go to QWidget, which ignores them, so they reach the parent dialog
    // (Enter, Esc).
    QWidget::keyPressEvent(event);
}

void CalendarGridArea::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CalendarGridArea::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CalendarGridArea::mouseMoveEvent(QMouseEvent* event) {
    m_lastPointer = toCellUnits(event->position());
}

void CalendarGridArea::mousePressEvent(QMouseEvent* event) {
    m_lastPointer = toCellUnits(event->position());
    // A press with another button clears the flag, so a later left release is not a click.
    m_pressed = event->button() == Qt::LeftButton;
}

void CalendarGridArea::mouseReleaseEvent(QMouseEvent* event) {
    m_lastPointer = toCellUnits(event->position());
    // A click needs a left press and a left release inside the pane. Releasing after dragging
    // outside emits nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clickedAt(m_lastPointer);
}

void CalendarGridArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // Clears the press, so the release that ends the double-click emits no second clickedAt.
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
