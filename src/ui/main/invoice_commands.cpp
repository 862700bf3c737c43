#include "ui/main/invoice_commands.h"

#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/business_settings.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/let_window_repaint.h"
#include "ui/main/previous_invoices_panel.h"

#include <QListView>

namespace {

QString DeleteFailedText(qint64 number) {
    return QStringLiteral("Invoice %1 could not be deleted.").arg(number);
}

} // namespace

void InvoiceCommands::DeleteInvoice() {
    InvoiceLifecycle& life = m_lifecycle;
    Prompter& prompter = life.platform().prompter;
    const QList<int> selected = life.list().selectedRows();
    const bool several = selected.size() >= 2;
    // An untouched new invoice, or no invoice shown at all: nothing to delete.
    if ((life.isCreatingNew() && !life.isModified()) ||
        (!life.isCreatingNew() && !several && !life.StoredInvoiceShown())) {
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
    if (answer != MessageAnswer::Yes)
        return;
    if (life.isCreatingNew()) {
        // A new invoice is not stored: without item lines it starts over
        // under the same number; with item lines nothing happens.
        if (life.form().line(0).extended->text().isEmpty()) {
            life.setModified(false);
            life.setLastInvoicePosition(life.lastInvoicePosition() - 1);
            life.StartNewInvoice();
        }
        return;
    }
    if (life.banners().isModifiedShown() && !life.AskSaveInvoice())
        return;
    life.setModified(false);
    if (several)
        DeleteSelectedInvoices(selected);
    else
        DeleteShownInvoice();
}

void InvoiceCommands::DeleteShownInvoice() {
    InvoiceLifecycle& life = m_lifecycle;
    PreviousInvoicesPanel& list = life.list();
    const std::optional<qint64> number = life.StoredInvoiceShown();
    int nextRow = list.currentRow();
    if (number) {
        const FileResult result = life.store().MarkInvoiceDeleted(*number);
        if (!result) {
            life.ShowFileError(QStringLiteral("Delete Failed"), DeleteFailedText(*number), result);
            return;
        }
        // The entry of the deleted invoice leaves the list; the entry that
        // followed it (or, for the last, the one before) is shown next.
        const int row = list.rowOfNumber(*number);
        if (row >= 0) {
            list.removeNumber(*number);
            nextRow = row;
        }
    }
    life.ClearInvoiceForm();
    life.form().giveFocusQuietly(list.list());
    if (list.count() > 0)
        life.SelectListEntry(qBound(0, nextRow, list.count() - 1));
    if (list.count() == 0)
        life.setLastInvoicePosition(life.store().LineCount());
}

void InvoiceCommands::DeleteSelectedInvoices(const QList<int>& rows) {
    InvoiceLifecycle& life = m_lifecycle;
    PreviousInvoicesPanel& list = life.list();
    QList<qint64> numbers;
    for (int row : rows)
        numbers.append(list.numberAt(row));
    {
        BusyPointer busy;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            LetWindowRepaint();
            life.GoToInvoice(rows[i]);
            const FileResult result = life.store().MarkInvoiceDeleted(numbers[i]);
            if (!result) {
                busy.restore();
                life.ShowFileError(QStringLiteral("Delete Failed"), DeleteFailedText(numbers[i]),
                                   result);
                break;
            }
        }
        life.LoadInvoiceList();
    }
    life.ClearInvoiceForm();
    life.SelectLastListEntry();
    if (list.count() == 0)
        life.setLastInvoicePosition(life.store().LineCount());
}

void InvoiceCommands::Settings(const ShowSettingsWindow& showSettings) {
    InvoiceLifecycle& life = m_lifecycle;
    if (!life.AskSaveInvoice())
        return;
    const qint64 before = life.settings().BeginningInvoiceNbr();
    if (showSettings)
        showSettings();
    if (life.settings().BeginningInvoiceNbr() == before)
        return;
    if (life.isCreatingNew())
        life.setLastInvoicePosition(life.lastInvoicePosition() - 1);
    life.setModified(false);
    life.setCreatingNew(false);
    life.LoadInvoiceList();
    life.SelectLastListEntry();
    life.StartNewInvoice();
}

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

void InvoiceCommands::BackupInstruction(const QString& productName) {
    Platform& platform = m_lifecycle.platform();
    const QString dataFolder = m_lifecycle.folder().path();
    platform.prompter.message(BackupText(productName, dataFolder),
                              productName + QStringLiteral(" Backup"), MessageButtons::Ok,
                              MessageIcon::Information);
    platform.shell.openFolder(dataFolder);
}
