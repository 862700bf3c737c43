/*
 * Carries out the main window's delete, settings and backup commands by driving the lifecycle,
 * form, previous-invoices list and banners it holds by reference. Deleting first decides between
 * the invoice shown and two or more selected list rows, then asks once. After that it either
 * restarts an unsaved new invoice or removes stored invoices and moves the list selection to a
 * neighbouring entry. Settings and backup wrap a window or message with the save question, a
 * renumbering step or opening the data folder.
 */
#include "ui/main/invoice_commands.h"

#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/business_settings.h"
#include "ui/common/app_context.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/let_window_repaint.h"
#include "ui/main/previous_invoices_panel.h"

#include <QListView>

namespace {

// For number 1042 the text reads "Invoice 1042 could not be deleted."
QString DeleteFailedText(qint64 number) {
    return QStringLiteral("Invoice %1 could not be deleted.").arg(number);
}

} // namespace

InvoiceCommands::InvoiceCommands(AppContext& context, InvoiceLifecycle& lifecycle,
                                 InvoiceForm& form, PreviousInvoicesPanel& list,
                                 InvoiceBanners& banners)
    : m_context(context), m_lifecycle(lifecycle), m_form(form), m_list(list), m_banners(banners) {}

void InvoiceCommands::DeleteInvoice() {
    InvoiceLifecycle& life = m_lifecycle;
    Prompter& prompter = m_context.platform().prompter;
    const QList<int> selected = m_list.selectedRows();
    // Two or more selected rows delete those rows; a single selected row falls back to deleting
    // the invoice shown.
    const bool several = selected.size() >= 2;
    // An untouched new invoice, or no invoice shown at all: nothing to delete.
    if ((life.IsCreatingNew() && !life.IsModified()) ||
        (!life.IsCreatingNew() && !several && !life.StoredInvoiceShown())) {
        prompter.beep();
        return;
    }
    const MessageAnswer answer =
        several ? prompter.message(QStringLiteral("There are ") + QString::number(selected.size()) +
                                       QStringLiteral(" invoices selected to DELETE.  Delete all "
                                                      "selected invoices now?"),
                                   QStringLiteral("Multiple Invoices Selected to Delete"),
                                   MessageButtons::YesNo, MessageIcon::Question)
                : prompter.message(QStringLiteral("Delete the invoice being shown now?"),
                                   QStringLiteral("Delete Invoice?"), MessageButtons::YesNo,
                                   MessageIcon::Question);
    // Any answer but Yes, such as No, ends the command here.
    if (answer != MessageAnswer::Yes)
        return;
    if (life.IsCreatingNew()) {
        // A new invoice is not stored: without item lines it starts over
        // under the same number; with item lines nothing happens.
        if (m_form.line(0).extended->text().isEmpty())
            life.StartNewInvoice();
        return;
    }
    // With the modifying banner up, the pending edits are offered for saving first; when
    // AskSaveInvoice returns false the delete stops and nothing is removed.
    if (m_banners.isModifiedShown() && !life.AskSaveInvoice())
        return;
    life.DropEdits();
    if (several)
        DeleteSelectedInvoices(selected);
    else
        DeleteShownInvoice();
}

void InvoiceCommands::DeleteShownInvoice() {
    InvoiceLifecycle& life = m_lifecycle;
    const std::optional<qint64> number = life.StoredInvoiceShown();
    // Without a stored number, the current row stays the row to select.
    int nextRow = m_list.currentRow();
    if (number) {
        // The entry of the deleted invoice leaves the list; the entry that
        // followed it (or, for the last, the one before) is shown next.
        const int row = m_list.rowOfNumber(*number);
        const FileResult result = life.DeleteStoredInvoice(*number);
        if (!result) {
            ShowFileError(m_context.platform().prompter, QStringLiteral("Delete Failed"),
                          DeleteFailedText(*number), result);
            // On failure the form, focus and selection stay as they were.
            return;
        }
        // rowOfNumber gives a negative row when the number has no entry; then the current row is
        // kept.
        if (row >= 0)
            nextRow = row;
    } else {
        life.ClearInvoiceForm();
    }
    m_form.giveFocusQuietly(m_list.list());
    if (m_list.count() > 0)
        life.SelectListEntry(qBound(0, nextRow, m_list.count() - 1));
}

void InvoiceCommands::DeleteSelectedInvoices(const QList<int>& rows) {
    InvoiceLifecycle& life = m_lifecycle;
    // Each row's number is read before the loop, while the rows still match the entries loaded in
    // the list.
    QList<qint64> numbers;
    for (int row : rows)
        numbers.append(m_list.numberAt(row));
    {
        BusyPointer busy;
        const InvoiceStore store = m_context.invoices();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            LetWindowRepaint();
            life.GoToInvoice(rows[i]);
            const FileResult result = store.MarkInvoiceDeleted(numbers[i]);
            // A notice is shown even when the mark succeeded; a failure stops the loop, and
            // invoices marked before it stay marked.
            if (!result.notice.isEmpty()) {
                busy.restore();
                ShowFileNotice(m_context.platform().prompter, result);
            }
            if (!result) {
                busy.restore();
                ShowFileError(m_context.platform().prompter, QStringLiteral("Delete Failed"),
                              DeleteFailedText(numbers[i]), result);
                break;
            }
        }
        // The list is reloaded whether the loop finished or stopped early.
        life.LoadInvoiceList();
    }
    life.ClearInvoiceForm();
    life.SelectLastListEntry();
}

void InvoiceCommands::Settings(const std::function<void()>& showSettings) {
    InvoiceLifecycle& life = m_lifecycle;
    if (!life.AskSaveInvoice())
        return;
    // The window shows what SETTINGS.DAT holds now, another copy's changes
    // included.
    life.FollowSettingsFile();
    const qint64 before = m_context.settings().BeginningInvoiceNbr();
    showSettings();
    // Renumbering runs only when the beginning invoice number differs after the window closes, for
    // instance 1000 before and 2000 after.
    if (m_context.settings().BeginningInvoiceNbr() != before)
        life.NumberingChanged();
}

// Paragraphs are separated by "\r\r"; the product name and data folder are inserted as given.
QString InvoiceCommands::BackupText(const QString& productName, const QString& dataFolder) {
    return QStringLiteral("Making a backup of your ") + productName +
           QStringLiteral(" files is a simple process...") + QStringLiteral("\r\r") +
           QStringLiteral("Just select all the files in the [") + dataFolder +
           QStringLiteral("] folder and copy them to a location not on this computer. ") +
           QStringLiteral("(If you're unsure how to select multiple files, review the 'Backing Up "
                          "Your Data' section in the Help System for more details.)  ") +
           QStringLiteral("You should backup your data often to ensure you have a backup in the "
                          "event your computer quits ") +
           QStringLiteral("working properly, or it gets lost or stolen.") + QStringLiteral("\r\r") +
           QStringLiteral("Select 'Ok' to open the [") + dataFolder +
           QStringLiteral("] folder now.");
}

void InvoiceCommands::BackupInstruction() {
    Platform& platform = m_context.platform();
    const QString& productName = m_context.program().productName;
    const QString dataFolder = m_context.folder().path();
    platform.prompter.message(BackupText(productName, dataFolder),
                              productName + QStringLiteral(" Backup"), MessageButtons::Ok,
                              MessageIcon::Information);
    // The folder opens after the message box closes.
    platform.shell.openFolder(dataFolder);
}
