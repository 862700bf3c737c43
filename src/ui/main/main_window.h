#pragma once

#include "platform/prompter.h"
#include "store/business_settings.h"
#include "store/data_folder.h"
#include "ui/common/program_info.h"
#include "ui/main/invoice_commands.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/main_menus.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class InvoiceBanners;
class InvoiceForm;
class PreviousInvoicesPanel;
class ToolbarFrame;
struct Platform;

// A message the load step shows (the outcome of converting old files).
struct LoadMessage {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

// The steps the main window takes from the rest of the program. Each has a
// default that lets the window work on its own.
struct MainWindowSteps {
    // Shows the settings window modally (first run and "Se&ttings").
    // Default: writes the example business settings when SETTINGS.DAT is
    // missing, otherwise does nothing.
    ShowSettingsWindow showSettings;
    // Converts data files of earlier versions and returns the messages to
    // show, in order. Default: nothing to convert.
    std::function<QList<LoadMessage>()> convertOldFiles;
    // Restores (mode 1) or saves (mode 2) the window's placement. Default:
    // the window opens centred and nothing is remembered.
    std::function<void(QWidget& window, int mode)> windowPlacement;
    // Ends the program once the window has closed. Default: quits the
    // application's event loop.
    std::function<void()> endProgram;
    // "&About" and "Check For &Updates". Default: the items are disabled.
    std::function<void()> showAbout;
    std::function<void()> checkForUpdates;
};

// frmMain: the one main window. It shows one invoice at a time beside the
// list of previous invoices, owns the life of that invoice and hosts the
// menus and the toolbar through which every other window is reached.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Designed size and the resize limits (twips).
    static constexpr int DesignWidth = 11280;
    static constexpr int DesignHeight = 10470;
    static constexpr int MinimumHeight = 11160;

    MainWindow(Platform& platform, BusinessSettings& settings, DataFolder folder,
               ProgramInfo program, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The steps taken from the rest of the program; set before load().
    void setSteps(MainWindowSteps steps);

    // The load step: placement, first-run settings, business settings and
    // captions, the lists, conversion of old files, the invoice list, the
    // newest invoice selected, a new invoice started, help at its start
    // topic, and on an empty invoice file the first-use question.
    void load();

    // --- For the other windows -----------------------------------------------
    InvoiceForm& form() const { return *m_form; }
    PreviousInvoicesPanel& invoiceList() const { return *m_list; }
    InvoiceBanners& banners() const { return *m_banners; }
    InvoiceLifecycle& lifecycle() const { return *m_lifecycle; }
    const MainActions& actions() const { return m_actions; }

    bool isModified() const { return m_lifecycle->isModified(); }
    bool isCreatingNew() const { return m_lifecycle->isCreatingNew(); }
    qint64 lastInvoicePosition() const { return m_lifecycle->lastInvoicePosition(); }

    void MarkModified() { m_lifecycle->MarkModified(); }
    bool AskSaveInvoice() { return m_lifecycle->AskSaveInvoice(); }
    SaveOutcome SaveInvoice() { return m_lifecycle->SaveInvoice(); }
    void StartNewInvoice() { m_lifecycle->StartNewInvoice(); }
    void ClearInvoiceForm() { m_lifecycle->ClearInvoiceForm(); }
    void GoToInvoice(int listRow) { m_lifecycle->GoToInvoice(listRow); }
    void LoadInvoiceList() { m_lifecycle->LoadInvoiceList(); }
    int IncompleteCount() { return m_lifecycle->IncompleteCount(); }
    // Selects the list entry of invoice `number` and loads it as a click
    // would; false when the list does not hold it.
    bool GoToInvoiceNumber(qint64 number);
    // Writes the customer block and marks the invoice modified.
    void InsertCustomer(const std::array<QString, 4>& address, const QString& email);

    // --- For the settings window -------------------------------------------------
    // Relabels the tax, tax-exempt and shipping captions from the settings.
    void applyTerminology();
    void setTermsList(const QStringList& terms);
    void setSalesPersonList(const QStringList& names);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    void connectCommands();
    void showSettingsWindow();
    void firstRunSettings();
    void loadLists();
    void applySizeLimits();

    Platform& m_platform;
    BusinessSettings& m_settings;
    DataFolder m_folder;
    ProgramInfo m_program;
    MainWindowSteps m_steps;

    MainActions m_actions;
    ToolbarFrame* m_toolbar = nullptr;
    InvoiceForm* m_form = nullptr;
    InvoiceBanners* m_banners = nullptr;
    PreviousInvoicesPanel* m_list = nullptr;
    InvoiceLifecycle* m_lifecycle = nullptr;
    std::unique_ptr<InvoiceCommands> m_commands;
};
