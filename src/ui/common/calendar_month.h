#pragma once

#include <optional>

// The layout of one month in the calendar picker: a 7 x 6 grid of day
// cells, columns Sunday to Saturday, rows weeks. Cells are numbered by
// position 0..41 (column = position % 7, row = position / 7).
class CalendarMonth {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;

    CalendarMonth(int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }

    // Weekday of the 1st, Sunday = 1 to Saturday = 7.
    int firstWeekday() const { return m_firstWeekday; }
    // Days from the 1st of this month to the 1st of the next.
    int dayCount() const { return m_dayCount; }

    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    // Grid position and cell of day `day` (1..dayCount()).
    int positionOf(int day) const { return day + m_firstWeekday - 2; }
    Cell cellOf(int day) const;

    // The day shown at a point of the grid in cell units (x 0..7, y 0..6),
    // or nothing for an empty cell before the 1st or after the last day, or
    // a point outside the grid.
    std::optional<int> dayAt(double x, double y) const;

    // `day` brought into 1..dayCount(): a day carried over from a longer
    // month becomes this month's last day.
    int clampDay(int day) const;

private:
    int m_year;
    int m_month;
    int m_firstWeekday;
    int m_dayCount;
};
