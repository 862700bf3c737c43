#pragma once

#include "platform/busy_pointer.h"

#include <optional>

// Feedback while the window thread waits for something outside the program,
// such as the data folder's lock that another copy holds: the busy pointer
// from start() until over(), and repaints and timers at every poll(). Input
// waits until the wait is over, so that no command starts in the middle of
// a write. Waits nest; calls from any other thread do nothing.
class BusyWaiting {
public:
    void start();
    void poll();
    void over();

private:
    int m_depth = 0;
    std::optional<BusyPointer> m_pointer;
};
