/*
 * Drives the invoice shown in the main window through loading, starting, editing, saving and
 * deleting. It keeps several pieces of state in step: whether the invoice is modified, whether it
 * is a new one, which stored number and line it came from, and the file as last listed. Loading
 * paths reset modified and creating-new. SaveInvoice asks its questions and follows a changed
 * settings file. It then either replaces the loaded line, only while the file still holds it, or
 * appends a new line, and shows the saved invoice read back from the relisted file. Callers that
 * replace what is on screen go through AskSaveInvoice first.
 */
#include "ui/main/invoice_lifecycle.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "invoice/invoice_rules.h"
#include "invoice/totals.h"
#include "platform/platform.h"
#include "store/business_settings.h"
#include "ui/common/app_context.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/invoice_save_checks.h"
#include "ui/main/previous_invoices_panel.h"

#include <QCheckBox>
#include <QListView>

namespace {

const QString SaveQuestion = QStringLiteral("Save invoice now?");
const QString IncompleteQuestion =
    QStringLiteral("This invoice does not appear to be complete.  Save anyway?");

// The carriage returns split the prompt into a paragraph and two answer lines. Yes makes
// SaveInvoice store a new invoice; No replaces the one loaded.
QString SaveAsNewQuestion() {
    return QStringLiteral("You are about to save an invoice you have been editing.  ") +
           QStringLiteral("Would you like to save this as a NEW invoice?") +
           QStringLiteral("\r\r") + QStringLiteral("Yes = Save as NEW invoice.") +
           QStringLiteral("\r") + QStringLiteral("No = Save the existing invoice being edited.");
}

// Both dates arrive as text in the regional short date form, so the question shows them exactly as
// the form and TodayText produce them.
QString UpdateDateQuestion(const QString& shown, const QString& today) {
    return QStringLiteral("The date on this invoice is currently ") + shown +
           QStringLiteral(".  Update ") + QStringLiteral("the date to reflect today's date: ") +
           today + u'?';
}

} // namespace

InvoiceLifecycle::InvoiceLifecycle(AppContext& context, InvoiceForm& form,
                                   PreviousInvoicesPanel& list, InvoiceBanners& banners,
                                   QObject* parent)
    : QObject(parent), m_context(context), m_form(form), m_list(list), m_banners(banners) {}

// Using the current regional settings keeps this comparable with the date field, which SaveInvoice
// compares as plain text.
QString TodayText() {
    return RegionalSettings::current().formatShortDate(Clock::today());
}

void ShowFileError(Prompter& prompter, const QString& title, const QString& what,
                   const FileResult& result) {
    // The file name and the message of the result each go on their own line below the explanation.
    prompter.message(what + QStringLiteral("\r\r") + result.file + QStringLiteral("\r") +
                         result.message,
                     title, MessageButtons::Ok, MessageIcon::Critical);
}

void ShowFileNotice(Prompter& prompter, const FileResult& result) {
    // A write that set nothing aside carries an empty notice and shows no message.
    if (result.notice.isEmpty())
        return;
    prompter.message(result.notice, QStringLiteral("Unfinished Line Set Aside"), MessageButtons::Ok,
                     MessageIcon::Exclamation);
}

void InvoiceLifecycle::ShowBannersForState() {
    // Creating-new takes precedence over modified: a new invoice shows only its own banner, with
    // m_modified passed on to it, and the Modified banner stays hidden.
    if (m_creatingNew) {
        m_banners.hideModified();
        m_banners.showCreatingNew(m_modified);
    } else if (m_modified) {
        m_banners.hideCreatingNew();
        m_banners.showModified();
    } else {
        m_banners.hideCreatingNew();
        m_banners.hideModified();
    }
}

// --- Steps ------------------------------------------------------------------

void InvoiceLifecycle::MarkModified() {
    // Any edit cancels an earlier No to saving, so the next AskSaveInvoice asks again.
    m_modified = true;
    m_editsGivenUp = false;
    // A new invoice has no Modified banner; its edit is shown through the creating-new banner
    // instead.
    if (m_creatingNew)
        m_banners.setCreateNewSaveVisible(true);
    else
        m_banners.showModified();
}

bool InvoiceLifecycle::InvoiceLooksComplete() const {
    // The leading :: reaches the free function of the same name, not this member, so there is no
    // recursion.
    return ::InvoiceLooksComplete(m_form.record());
}

// What is given up here is given up only by the step that then replaces the
// invoice on screen (loading another, starting a new one, closing): a
// command that ends without doing so leaves the invoice shown as it was,
// with its state and banner, so that every output still produces the
// invoice the user sees.
bool InvoiceLifecycle::AskSaveInvoice() {
    // A half-typed new invoice is given up without a question; its number
    // is free again once another invoice takes its place.
    if (m_creatingNew && !InvoiceLooksComplete())
        return true;
    // Nothing edited, or the user already answered No to these edits: the caller may go on without
    // a question.
    if (!m_modified || m_editsGivenUp)
        return true;
    const MessageAnswer answer =
        m_context.platform().prompter.message(SaveQuestion, QStringLiteral("Save Invoice?"),
                                              MessageButtons::YesNoCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Yes) {
        // SaveInvoice clears m_modified only when the invoice was saved, or when the user chose to
        // reload it after a stale-line question. A declined or failed save leaves it set, so the
        // caller stops.
        SaveInvoice();
        return !m_modified;
    }
    if (answer == MessageAnswer::No) {
        // Not asked again until the invoice is edited once more.
        m_editsGivenUp = true;
        return true;
    }
    // Any other answer, such as Cancel: the caller stops and the invoice stays on screen as it is.
    return false;
}

SaveOutcome InvoiceLifecycle::SaveInvoice() {
    // Any save attempt ends an earlier No, even one that is then declined.
    m_editsGivenUp = false;
    if (!m_modified) {
        m_context.platform().prompter.beep();
        return SaveOutcome::NothingToSave;
    }
    // Checked before any question, so a record with an amount that cannot be computed is never
    // written.
    if (HasNotComputableAmount(m_form.record())) {
        m_context.platform().prompter.message(NotComputableSaveText, NotComputableSaveTitle,
                                              MessageButtons::Ok, MessageIcon::Exclamation);
        return SaveOutcome::Declined;
    }
    if (!InvoiceLooksComplete() &&
        m_context.platform().prompter.message(
            IncompleteQuestion, QStringLiteral("Incomplete Invoice"), MessageButtons::YesNo,
            MessageIcon::Question) != MessageAnswer::Yes)
        return SaveOutcome::Declined;

    // Kept so that a failed write can undo the switch to creating-new made below.
    const bool wasCreatingNew = m_creatingNew;
    // The number a new invoice was shown with, before anything renumbers it.
    const QString shownNumber = m_form.invoiceNumberText();
    // For a loaded invoice, decide here whether to replace it or store a copy as new.
    if (!m_creatingNew) {
        if (!m_shownNumber) {
            // No stored invoice is shown (the form was cleared): there is
            // nothing to replace, so the invoice is saved as a new one.
            m_creatingNew = true;
        } else if (m_context.platform().prompter.message(
                       SaveAsNewQuestion(), QStringLiteral("Save as a New or Edited Invoice?"),
                       MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes) {
            m_creatingNew = true;
            // A copy saved as new takes today's date, so the date question below finds nothing to
            // ask.
            m_form.setDateText(TodayText());
        }
    }
    const QString today = TodayText();
    // The texts are compared as strings: any difference in the text raises the question.
    if (m_form.dateText() != today &&
        m_context.platform().prompter.message(UpdateDateQuestion(m_form.dateText(), today),
                                              QStringLiteral("Update Date"), MessageButtons::YesNo,
                                              MessageIcon::Question) == MessageAnswer::Yes)
        m_form.setDateText(today);

    // Numbers as another copy may have changed them meanwhile.
    FollowSettingsFile();
    // Taken after the date and number have been settled, so the stored record holds the answers.
    const InvoiceRecord record = RecordToStore(m_form.record());
    qint64 savedNumber = 0;
    FileResult written;
    // ReplaceShownInvoice may switch m_creatingNew on when the user chooses to save as new, so the
    // next test is a separate if rather than an else.
    if (!m_creatingNew) {
        savedNumber = *m_shownNumber;
        if (const std::optional<SaveOutcome> stop =
                ReplaceShownInvoice(record, savedNumber, written))
            return *stop;
    }
    if (m_creatingNew) {
        // The position is taken from the file as listed unless it changed.
        InvoiceFileState known = m_listed;
        // AppendInvoice fills savedNumber with the number the line is stored under. A copy of
        // m_listed is passed, so m_listed itself changes only when the list is rebuilt.
        written = m_context.invoices().AppendInvoice(record, &savedNumber, &known);
    }
    // The set-aside notice is shown whether or not the write succeeded.
    ShowFileNotice(m_context.platform().prompter, written);
    if (!written) {
        // Only the creating-new state is put back; the edits stay on screen, still marked
        // modified.
        m_creatingNew = wasCreatingNew;
        ShowFileError(m_context.platform().prompter, QStringLiteral("Save Failed"),
                      QStringLiteral("The invoice could not be saved. Your changes are still on "
                                     "the screen."),
                      written);
        ShowBannersForState();
        return SaveOutcome::Failed;
    }

    // Show the invoice just saved, read back from the file.
    ShowListedInvoice(savedNumber);
    m_banners.hideCreatingNew();
    // Tells the user when a new invoice shown as, for example, 1041 was stored as 1042 because the
    // file grew meanwhile. An empty or unchanged number says nothing.
    if (wasCreatingNew && !shownNumber.isEmpty() && shownNumber.toLongLong() != savedNumber)
        TellNumberChanged(m_context.platform().prompter, shownNumber.toLongLong(), savedNumber);

    // The customer is added only after the invoice is stored and shown. If adding it fails, the
    // error is reported but the outcome is still Saved.
    const FileResult customer =
        AddCustomerFromInvoice(m_context.folder(), record.Address[0], record.Address[1],
                               record.Address[2], record.Address[3], record.Email);
    if (!customer)
        ShowFileError(m_context.platform().prompter, QStringLiteral("Save Failed"),
                      QStringLiteral("The invoice was saved, but its customer could not be "
                                     "added to the customer list."),
                      customer);
    ShowFileNotice(m_context.platform().prompter, customer);
    return SaveOutcome::Saved;
}

std::optional<SaveOutcome> InvoiceLifecycle::ReplaceShownInvoice(const InvoiceRecord& record,
                                                                 qint64& number,
                                                                 FileResult& written) {
    LineRefusal refusal = LineRefusal::None;
    // The bytes kept at load time let the store tell whether the line changed since. No refusal
    // means the replace was attempted, and written holds its result for SaveInvoice to check.
    written = m_context.invoices().ReplaceInvoiceIfUnchanged(number, m_shownLine, record, &refusal);
    if (refusal == LineRefusal::None)
        return std::nullopt;
    Prompter& prompter = m_context.platform().prompter;
    ShowFileNotice(prompter, written);
    written.notice.clear();
    switch (AskAboutStaleInvoice(prompter, number, refusal)) {
    case StaleInvoiceChoice::SaveAsNew:
        // SaveInvoice sees m_creatingNew set and appends instead; AppendInvoice then overwrites
        // number.
        m_creatingNew = true;
        return std::nullopt;
    case StaleInvoiceChoice::Reload:
        // The number as now in force (the question may have let the window
        // follow a new numbering start).
        ShowListedInvoice(m_shownNumber.value_or(number));
        return SaveOutcome::Declined;
    case StaleInvoiceChoice::KeepEditing:
        break;
    }
    // Keep editing: the edits stay, and the banners are set again from the unchanged state.
    ShowBannersForState();
    return SaveOutcome::Declined;
}

void InvoiceLifecycle::ShowListedInvoice(qint64 number) {
    // Cleared before listing, so a settings reread inside LoadInvoiceList does not renumber the
    // form as a new invoice.
    m_modified = false;
    m_creatingNew = false;
    LoadInvoiceList();
    const int row = m_list.rowOfNumber(number);
    if (row >= 0) {
        // SelectListEntry goes through ListClick. Its AskSaveInvoice passes at once, because
        // m_modified is now false, and the entry is then loaded.
        m_form.giveFocusQuietly(m_list.list());
        SelectListEntry(row);
    } else {
        // The number is not in the rebuilt list: the form is cleared and the last entry loaded
        // instead.
        ClearInvoiceForm();
        SelectLastListEntry();
    }
}

void InvoiceLifecycle::StartNewInvoice() {
    ReloadListIfFileChanged();
    ClearInvoiceForm();
    // The new invoice takes the position after the file's last line as last
    // listed; the number shown is the one it will be stored under.
    m_creatingNew = true;
    const BusinessSettings& settings = m_context.settings();
    // m_creatingNew is set first so the position counts the new slot. With a start of 1000 and 41
    // lines listed, the form shows 1042.
    m_form.setInvoiceNumberText(
        QString::number(settings.BeginningInvoiceNbr() + LastInvoicePosition()));
    m_form.setDateText(TodayText());
    m_form.clearTermsAndSalesPersonText();
    m_form.setMessageLines(settings.DefaultMessage);
    m_form.giveFocusQuietly(m_form.address(0));
    m_banners.showCreatingNew(false);
    m_banners.hideModified();
    m_modified = false;
}

void InvoiceLifecycle::ClearInvoiceForm() {
    m_form.clearFields();
    // With no stored number and line, the next save of this form is stored as a new invoice.
    m_shownNumber.reset();
    m_shownLine.clear();
    m_modified = false;
}

void InvoiceLifecycle::GoToInvoice(int row) {
    // Without an invoice file nothing is loaded, and the form is left as it is.
    if (!m_context.invoices().exists())
        return;
    std::optional<qint64> number;
    // A row outside the list becomes no number, which clears the form.
    if (row >= 0 && row < m_list.count())
        number = m_list.numberAt(row);
    ShowStoredInvoice(number);
}

bool InvoiceLifecycle::LoadInvoiceNumber(qint64 number) {
    ShowStoredInvoice(number);
    // has_value reports whether the read found the invoice, since ShowStoredInvoice resets the
    // number when it did not.
    return m_shownNumber.has_value();
}

void InvoiceLifecycle::ShowStoredInvoice(std::optional<qint64> number) {
    // No number, or a number the file does not hold, gives no line and clears the form.
    std::optional<StoredInvoiceLine> line =
        number ? m_context.invoices().ReadInvoiceLine(*number) : std::nullopt;
    if (line) {
        m_form.showRecord(line->record(), *number);
        m_shownNumber = number;
        // The raw bytes are kept for the unchanged check when this invoice is saved over.
        m_shownLine = std::move(line->bytes);
    } else {
        m_form.clearFields();
        m_shownNumber.reset();
        m_shownLine.clear();
    }
    m_modified = false;
    m_creatingNew = false;
    m_banners.hideCreatingNew();
    m_banners.hideModified();
}

void InvoiceLifecycle::LoadInvoiceList() {
    // FollowSettingsFile rebuilds the list itself when the numbering moved; otherwise the list is
    // built here.
    if (!FollowSettingsFile())
        ListInvoices();
}

bool InvoiceLifecycle::FollowSettingsFile() {
    const SettingsReread reread = m_context.rereadSettingsIfChanged();
    if (!reread.reread)
        return false;
    bool listed = false;
    if (reread.numberingChanged()) {
        // Lines keep their places: every number moves by the same amount.
        const qint64 shift = reread.beginningAfter - reread.beginningBefore;
        // The selected number is read before ListInvoices replaces the list's contents.
        const int current = m_list.currentRow();
        const std::optional<qint64> selected =
            current >= 0 ? std::optional<qint64>(m_list.numberAt(current) + shift) : std::nullopt;
        ListInvoices();
        listed = true;
        m_list.selectRow(selected ? m_list.rowOfNumber(*selected) : -1);
        if (m_shownNumber) {
            *m_shownNumber += shift;
            m_form.setInvoiceNumberText(QString::number(*m_shownNumber));
        } else if (m_creatingNew) {
            m_form.setInvoiceNumberText(QString::number(m_context.settings().BeginningInvoiceNbr() +
                                                        LastInvoicePosition()));
        }
    }
    // Emitted on every reread, whether or not the numbering changed.
    Q_EMIT settingsReread();
    return listed;
}

void InvoiceLifecycle::ListInvoices() {
    InvoiceListing listing = LoadInvoiceListing(m_context.invoices(), RegionalSettings::current());
    // A missing file leaves both m_listed and the list as they were.
    if (!listing.fileExists())
        return;
    m_listed = listing.fileState();
    m_list.setListing(std::move(listing));
}

void InvoiceLifecycle::ReloadListIfFileChanged() {
    if (FollowSettingsFile())
        return;
    const InvoiceStore invoices = m_context.invoices();
    // An unchanged file compared with the state last listed needs no relisting.
    if (!invoices.exists() || invoices.IsUnchanged(m_listed))
        return;
    ListInvoices();
}

void InvoiceLifecycle::ShowNarrowedList(InvoiceListing entries) {
    // m_listed is not touched, so it still describes the whole file.
    m_list.setListing(std::move(entries));
}

void InvoiceLifecycle::ListClick() {
    // A cancelled save leaves the selection where it moved, but the form stays on the previous
    // invoice.
    if (!AskSaveInvoice())
        return;
    GoToInvoice(m_list.currentRow());
}

void InvoiceLifecycle::SelectListEntry(int row) {
    m_list.selectRow(row);
    ListClick();
}

void InvoiceLifecycle::SelectLastListEntry() {
    m_form.giveFocusQuietly(m_list.list());
    // An empty list gets the focus but no selection or load.
    if (m_list.count() == 0)
        return;
    SelectListEntry(m_list.count() - 1);
}

void InvoiceLifecycle::MarkLastListEntry() {
    m_form.giveFocusQuietly(m_list.list());
    // Only the selection moves; without ListClick the form is left as it is.
    m_list.selectRow(m_list.count() - 1);
}

void InvoiceLifecycle::MarkPaid() {
    // Toggling paid counts as an edit like any other.
    m_form.paid()->setChecked(!m_form.paid()->isChecked());
    MarkModified();
}

void InvoiceLifecycle::NumberingChanged() {
    // A new invoice with edits not given up is kept: only the list and its number are renewed.
    if (m_creatingNew && m_modified && !m_editsGivenUp) {
        LoadInvoiceList();
        MarkLastListEntry();
        m_form.setInvoiceNumberText(
            QString::number(m_context.settings().BeginningInvoiceNbr() + LastInvoicePosition()));
        return;
    }
    // Leaving first lets the AskSaveInvoice inside SelectLastListEntry pass without a question
    // before StartNewInvoice replaces the form.
    LeaveNewInvoice();
    LoadInvoiceList();
    SelectLastListEntry();
    StartNewInvoice();
}

// --- Leaving an invoice without saving -----------------------------------------

void InvoiceLifecycle::DropEdits() {
    // Only the flag is cleared: the form keeps its text, and the next AskSaveInvoice passes
    // without a question.
    m_modified = false;
}

void InvoiceLifecycle::LeaveNewInvoice() {
    m_modified = false;
    // With m_creatingNew off, LastInvoicePosition stops counting the reserved slot.
    m_creatingNew = false;
}

FileResult InvoiceLifecycle::DeleteStoredInvoice(qint64 number) {
    // The line count stays as it is: when the file was as listed before
    // this rewrite, the listing stays current after it.
    const InvoiceStore invoices = m_context.invoices();
    // Checked before the rewrite, because the rewrite changes the file's stamp.
    const bool listed = invoices.IsUnchanged(m_listed);
    InvoiceFileState after;
    const FileResult result = invoices.MarkInvoiceDeleted(number, &after);
    ShowFileNotice(m_context.platform().prompter, result);
    if (!result)
        return result;
    // For example, listed with 41 lines and still 41 after marking: m_listed takes the new stamp,
    // so ReloadListIfFileChanged finds nothing to relist.
    if (listed && after.lineCount == m_listed.lineCount)
        m_listed = after;
    // The entry leaves the model without the file being listed again.
    m_list.removeNumber(number);
    ClearInvoiceForm();
    return result;
}

// --- Banner buttons -----------------------------------------------------------

SaveOutcome InvoiceLifecycle::CreateNewSaveClicked() {
    m_banners.hideCreatingNew();
    // Forced on so that SaveInvoice does not just beep for a new invoice that was never edited.
    m_modified = true;
    const SaveOutcome outcome = SaveInvoice();
    if (outcome != SaveOutcome::Saved)
        ShowBannersForState();
    return outcome;
}

void InvoiceLifecycle::CreateNewCancelClicked() {
    // With no listed lines there is no other invoice to go back to.
    if (m_listed.lineCount == 0) {
        m_context.platform().prompter.message(
            QStringLiteral("Since there are not currently any invoices, there is no other option "
                           "but to create a new invoice."),
            QStringLiteral("Creating New Invoice"), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // Leaving first lets ListClick load the selected entry without offering to save the new
    // invoice.
    LeaveNewInvoice();
    m_banners.hideCreatingNew();
    ListClick();
    m_form.giveFocusQuietly(m_list.list());
}

void InvoiceLifecycle::SaveModifiedClicked() {
    // Forced on, as for the creating-new save, so SaveInvoice never reports nothing to save.
    m_modified = true;
    const SaveOutcome outcome = SaveInvoice();
    if (outcome == SaveOutcome::Failed || outcome == SaveOutcome::Declined) {
        // Not saved: the edits stay on screen, still marked as changed.
        ShowBannersForState();
        return;
    }
    // The save succeeded, and the invoice read back is shown; reselecting the current row loads it
    // again through ListClick.
    m_creatingNew = false;
    m_modified = false;
    m_banners.hideModified();
    m_form.giveFocusQuietly(m_list.list());
    SelectListEntry(m_list.currentRow());
}

void InvoiceLifecycle::CancelModifiedClicked() {
    // The edits are dropped without a question; ListClick then reloads the selected invoice over
    // them.
    m_modified = false;
    m_banners.hideModified();
    ListClick();
}

// --- Invoices read for output ------------------------------------------------------

void InvoiceLifecycle::ShowReadInvoice(const StoredInvoiceLine& line) {
    // This sets the same state as a load from the file, from a line read elsewhere. The bytes are
    // taken so a later save can check the file still holds them.
    m_form.showRecord(line.record(), line.number);
    m_shownNumber = line.number;
    m_shownLine = line.bytes;
    m_modified = false;
    m_creatingNew = false;
    ShowBannersForState();
}
