/*
 * Places one month's days in the picker's 7 x 6 grid from the 1st's weekday and the month's
 * length, and maps grid points back to days.
 */
#include "ui/common/calendar_month.h"

#include <QDate>

#include <algorithm>
#include <cmath>

CalendarMonth::CalendarMonth(int year, int month) : m_year(year), m_month(month) {
    const QDate first(year, month, 1);
    const QDate next = first.addMonths(1);
    // QDate: Monday = 1 .. Sunday = 7; here Sunday = 1 .. Saturday = 7.
    m_firstWeekday = first.dayOfWeek() % 7 + 1;
    m_dayCount = static_cast<int>(first.daysTo(next));
}

CalendarMonth::Cell CalendarMonth::cellOf(int day) const {
    const int position = positionOf(day);
    // With first weekday 4, day 10 is position 12: column 5, row 1.
    return {position % Columns, position / Columns};
}

std::optional<int> CalendarMonth::dayAt(double x, double y) const {
    if (!(x >= 0 && y >= 0 && x < Columns && y < Rows))
        return std::nullopt;
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    // With first weekday 4, x 2.5 and y 1.2 give index 10, which is day 7.
    const int index = column + 1 + Columns * row; // 1..42
    if (index < m_firstWeekday || index - m_firstWeekday + 1 > m_dayCount)
        return std::nullopt;
    return index - m_firstWeekday + 1;
}

int CalendarMonth::clampDay(int day) const {
    return std::clamp(day, 1, m_dayCount);
}
