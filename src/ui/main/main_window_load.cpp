// The load step of the main window: the data-dependent part of start-up.
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/settings_file.h"
#include "ui/main/invoice_form.h"
#include "ui/main/main_window.h"
#include "ui/main/previous_invoices_panel.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QString FirstUseQuestion(const QString& productName) {
    return QStringLiteral("No invoices are currently in the system, often this means you are "
                          "just beginning to use the '") +
           productName +
           QStringLiteral("'.  Would you like to take a moment to review the help system now?");
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace

void MainWindow::load() {
    // 1. Where the window stood last time.
    if (m_steps.windowPlacement)
        m_steps.windowPlacement(*this, 1);
    else
        CentreOnScreen(*this);
    // 2. First run: the settings come first.
    if (!m_folder.exists(SettingsFileName))
        firstRunSettings();
    // 3. The business settings and the captions that follow the terminology.
    // When the first-run settings could not be written, the values typed in
    // the settings window stay in force rather than the blanks of a missing
    // file; the failed write has already been reported.
    if (m_folder.exists(SettingsFileName))
        ReadBusinessSettings(m_folder, m_settings);
    else
        m_settings.deriveAtRead();
    applyTerminology();
    // 4. The terms and salesperson boxes.
    loadLists();
    // 5.
    m_lifecycle->setModified(false);
    // 6.
    show();
    // 7. Data files of earlier versions.
    if (m_steps.convertOldFiles) {
        QList<LoadMessage> messages;
        {
            BusyPointer busy;
            messages = m_steps.convertOldFiles();
        }
        for (const LoadMessage& message : messages)
            m_platform.prompter.message(message.text, message.title, MessageButtons::Ok,
                                        message.icon);
    }
    // 8, 9. The list, with its newest invoice selected and loaded.
    m_lifecycle->LoadInvoiceList();
    m_lifecycle->SelectLastListEntry();
    // 10. The user always meets a new invoice.
    m_lifecycle->StartNewInvoice();
    // 11, 12. Help at its start topic, and on an empty file at first use.
    m_platform.help.showTopic(HelpTopic::QuickStart);
    if (m_lifecycle->lastInvoicePosition() == 1 &&
        m_platform.prompter.message(FirstUseQuestion(m_program.productName), m_program.productName,
                                    MessageButtons::YesNo,
                                    MessageIcon::Question) == MessageAnswer::Yes)
        m_platform.help.showTopic(HelpTopic::FirstUse);
}

void MainWindow::firstRunSettings() {
    if (m_steps.showSettings) {
        m_steps.showSettings();
        return;
    }
    // Without a settings window the example business is written, as
    // leaving that window would.
    m_settings = ExampleBusinessSettings();
    WriteBusinessSettings(m_folder, m_settings);
}

void MainWindow::loadLists() {
    m_form->setTermsList(LoadTermsList(m_folder).entries);
    m_form->setSalesPersonList(LoadSalesPersonList(m_folder).entries);
}
