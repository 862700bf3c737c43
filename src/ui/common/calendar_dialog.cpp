/*
 * Runs the modal date picker. It turns a date text into a shown year, month and chosen day, lets
 * the bars, the grid and its keys change them, and on OK writes the chosen date back as short-date
 * text. The three ints m_yearShown, m_monthShown and m_chosenDay hold the state. Most changes end
 * in redraw, which clamps the day and pushes the state to both panes. The bars are set back from
 * that state with m_loading raised, so their handlers do not redraw in between. The constructor's
 * order matters: the fixed size from buildControls is needed by placeOnScreen, and the bars by
 * initialise.
 */
#include "ui/common/calendar_dialog.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/calendar_areas.h"
#include "ui/common/help_key.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

// Design size and position of the dialog, in twips.
constexpr int DialogWidth = 4290;
constexpr int DialogHeight = 5010;
constexpr int DesignLeft = 5220;
constexpr int DesignTop = 2580;
// Offset from the reference window when there is one.
constexpr int OffsetLeft = 3800;
constexpr int OffsetTop = 2150;
// How far inside the screen's right edge a dialog that would stick out is put.
constexpr int RightMargin = 50;
// Height in twips of the dark strip along the dialog's bottom edge.
constexpr int StripHeight = 120;

// Sets the bar's value when it lies within the bar's range; a bar refuses
// any other value and keeps its own.
void offerValue(QScrollBar* bar, int value) {
    if (value >= bar->minimum() && value <= bar->maximum())
        bar->setValue(value);
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close, minimise or
// maximise button.
CalendarDialog::CalendarDialog(Platform& platform, const QString& calendarDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_platform(platform), m_calendarDate(calendarDate) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Date"));
    buildControls();
    InstallHelpKey(*this, platform.help, HelpTopic::QuickStart);
    // Placement reads width(), so it must follow buildControls' setFixedSize. initialise fills the
    // state, and redraw then shows it.
    placeOnScreen(parent ? parent->window() : nullptr);
    initialise();
    redraw();
}

// The dialog lives on the stack. Its text is returned whether OK or Cancel ended it; only
// initialise, onShowToday and onOk change that text.
QString CalendarDialog::pick(Platform& platform, const QString& calendarDate, QWidget* parent) {
    CalendarDialog dialog(platform, calendarDate, parent);
    platform.modal.runDialog(dialog);
    return dialog.calendarDate();
}

void CalendarDialog::buildControls() {
    const Twips twips = Twips::of(this);
    setFixedSize(twips.toPixels(DialogWidth, DialogHeight));
    setAutoFillBackground(true);
    UseDesignBackground(*this, QColor(192, 192, 192));

    m_heading = new CalendarHeadingArea(this);
    m_heading->setObjectName(QStringLiteral("picHeading"));
    m_heading->setGeometry(twips.toPixels(600, 240, 3015, 495));

    m_grid = new CalendarGridArea(this);
    m_grid->setObjectName(QStringLiteral("picDays"));
    m_grid->setGeometry(twips.toPixels(600, 720, 3015, 2055));

    auto* yearLabel = new QLabel(QStringLiteral("Year"), this);
    yearLabel->setObjectName(QStringLiteral("lblYear"));
    yearLabel->setGeometry(twips.toPixels(120, 3120, 700, 255));
    m_yearBar = new QScrollBar(Qt::Horizontal, this);
    m_yearBar->setObjectName(QStringLiteral("hsbYear"));
    m_yearBar->setGeometry(twips.toPixels(840, 3120, 2775, 255));
    // The top year follows today's clock. initialise sets the same range again each time it runs.
    m_yearBar->setRange(FirstYear, Clock::today().year() + YearsAhead);
    m_yearBar->setPageStep(10);
    m_yearBar->setSingleStep(1);

    auto* monthLabel = new QLabel(QStringLiteral("Month"), this);
    monthLabel->setObjectName(QStringLiteral("lblMonth"));
    monthLabel->setGeometry(twips.toPixels(120, 3480, 700, 255));
    m_monthBar = new QScrollBar(Qt::Horizontal, this);
    m_monthBar->setObjectName(QStringLiteral("hsbMonth"));
    m_monthBar->setGeometry(twips.toPixels(840, 3480, 2775, 255));
    m_monthBar->setRange(1, 12);
    m_monthBar->setPageStep(3);
    m_monthBar->setSingleStep(1);
    yearLabel->setBuddy(m_yearBar);
    monthLabel->setBuddy(m_monthBar);

    auto* today = new QPushButton(QStringLiteral("Show &Today"), this);
    today->setObjectName(QStringLiteral("btnToday"));
    today->setGeometry(twips.toPixels(1560, 3840, 1335, 375));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    // Enter takes the chosen day; Esc cancels (the dialog's own key).
    ok->setDefault(true);
    ok->setGeometry(twips.toPixels(1200, 4440, 855, 375));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(twips.toPixels(2280, 4440, 975, 375));

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("frameStrip"));
    strip->setAutoFillBackground(true);
    QPalette stripColour = strip->palette();
    stripColour.setColor(QPalette::Window, QColor(0, 0, 128));
    strip->setPalette(stripColour);
    // The strip spans the full width at the bottom, using the fixed size set above.
    strip->setGeometry(0, height() - twips.toPixelsY(StripHeight), width(),
                       twips.toPixelsY(StripHeight));

    connect(m_yearBar, &QScrollBar::valueChanged, this, &CalendarDialog::onYearBarChanged);
    connect(m_monthBar, &QScrollBar::valueChanged, this, &CalendarDialog::onMonthBarChanged);
    connect(m_grid, &CalendarGridArea::clickedAt, this, &CalendarDialog::onGridClicked);
    // A double-click accepts the day its first click chose, as OK does.
    connect(m_grid, &CalendarGridArea::doubleClicked, this, &CalendarDialog::onOk);
    connect(m_grid, &CalendarGridArea::stepDays, this, &CalendarDialog::onStepDays);
    connect(m_grid, &CalendarGridArea::stepMonths, this, &CalendarDialog::onStepMonths);
    connect(m_grid, &CalendarGridArea::toMonthEdge, this, &CalendarDialog::onMonthEdge);
    // The days take the keyboard first and come first in the Tab order.
    m_grid->setAccessibleName(QStringLiteral("Day"));
    setTabOrder(m_grid, today);
    setTabOrder(today, ok);
    setTabOrder(ok, cancel);
    m_grid->setFocus(Qt::OtherFocusReason);
    connect(today, &QPushButton::clicked, this, &CalendarDialog::onShowToday);
    connect(ok, &QPushButton::clicked, this, &CalendarDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Opens beside the reference window (or at the design position without
// one), pulled back when it would stick out beyond the screen's right edge.
void CalendarDialog::placeOnScreen(QWidget* reference) {
    const Twips twips = Twips::of(this);
    // The design position is used when there is no reference window. At 15 twips a pixel, 5220
    // twips is 348 pixels.
    QPoint place = twips.toPixels(DesignLeft, DesignTop, 0, 0).topLeft();
    if (reference)
        place = reference->geometry().topLeft() +
                QPoint(twips.toPixelsX(OffsetLeft), twips.toPixelsY(OffsetTop));
    const QScreen* screen = reference ? reference->screen() : this->screen();
    if (screen) {
        // right() is the last pixel column, so adding 1 gives the edge. On a 1920-wide screen, a
        // 286-pixel dialog at x 1800 moves to 1920 minus the margin minus 286. Only the right edge
        // is tested.
        const int screenRight = screen->geometry().right() + 1;
        if (place.x() + width() > screenRight)
            place.setX(screenRight - twips.toPixelsX(RightMargin) - width());
    }
    move(place);
}

void CalendarDialog::initialise() {
    const RegionalSettings regional = RegionalSettings::current();
    // An empty field starts from today, and that text becomes the exchange text, so it comes back
    // even after Cancel.
    if (m_calendarDate.isEmpty())
        m_calendarDate = regional.formatShortDate(Clock::today());
    // A text that is not a date shows today's month with today chosen.
    const QDate date = regional.readDate(m_calendarDate).value_or(Clock::today());
    // Unparsable text shows today, while m_calendarDate keeps the text as given.
    m_yearShown = date.year();
    m_monthShown = date.month();
    m_chosenDay = date.day();

    // Keeps the bars' handlers from redrawing while the bars are set; the callers redraw once
    // afterwards.
    m_loading = true;
    m_yearBar->setRange(FirstYear, Clock::today().year() + YearsAhead);
    // A year outside the bar's range leaves the bar where it was, while the panes still show that
    // year.
    offerValue(m_yearBar, m_yearShown);
    offerValue(m_monthBar, m_monthShown);
    m_loading = false;
}

void CalendarDialog::redraw() {
    // The clamp is needed when the month changes under the chosen day. For example, the 31st kept
    // while the bar moves to February 2023 becomes the 28th.
    const CalendarMonth month(m_yearShown, m_monthShown);
    // A day carried over from a longer month becomes this month's last day.
    m_chosenDay = month.clampDay(m_chosenDay);
    m_heading->showMonth(m_yearShown, m_monthShown);
    m_grid->showMonth(month, m_chosenDay);
}

bool CalendarDialog::event(QEvent* event) {
    // Each activation re-runs redraw before the base class handles the event.
    if (event->type() == QEvent::WindowActivate)
        redraw();
    return QDialog::event(event);
}

void CalendarDialog::onGridClicked(QPointF cellUnits) {
    const CalendarMonth month(m_yearShown, m_monthShown);
    // dayAt gives nothing for blank cells; those beep and keep the old day.
    const std::optional<int> day = month.dayAt(cellUnits.x(), cellUnits.y());
    if (!day) {
        m_platform.prompter.beep();
        return;
    }
    m_chosenDay = *day;
    // Only the grid repaints: the month is unchanged, so the heading and bars stay as they are.
    m_grid->showMonth(month, m_chosenDay);
}

void CalendarDialog::onYearBarChanged(int value) {
    if (m_loading)
        return;
    m_yearShown = value;
    redraw();
}

void CalendarDialog::onMonthBarChanged(int value) {
    if (m_loading)
        return;
    m_monthShown = value;
    redraw();
}

void CalendarDialog::onStepDays(int days) {
    // QDate carries across month ends: the 31st of January plus 1 gives 1 February, and moveTo
    // then moves the bars.
    moveTo(QDate(m_yearShown, m_monthShown, m_chosenDay).addDays(days));
}

// Ctrl+Page keys send ±12, so a year step keeps the month. For example, 29 February 2024 plus 12
// months gives 28 February 2025.
void CalendarDialog::onStepMonths(int months) {
    // QDate keeps the day where the new month has it, else takes its last.
    moveTo(QDate(m_yearShown, m_monthShown, m_chosenDay).addMonths(months));
}

void CalendarDialog::onMonthEdge(bool last) {
    const CalendarMonth month(m_yearShown, m_monthShown);
    // Home takes day 1 and End takes dayCount(), for example 30 in April.
    moveTo(QDate(m_yearShown, m_monthShown, last ? month.dayCount() : 1));
}

void CalendarDialog::moveTo(const QDate& date) {
    // The keys stay within the year bar's years; a date shown from beyond
    // them (the caller's) may still be moved about.
    const auto onBar = [this](int year) {
        return year >= m_yearBar->minimum() && year <= m_yearBar->maximum();
    };
    // With the bar starting at 1980, stepping left from 1 January 1980 beeps. If the shown year is
    // 1975, off the bar, a step within 1975 or on to 1976 is still taken.
    if (!date.isValid() || (!onBar(date.year()) && onBar(m_yearShown))) {
        m_platform.prompter.beep();
        return;
    }
    m_yearShown = date.year();
    m_monthShown = date.month();
    m_chosenDay = date.day();
    m_loading = true;
    // offerValue refuses values outside a bar's range, so a bar may lag behind a date shown from
    // beyond it.
    offerValue(m_yearBar, m_yearShown);
    offerValue(m_monthBar, m_monthShown);
    m_loading = false;
    redraw();
}

void CalendarDialog::onShowToday() {
    // Clearing the text makes initialise take today and store it as the exchange text, so a later
    // Cancel returns today.
    m_calendarDate.clear();
    initialise();
    redraw();
}

void CalendarDialog::onOk() {
    // redraw clamps the day after every month change, so this date is built from a day within the
    // month shown.
    const QDate chosen(m_yearShown, m_monthShown, m_chosenDay);
    m_calendarDate = RegionalSettings::current().formatShortDate(chosen);
    accept();
}
