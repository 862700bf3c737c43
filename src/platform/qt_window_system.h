/*
 * Qt implementation of WindowSystem. Other programs' windows are never found and keystrokes meant
 * for them are dropped; only this program's own windows can be raised or kept on top.
 */
#pragma once

#include "platform/window_system.h"

class QtWindowSystem : public WindowSystem {
public:
    void setTopmost(QWidget& window, bool on) override;
    bool activateWindowTitled(const QString& titlePart) override;
    bool canFindOtherWindows() const override { return false; }
    void sendKeystroke(const QKeySequence&) override {}
    void bringToFront(QWidget& window) override;
};
