#pragma once

#include "platform/clipboard.h"
#include "platform/help_viewer.h"
#include "platform/modal_runner.h"
#include "platform/pickers.h"
#include "platform/printing.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/window_system.h"

// The platform roles a window uses, handed to it by reference. The program
// builds it from QtPlatform; tests from TestPlatform with scripted doubles.
struct Platform {
    Prompter& prompter;
    Printing& printing;
    Clipboard& clipboard;
    Shell& shell;
    HelpViewer& help;
    Sound& sound;
    Pickers& pickers;
    WindowSystem& windows;
    ModalRunner& modal;
};
