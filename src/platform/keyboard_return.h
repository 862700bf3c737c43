#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Gives the keyboard back to the window that had it before a modal window
// opened, once the modal window has closed and no window of the program
// has the keyboard. A window manager does this itself; without one (a bare
// X server, some kiosk set-ups) the keys typed next would reach no window.
class KeyboardReturn {
public:
    KeyboardReturn() : m_window(QApplication::activeWindow()) {}
    ~KeyboardReturn() {
        const QWidget* active = QApplication::activeWindow();
        if (m_window && m_window->isVisible() && (!active || !active->isVisible()))
            m_window->activateWindow();
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_window;
};
