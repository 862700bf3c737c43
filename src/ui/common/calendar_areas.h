#pragma once

#include "ui/common/calendar_month.h"

#include <QPointF>
#include <QStringList>
#include <QWidget>

// The two drawn parts of the calendar picker. Both use the system window
// colour as background and the window text colour for lines and text.

// Month heading and day names, one unit high and seven units wide.
class CalendarHeadingArea : public QWidget {
    Q_OBJECT
public:
    explicit CalendarHeadingArea(QWidget* parent = nullptr);

    void showMonth(int year, int month);

    // "March  2024": the full month name, two blanks, the four-digit year.
    QString headingText() const;
    // Sunday to Saturday, cut to two characters each when "Wed" does not
    // fit into one column in the current font.
    QStringList dayNames() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_year = 2000;
    int m_month = 1;
};

// The 7 x 6 grid of day cells with the chosen day shown inverted.
// Reports pointer clicks in cell units and day keys as steps; the dialog
// decides what they mean. It takes the keyboard and then frames the chosen
// day.
class CalendarGridArea : public QWidget {
    Q_OBJECT
public:
    explicit CalendarGridArea(QWidget* parent = nullptr);

    void showMonth(const CalendarMonth& month, int chosenDay);
    int highlightedDay() const { return m_chosenDay; }

    // The pixel rectangle of the cell at (column, row).
    QRect cellRect(int column, int row) const;
    QRect cellRectOfDay(int day) const;

Q_SIGNALS:
    void clickedAt(QPointF cellUnits);
    void doubleClicked();
    // Arrow keys: a day (Left, Right) or a week (Up, Down) back or forth.
    void stepDays(int days);
    // Page Up / Page Down a month, with Ctrl a year.
    void stepMonths(int months);
    // Home / End: the first or the last day of the month shown.
    void toMonthEdge(bool last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointF toCellUnits(QPointF pixels) const;
    QRectF cellRectF(int column, int row) const;

    CalendarMonth m_month{2000, 1};
    int m_chosenDay = 0;
    QPointF m_lastPointer; // in cell units
    bool m_pressed = false;
};
