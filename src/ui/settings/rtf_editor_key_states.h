#pragma once

class QKeyEvent;

// The caps lock and num lock states as far as the keys a window receives
// tell them: the lock keys toggle them, and every typed letter and keypad
// key shows which state is in force (a capital typed without Shift means
// caps lock is on; a keypad digit means num lock is on). Qt offers no
// portable way to ask the keyboard, so the states start off and correct
// themselves with the first such key.
class LockKeyStates {
public:
    // Takes note of a key press; true when a state changed.
    bool observe(const QKeyEvent& event);

    bool capsLock() const { return m_caps; }
    bool numLock() const { return m_num; }

private:
    bool m_caps = false;
    bool m_num = false;
};
