#pragma once

#include "ui/common/program_info.h"
#include "ui/common/update_check.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
struct Platform;

// The about window: name, version, legal notice and the update check.
// Start-up also shows it briefly, cut short and without buttons, as a
// splash screen.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the window it is centred over and that is shown again
    // when it closes (may be null).
    AboutWindow(Platform& platform, const ProgramInfo& program, ProgramEnd ending,
                QWidget* mainWindow = nullptr);

    // Shows a fresh about window modally over the main window.
    static void showAbout(Platform& platform, const ProgramInfo& program, const ProgramEnd& ending,
                          QWidget* mainWindow);

    // The splash form: no caption, cut off 400 twips below the top of the
    // Ok button, both buttons hidden. The caller shows it, waits and deletes
    // it.
    static std::unique_ptr<AboutWindow> createSplash(Platform& platform, const ProgramInfo& program,
                                                     QWidget* mainWindow);

    // Closes the window after making sure the main window is shown; Esc
    // comes here too.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void centreOverMainWindow();
    void showVersion();
    void makeSplash();

    Platform& m_platform;
    ProgramInfo m_program;
    ProgramEnd m_ending;
    QPointer<QWidget> m_mainWindow;
    QLabel* m_version = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_updates = nullptr;
};
