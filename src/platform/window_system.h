#pragma once

#include <QString>

class QKeySequence;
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

    // Whether windows of other programs can be found at all. Where they
    // cannot, activateWindowTitled() always fails, so callers need not wait
    // for such a window to appear.
    virtual bool canFindOtherWindows() const = 0;

    // Sends one keystroke to the foreground window (another program's
    // window brought to the front by activateWindowTitled()) and returns
    // once it is processed. Does nothing where other windows cannot be found.
    virtual void sendKeystroke(const QKeySequence& key) = 0;

    // Shows the window normally (restored from minimised), raises and
    // activates it.
    virtual void bringToFront(QWidget& window) = 0;
};
