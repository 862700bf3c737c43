// The load step of the main window: the data-dependent part of start-up.
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/conversion.h"
#include "store/settings_file.h"
#include "ui/common/app_context.h"
#include "ui/common/window_placement.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/main_window.h"
#include "ui/settings/settings_window.h"

namespace {

QString FirstUseQuestion(const QString& productName) {
    return QStringLiteral("No invoices are currently in the system, often this means you are "
                          "just beginning to use the '") +
           productName +
           QStringLiteral("'.  Would you like to take a moment to review the help system now?");
}

MessageIcon IconOf(const ConversionMessage& message) {
    return message.icon == ConversionMessage::Icon::Critical ? MessageIcon::Critical
                                                             : MessageIcon::Information;
}

} // namespace

void MainWindow::Load() {
    Platform& platform = m_context.platform();
    // 1. Where the window stood last time (centred the first time).
    WindowPlacement(this, PlacementRestore, m_context.preferencesFile());
    // The settings window is placed beside the window's restored place.
    CreateSettingsWindow();
    // 2. First run: the settings come first.
    if (!m_context.folder().exists(SettingsFileName))
        m_settingsWindow->showModally();
    // 3. The business settings and the captions that follow the terminology.
    ReadSettingsAndCaptions();
    // 4. The terms and salesperson boxes were filled when the settings
    // window was created. 5.
    m_lifecycle->DropEdits();
    // 6.
    show();
    // 7. Data files of earlier versions.
    ConvertOldFiles();
    // 8, 9. The list, with its newest invoice selected. It is not loaded:
    // 10. the user always meets a new invoice.
    m_lifecycle->LoadInvoiceList();
    m_lifecycle->MarkLastListEntry();
    m_lifecycle->StartNewInvoice();
    // 11. The quick start page, unless the user turned it off; 12. on an
    // empty file, the first-use question.
    AppContext* context = &m_context;
    platform.help.offerStartPageChoice(
        m_context.preferences().ShowQuickStartInformation, [context](bool show) {
            const FileResult written = context->setShowQuickStartInformation(show);
            if (!written)
                ShowFileError(context->platform().prompter, context->program().productName,
                              QStringLiteral("Your choice could not be saved."), written);
        });
    if (m_context.preferences().ShowQuickStartInformation)
        platform.help.showTopic(HelpTopic::QuickStart);
    const QString& productName = m_context.program().productName;
    if (m_lifecycle->LastInvoicePosition() == 1 &&
        platform.prompter.message(FirstUseQuestion(productName), productName, MessageButtons::YesNo,
                                  MessageIcon::Question) == MessageAnswer::Yes)
        platform.help.showTopic(HelpTopic::FirstUse);
}

void MainWindow::ReadSettingsAndCaptions() {
    // When the first-run settings could not be written, the values typed in
    // the settings window stay in force rather than the blanks of a missing
    // file; the failed write has already been reported.
    if (!m_context.folder().exists(SettingsFileName))
        m_context.settings().deriveAtRead();
    m_context.readSettingsFile();
    ApplyTerminology();
}

void MainWindow::ConvertOldFiles() {
    QList<ConversionMessage> messages;
    {
        BusyPointer busy;
        messages = ConvertOldDataFiles(m_context.folder());
    }
    for (const ConversionMessage& message : messages)
        m_context.platform().prompter.message(message.text, message.title, MessageButtons::Ok,
                                              IconOf(message));
}
