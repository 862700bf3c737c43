#pragma once

#include <QString>

class QWidget;

// What the program asks of the window system beyond its own widgets.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Keeps the window above all windows that are not themselves on top
    // (on), or puts it back among them (off), without moving or resizing it.
    virtual void setTopmost(QWidget& window, bool on) = 0;

    // Finds a top-level window of any program whose title contains the text
    // (letter case ignored) and brings it to the front. False when none was
    // found (always so where other programs' windows cannot be listed).
    virtual bool activateWindowTitled(const QString& titlePart) = 0;

    // Shows the window normally (restored from minimised), raises and
    // activates it.
    virtual void bringToFront(QWidget& window) = 0;
};
