#pragma once

#include <QList>
#include <QString>

#include <functional>

class AppContext;
class InvoiceBanners;
class InvoiceForm;
class InvoiceLifecycle;
class PreviousInvoicesPanel;

// The main window's commands that act on stored invoices as a whole or on
// the data folder: deleting invoices, the settings (with renumbering) and
// the backup instruction.
class InvoiceCommands {
public:
    InvoiceCommands(AppContext& context, InvoiceLifecycle& lifecycle, InvoiceForm& form,
                    PreviousInvoicesPanel& list, InvoiceBanners& banners);

    // "&Delete Invoice": the invoice shown, or every selected invoice.
    void DeleteInvoice();
    // "Se&ttings": the settings window (shown by `showSettings`); when the
    // numbering start changed, every invoice is renumbered and a new invoice
    // is started.
    void Settings(const std::function<void()>& showSettings);
    // "&Backup Data...": how to back up, then the data folder is opened.
    void BackupInstruction();

    static QString BackupText(const QString& productName, const QString& dataFolder);

private:
    void DeleteShownInvoice();
    void DeleteSelectedInvoices(const QList<int>& rows);

    AppContext& m_context;
    InvoiceLifecycle& m_lifecycle;
    InvoiceForm& m_form;
    PreviousInvoicesPanel& m_list;
    InvoiceBanners& m_banners;
};
