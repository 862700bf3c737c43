/*
 * Owns each role object through a unique_ptr and hands out the Platform aggregate by reference.
 * Copying is deleted because the aggregate refers to this instance's own objects.
 */
#pragma once

#include "platform/platform.h"

#include <memory>

// The Qt implementations of every platform role, and the aggregate over them.
class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The reference stays valid for as long as this QtPlatform exists.
    Platform& platform() { return *m_platform; }

private:
    std::unique_ptr<Prompter> m_prompter;
    std::unique_ptr<Printing> m_printing;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<HelpViewer> m_help;
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<Pickers> m_pickers;
    std::unique_ptr<WindowSystem> m_windows;
    std::unique_ptr<ModalRunner> m_modal;
    std::unique_ptr<Platform> m_platform;
};
