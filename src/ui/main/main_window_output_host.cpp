/*
 * Adapts the main window's form, invoice lifecycle and previous-invoices list to the interface the
 * output commands use, mostly by forwarding each question to the one of the three that holds the
 * answer. Only the stored invoices of a run have state of their own. `LoadInvoicesForOutput` fills
 * `m_kept`. `GoToInvoice` and `IncompleteCount` read from it, and `ReleaseLoadedInvoices` empties
 * it. So a run loads first, shows or checks invoices next, and releases last.
 */
#include "ui/main/main_window_output_host.h"

#include "base/regional_settings.h"
#include "invoice/invoice_rules.h"
#include "invoice/invoice_text.h"
#include "invoice/totals.h"
#include "platform/platform.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/app_context.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/let_window_repaint.h"
#include "ui/main/previous_invoices_panel.h"

MainWindowOutputHost::MainWindowOutputHost(AppContext& context, QWidget& window, InvoiceForm& form,
                                           InvoiceLifecycle& lifecycle, PreviousInvoicesPanel& list)
    : m_context(context), m_window(window), m_form(form), m_lifecycle(lifecycle), m_list(list) {}

MainWindowOutputHost::~MainWindowOutputHost() = default;

// --- The invoice shown ----------------------------------------------------------------

bool MainWindowOutputHost::isCreatingNew() const {
    return m_lifecycle.IsCreatingNew();
}

bool MainWindowOutputHost::InvoiceLooksComplete() const {
    return m_lifecycle.InvoiceLooksComplete();
}

void MainWindowOutputHost::SaveNewInvoice() {
    m_lifecycle.CreateNewSaveClicked();
}

bool MainWindowOutputHost::AskSaveInvoice() {
    return m_lifecycle.AskSaveInvoice();
}

QString MainWindowOutputHost::invoiceNumberText() const {
    return m_form.invoiceNumberText();
}

QString MainWindowOutputHost::emailText() const {
    return m_form.email()->text();
}

QString MainWindowOutputHost::InvoiceText(bool withBusinessBlock) const {
    return BuildInvoiceText(m_form.record(), m_form.invoiceNumberText(), withBusinessBlock,
                            m_context.settings(), RegionalSettings::current());
}

void MainWindowOutputHost::focusEmailField() {
    // The program moves on: the checks of the field being left do not run.
    m_form.giveFocusQuietly(m_form.email());
}

bool MainWindowOutputHost::HasNotComputableAmount() const {
    return ::HasNotComputableAmount(m_form.record());
}

// --- The stored invoices of a run ------------------------------------------------------

QList<qint64> MainWindowOutputHost::SelectedInvoiceNumbers() const {
    const QList<int> rows = m_list.selectedRows();
    QList<qint64> numbers;
    // With no selection or a single selected row, the answer is the stored invoice on screen. The
    // list stays empty when `StoredInvoiceShown` holds no value.
    if (rows.size() < 2) {
        // One invoice: the one on screen, which is not always the entry
        // selected (an invoice opened from the sales journal, or a list
        // click whose save question was cancelled).
        if (const std::optional<qint64> shown = m_lifecycle.StoredInvoiceShown())
            numbers.append(*shown);
        return numbers;
    }
    // With two or more rows, the numbers follow the order `selectedRows` gives.
    for (int row : rows)
        numbers.append(m_list.numberAt(row));
    return numbers;
}

QList<qint64> MainWindowOutputHost::LoadInvoicesForOutput(const QList<qint64>& numbers) {
    // Clearing first means a number kept from an earlier run is never found in this one.
    m_kept.clear();
    for (StoredInvoiceLine& line : m_context.invoices().ReadInvoiceLines(numbers))
        m_kept.insert(line.number, std::move(line.bytes));
    // The result keeps the order of `numbers` and drops those the file did not return. For
    // example, asking for {12, 40, 7} when 40 is not stored gives {12, 7}. A number asked twice
    // appears twice.
    QList<qint64> found;
    for (qint64 number : numbers)
        if (m_kept.contains(number))
            found.append(number);
    return found;
}

void MainWindowOutputHost::ReleaseLoadedInvoices() {
    m_kept.clear();
    // `squeeze` hands back the hash's memory, which a run over many invoices may have grown.
    m_kept.squeeze();
}

bool MainWindowOutputHost::GoToInvoice(qint64 number) {
    const auto kept = m_kept.constFind(number);
    // For a number that is not kept, the form is cleared rather than left holding the previous
    // invoice's fields, and false is returned.
    if (kept == m_kept.constEnd()) {
        m_lifecycle.ClearInvoiceForm();
        return false;
    }
    m_lifecycle.ShowReadInvoice(StoredInvoiceLine{number, *kept});
    return true;
}

int MainWindowOutputHost::IncompleteCount(const QList<qint64>& numbers) {
    // While a new invoice is shown, `numbers` is ignored and only the form is checked, so the
    // count is 0 or 1.
    if (m_lifecycle.IsCreatingNew())
        return FirstLineOrCustomerMissing(m_form.record()) ? 1 : 0;
    int count = 0;
    for (qint64 number : numbers) {
        // The window gets to repaint before each invoice is loaded, which may be many in one run.
        LetWindowRepaint();
        // Each invoice is put into the form to be checked. Afterwards the form shows the last
        // number, or is cleared if that number was not kept.
        if (GoToInvoice(number) && FirstLineOrCustomerMissing(m_form.record()))
            ++count;
    }
    return count;
}

// --- The window and the settings --------------------------------------------------------

RichTextControl& MainWindowOutputHost::headerDocument() {
    // The settings' header is used when present. Otherwise one hidden blank control is made as a
    // child of the window, which owns it. `QPointer` turns null if it is deleted, and then a new
    // one is made.
    if (RichTextControl* header = m_context.header())
        return *header;
    if (!m_blankHeader) {
        m_blankHeader = new RichTextControl(&m_window);
        m_blankHeader->hide();
    }
    return *m_blankHeader;
}

bool MainWindowOutputHost::ShowEmailFontHint() const {
    return m_context.preferences().ShowEmailFontHint;
}

FileResult MainWindowOutputHost::setShowEmailFontHint(bool show) {
    return m_context.setShowEmailFontHint(show);
}

QString MainWindowOutputHost::businessName() const {
    return m_context.settings().Company;
}

// --- E-invoices --------------------------------------------------------------------------------

InvoiceRecord MainWindowOutputHost::shownInvoiceRecord() const {
    // `RecordToStore` turns the form's record into the stored form the e-invoice builders read.
    return RecordToStore(m_form.record());
}

const BusinessSettings* MainWindowOutputHost::businessSettings() const {
    return &m_context.settings();
}

EInvoiceSettings MainWindowOutputHost::eInvoiceSettings() const {
    // Read from the folder on every call, so a changed file is seen at once.
    return ReadEInvoiceSettings(m_context.folder());
}
