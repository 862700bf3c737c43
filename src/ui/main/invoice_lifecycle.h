#pragma once

#include "store/data_folder.h"
#include "store/invoice_store.h"

#include <QObject>
#include <QString>

#include <optional>

class InvoiceBanners;
class InvoiceForm;
class PreviousInvoicesPanel;
struct BusinessSettings;
struct Platform;

// How a save ended.
enum class SaveOutcome {
    NothingToSave, // nothing was changed: a beep
    Declined,      // the user chose not to save after all
    Failed,        // the file could not be written; the edits stay on screen
    Saved,
};

// The life of the invoice shown in the main window: the state (Modified,
// CreatingNew, LastInvoicePosition) and the steps that start, load, save,
// abandon and clear an invoice, and the reactions to the list and the
// banner buttons.
class InvoiceLifecycle : public QObject {
    Q_OBJECT
public:
    InvoiceLifecycle(Platform& platform, BusinessSettings& settings, DataFolder folder,
                     InvoiceForm& form, PreviousInvoicesPanel& list, InvoiceBanners& banners,
                     QObject* parent = nullptr);

    // --- State --------------------------------------------------------------
    bool isModified() const { return m_modified; }
    bool isCreatingNew() const { return m_creatingNew; }
    // Lines of INVOICES.v5 as last loaded, plus one while a new invoice is
    // shown: the position a new invoice takes.
    qint64 lastInvoicePosition() const { return m_lastInvoicePosition; }
    void setModified(bool modified) { m_modified = modified; }
    void setCreatingNew(bool creatingNew) { m_creatingNew = creatingNew; }
    void setLastInvoicePosition(qint64 position) { m_lastInvoicePosition = position; }

    // --- Steps ----------------------------------------------------------------
    void MarkModified();
    bool InvoiceLooksComplete() const;
    // Offers to save the invoice shown; true when the caller may go on
    // (Modified is clear afterwards).
    bool AskSaveInvoice();
    SaveOutcome SaveInvoice();
    void StartNewInvoice();
    void ClearInvoiceForm();
    // Loads the invoice of entry `row` of the list. A row that names no
    // entry, or an invoice that can no longer be read, leaves the form
    // cleared (no invoice shown).
    void GoToInvoice(int row);
    void LoadInvoiceList();
    // The list's selection moved (by the user or the program).
    void ListClick();
    // Selects the entry (the only one selected) and loads it.
    void SelectListEntry(int row);
    // Gives the list the focus and selects its last entry, which loads it.
    void SelectLastListEntry();
    void MarkPaid();
    // The number of incomplete invoices among those about to be output:
    // the new invoice, or each selected stored invoice loaded in turn.
    int IncompleteCount();

    // --- Banner buttons ---------------------------------------------------------
    void CreateNewSaveClicked();
    void CreateNewCancelClicked();
    void SaveModifiedClicked();
    void CancelModifiedClicked();

    // --- Helpers for the window's commands ----------------------------------------
    InvoiceStore store() const;
    // The number of the stored invoice the form shows; nothing for a new
    // invoice, a cleared form or an invoice no longer in the file.
    std::optional<qint64> StoredInvoiceShown() const;
    // Today in the short date form of the regional settings.
    static QString TodayText();
    // Reports a data file that could not be written.
    void ShowFileError(const QString& title, const QString& what, const FileResult& result);
    // Shows the banner that fits the state after a step that did not finish.
    void ShowBannersForState();

    Platform& platform() const { return m_platform; }
    InvoiceForm& form() const { return m_form; }
    PreviousInvoicesPanel& list() const { return m_list; }
    InvoiceBanners& banners() const { return m_banners; }
    const DataFolder& folder() const { return m_folder; }
    BusinessSettings& settings() const { return m_settings; }

private:
    void AddCustomerOfSavedInvoice();

    Platform& m_platform;
    BusinessSettings& m_settings;
    DataFolder m_folder;
    InvoiceForm& m_form;
    PreviousInvoicesPanel& m_list;
    InvoiceBanners& m_banners;

    bool m_modified = false;
    bool m_creatingNew = false;
    qint64 m_lastInvoicePosition = 0;
};
