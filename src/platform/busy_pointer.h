#pragma once

// Shows the busy (wait) mouse pointer for as long as it lives; the normal
// pointer comes back when it is destroyed or restore() is called, whichever
// comes first. Guards nest.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    // Shows the normal pointer now (idempotent).
    void restore();

private:
    bool m_active = false;
};
