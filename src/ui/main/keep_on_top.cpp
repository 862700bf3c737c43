/*
 * An event filter parented to the window, so it is deleted with it; on each Show or WindowActivate
 * of that window it sets the window topmost again and lets the event pass on.
 */
#include "ui/main/keep_on_top.h"

#include "platform/window_system.h"

#include <QEvent>
#include <QWidget>

KeepOnTop::KeepOnTop(WindowSystem& windows, QWidget& window)
    : QObject(&window), m_windows(windows), m_window(window) {
    window.installEventFilter(this);
}

bool KeepOnTop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        m_windows.setTopmost(m_window, true);
    return QObject::eventFilter(watched, event);
}
