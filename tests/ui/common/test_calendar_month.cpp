/*
 * Tests CalendarMonth, a model of one month laid out in weekly rows of seven columns, with no
 * widgets involved. It reports the weekday of the 1st, the number of days, each day's position and
 * (column, row) cell, and which day a point in cell units falls on. It also clamps a day carried
 * in from a longer month. March 2025, whose 1st is a Saturday, serves for the hit tests because
 * its last two days spill into row 5.
 */
#include "ui/common/calendar_month.h"

#include <QTest>

class TestCalendarMonth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutOfMonth_data();
    void layoutOfMonth();
    void lastDayOfSaturdayMonthUsesSixthRow();
    void hitTest_data();
    void hitTest();
    void clampDayCarriedFromLongerMonth();
};

void TestCalendarMonth::layoutOfMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // Weekdays run from 1 for Sunday to 7 for Saturday, as the June and September 2024 rows show.
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<int>("dayCount");
    QTest::newRow("June 2024 starts on Saturday") << 2024 << 6 << 7 << 30;
    QTest::newRow("March 2025 starts on Saturday") << 2025 << 3 << 7 << 31;
    QTest::newRow("September 2024 starts on Sunday") << 2024 << 9 << 1 << 30;
    QTest::newRow("leap February 2024") << 2024 << 2 << 5 << 29;
    QTest::newRow("February 2023") << 2023 << 2 << 4 << 28;
    // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is divisible by 400,
    // so it is.
    QTest::newRow("century non-leap February 1900") << 1900 << 2 << 5 << 28;
    QTest::newRow("leap February 2000") << 2000 << 2 << 3 << 29;
    QTest::newRow("December rolls into next year") << 2023 << 12 << 6 << 31;
}

void TestCalendarMonth::layoutOfMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstWeekday);
    QFETCH(int, dayCount);
    const CalendarMonth calendar(year, month);
    QCOMPARE(calendar.firstWeekday(), firstWeekday);
    QCOMPARE(calendar.dayCount(), dayCount);
    // The 1st sits at position firstWeekday - 1 in column firstWeekday - 1 of row 0. Later days
    // follow, seven per row.
    QCOMPARE(calendar.positionOf(1), firstWeekday - 1);
    QCOMPARE(calendar.cellOf(1), (CalendarMonth::Cell{firstWeekday - 1, 0}));
}

void TestCalendarMonth::lastDayOfSaturdayMonthUsesSixthRow() {
    const CalendarMonth march(2025, 3); // 1st is a Saturday, 31 days
    QCOMPARE(march.positionOf(30), 35);
    QCOMPARE(march.positionOf(31), 36);
    QCOMPARE(march.cellOf(30), (CalendarMonth::Cell{0, 5}));
    QCOMPARE(march.cellOf(31), (CalendarMonth::Cell{1, 5}));
    // dayAt takes fractional column and row coordinates. 0.5, 5.5 is the middle of cell (0, 5),
    // which holds the 30th.
    QCOMPARE(march.dayAt(0.5, 5.5), std::optional<int>(30));
    QCOMPARE(march.dayAt(1.5, 5.5), std::optional<int>(31));
}

void TestCalendarMonth::hitTest_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("day"); // 0: empty cell
    // March 2025: the 1st is in the last column of the first row.
    QTest::newRow("first cell before the 1st") << 0.1 << 0.1 << 0;
    QTest::newRow("cell just before the 1st") << 5.9 << 0.9 << 0;
    // A cell's top and left edges belong to it: 6.0, 0.0 hits the 1st. 2.0, 5.0 is already the
    // empty cell after the 31st.
    QTest::newRow("the 1st") << 6.0 << 0.0 << 1;
    QTest::newRow("second row start") << 0.5 << 1.5 << 2;
    QTest::newRow("the 31st") << 1.99 << 5.99 << 31;
    QTest::newRow("cell after the last day") << 2.0 << 5.0 << 0;
    QTest::newRow("last cell") << 6.9 << 5.9 << 0;
    QTest::newRow("outside to the right") << 7.0 << 1.0 << 0;
    QTest::newRow("outside above") << 3.0 << -0.1 << 0;
}

void TestCalendarMonth::hitTest() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, day);
    const std::optional<int> found = CalendarMonth(2025, 3).dayAt(x, y);
    // value_or(0) turns "no day here" into the 0 used by the data rows.
    QCOMPARE(found.value_or(0), day);
}

void TestCalendarMonth::clampDayCarriedFromLongerMonth() {
    // Days beyond the month's length drop to its last day; days within it are returned unchanged.
    QCOMPARE(CalendarMonth(2024, 4).clampDay(31), 30);
    QCOMPARE(CalendarMonth(2024, 2).clampDay(31), 29);
    QCOMPARE(CalendarMonth(2023, 2).clampDay(30), 28);
    QCOMPARE(CalendarMonth(2024, 1).clampDay(31), 31);
    QCOMPARE(CalendarMonth(2024, 1).clampDay(12), 12);
}

// CalendarMonth needs no widgets, so this test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCalendarMonth)
#include "test_calendar_month.moc"
