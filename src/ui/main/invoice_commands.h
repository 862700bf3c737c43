#pragma once

#include <QString>

#include <functional>

class InvoiceLifecycle;

// Shows the settings window modally (created once by the program).
using ShowSettingsWindow = std::function<void()>;

// The main window's commands that act on stored invoices as a whole or on
// the data folder: deleting invoices, the settings (with renumbering) and
// the backup instruction.
class InvoiceCommands {
public:
    explicit InvoiceCommands(InvoiceLifecycle& lifecycle) : m_lifecycle(lifecycle) {}

    // "&Delete Invoice": the invoice shown, or every selected invoice.
    void DeleteInvoice();
    // "Se&ttings": the settings window; when the numbering start changed,
    // every invoice is renumbered and a new invoice is started.
    void Settings(const ShowSettingsWindow& showSettings);
    // "&Backup Data...": how to back up, then the data folder is opened.
    void BackupInstruction(const QString& productName);

    static QString BackupText(const QString& productName, const QString& dataFolder);

private:
    void DeleteShownInvoice();
    void DeleteSelectedInvoices(const QList<int>& rows);

    InvoiceLifecycle& m_lifecycle;
};
