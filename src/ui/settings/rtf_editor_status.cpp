/*
 * Builds a status bar with one stretching message label and four fixed panels. The lock panels
 * follow LockKeyStates through observeKey, and a one-second QTimer rewrites the time. Messages and
 * the caret's line share the message label, so each replaces the other.
 */
#include "ui/settings/rtf_editor_status.h"

#include "base/clock.h"
#include "base/regional_settings.h"

#include <QLabel>
#include <QTimer>

RtfEditorStatusBar::RtfEditorStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    addWidget(m_status, 1);
    // Each panel's minimum width fits the widest text it will show: OVR for the mode panel, and a
    // sample time for the clock.
    m_caps = addPanel("capsLock", QStringLiteral("CAPS"));
    m_num = addPanel("numLock", QStringLiteral("NUM"));
    m_insert = addPanel("insertMode", QStringLiteral("OVR"));
    m_time = addPanel("time", QStringLiteral("00:00 AM"));
    // The lock panels always show their names; only their enabled state tells on from off.
    m_caps->setText(QStringLiteral("CAPS"));
    m_num->setText(QStringLiteral("NUM"));
    // Every panel is filled before the timer starts, so the bar is never blank during the first
    // second.
    setOverwrite(false);
    showLockStates();
    showTime();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &RtfEditorStatusBar::showTime);
    m_clock->start();
}

QLabel* RtfEditorStatusBar::addPanel(const char* name, const QString& longestText) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The minimum width is the text's advance plus 12 pixels.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(longestText) + 12);
    addPermanentWidget(panel);
    return panel;
}

void RtfEditorStatusBar::setStatus(const QString& text) {
    m_status->setText(text);
}

QString RtfEditorStatusBar::status() const {
    return m_status->text();
}

void RtfEditorStatusBar::showLine(int oneBasedLine) {
    setStatus(QStringLiteral("Line : ") +
              RegionalSettings::current().locale().toString(oneBasedLine));
}

void RtfEditorStatusBar::setOverwrite(bool overwrite) {
    m_insert->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void RtfEditorStatusBar::observeKey(const QKeyEvent& event) {
    if (m_locks.observe(event))
        showLockStates();
}

// A lock that is off shows its name greyed, as keyboard panels do.
void RtfEditorStatusBar::showLockStates() {
    m_caps->setEnabled(m_locks.capsLock());
    m_num->setEnabled(m_locks.numLock());
}

void RtfEditorStatusBar::showTime() {
    const QLocale locale = RegionalSettings::current().locale();
    // The time uses the locale's short time format from the program's Clock, not the system clock
    // directly.
    m_time->setText(locale.toString(Clock::now().time(), locale.timeFormat(QLocale::ShortFormat)));
}
