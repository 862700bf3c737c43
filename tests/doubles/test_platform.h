#pragma once

#include "doubles/recording_doubles.h"
#include "doubles/scripted_modal_runner.h"
#include "doubles/scripted_printing.h"
#include "doubles/scripted_prompter.h"
#include "platform/platform.h"

#include <QList>

// One double per platform role and the Platform aggregate over them, for
// GUI tests. While it lives, PauseSeconds returns at once and records the
// waits asked for.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    Platform& platform() { return m_platform; }
    operator Platform&() { return m_platform; }

    ScriptedPrompter prompter;
    ScriptedPrinting printing;
    FakeClipboard clipboard;
    RecordingShell shell;
    RecordingHelpViewer help;
    RecordingSound sound;
    ScriptedPickers pickers;
    RecordingWindowSystem windows;
    ScriptedModalRunner modal;

    // Milliseconds of every PauseSeconds call, in order.
    const QList<qint64>& pauses() const { return m_pauses; }

    // Every unexpected event of every double.
    QStringList unexpected() const;
    // True when nothing unexpected happened and every scripted answer and
    // handler was used.
    bool allScriptUsed() const;

private:
    Platform m_platform;
    QList<qint64> m_pauses;
};
