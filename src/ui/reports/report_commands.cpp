/*
 * Carries out the main window's search and report commands. FindInvoice and SalesJournal first let
 * the main window ask to save the invoice, then QueryInvoices loops. Each round runs the shared
 * find dialog, follows the settings file, and makes one pass with progress. The result is then
 * shown, or, when nothing matches, a message appears and the dialog is offered again. RunPass
 * turns a cancelled pass into an empty optional. ShowJournal turns the pass's sums into captions
 * and opens the journal window modally; that window can load an invoice into the main window
 * through a callback.
 */
#include "ui/reports/report_commands.h"

#include "base/regional_settings.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "ui/common/app_context.h"
#include "ui/common/work_progress.h"
#include "ui/main/let_window_repaint.h"
#include "ui/main/main_window.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/profit_analysis_window.h"
#include "ui/reports/sales_journal_window.h"

ReportCommands::ReportCommands(AppContext& context, MainWindow& window,
                               std::function<QWidget*()> findAnchor)
    : m_context(context), m_window(window), m_findAnchor(std::move(findAnchor)) {}

void ReportCommands::FindInvoice() {
    // When AskSaveInvoice returns false the command does nothing.
    if (m_window.AskSaveInvoice())
        QueryInvoices(QueryMode::History);
}

void ReportCommands::SalesJournal() {
    if (m_window.AskSaveInvoice())
        QueryInvoices(QueryMode::SalesJournal);
}

void ReportCommands::ProfitAnalysis() {
    // No save question here: the analysis works on the record as the main window's fields hold it.
    RunProfitAnalysis(m_context, m_window.ShownRecord(), &m_window);
}

FindDialog& ReportCommands::findDialog() {
    // m_find is a QPointer, so a destroyed dialog reads as null and is created again. The anchor
    // is asked for only at creation, and the dialog is parented to the main window.
    if (!m_find)
        m_find = new FindDialog(m_context.platform(), RegionalSettings::current(),
                                m_findAnchor ? m_findAnchor() : nullptr, &m_window);
    return *m_find;
}

void ReportCommands::QueryInvoices(QueryMode mode) {
    Prompter& prompter = m_context.platform().prompter;
    // Without the invoices file the dialog is never shown.
    if (!m_context.invoices().exists()) {
        prompter.message(NoInvoicesMessage, NoInvoicesTitle, MessageButtons::Ok,
                         MessageIcon::Critical);
        return;
    }
    FindDialog& dialog = findDialog();
    for (;;) {
        // The mode is set again each round because one dialog serves both queries.
        dialog.setMode(mode);
        if (m_context.platform().modal.runDialog(dialog) != QDialog::Accepted)
            return;
        // Numbered as another copy of the program may have renumbered them.
        m_window.FollowSettingsFile();
        std::optional<QueryPassResult> found = RunPass(mode, dialog.criteria());
        // A cancelled search leaves everything as it was and offers the
        // criteria again.
        if (!found)
            continue;
        QueryPassResult& result = *found;
        // In History mode the narrowed list is shown even when nothing matched, before the count
        // is checked.
        if (mode == QueryMode::History)
            m_window.ShowNarrowedList(std::move(result.history));
        // The loop ends only on a match or when the dialog is not accepted; zero matches brings
        // the message and then the dialog again.
        if (result.matches > 0) {
            if (mode == QueryMode::SalesJournal)
                ShowJournal(std::move(result));
            return;
        }
        prompter.message(NoMatchMessage, NoMatchTitle, MessageButtons::Ok, MessageIcon::Critical);
    }
}

std::optional<QueryPassResult> ReportCommands::RunPass(QueryMode mode,
                                                       const QueryCriteria& criteria) {
    BusyPointer busy;
    LetWindowRepaint();
    // The bar counts thousandths of the file.
    constexpr int Steps = 1000;
    WorkProgress progress(m_window,
                          mode == QueryMode::History ? QStringLiteral("Find Invoices")
                                                     : QStringLiteral("Sales Journal"),
                          Steps, SearchProgressAfter);
    QueryPassOptions options;
    options.progress = [&progress](qint64 read, qint64 size) {
        // The byte offset becomes thousandths: 250 read of 1000 gives 250. A read past the size is
        // clamped to 1000, and a size of 0 gives 0.
        const int done = size > 0 ? int(qBound<qint64>(0, read, size) * Steps / size) : 0;
        // A false return from advance stops the pass, and RunQueryPass then reports it as
        // cancelled.
        if (!progress.advance(done, QStringLiteral("Searching the invoices...")))
            return false;
        // Before the bar appears, which happens after SearchProgressAfter, the window is still
        // repainted on each callback.
        if (!progress.shown())
            LetWindowRepaint();
        return true;
    };
    QueryPassResult result =
        RunQueryPass(mode, criteria, m_context.invoices(), RegionalSettings::current(), options);
    if (result.cancelled)
        return std::nullopt;
    return result;
}

void ReportCommands::ShowJournal(QueryPassResult result) {
    const RegionalSettings regional = RegionalSettings::current();
    SalesJournalContent content;
    content.totalEntries = TotalEntriesCaption(result.journalEntries.size());
    content.subTotal = JournalSumCaption(result.sums.Subtotal2, regional);
    content.tax = JournalSumCaption(result.sums.Salestax, regional);
    content.shipping = JournalSumCaption(result.sums.Shipping, regional);
    content.total = JournalSumCaption(result.sums.Total, regional);
    content.entries = std::move(result.journalEntries);
    // The lambda captures a local reference; it is used only while the modal journal below runs
    // within this call.
    MainWindow& window = m_window;
    SalesJournalWindow journal(
        m_context, std::move(content),
        [&window](qint64 number) { window.LoadInvoiceNumber(number); }, &m_window);
    m_context.platform().modal.runDialog(journal);
}
