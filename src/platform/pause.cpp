#include "platform/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace {

PauseHook& pauseHook() {
    static PauseHook hook;
    return hook;
}

// Waits at least the given time. Repaints and timers keep running; input
// waits until the pause is over.
void waitMilliseconds(qint64 milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(int(milliseconds - elapsed.elapsed()), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

void LetEventsRun() {
    QCoreApplication::processEvents();
}

qint64 PauseMilliseconds(double seconds) {
    if (!(seconds > 0)) // also NaN
        return 0;
    // nearbyint rounds halves to the even neighbour in the default mode.
    return qint64(std::nearbyint(seconds * 1000.0));
}

void PauseSeconds(double seconds) {
    const qint64 milliseconds = PauseMilliseconds(seconds);
    LetEventsRun();
    if (pauseHook())
        pauseHook()(milliseconds);
    else
        waitMilliseconds(milliseconds);
    LetEventsRun();
}

void SetPauseHook(PauseHook hook) {
    pauseHook() = std::move(hook);
}
