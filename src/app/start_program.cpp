#include "app/start_up.h"

#include "app/startup.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "platform/qt_platform.h"
#include "platform/single_instance.h"
#include "store/business_settings.h"
#include "store/conversion.h"
#include "ui/common/about_window.h"
#include "ui/common/program_info.h"
#include "ui/common/update_check.h"
#include "ui/common/window_placement.h"
#include "ui/main/main_window.h"
#include "ui/settings/settings_window.h"

#include <QApplication>

namespace {

// Asks whether to start a second instance; on No the running one is
// brought to the front. True when this start should go on.
bool SecondInstanceWanted(Platform& platform, const SingleInstance& instance) {
    if (!instance.otherInstanceRunning())
        return true;
    const QString text = u'"' + ProductName() + u'"' +
                         QStringLiteral(" is already running, launch another instance of it now?");
    const MessageAnswer answer = platform.prompter.message(
        text, QStringLiteral("ALREADY RUNNING"), MessageButtons::YesNo, MessageIcon::Question);
    if (answer == MessageAnswer::Yes)
        return true;
    instance.activateOther();
    return false;
}

QList<LoadMessage> ConvertOldFiles(const DataFolder& folder) {
    QList<LoadMessage> messages;
    for (const ConversionMessage& converted : ConvertOldDataFiles(folder)) {
        const MessageIcon icon = converted.icon == ConversionMessage::Icon::Critical
                                     ? MessageIcon::Critical
                                     : MessageIcon::Information;
        messages.append({converted.title, converted.text, icon});
    }
    return messages;
}

} // namespace

int StartUp(QApplication& app) {
    QApplication::setApplicationName(ProductName());
    QGuiApplication::setApplicationDisplayName(ProductName());

    QtPlatform qtPlatform;
    Platform& platform = qtPlatform.platform();

    SingleInstance instance;
    if (!SecondInstanceWanted(platform, instance))
        return 0;

    const StartUpValues values =
        PrepareStartUp({QCoreApplication::applicationDirPath(), QStringLiteral(VELLORAN_DATADIR),
                        SpecialFolderPath()});
    const DataFolder folder(values.dataFolder);
    const ProgramInfo program{ProductName(), VersionText(), VELLORAN_VERSION_MAJOR,
                              values.programFolder};

    if (values.firstStartCopy.copied)
        platform.prompter.message(values.firstStartCopy.notice, ProductName(), MessageButtons::Ok,
                                  MessageIcon::Information);

    BusinessSettings settings;
    MainWindow window(platform, settings, folder, program);
    // Created once with the main window and only hidden afterwards: its
    // fields are the live business settings.
    SettingsWindow settingsWindow(platform, settings, folder, &window);
    QObject::connect(&settingsWindow, &SettingsWindow::settingsWritten, &window,
                     &MainWindow::applyTerminology);
    QObject::connect(&settingsWindow, &SettingsWindow::termsListLoaded, &window,
                     &MainWindow::setTermsList);
    QObject::connect(&settingsWindow, &SettingsWindow::salesPersonListLoaded, &window,
                     &MainWindow::setSalesPersonList);

    MainWindowSteps steps;
    steps.showSettings = [&settingsWindow] { settingsWindow.showModally(); };
    steps.convertOldFiles = [folder] { return ConvertOldFiles(folder); };
    const QString preferencesFile = values.preferencesFile;
    steps.windowPlacement = [preferencesFile](QWidget& target, int mode) {
        WindowPlacement(&target, mode, preferencesFile);
    };
    steps.showAbout = [&platform, program, &window] {
        AboutWindow::showAbout(platform, program, EndProgramNow, &window);
    };
    steps.checkForUpdates = [&platform, program] {
        CheckForUpdates(platform, program, EndProgramNow);
    };
    window.setSteps(std::move(steps));
    window.load();
    instance.listen(&window);

    {
        const auto splash = AboutWindow::createSplash(platform, program, &window);
        splash->show();
        PauseSeconds(3);
    }
    return app.exec();
}
