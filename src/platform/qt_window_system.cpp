#include "platform/qt_window_system.h"

#include <QWidget>
#include <QWindow>

void QtWindowSystem::setTopmost(QWidget& window, bool on) {
    QWidget& topLevel = *window.window();
    Qt::WindowFlags flags = topLevel.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == topLevel.windowFlags())
        return;
    QWindow* handle = topLevel.windowHandle();
    if (handle && topLevel.isVisible()) {
        // Changing a visible widget's flags re-creates it hidden, which
        // would also end a dialog's modal loop; tell the native window
        // directly instead, keeping place, size and activation.
        topLevel.overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        topLevel.setWindowFlags(flags);
    }
}

bool QtWindowSystem::activateWindowTitled(const QString&) {
    // Other programs' windows cannot be listed portably (and not at all on
    // Wayland); callers fall back to their "not found" path. Keystrokes are
    // therefore never sent to them either.
    return false;
}

void QtWindowSystem::bringToFront(QWidget& window) {
    QWidget& topLevel = *window.window();
    if (topLevel.isMinimized())
        topLevel.showNormal();
    else
        topLevel.show();
    topLevel.raise();
    topLevel.activateWindow();
}
