#include "app/start_program.h"

#include "app/lock_wait_feedback.h"

#include "base/clock.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "platform/single_instance.h"
#include "ui/common/about_window.h"
#include "ui/common/app_context.h"
#include "ui/main/mail_outbox.h"
#include "ui/main/main_window.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString AlreadyRunningQuestion() {
    return u'"' + ProductName() + u'"' +
           QStringLiteral(" is already running, launch another instance of it now?");
}

// Claims the single-instance channel. When another instance holds it, asks
// whether to start a second one; on No that one is brought to the front.
// True when this start should go on.
bool ClaimSingleInstance(Platform& platform, SingleInstance& instance) {
    if (instance.claim() != SingleInstance::Claim::HeldByAnother)
        return true;
    const MessageAnswer answer =
        platform.prompter.message(AlreadyRunningQuestion(), QStringLiteral("ALREADY RUNNING"),
                                  MessageButtons::YesNo, MessageIcon::Question);
    if (answer == MessageAnswer::Yes)
        return true;
    instance.activateOther();
    return false;
}

void ShowStartUpProblem(Platform& platform, const QString& text) {
    platform.prompter.message(text, ProductName(), MessageButtons::Ok, MessageIcon::Critical);
}

} // namespace

RunningProgram::RunningProgram(std::unique_ptr<SingleInstance> instance,
                               std::unique_ptr<AppContext> context)
    : m_instance(std::move(instance)), m_context(std::move(context)),
      m_mainWindow(std::make_unique<MainWindow>(*m_context)) {
    m_instance->setMainWindow(m_mainWindow.get());
}

RunningProgram::~RunningProgram() {
    m_mainWindow.reset();
}

StartUpInputs ProgramStartUpInputs() {
    return {QCoreApplication::applicationDirPath(), QStringLiteral(VELLORAN_DATADIR),
            SpecialFolderPath()};
}

StartUpResult StartUp(Platform& platform, const StartUpInputs& inputs,
                      const QString& instanceName) {
    // 1. Names. The windows carry their captions exactly: no display name is
    // set, since the desktop would append it to every caption.
    QCoreApplication::setApplicationName(ProductName());
    // A write that waits for another copy's lock shows the busy pointer.
    ShowLockWaits();

    // 2. One instance, claimed before anything else happens.
    auto instance = std::make_unique<SingleInstance>(instanceName);
    if (!ClaimSingleInstance(platform, *instance))
        return {};
    // The PDFs that earlier runs handed to the e-mail program, once a day
    // has passed.
    MailOutbox::RemoveOld(QDir::tempPath(), Clock::now());

    // 3-8. Folders, the first-start copy and the preferences.
    const StartUpValues values = PrepareStartUp(inputs);
    if (values.dataFolderProblem) {
        ShowStartUpProblem(platform, UnusableDataFolderText(*values.dataFolderProblem));
        return {nullptr, 1};
    }
    const DataFolder folder(values.dataFolder);
    if (!values.firstStartCopy.notice.isEmpty())
        platform.prompter.message(values.firstStartCopy.notice, ProductName(), MessageButtons::Ok,
                                  MessageIcon::Information);
    // Nothing is shown over, or written to, a file that cannot be read.
    if (const std::optional<UnusableData> unreadable = CheckStartUpFiles(folder)) {
        ShowStartUpProblem(platform, UnreadableDataFileText(*unreadable));
        return {nullptr, 1};
    }

    const ProgramInfo program{ProductName(), VersionText(), VELLORAN_VERSION_MAJOR,
                              values.programFolder};
    auto running = std::make_unique<RunningProgram>(
        std::move(instance),
        std::make_unique<AppContext>(platform, program, folder, values.preferencesFile,
                                     values.preferences));

    // 10. The main window and its load step.
    MainWindow& window = running->mainWindow();
    QObject::connect(&window, &MainWindow::Ended, qApp, [] { QCoreApplication::exit(0); });
    window.Load();

    // 9, 11. The about window as a three-second splash over the main window.
    {
        const auto splash = AboutWindow::createSplash(platform, program, &window);
        splash->show();
        PauseSeconds(3);
    }
    return {std::move(running), 0};
}
