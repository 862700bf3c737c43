#pragma once

#include "app/process_values.h"

#include <memory>

class AppContext;
class MainWindow;
class SingleInstance;
struct Platform;

// What a start leaves running: the single-instance channel, the shared
// context and the main window. The program lives in the main window until it
// closes; its Ended() signal ends the event loop.
class RunningProgram {
public:
    // Creates the main window (not yet loaded) over the context.
    RunningProgram(std::unique_ptr<SingleInstance> instance, std::unique_ptr<AppContext> context);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    AppContext& context() const { return *m_context; }
    MainWindow& mainWindow() const { return *m_mainWindow; }
    SingleInstance& instance() const { return *m_instance; }

private:
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_mainWindow;
};

struct StartUpResult {
    // Null when the start ended early: another instance was brought to the
    // front, or the data folder or a data file cannot be used.
    std::unique_ptr<RunningProgram> program;
    int exitCode = 0;
};

// The entry routine: names, the single-instance rule (the channel is
// claimed before any window opens), the program and data folders, the
// first-start copy, the preferences, a check that the data files can be
// read, then the main window with its load step, behind a three-second
// splash. `instanceName` names the single-instance channel (empty: the
// per-user default).
StartUpResult StartUp(Platform& platform, const StartUpInputs& inputs,
                      const QString& instanceName = {});

// The inputs of a real start: the executable's folder, the installation's
// data folder and the shared application-data folder.
StartUpInputs ProgramStartUpInputs();
