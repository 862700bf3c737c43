#include "ui/main/invoice_lifecycle.h"

#include "invoice/invoice_rules.h"
#include "invoice/totals.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/regional_settings.h"
#include "store/business_settings.h"
#include "store/invoice_listing.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/let_window_repaint.h"
#include "ui/main/previous_invoices_panel.h"

#include <QCheckBox>
#include <QListView>

namespace {

const QString SaveQuestion = QStringLiteral("Save invoice now?");
const QString IncompleteQuestion =
    QStringLiteral("This invoice does not appear to be complete.  Save anyway?");

QString SaveAsNewQuestion() {
    return QStringLiteral("You are about to save an invoice you have been editing.  ") +
           QStringLiteral("Would you like to save this as a NEW invoice?") +
           QStringLiteral("\r\r") + QStringLiteral("Yes = Save as NEW invoice.") +
           QStringLiteral("\r") + QStringLiteral("No = Save the existing invoice being edited.");
}

QString UpdateDateQuestion(const QString& shown, const QString& today) {
    return QStringLiteral("The date on this invoice is currently ") + shown +
           QStringLiteral(".  Update ") + QStringLiteral("the date to reflect today's date: ") +
           today + u'?';
}

} // namespace

InvoiceLifecycle::InvoiceLifecycle(Platform& platform, BusinessSettings& settings,
                                   DataFolder folder, InvoiceForm& form,
                                   PreviousInvoicesPanel& list, InvoiceBanners& banners,
                                   QObject* parent)
    : QObject(parent), m_platform(platform), m_settings(settings), m_folder(std::move(folder)),
      m_form(form), m_list(list), m_banners(banners) {}

InvoiceStore InvoiceLifecycle::store() const {
    return InvoiceStore(m_folder, m_settings.BeginningInvoiceNbr());
}

QString InvoiceLifecycle::TodayText() {
    return RegionalSettings::current().formatShortDate(Clock::today());
}

std::optional<qint64> InvoiceLifecycle::StoredInvoiceShown() const {
    bool ok = false;
    const qint64 number = m_form.invoiceNumberText().toLongLong(&ok);
    if (!ok || !store().ReadInvoice(number))
        return std::nullopt;
    return number;
}

void InvoiceLifecycle::ShowFileError(const QString& title, const QString& what,
                                     const FileResult& result) {
    m_platform.prompter.message(what + QStringLiteral("\r\r") + result.file + QStringLiteral("\r") +
                                    result.message,
                                title, MessageButtons::Ok, MessageIcon::Critical);
}

void InvoiceLifecycle::ShowBannersForState() {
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
    m_modified = true;
    if (m_creatingNew)
        m_banners.setCreateNewSaveVisible(true);
    else
        m_banners.showModified();
}

bool InvoiceLifecycle::InvoiceLooksComplete() const {
    return ::InvoiceLooksComplete(m_form.record());
}

bool InvoiceLifecycle::AskSaveInvoice() {
    if (!InvoiceLooksComplete() && m_creatingNew) {
        // A half-typed new invoice is given up without a question.
        m_creatingNew = false;
        m_modified = false;
        --m_lastInvoicePosition;
        return true;
    }
    if (!m_modified)
        return true;
    const MessageAnswer answer =
        m_platform.prompter.message(SaveQuestion, QStringLiteral("Save Invoice?"),
                                    MessageButtons::YesNoCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Yes)
        SaveInvoice();
    else if (answer == MessageAnswer::No)
        m_modified = false;
    return !m_modified;
}

SaveOutcome InvoiceLifecycle::SaveInvoice() {
    if (!m_modified) {
        m_platform.prompter.beep();
        return SaveOutcome::NothingToSave;
    }
    if (HasNotComputableAmount(m_form.record())) {
        m_platform.prompter.message(NotComputableSaveText, NotComputableSaveTitle,
                                    MessageButtons::Ok, MessageIcon::Exclamation);
        return SaveOutcome::Declined;
    }
    if (!InvoiceLooksComplete() &&
        m_platform.prompter.message(IncompleteQuestion, QStringLiteral("Incomplete Invoice"),
                                    MessageButtons::YesNo,
                                    MessageIcon::Question) != MessageAnswer::Yes)
        return SaveOutcome::Declined;

    const bool wasCreatingNew = m_creatingNew;
    std::optional<qint64> replaced;
    if (!m_creatingNew) {
        replaced = StoredInvoiceShown();
        if (!replaced) {
            // No stored invoice is shown (the form was cleared): there is
            // nothing to replace, so the invoice is saved as a new one.
            m_creatingNew = true;
        } else if (m_platform.prompter.message(
                       SaveAsNewQuestion(), QStringLiteral("Save as a New or Edited Invoice?"),
                       MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes) {
            m_creatingNew = true;
            m_form.setDateText(TodayText());
        }
    }
    const QString today = TodayText();
    if (m_form.dateText() != today &&
        m_platform.prompter.message(UpdateDateQuestion(m_form.dateText(), today),
                                    QStringLiteral("Update Date"), MessageButtons::YesNo,
                                    MessageIcon::Question) == MessageAnswer::Yes)
        m_form.setDateText(today);

    const InvoiceRecord record = RecordToStore(m_form.record());
    const InvoiceStore invoices = store();
    qint64 savedNumber = 0;
    FileResult written;
    if (m_creatingNew) {
        written = invoices.AppendInvoice(record, &savedNumber);
    } else {
        savedNumber = *replaced;
        written = invoices.ReplaceInvoice(savedNumber, record);
    }
    if (!written) {
        m_creatingNew = wasCreatingNew;
        ShowFileError(QStringLiteral("Save Failed"),
                      QStringLiteral("The invoice could not be saved. Your changes are still on "
                                     "the screen."),
                      written);
        ShowBannersForState();
        return SaveOutcome::Failed;
    }

    m_modified = false;
    LoadInvoiceList();
    if (m_creatingNew)
        ++m_lastInvoicePosition; // the load below takes it back
    // Show the invoice just saved, read back from the file.
    const int row = m_list.rowOfNumber(savedNumber);
    if (row >= 0) {
        m_form.giveFocusQuietly(m_list.list());
        SelectListEntry(row);
    } else {
        SelectLastListEntry();
    }
    m_creatingNew = false;
    m_banners.hideCreatingNew();

    const FileResult customer =
        AddCustomerFromInvoice(m_folder, record.Address[0], record.Address[1], record.Address[2],
                               record.Address[3], record.Email);
    if (!customer)
        ShowFileError(QStringLiteral("Save Failed"),
                      QStringLiteral("The invoice was saved, but its customer could not be "
                                     "added to the customer list."),
                      customer);
    return SaveOutcome::Saved;
}

void InvoiceLifecycle::StartNewInvoice() {
    ClearInvoiceForm();
    // The new invoice takes the position after the file's last line; the
    // number shown is the one it will be stored under.
    m_lastInvoicePosition = store().LineCount() + 1;
    m_form.setInvoiceNumberText(
        QString::number(m_settings.BeginningInvoiceNbr() + m_lastInvoicePosition));
    m_form.setDateText(TodayText());
    m_form.clearTermsAndSalesPersonText();
    m_form.setMessageLines(m_settings.DefaultMessage);
    m_form.giveFocusQuietly(m_form.address(0));
    m_creatingNew = true;
    m_banners.showCreatingNew(false);
    m_banners.hideModified();
    m_modified = false;
}

void InvoiceLifecycle::ClearInvoiceForm() {
    m_form.clearFields();
    m_modified = false;
}

void InvoiceLifecycle::GoToInvoice(int row) {
    const InvoiceStore invoices = store();
    if (!invoices.exists())
        return;
    if (m_creatingNew)
        --m_lastInvoicePosition;
    std::optional<InvoiceRecord> record;
    qint64 number = 0;
    if (row >= 0 && row < m_list.count()) {
        number = m_list.numberAt(row);
        record = invoices.ReadInvoice(number);
    }
    if (record)
        m_form.showRecord(*record, number);
    else
        m_form.clearFields();
    m_modified = false;
    m_creatingNew = false;
    m_banners.hideCreatingNew();
    m_banners.hideModified();
}

void InvoiceLifecycle::LoadInvoiceList() {
    InvoiceListing listing = LoadInvoiceListing(store(), RegionalSettings::current());
    if (!listing.fileExists())
        return;
    m_lastInvoicePosition = listing.lineCount();
    m_list.setListing(std::move(listing));
}

void InvoiceLifecycle::ListClick() {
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
    if (m_list.count() == 0)
        return;
    SelectListEntry(m_list.count() - 1);
}

void InvoiceLifecycle::MarkPaid() {
    m_form.paid()->setChecked(!m_form.paid()->isChecked());
    MarkModified();
}

int InvoiceLifecycle::IncompleteCount() {
    if (m_creatingNew)
        return IsIncompleteInvoice(m_form.record()) ? 1 : 0;
    int count = 0;
    for (int row : m_list.selectedRows()) {
        LetWindowRepaint();
        GoToInvoice(row);
        if (IsIncompleteInvoice(m_form.record()))
            ++count;
    }
    return count;
}

// --- Banner buttons -----------------------------------------------------------

void InvoiceLifecycle::CreateNewSaveClicked() {
    m_banners.hideCreatingNew();
    m_modified = true;
    if (SaveInvoice() != SaveOutcome::Saved)
        ShowBannersForState();
}

void InvoiceLifecycle::CreateNewCancelClicked() {
    if (m_lastInvoicePosition == 1) {
        m_platform.prompter.message(
            QStringLiteral("Since there are not currently any invoices, there is no other option "
                           "but to create a new invoice."),
            QStringLiteral("Creating New Invoice"), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    m_modified = false;
    m_creatingNew = false;
    m_banners.hideCreatingNew();
    --m_lastInvoicePosition;
    ListClick();
    m_form.giveFocusQuietly(m_list.list());
}

void InvoiceLifecycle::SaveModifiedClicked() {
    m_modified = true;
    const SaveOutcome outcome = SaveInvoice();
    if (outcome == SaveOutcome::Failed || outcome == SaveOutcome::Declined) {
        // Not saved: the edits stay on screen, still marked as changed.
        ShowBannersForState();
        return;
    }
    m_creatingNew = false;
    m_modified = false;
    m_banners.hideModified();
    m_form.giveFocusQuietly(m_list.list());
    SelectListEntry(m_list.currentRow());
}

void InvoiceLifecycle::CancelModifiedClicked() {
    m_modified = false;
    m_banners.hideModified();
    ListClick();
}
