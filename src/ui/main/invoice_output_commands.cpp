/*
 * Runs each main-window output command inside runExclusive, which lets only one run at a time: a
 * call made while another is running returns at once and does nothing. Each public method hands
 * the shared Platform and host to the matching command function, and the save commands also pass
 * saveFolder() and the preferences file. Preview keeps its window for later calls and, when the
 * preview returns true, goes straight on to the print command within the same exclusive run, so
 * the other commands stay blocked until printing ends.
 */
#include "ui/main/invoice_output_commands.h"

#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/help_key.h"
#include "ui/common/save_file_questions.h"
#include "ui/main/einvoice_commands.h"
#include "ui/main/invoice_copy_command.h"
#include "ui/main/invoice_email_command.h"
#include "ui/main/invoice_email_pdf_command.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_pdf_command.h"
#include "ui/main/invoice_preview_command.h"
#include "ui/main/invoice_print_command.h"
#include "ui/main/preview_window.h"

#include <QScopeGuard>

InvoiceOutputCommands::InvoiceOutputCommands(Platform& platform, InvoiceOutputHost& host,
                                             QObject* parent)
    : QObject(parent), m_platform(platform), m_host(host) {}

InvoiceOutputCommands::~InvoiceOutputCommands() = default;

PreviewWindow* InvoiceOutputCommands::previewWindow() const {
    return m_preview;
}

// The scope guard clears m_running and emits false however command() ends, even when it throws, so
// a failed command cannot leave every other output command blocked.
template <typename Command> void InvoiceOutputCommands::runExclusive(Command command) {
    if (m_running)
        return;
    m_running = true;
    Q_EMIT runningChanged(true);
    const auto done = qScopeGuard([this] {
        m_running = false;
        Q_EMIT runningChanged(false);
    });
    command();
}

void InvoiceOutputCommands::Print() {
    runExclusive([this] { RunPrintCommand(m_platform, m_host); });
}

void InvoiceOutputCommands::Preview() {
    runExclusive([this] {
        // m_preview is a QPointer and reads null again once the main window has deleted the
        // preview, in which case a new window is made here.
        if (!m_preview) {
            m_preview = new PreviewWindow(&m_host.window());
            InstallHelpKey(*m_preview, m_platform.help, HelpTopic::QuickStart);
        }
        if (RunPreviewCommand(m_platform, m_host, *m_preview))
            RunPrintCommand(m_platform, m_host);
    });
}

void InvoiceOutputCommands::Email() {
    runExclusive([this] { RunEmailCommand(m_platform, m_host); });
}

void InvoiceOutputCommands::CopyInvoice() {
    runExclusive([this] { RunCopyInvoiceCommand(m_platform, m_host); });
}

// The folder a save dialog proposes: the one set for tests, else the one
// last saved to, else Documents, else home.
QString InvoiceOutputCommands::saveFolder() const {
    return m_documentsFolder.isEmpty() ? ProposedSaveFolder(m_preferencesFile) : m_documentsFolder;
}

void InvoiceOutputCommands::SavePdf() {
    runExclusive(
        [this] { RunSavePdfCommand(m_platform, m_host, saveFolder(), m_preferencesFile); });
}

void InvoiceOutputCommands::EmailPdf() {
    runExclusive([this] { RunEmailPdfCommand(m_platform, m_host); });
}

void InvoiceOutputCommands::SaveEInvoice() {
    runExclusive(
        [this] { RunSaveEInvoiceCommand(m_platform, m_host, saveFolder(), m_preferencesFile); });
}

void InvoiceOutputCommands::SaveFacturX() {
    runExclusive(
        [this] { RunSaveFacturXCommand(m_platform, m_host, saveFolder(), m_preferencesFile); });
}
