#pragma once

#include "ui/main/invoice_output_host.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>

class AppContext;
class InvoiceForm;
class InvoiceLifecycle;
class PreviousInvoicesPanel;

// The main window as the output commands see it: the invoice shown is the
// form's, its state the lifecycle's, the selection the previous-invoices
// list's. The stored invoices of a run are read in one pass and kept as
// their raw lines until the run ends; showing one of them decodes its line
// and puts it into the window as loading it from the file would.
class MainWindowOutputHost : public InvoiceOutputHost {
public:
    MainWindowOutputHost(AppContext& context, QWidget& window, InvoiceForm& form,
                         InvoiceLifecycle& lifecycle, PreviousInvoicesPanel& list);
    ~MainWindowOutputHost() override;

    // --- The invoice shown ----------------------------------------------------------
    bool isCreatingNew() const override;
    bool InvoiceLooksComplete() const override;
    void SaveNewInvoice() override;
    bool AskSaveInvoice() override;
    QString invoiceNumberText() const override;
    QString emailText() const override;
    QString InvoiceText(bool withBusinessBlock) const override;
    void focusEmailField() override;
    bool HasNotComputableAmount() const override;

    // --- The stored invoices of a run ---------------------------------------------------
    QList<qint64> SelectedInvoiceNumbers() const override;
    QList<qint64> LoadInvoicesForOutput(const QList<qint64>& numbers) override;
    void ReleaseLoadedInvoices() override;
    bool GoToInvoice(qint64 number) override;
    int IncompleteCount(const QList<qint64>& numbers) override;

    // --- The window and the settings ----------------------------------------------------
    QWidget& window() override { return m_window; }
    RichTextControl& headerDocument() override;
    QString businessName() const override;
    bool ShowEmailFontHint() const override;
    FileResult setShowEmailFontHint(bool show) override;

    // --- E-invoices ---------------------------------------------------------------------------
    InvoiceRecord shownInvoiceRecord() const override;
    const BusinessSettings* businessSettings() const override;
    EInvoiceSettings eInvoiceSettings() const override;

private:
    AppContext& m_context;
    QWidget& m_window;
    InvoiceForm& m_form;
    InvoiceLifecycle& m_lifecycle;
    PreviousInvoicesPanel& m_list;
    // The stored lines of the run's invoices, by number.
    QHash<qint64, QByteArray> m_kept;
    // An empty header, for as long as the settings window holds none.
    QPointer<RichTextControl> m_blankHeader;
};
