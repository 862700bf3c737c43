/*
 * Pairs each guard's wait-pointer push onto Qt's override-cursor stack with one pop, from
 * restore() or the destructor, whichever runs first.
 */
#include "platform/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

BusyPointer::BusyPointer() : m_active(true) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    restore();
}

void BusyPointer::restore() {
    if (!m_active)
        return;
    m_active = false;
    QGuiApplication::restoreOverrideCursor();
}
