/*
 * Builds one object for each platform role, using Qt classes and the Canberra sound class, and a
 * Platform that refers to all of them.
 */
#include "platform/qt_platform.h"

#include "platform/canberra_sound.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_help_viewer.h"
#include "platform/qt_modal_runner.h"
#include "platform/qt_pickers.h"
#include "platform/qt_printing.h"
#include "platform/qt_prompter.h"
#include "platform/qt_shell.h"
#include "platform/qt_window_system.h"

// Members are initialized in declaration order and m_platform is declared last, so every object it
// refers to already exists when it is built; it is also destroyed first, before those objects.
QtPlatform::QtPlatform()
    : m_prompter(std::make_unique<QtPrompter>()), m_printing(std::make_unique<QtPrinting>()),
      m_clipboard(std::make_unique<QtClipboard>()), m_shell(std::make_unique<QtShell>()),
      m_help(std::make_unique<QtHelpViewer>()), m_sound(std::make_unique<CanberraSound>()),
      m_pickers(std::make_unique<QtPickers>()), m_windows(std::make_unique<QtWindowSystem>()),
      m_modal(std::make_unique<QtModalRunner>()),
      m_platform(std::make_unique<Platform>(Platform{*m_prompter, *m_printing, *m_clipboard,
                                                     *m_shell, *m_help, *m_sound, *m_pickers,
                                                     *m_windows, *m_modal})) {}

QtPlatform::~QtPlatform() = default;
