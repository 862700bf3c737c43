/*
 * Counts nested waits on the window thread: the first start() creates the busy pointer guard, the
 * matching last over() destroys it, and poll() pumps only non-input events meanwhile.
 */
#include "platform/busy_waiting.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

namespace {
bool OnWindowThread() {
    return qGuiApp && QThread::currentThread() == qGuiApp->thread();
}
} // namespace

void BusyWaiting::start() {
    if (!OnWindowThread())
        return;
    if (m_depth++ == 0)
        m_pointer.emplace();
}

void BusyWaiting::poll() {
    if (OnWindowThread() && m_depth > 0)
        QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyWaiting::over() {
    // An over() without a matching start() is ignored, so the depth never drops below zero.
    if (!OnWindowThread() || m_depth == 0)
        return;
    if (--m_depth == 0)
        m_pointer.reset();
}
