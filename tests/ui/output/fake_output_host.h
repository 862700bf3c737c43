#pragma once

#include "store/business_settings.h"
#include "store/invoice_record.h"
#include "ui/main/invoice_output_host.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

// The main window as the output commands see it: stored invoices held in
// memory, a selection, the invoice shown (a stored one or a new one), an
// e-mail field that can take the focus, the header document and the
// preferences file in a temporary folder. It records what the commands ask
// of it, so tests can check that a run reads the stored invoices once.
class FakeOutputHost : public InvoiceOutputHost {
public:
    FakeOutputHost();
    ~FakeOutputHost() override;

    // --- Arranging ------------------------------------------------------------
    BusinessSettings settings;
    // What EINVOICE.INI holds.
    EInvoiceSettings eInvoice;
    // Adds or replaces stored invoice `number`.
    void store(qint64 number, const InvoiceRecord& record);
    // Another instance deleted it: no longer stored, still selectable.
    void deleteStored(qint64 number) { m_stored.remove(number); }
    void select(const QList<qint64>& numbers) { m_selected = numbers; }
    // Shows a new, unsaved invoice numbered `number`.
    void showNew(qint64 number, const InvoiceRecord& record);
    // Shows stored invoice `number` as a list click would.
    void showStored(qint64 number);
    // Answers of AskSaveInvoice; whether SaveNewInvoice stores the invoice.
    bool askSaveGoesOn = true;
    bool saveNewSucceeds = true;
    bool showEmailFontHint = true;

    // --- Observing --------------------------------------------------------------
    int askSaveCalls = 0;
    int saveNewCalls = 0;
    // Calls of LoadInvoicesForOutput (each one pass over the file).
    int filePasses = 0;
    // Invoices kept for the run now (released: empty).
    QList<qint64> kept() const { return m_kept; }
    // Every GoToInvoice, in order.
    QList<qint64> shownInvoices;
    std::optional<qint64> shownNumber() const { return m_shownNumber; }
    const InvoiceRecord& shownRecord() const { return m_shown; }
    QLineEdit* emailField() const { return m_email; }
    QString preferencesPath() const;
    // Called with each invoice as it is shown (to look at the state then).
    std::function<void(qint64 number)> onShow;

    // --- InvoiceOutputHost -----------------------------------------------------------
    bool isCreatingNew() const override { return m_creatingNew; }
    bool InvoiceLooksComplete() const override;
    void SaveNewInvoice() override;
    bool AskSaveInvoice() override;
    QString invoiceNumberText() const override { return m_numberText; }
    QString emailText() const override;
    QString InvoiceText(bool withBusinessBlock) const override;
    void focusEmailField() override;
    bool HasNotComputableAmount() const override;
    QList<qint64> SelectedInvoiceNumbers() const override { return m_selected; }
    QList<qint64> LoadInvoicesForOutput(const QList<qint64>& numbers) override;
    void ReleaseLoadedInvoices() override { m_kept.clear(); }
    bool GoToInvoice(qint64 number) override;
    int IncompleteCount(const QList<qint64>& numbers) override;
    QWidget& window() override { return *m_window; }
    RichTextControl& headerDocument() override;
    QString businessName() const override { return settings.Company; }
    bool ShowEmailFontHint() const override { return showEmailFontHint; }
    FileResult setShowEmailFontHint(bool show) override;
    InvoiceRecord shownInvoiceRecord() const override { return m_shown; }
    const BusinessSettings* businessSettings() const override { return &settings; }
    EInvoiceSettings eInvoiceSettings() const override { return eInvoice; }

private:
    void show(const InvoiceRecord& record, const QString& numberText);
    bool shownIsIncomplete() const;

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_email = nullptr;
    RichTextControl* m_header = nullptr;
    QMap<qint64, InvoiceRecord> m_stored;
    QList<qint64> m_selected;
    QList<qint64> m_kept;
    InvoiceRecord m_shown;
    QString m_numberText;
    std::optional<qint64> m_shownNumber;
    bool m_creatingNew = false;
};
