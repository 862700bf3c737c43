#pragma once

#include <QtGlobal>

#include <functional>

// Lets pending window events run (repaints, input) before the caller goes on.
void LetEventsRun();

// Lets pending events run, waits the given number of seconds, then lets
// pending events run again. The wait is seconds x 1000 taken to the nearest
// whole millisecond, a half going to the even neighbour. Input is not
// handled during the wait itself; repaints are.
void PauseSeconds(double seconds);

// Milliseconds that PauseSeconds waits for the given seconds.
qint64 PauseMilliseconds(double seconds);

// Replaces the wait of PauseSeconds (tests make it instant and record it).
// An empty function restores the real wait. The events are still processed.
using PauseHook = std::function<void(qint64 milliseconds)>;
void SetPauseHook(PauseHook hook);
