#pragma once

#include "ui/common/calendar_month.h"

#include <QDialog>

class CalendarGridArea;
class CalendarHeadingArea;
class QDate;
class QPushButton;
class QScrollBar;
struct Platform;

// The date picker: a drawn month calendar with year and month bars. The
// caller hands in the text of its date field (CalendarDate) and gets back
// the text to put into the field: the chosen date in the short date form
// after OK, otherwise the text it gave, or today's date once "Show Today"
// was used.
class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    CalendarDialog(Platform& platform, const QString& calendarDate, QWidget* parent = nullptr);

    // Shows a fresh calendar modally and returns the new CalendarDate.
    static QString pick(Platform& platform, const QString& calendarDate, QWidget* parent);

    // The exchange text as it stands now.
    QString calendarDate() const { return m_calendarDate; }

    int yearShown() const { return m_yearShown; }
    int monthShown() const { return m_monthShown; }
    int chosenDay() const { return m_chosenDay; }

    CalendarGridArea* gridArea() const { return m_grid; }
    CalendarHeadingArea* headingArea() const { return m_heading; }

    // Earliest year the year bar offers.
    static constexpr int FirstYear = 1980;
    // The year bar reaches this many years beyond the current one.
    static constexpr int YearsAhead = 10;

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void placeOnScreen(QWidget* reference);
    void initialise();
    void redraw();
    void onGridClicked(QPointF cellUnits);
    void onYearBarChanged(int value);
    void onMonthBarChanged(int value);
    void onStepDays(int days);
    void onStepMonths(int months);
    void onMonthEdge(bool last);
    // Shows `date` with it chosen, when the year bar reaches its year.
    void moveTo(const QDate& date);
    void onShowToday();
    void onOk();

    Platform& m_platform;
    QString m_calendarDate;
    int m_yearShown = 0;
    int m_monthShown = 0;
    int m_chosenDay = 0;
    bool m_loading = false;

    CalendarHeadingArea* m_heading = nullptr;
    CalendarGridArea* m_grid = nullptr;
    QScrollBar* m_yearBar = nullptr;
    QScrollBar* m_monthBar = nullptr;
};
