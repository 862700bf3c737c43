/*
 * Binds the doubles into one Platform and, while this object lives, routes pauses to a hook that
 * records their milliseconds.
 */
#include "doubles/test_platform.h"

#include "platform/pause.h"

// m_platform is declared after every double, so the doubles are constructed before it takes them.
TestPlatform::TestPlatform()
    : m_platform{prompter, printing, clipboard, shell, help, sound, pickers, windows, modal} {
    SetPauseHook([this](qint64 milliseconds) { m_pauses.append(milliseconds); });
}

TestPlatform::~TestPlatform() {
    SetPauseHook({});
}

QStringList TestPlatform::unexpected() const {
    return prompter.unexpected().entries() + printing.unexpected().entries() +
           pickers.unexpected().entries() + modal.unexpected().entries();
}

bool TestPlatform::allScriptUsed() const {
    return unexpected().isEmpty() && prompter.pendingAnswers() == 0 &&
           pickers.pendingAnswers() == 0 && modal.pendingHandlers() == 0 &&
           printing.pendingAnswers() == 0;
}
