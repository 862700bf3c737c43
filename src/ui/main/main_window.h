#pragma once

#include "store/invoice_listing.h"
#include "store/invoice_record.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/main_menus.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <memory>

class AppContext;
class InvoiceBanners;
class InvoiceCommands;
class InvoiceForm;
class InvoiceOutputCommands;
class MainWindowOutputHost;
class PreviousInvoicesPanel;
class QScrollArea;
class ReportCommands;
class SettingsWindow;
class ToolbarFrame;
struct ProductForLine;

// frmMain: the one main window. It shows one invoice at a time beside the
// list of previous invoices, owns the life of that invoice and hosts the
// menus and the toolbar through which every other window is reached. Other
// windows read and change the invoice only through the steps below.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: placement, the settings window (shown first on a first
    // run), business settings and captions, the lists, conversion of old
    // files, the invoice list with its newest entry selected, a new invoice,
    // the quick start page, and on an empty invoice file the first-use
    // question.
    void Load();

    // --- State ------------------------------------------------------------------
    bool IsModified() const;
    bool IsCreatingNew() const;
    // The position a new invoice takes (the file's lines as last listed, plus
    // one while a new invoice is shown).
    qint64 LastInvoicePosition() const;
    // The invoice shown as a record, exactly as its fields read.
    InvoiceRecord ShownRecord() const;
    // The text of the invoice number field (empty when no invoice is shown).
    QString ShownInvoiceNumber() const;

    // --- Steps ------------------------------------------------------------------
    void MarkModified();
    bool InvoiceLooksComplete() const;
    // Offers to save the invoice shown; true when the caller may go on.
    bool AskSaveInvoice();
    SaveOutcome SaveInvoice();
    // Saves the new invoice as the creating-new banner's Save button does.
    SaveOutcome SaveNewInvoice();
    void StartNewInvoice();
    // The number of incomplete invoices among those about to be output: the
    // new invoice, or each selected stored invoice loaded in turn.
    int IncompleteCount();
    // The rows of the previous-invoices list that are selected, in order.
    QList<int> SelectedEntries() const;
    // Loads the invoice of list row `row` without moving the selection.
    void GoToInvoice(int row);
    // Selects the list entry of invoice `number` and loads it as a click
    // would; false when the list does not hold it.
    bool GoToInvoiceNumber(qint64 number);
    // Loads stored invoice `number` as GoToInvoice does, without looking at
    // the list or moving its selection (an invoice opened from a report).
    // False when the file does not hold it.
    bool LoadInvoiceNumber(qint64 number);
    // Rebuilds the list from INVOICES.v5.
    void LoadInvoiceList();
    // Takes what another copy of the program changed in SETTINGS.DAT, so
    // that invoice numbers are shown and found as that copy numbers them.
    void FollowSettingsFile();
    // Shows only the given entries (a query's result) and opens the last of
    // them; the numbering of new invoices is not affected.
    void ShowNarrowedList(InvoiceListing entries);
    // Writes the customer block (name, three contact lines, e-mail) and marks
    // the invoice modified.
    void InsertCustomer(const std::array<QString, 4>& address, const QString& email);
    // Puts a product into the first free item line with quantity 1, marks
    // the invoice modified and recomputes the totals; returns the line's
    // index.
    int InsertProduct(const ProductForLine& product);
    // Gives the e-mail address field the focus.
    void FocusEmailField();
    // Puts the keyboard on the quantity of item line `line` (0 to 14).
    void FocusItemQuantity(int line);

    // --- Output -------------------------------------------------------------------
    // Print, preview, e-mail and copy of the invoice shown or the selected
    // invoices.
    InvoiceOutputCommands& outputCommands() const { return *m_output; }

Q_SIGNALS:
    // The window has closed: the program ends.
    void Ended();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void ConnectCommands();
    void ConnectOutputCommands();
    void CreateSettingsWindow();
    void ShowSettingsWindow();
    void ReadSettingsAndCaptions();
    void ApplyTerminology();
    void ConvertOldFiles();
    void ShowAbout();
    void CheckForUpdates();
    void SetDefaultSize();
    void FitToWindow();

    AppContext& m_context;
    MainActions m_actions;
    QScrollArea* m_scroll = nullptr;
    ToolbarFrame* m_toolbar = nullptr;
    InvoiceForm* m_form = nullptr;
    InvoiceBanners* m_banners = nullptr;
    PreviousInvoicesPanel* m_list = nullptr;
    InvoiceLifecycle* m_lifecycle = nullptr;
    SettingsWindow* m_settingsWindow = nullptr;
    std::unique_ptr<InvoiceCommands> m_commands;
    std::unique_ptr<MainWindowOutputHost> m_outputHost;
    std::unique_ptr<InvoiceOutputCommands> m_output;
    std::unique_ptr<ReportCommands> m_reports;
};
