/*
 * Tests the calendar date dialog against a TestPlatform double, with a fixed clock and US locale
 * so that today is 6/15/2024 wherever the tests run. Tests either construct CalendarDialog and
 * inspect its shown year, month, chosen day, scroll bars and grid, or call CalendarDialog::pick
 * with a modal.whenShown script and check the string pick returns. The helpers find the scroll
 * bars and buttons by object name and click days through the grid's cell rectangles. They detect
 * the highlight by reading pixels back from a grabbed image of the grid. cleanup fails on any
 * unexpected platform call and clears the fixed clock.
 */
#include "base/clock.h"
#include "doubles/test_platform.h"
#include "ui/common/calendar_areas.h"
#include "ui/common/calendar_dialog.h"

#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// A point well inside a cell, away from its number and its lines.
QPoint insideCell(const QRect& cell) {
    // Assumes cells are larger than three pixels each way, otherwise the point falls into the next
    // cell.
    return cell.topLeft() + QPoint(3, 3);
}

} // namespace

class TestCalendarDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensAtTheGivenDate_data();
    void opensAtTheGivenDate();
    void lastDaysOfSaturdayMonthInSixthRow();
    void leapFebruaryHasTwentyNineDays();
    void clickOnEmptyCellBeepsAndKeepsDay_data();
    void clickOnEmptyCellBeepsAndKeepsDay();
    void clickingChosenDayKeepsItHighlighted();
    void highlightMovesToClickedDay();
    void okHandsBackChosenDate();
    void doubleClickActsAsOk();
    void cancelAndEscapeKeepTheCallersText_data();
    void cancelAndEscapeKeepTheCallersText();
    void showTodayThenCancelGivesToday();
    void keysPickTheDay_data();
    void keysPickTheDay();
    void keysStopAtTheYearBar();
    void tabReachesTheDaysAndEnterIsOk();
    void yearBeforeBarRangeShownWhileBarStays();
    void yearBarRangeFollowsToday();
    void dayCarriedIntoShorterMonthIsClamped();
    void dayNamesCutWhenColumnTooNarrow();
    void headingShowsMonthAndYear();

private:
    QScrollBar* yearBar(CalendarDialog& dialog) {
        return dialog.findChild<QScrollBar*>(QStringLiteral("hsbYear"));
    }
    QScrollBar* monthBar(CalendarDialog& dialog) {
        return dialog.findChild<QScrollBar*>(QStringLiteral("hsbMonth"));
    }
    QPushButton* button(QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
    // Maps the day to its cell rectangle in grid coordinates, so the click lands wherever the
    // layout currently puts that day.
    void clickDay(CalendarDialog& dialog, int day) {
        CalendarGridArea* grid = dialog.gridArea();
        QTest::mouseClick(grid, Qt::LeftButton, {}, insideCell(grid->cellRectOfDay(day)));
    }
    // The highlight is detected by inversion: every channel must equal 255 minus the Base colour's
    // channel. A white base (255, 255, 255), for example, must read back as (0, 0, 0). The grid
    // has to have been laid out, so callers show the dialog first.
    bool cellLooksInverted(CalendarDialog& dialog, const QRect& cell) {
        const QImage image = dialog.gridArea()->grab().toImage();
        const QColor background = dialog.gridArea()->palette().color(QPalette::Base);
        const QColor seen = image.pixelColor(insideCell(cell));
        return seen.red() == 255 - background.red() && seen.green() == 255 - background.green() &&
               seen.blue() == 255 - background.blue();
    }

    std::unique_ptr<TestPlatform> m_platform;
};

void TestCalendarDialog::init() {
    // Locale and clock are fixed before each test, so the expected names and today's date do not
    // depend on the machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    m_platform = std::make_unique<TestPlatform>();
}

void TestCalendarDialog::cleanup() {
    // Only unexpected calls are checked here; unlike the about window tests, leftover script is
    // not a failure.
    QVERIFY2(m_platform->unexpected().isEmpty(), qPrintable(m_platform->unexpected().join('\n')));
    m_platform.reset();
    Clock::clearFixedNow();
}

void TestCalendarDialog::opensAtTheGivenDate_data() {
    QTest::addColumn<QString>("calendarDate");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("a date") << "3/14/2023" << 2023 << 3 << 14;
    // Both empty text and text that is not a date fall back to the fixed today, 6/15/2024.
    QTest::newRow("empty means today") << "" << 2024 << 6 << 15;
    QTest::newRow("not a date shows today") << "next week" << 2024 << 6 << 15;
}

void TestCalendarDialog::opensAtTheGivenDate() {
    QFETCH(QString, calendarDate);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    CalendarDialog dialog(*m_platform, calendarDate);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmCalendar"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Date"));
    QCOMPARE(dialog.yearShown(), year);
    QCOMPARE(dialog.monthShown(), month);
    QCOMPARE(dialog.chosenDay(), day);
    QCOMPARE(yearBar(dialog)->value(), year);
    QCOMPARE(monthBar(dialog)->value(), month);
    QCOMPARE(dialog.gridArea()->highlightedDay(), day);
}

void TestCalendarDialog::lastDaysOfSaturdayMonthInSixthRow() {
    // Day n sits at position 6 + n - 1 in (column, row) terms. Day 30 gives 35, which is column 0
    // of row 5, and day 31 gives 36, which is column 1.
    CalendarDialog dialog(*m_platform, QStringLiteral("3/1/2025")); // a Saturday, 31 days
    dialog.show();
    CalendarGridArea* grid = dialog.gridArea();
    QCOMPARE(grid->cellRectOfDay(1), grid->cellRect(6, 0));
    QCOMPARE(grid->cellRectOfDay(30), grid->cellRect(0, 5));
    QCOMPARE(grid->cellRectOfDay(31), grid->cellRect(1, 5));

    QTest::mouseClick(grid, Qt::LeftButton, {}, insideCell(grid->cellRect(1, 5)));
    QCOMPARE(dialog.chosenDay(), 31);
    // Column 2 of row 5 lies past the 31st, so the click beeps and the chosen day stays 31.
    QTest::mouseClick(grid, Qt::LeftButton, {}, insideCell(grid->cellRect(2, 5)));
    QCOMPARE(dialog.chosenDay(), 31);
    QCOMPARE(m_platform->prompter.beeps(), 1);
}

void TestCalendarDialog::leapFebruaryHasTwentyNineDays() {
    CalendarDialog dialog(*m_platform, QStringLiteral("2/10/2024"));
    dialog.show();
    CalendarGridArea* grid = dialog.gridArea();
    clickDay(dialog, 29);
    QCOMPARE(dialog.chosenDay(), 29);
    QCOMPARE(m_platform->prompter.beeps(), 0);
    // The cell after the 29th is empty.
    const QRect afterLast = grid->cellRectOfDay(29).translated(grid->cellRect(1, 0).left(), 0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, insideCell(afterLast));
    QCOMPARE(m_platform->prompter.beeps(), 1);
    QCOMPARE(dialog.chosenDay(), 29);
}

void TestCalendarDialog::clickOnEmptyCellBeepsAndKeepsDay_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // June 2024: the 1st is a Saturday, the 30th sits in the sixth row.
    QTest::newRow("first cell, before the 1st") << 0 << 0;
    QTest::newRow("Friday before the 1st") << 5 << 0;
    QTest::newRow("after the 30th") << 1 << 5;
    // Cells after the last day are empty too: the 30th takes column 0 of row 5, leaving columns 1
    // to 6 of that row blank.
    QTest::newRow("last cell") << 6 << 5;
}

void TestCalendarDialog::clickOnEmptyCellBeepsAndKeepsDay() {
    QFETCH(int, column);
    QFETCH(int, row);
    CalendarDialog dialog(*m_platform, QStringLiteral("6/12/2024"));
    dialog.show();
    CalendarGridArea* grid = dialog.gridArea();
    QTest::mouseClick(grid, Qt::LeftButton, {}, insideCell(grid->cellRect(column, row)));
    QCOMPARE(m_platform->prompter.beeps(), 1);
    QCOMPARE(dialog.chosenDay(), 12);
    // After the beep the 12th must still be drawn inverted, not just remembered.
    QVERIFY(cellLooksInverted(dialog, grid->cellRectOfDay(12)));
}

void TestCalendarDialog::clickingChosenDayKeepsItHighlighted() {
    CalendarDialog dialog(*m_platform, QStringLiteral("6/12/2024"));
    dialog.show();
    const QRect cell = dialog.gridArea()->cellRectOfDay(12);
    QVERIFY(cellLooksInverted(dialog, cell));
    // Repeated clicks on the chosen day must leave its cell inverted, not toggle the highlight
    // off.
    clickDay(dialog, 12);
    QVERIFY(cellLooksInverted(dialog, cell));
    clickDay(dialog, 12);
    QVERIFY(cellLooksInverted(dialog, cell));
    QCOMPARE(dialog.chosenDay(), 12);
    QCOMPARE(m_platform->prompter.beeps(), 0);
}

void TestCalendarDialog::highlightMovesToClickedDay() {
    CalendarDialog dialog(*m_platform, QStringLiteral("6/12/2024"));
    dialog.show();
    clickDay(dialog, 20);
    QCOMPARE(dialog.chosenDay(), 20);
    QVERIFY(cellLooksInverted(dialog, dialog.gridArea()->cellRectOfDay(20)));
    // The previous day's cell must go back to normal, so only one cell is inverted at a time.
    QVERIFY(!cellLooksInverted(dialog, dialog.gridArea()->cellRectOfDay(12)));
}

void TestCalendarDialog::okHandsBackChosenDate() {
    m_platform->modal.whenShown([this](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        // Month is set before year and the day clicked last. The result is written month/day/year
        // without leading zeros.
        monthBar(dialog)->setValue(8);
        yearBar(dialog)->setValue(2025);
        clickDay(dialog, 9);
        QTest::mouseClick(button(window, "OK"), Qt::LeftButton);
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("6/12/2024"), nullptr),
             QStringLiteral("8/9/2025"));
    QCOMPARE(m_platform->modal.shown(), QStringList{QStringLiteral("frmCalendar")});
}

void TestCalendarDialog::doubleClickActsAsOk() {
    m_platform->modal.whenShown([this](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        clickDay(dialog, 3);
        // No OK press follows: the double click alone has to close the dialog and hand back
        // 6/3/2024.
        QTest::mouseDClick(dialog.gridArea(), Qt::LeftButton, {},
                           insideCell(dialog.gridArea()->cellRectOfDay(3)));
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("6/12/2024"), nullptr),
             QStringLiteral("6/3/2024"));
}

void TestCalendarDialog::cancelAndEscapeKeepTheCallersText_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestCalendarDialog::cancelAndEscapeKeepTheCallersText() {
    QFETCH(bool, escape);
    m_platform->modal.whenShown([this, escape](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        clickDay(dialog, 20);
        monthBar(dialog)->setValue(2);
        if (escape)
            QTest::keyClick(yearBar(dialog), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window, "Cancel"), Qt::LeftButton);
    });
    // The leading zero shows the caller's exact text comes back rather than a reformatted date,
    // even after a day and month were changed.
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("06/12/2024"), nullptr),
             QStringLiteral("06/12/2024"));
}

void TestCalendarDialog::showTodayThenCancelGivesToday() {
    m_platform->modal.whenShown([this](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        // Show Today jumps to the fixed today, and the year bar follows it. The Cancel that
        // follows still returns today.
        QTest::mouseClick(button(window, "btnToday"), Qt::LeftButton);
        QCOMPARE(dialog.yearShown(), 2024);
        QCOMPARE(dialog.monthShown(), 6);
        QCOMPARE(dialog.chosenDay(), 15);
        QCOMPARE(yearBar(dialog)->value(), 2024);
        QTest::mouseClick(button(window, "Cancel"), Qt::LeftButton);
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("1/2/2003"), nullptr),
             QStringLiteral("6/15/2024"));
}

// The days have the keyboard from the start: arrows move a day or a week,
// Page Up/Down a month (with Ctrl a year), Home/End to the month's edges;
// Enter takes the day, Esc keeps the caller's text.
void TestCalendarDialog::keysPickTheDay_data() {
    QTest::addColumn<QString>("start");
    // Examples: 1/3/2024 up a week gives 12/27/2023; 1/31/2024 page down is clamped to 2/29/2024;
    // Ctrl+PageDown from 2/29/2024 gives 2/28/2025; End, Left, Home from 6/12 passes 6/30 and 6/29
    // and ends on 6/1.
    QTest::addColumn<QList<int>>("keys"); // key codes, ORed with modifiers
    QTest::addColumn<QString>("expected");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("right") << "6/12/2024" << QList<int>{Qt::Key_Right} << "6/13/2024";
    QTest::newRow("left into last month") << "6/1/2024" << QList<int>{Qt::Key_Left} << "5/31/2024";
    QTest::newRow("down a week") << "6/12/2024" << QList<int>{Qt::Key_Down} << "6/19/2024";
    QTest::newRow("up into last year") << "1/3/2024" << QList<int>{Qt::Key_Up} << "12/27/2023";
    QTest::newRow("page down") << "1/31/2024" << QList<int>{Qt::Key_PageDown} << "2/29/2024";
    QTest::newRow("page up") << "6/12/2024" << QList<int>{Qt::Key_PageUp} << "5/12/2024";
    QTest::newRow("ctrl page down a year")
        << "2/29/2024" << QList<int>{ctrl | Qt::Key_PageDown} << "2/28/2025";
    QTest::newRow("end, home") << "6/12/2024" << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Home}
                               << "6/1/2024";
    QTest::newRow("several") << "6/12/2024"
                             << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
                             << "6/21/2024";
    QTest::newRow("esc keeps the text")
        << "6/12/2024" << QList<int>{Qt::Key_Right, Qt::Key_Escape} << "6/12/2024";
}

void TestCalendarDialog::keysPickTheDay() {
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    m_platform->modal.whenShown([&](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        QCOMPARE(window.focusWidget(), dialog.gridArea());
        // Each key goes to whatever has focus at that moment. The loop stops once a key such as
        // Escape has hidden the window, so Return is never sent to a closed dialog.
        for (int key : keys) {
            QWidget* target = window.focusWidget();
            // Splits each code back into its key and its modifier bits using the modifier mask.
            QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
            if (!window.isVisible())
                return;
        }
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, start, nullptr), expected);
    // No row may beep, including month and year jumps that clamp the day.
    QCOMPARE(m_platform->prompter.beeps(), 0);
}

// A key that would leave the year bar's years beeps and keeps the day.
void TestCalendarDialog::keysStopAtTheYearBar() {
    // 1980 is the year bar's lowest year while today is in 2024. PageUp from January would reach
    // December 1979, so it beeps and nothing moves.
    CalendarDialog dialog(*m_platform, QStringLiteral("1/20/1980"));
    QTest::keyClick(dialog.gridArea(), Qt::Key_PageUp);
    QCOMPARE(m_platform->prompter.beeps(), 1);
    QCOMPARE(dialog.monthShown(), 1);
    QCOMPARE(dialog.chosenDay(), 20);
    // The next PageDown still works after the refused key and moves the month bar along with the
    // shown month.
    QTest::keyClick(dialog.gridArea(), Qt::Key_PageDown);
    QCOMPARE(dialog.monthShown(), 2);
    QCOMPARE(monthBar(dialog)->value(), 2);
}

// Tab comes back round to the days, and Enter on them is OK even after
// "Show Today" had the keyboard.
void TestCalendarDialog::tabReachesTheDaysAndEnterIsOk() {
    m_platform->modal.whenShown([this](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        QStringList order;
        // Four tabs from the grid visit btnToday, OK and Cancel, then come back to the grid, whose
        // object name is picDays.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            order << window.focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"btnToday", "OK", "Cancel", "picDays"}));
        QTest::keyClick(dialog.gridArea(), Qt::Key_Right);
        // Keypad Enter counts as OK, so 1/2/2003 moved one day right comes back as 1/3/2003.
        QTest::keyClick(dialog.gridArea(), Qt::Key_Enter, Qt::KeypadModifier);
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("1/2/2003"), nullptr),
             QStringLiteral("1/3/2003"));
}

void TestCalendarDialog::yearBeforeBarRangeShownWhileBarStays() {
    CalendarDialog dialog(*m_platform, QStringLiteral("5/20/1975"));
    QCOMPARE(dialog.yearShown(), 1975);
    QCOMPARE(dialog.monthShown(), 5);
    // 1975 lies below the bar's range, so the bar rests at its minimum of 1980 while the dialog
    // shows 1975.
    QCOMPARE(yearBar(dialog)->value(), 1980);
    QCOMPARE(dialog.headingArea()->headingText(), QStringLiteral("May  1975"));

    // Moving the bar takes over the shown year and keeps the month and the day. The heading puts
    // two spaces between the month name and the year.
    yearBar(dialog)->setValue(1983);
    QCOMPARE(dialog.yearShown(), 1983);
    QCOMPARE(dialog.chosenDay(), 20);
    QCOMPARE(dialog.headingArea()->headingText(), QStringLiteral("May  1983"));
}

void TestCalendarDialog::yearBarRangeFollowsToday() {
    CalendarDialog dialog(*m_platform, QString());
    QCOMPARE(yearBar(dialog)->minimum(), 1980);
    // With today fixed in 2024, the year bar runs from 1980 to 2034.
    QCOMPARE(yearBar(dialog)->maximum(), 2034);
    QCOMPARE(monthBar(dialog)->minimum(), 1);
    QCOMPARE(monthBar(dialog)->maximum(), 12);
    // A year beyond the bar is still shown; the bar keeps its place.
    CalendarDialog later(*m_platform, QStringLiteral("1/5/2040"));
    QCOMPARE(later.yearShown(), 2040);
    QCOMPARE(yearBar(later)->value(), 1980);
}

void TestCalendarDialog::dayCarriedIntoShorterMonthIsClamped() {
    m_platform->modal.whenShown([this](QWidget& window) {
        auto& dialog = static_cast<CalendarDialog&>(window);
        // Moving from January 31st into a leap February clamps the chosen day to 29, which is both
        // highlighted and returned.
        monthBar(dialog)->setValue(2);
        QCOMPARE(dialog.chosenDay(), 29);
        QVERIFY(cellLooksInverted(dialog, dialog.gridArea()->cellRectOfDay(29)));
        QTest::mouseClick(button(window, "OK"), Qt::LeftButton);
    });
    QCOMPARE(CalendarDialog::pick(*m_platform, QStringLiteral("1/31/2024"), nullptr),
             QStringLiteral("2/29/2024"));
}

void TestCalendarDialog::dayNamesCutWhenColumnTooNarrow() {
    CalendarDialog dialog(*m_platform, QStringLiteral("6/12/2024"));
    CalendarHeadingArea* heading = dialog.headingArea();
    QCOMPARE(heading->dayNames(), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    QFont large = heading->font();
    // A font a quarter of the heading's width is far wider than a seventh of it per column.
    // Three-letter names no longer fit, so two-letter ones are used.
    large.setPixelSize(heading->width() / 4);
    heading->setFont(large);
    QCOMPARE(heading->dayNames(), (QStringList{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
}

void TestCalendarDialog::headingShowsMonthAndYear() {
    CalendarDialog dialog(*m_platform, QStringLiteral("12/24/2024"));
    QCOMPARE(dialog.headingArea()->headingText(), QStringLiteral("December  2024"));
    // Only the month changes, so the heading keeps the year 2024.
    monthBar(dialog)->setValue(1);
    QCOMPARE(dialog.headingArea()->headingText(), QStringLiteral("January  2024"));
}

QTEST_MAIN(TestCalendarDialog)
#include "test_calendar_dialog.moc"
