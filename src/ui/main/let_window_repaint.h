#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

// Lets the window repaint between the steps of a long command. Input waits
// until the command is done, so no other command can start in between.
// Painting the whole main window takes a few milliseconds, more than a
// step of a run over many invoices: events are let through at most every
// 40 ms, which keeps the window live at a fraction of the cost.
inline void LetWindowRepaint() {
    constexpr qint64 RepaintIntervalMs = 40;
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid() && !sinceLast.hasExpired(RepaintIntervalMs))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}
