/*
 * Builds the main window and wires its commands. The constructor lays out the menus, then a
 * fixed-size invoice canvas inside a scroll area that carries the toolbar, form and banners, then
 * the previous-invoices panel to its right. It then makes InvoiceLifecycle and the command
 * helpers, which all act on that one form and list. Menu items and banner buttons call into the
 * lifecycle or the helpers, and most state and step methods forward to InvoiceLifecycle. Closing
 * asks to save the invoice first, and resizing refits the scroll area and the list.
 */
#include "ui/main/main_window.h"

#include "platform/fonts.h"
#include "platform/platform.h"
#include "ui/common/about_window.h"
#include "ui/common/app_context.h"
#include "ui/common/save_file_questions.h"
#include "ui/common/theme_colours.h"
#include "ui/common/update_check.h"
#include "ui/common/window_placement.h"
#include "ui/lists/customer_list.h"
#include "ui/lists/product_list.h"
#include "ui/main/export_all_command.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_commands.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/invoice_pdf_command.h"
#include "ui/main/main_window_output_host.h"
#include "ui/main/main_window_size.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/main/shortcut_priority.h"
#include "ui/main/toolbar_frame.h"
#include "ui/main/twips_placement.h"
#include "ui/reports/report_commands.h"
#include "ui/settings/settings_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Where the toolbar and the banners stand on the invoice canvas (twips).
constexpr int ToolbarLeft = 120;
constexpr int ToolbarTop = 60;
constexpr int BannerWidth = 8760;

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_context.program().productName);
    setFont(FontByName(QStringLiteral("Arial"), 8.25));
    UseDesignBackground(*this, QColor(192, 192, 192));
    // The order matters: ConnectCommands uses the actions, form, lifecycle and output helpers made
    // in BuildWindow, and SetDefaultSize reads the list's font and the menu bar's size hint.
    BuildWindow();
    ConnectCommands();
    SetDefaultSize();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildWindow() {
    // Menus come first, because the toolbar and the ShortcutPriority below read m_actions.
    m_actions = BuildMainMenus(menuBar());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    const Twips twips = Twips::of(this);

    // The invoice keeps its designed size; on a small screen it scrolls
    // while the window fits the screen.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("invoiceCanvas"));
    canvas->setAutoFillBackground(true);
    canvas->setFixedSize(twips.toPixels(MainWindowSize::CanvasWidth, MainWindowSize::CanvasHeight));
    m_scroll = new QScrollArea(client);
    m_scroll->setObjectName(QStringLiteral("invoiceArea"));
    m_scroll->setAccessibleName(QStringLiteral("Invoice"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidget(canvas);
    // The area only scrolls: Tab passes from the previous-invoices list
    // straight to the first field (the focus keeps the field in view).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Whatever moves the focus into the invoice (keys, the program) brings
    // that field into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only a widget inside the canvas is scrolled to; a null `now` (focus leaving the program)
        // and focus on the list are ignored.
        if (now && m_scroll->widget()->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now);
    });

    m_toolbar = new ToolbarFrame(m_actions, canvas);
    PlaceInTwips(m_toolbar, twips, ToolbarLeft, ToolbarTop, ToolbarFrame::DesignWidth,
                 ToolbarFrame::DesignHeight);

    m_form = new InvoiceForm(m_context.platform(), m_context.settings(), canvas);
    m_form->setObjectName(QStringLiteral("invoiceForm"));
    // The build fails if the height the window size is worked out from differs from the form's
    // designed height, so neither can change alone.
    static_assert(MainWindowSize::FormHeight == InvoiceForm::DesignHeight);
    PlaceInTwips(m_form, twips, 0, MainWindowSize::FormTop, InvoiceForm::DesignWidth,
                 InvoiceForm::DesignHeight);

    // Both banners stand at the left edge of the customer frame, 700 twips
    // above its top.
    m_banners = new InvoiceBanners(canvas);
    // The top is in canvas terms: the form's top, plus the frame's top inside the form, less the
    // banners' distance above the frame.
    m_banners->placeAt(InvoiceForm::CustomerFrameLeft,
                       MainWindowSize::FormTop + InvoiceForm::CustomerFrameTop -
                           InvoiceBanners::AboveCustomerFrame,
                       BannerWidth);

    m_list = new PreviousInvoicesPanel(client);
    // The lifecycle is a QObject child of the window. The helpers are owned through unique_ptr and
    // keep references to the same form, list and banners, which must therefore stay alive as long
    // as the helpers do.
    m_lifecycle = new InvoiceLifecycle(m_context, *m_form, *m_list, *m_banners, this);
    m_commands =
        std::make_unique<InvoiceCommands>(m_context, *m_lifecycle, *m_form, *m_list, *m_banners);
    m_outputHost =
        std::make_unique<MainWindowOutputHost>(m_context, *this, *m_form, *m_lifecycle, *m_list);
    m_output = std::make_unique<InvoiceOutputCommands>(m_context.platform(), *m_outputHost);
    m_output->setPreferencesFile(m_context.preferencesFile());
    // The settings window is read through the lambda at each call, because CreateSettingsWindow
    // makes it only when it is first needed.
    m_reports = std::make_unique<ReportCommands>(m_context, *this,
                                                 [this]() -> QWidget* { return m_settingsWindow; });

    // The keys are read from the menu items here. Only the line edits and combo boxes that exist
    // in the form at this moment are watched, along with the list.
    auto* priority = new ShortcutPriority(m_actions.shortcuts(), this);
    for (QLineEdit* field : m_form->findChildren<QLineEdit*>())
        priority->watch(field);
    for (QComboBox* box : m_form->findChildren<QComboBox*>())
        priority->watch(box);
    priority->watch(m_list->list());
}

void MainWindow::ConnectCommands() {
    InvoiceLifecycle* life = m_lifecycle;
    // Any edit the form reports marks the invoice modified.
    connect(m_form, &InvoiceForm::edited, this, [life] { life->MarkModified(); });
    connect(life, &InvoiceLifecycle::settingsReread, this, [this] {
        ApplyTerminology();
        if (m_settingsWindow && m_settingsWindow->isVisible())
            m_settingsWindow->showValues();
    });
    connect(m_list, &PreviousInvoicesPanel::userMovedCurrent, this, [life] { life->ListClick(); });
    // Each banner button goes to its own lifecycle handler; their return values are not used.
    connect(m_banners->createNewSave(), &QPushButton::clicked, this,
            [life] { life->CreateNewSaveClicked(); });
    connect(m_banners->createNewCancel(), &QPushButton::clicked, this,
            [life] { life->CreateNewCancelClicked(); });
    connect(m_banners->saveModified(), &QPushButton::clicked, this,
            [life] { life->SaveModifiedClicked(); });
    connect(m_banners->cancelModified(), &QPushButton::clicked, this,
            [life] { life->CancelModifiedClicked(); });

    const MainActions& a = m_actions;
    connect(a.newInvoice, &QAction::triggered, this, [life] {
        // A false answer from AskSaveInvoice leaves the invoice shown as it is.
        if (life->AskSaveInvoice())
            life->StartNewInvoice();
    });
    connect(a.saveInvoice, &QAction::triggered, this, [life] { life->SaveInvoice(); });
    connect(a.deleteInvoice, &QAction::triggered, this, [this] { m_commands->DeleteInvoice(); });
    connect(a.settings, &QAction::triggered, this, [this] { ShowSettingsWindow(); });
    connect(a.backup, &QAction::triggered, this, [this] { m_commands->BackupInstruction(); });
    connect(a.exportAll, &QAction::triggered, this, [this] {
        // The invoice being typed is offered for saving first, so that the
        // export holds it.
        if (!AskSaveInvoice())
            return;
        // Settings that another copy of the program changed in the file are picked up before the
        // export.
        FollowSettingsFile();
        RunExportAllCommand(m_context.platform(), *this, m_context.invoices(),
                            ProposedSaveFolder(m_context.preferencesFile()),
                            m_context.preferencesFile());
    });
    // Exit closes the window, which goes through closeEvent and its save question.
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    // Cut, Copy and Paste are handled by the form's focused-field slots.
    connect(a.cut, &QAction::triggered, m_form, &InvoiceForm::cutFocusedField);
    connect(a.copy, &QAction::triggered, m_form, &InvoiceForm::copyFocusedField);
    connect(a.paste, &QAction::triggered, m_form, &InvoiceForm::pasteFocusedField);
    connect(a.markPaid, &QAction::triggered, this, [life] { life->MarkPaid(); });
    connect(a.customerList, &QAction::triggered, this,
            [this] { OpenCustomerList(m_context, *this); });
    connect(a.productList, &QAction::triggered, this,
            [this] { OpenProductList(m_context, *this); });
    connect(a.findInvoice, &QAction::triggered, this, [this] { m_reports->FindInvoice(); });
    connect(a.salesJournal, &QAction::triggered, this, [this] { m_reports->SalesJournal(); });
    connect(a.profitAnalysis, &QAction::triggered, this, [this] { m_reports->ProfitAnalysis(); });
    // Item i deletes form line i, counting from 0; i and the form are captured by value, because
    // the loop variable ends with the loop.
    for (int i = 0; i < int(a.deleteLine.size()); ++i)
        connect(a.deleteLine[size_t(i)], &QAction::triggered, m_form,
                [form = m_form, i] { form->deleteLine(i); });
    connect(a.helpContents, &QAction::triggered, this,
            [this] { m_context.platform().help.showTopic(HelpTopic::Contents); });
    connect(a.about, &QAction::triggered, this, [this] { ShowAbout(); });
    connect(a.checkForUpdates, &QAction::triggered, this, [this] { CheckForUpdates(); });
    ConnectOutputCommands();
}

// The menu items run the output commands (the toolbar pictures run the same
// items); while one runs, none of them can be started.
void MainWindow::ConnectOutputCommands() {
    InvoiceOutputCommands* output = m_output.get();
    const MainActions& a = m_actions;
    connect(a.printInvoice, &QAction::triggered, output, &InvoiceOutputCommands::Print);
    connect(a.printPreview, &QAction::triggered, output, &InvoiceOutputCommands::Preview);
    connect(a.emailInvoice, &QAction::triggered, output, &InvoiceOutputCommands::Email);
    connect(a.copyEntireInvoice, &QAction::triggered, output, &InvoiceOutputCommands::CopyInvoice);
    connect(a.savePdf, &QAction::triggered, output, &InvoiceOutputCommands::SavePdf);
    connect(a.emailPdf, &QAction::triggered, output, &InvoiceOutputCommands::EmailPdf);
    connect(a.saveEInvoice, &QAction::triggered, output, &InvoiceOutputCommands::SaveEInvoice);
    connect(a.saveFacturX, &QAction::triggered, output, &InvoiceOutputCommands::SaveFacturX);
    const QList<QAction*> outputActions = {a.printInvoice,      a.printPreview, a.emailInvoice,
                                           a.copyEntireInvoice, a.savePdf,      a.emailPdf,
                                           a.saveEInvoice,      a.saveFacturX};
    // All eight output items are disabled while any output command runs, and enabled again when
    // runningChanged reports false.
    connect(output, &InvoiceOutputCommands::runningChanged, this, [outputActions](bool running) {
        for (QAction* action : outputActions)
            action->setEnabled(!running);
    });
}

// --- The settings window -------------------------------------------------------

// Created once, after the window's placement is restored (it is placed
// beside the window), and only hidden afterwards: its fields are the live
// business settings and it holds the printed header.
void MainWindow::CreateSettingsWindow() {
    // Later calls return at once, so the window and its connections are made only once.
    if (m_settingsWindow)
        return;
    m_settingsWindow = new SettingsWindow(m_context, this);
    connect(m_settingsWindow, &SettingsWindow::settingsWritten, this,
            [this] { ApplyTerminology(); });
    // Lists that the settings window reloads later reach the form through these signals.
    connect(m_settingsWindow, &SettingsWindow::termsListLoaded, m_form, &InvoiceForm::setTermsList);
    connect(m_settingsWindow, &SettingsWindow::salesPersonListLoaded, m_form,
            &InvoiceForm::setSalesPersonList);
    // Its creation ran the list loaders (step 4 of the load): the boxes take
    // the lists it loaded.
    m_form->setTermsList(m_settingsWindow->termsList());
    m_form->setSalesPersonList(m_settingsWindow->salesPersonList());
}

void MainWindow::ShowSettingsWindow() {
    CreateSettingsWindow();
    // The settings window is shown from inside m_commands->Settings, through this callback.
    m_commands->Settings([this] { m_settingsWindow->showModally(); });
}

void MainWindow::ApplyTerminology() {
    m_form->applyTerminology(m_context.settings().derived);
}

// --- About and updates -----------------------------------------------------------

namespace {

ProgramEnd EndingOf(MainWindow& window) {
    // The first callback asks to save the invoice and the second closes the window; both hold the
    // window by reference, so they must not outlive it.
    return {[&window] { return window.AskSaveInvoice(); }, [&window] { window.close(); }};
}

} // namespace

void MainWindow::ShowAbout() {
    AboutWindow::showAbout(m_context.platform(), m_context.program(), EndingOf(*this), this);
}

void MainWindow::CheckForUpdates() {
    ::CheckForUpdates(m_context.platform(), m_context.program(), EndingOf(*this));
}

// --- State and steps -------------------------------------------------------------

bool MainWindow::IsModified() const {
    return m_lifecycle->IsModified();
}

bool MainWindow::IsCreatingNew() const {
    return m_lifecycle->IsCreatingNew();
}

qint64 MainWindow::LastInvoicePosition() const {
    return m_lifecycle->LastInvoicePosition();
}

InvoiceRecord MainWindow::ShownRecord() const {
    return m_form->record();
}

QString MainWindow::ShownInvoiceNumber() const {
    return m_form->invoiceNumberText();
}

void MainWindow::MarkModified() {
    m_lifecycle->MarkModified();
}

bool MainWindow::InvoiceLooksComplete() const {
    return m_lifecycle->InvoiceLooksComplete();
}

bool MainWindow::AskSaveInvoice() {
    return m_lifecycle->AskSaveInvoice();
}

SaveOutcome MainWindow::SaveInvoice() {
    return m_lifecycle->SaveInvoice();
}

SaveOutcome MainWindow::SaveNewInvoice() {
    // Saving a new invoice goes through the same handler as the Save button of the Create New
    // banner.
    return m_lifecycle->CreateNewSaveClicked();
}

void MainWindow::StartNewInvoice() {
    m_lifecycle->StartNewInvoice();
}

int MainWindow::IncompleteCount() {
    // The selected invoices are read in one pass, then shown in turn.
    QList<qint64> numbers;
    // While a new invoice is being made, nothing is loaded and an empty list of numbers goes to
    // IncompleteCount.
    if (!m_lifecycle->IsCreatingNew())
        numbers = m_outputHost->LoadInvoicesForOutput(m_outputHost->SelectedInvoiceNumbers());
    const int count = m_outputHost->IncompleteCount(numbers);
    // The loaded invoices are released before returning, whatever the count.
    m_outputHost->ReleaseLoadedInvoices();
    return count;
}

QList<int> MainWindow::SelectedEntries() const {
    return m_list->selectedRows();
}

void MainWindow::GoToInvoice(int row) {
    m_lifecycle->GoToInvoice(row);
}

bool MainWindow::GoToInvoiceNumber(qint64 number) {
    const int row = m_list->rowOfNumber(number);
    // A number that is not in the shown list gives row -1: nothing is selected and false is
    // returned.
    if (row < 0)
        return false;
    m_lifecycle->SelectListEntry(row);
    return true;
}

bool MainWindow::LoadInvoiceNumber(qint64 number) {
    return m_lifecycle->LoadInvoiceNumber(number);
}

void MainWindow::LoadInvoiceList() {
    m_lifecycle->LoadInvoiceList();
}

void MainWindow::ShowNarrowedList(InvoiceListing entries) {
    // The list is replaced first, then the window is brought forward, then the last entry is
    // selected.
    m_lifecycle->ShowNarrowedList(std::move(entries));
    raise();
    activateWindow();
    m_lifecycle->SelectLastListEntry();
}

void MainWindow::InsertCustomer(const std::array<QString, 4>& address, const QString& email) {
    m_form->setCustomerBlock(address, email);
    // Inserting a customer marks the invoice modified, even if the block read the same before.
    m_lifecycle->MarkModified();
}

int MainWindow::InsertProduct(const ProductForLine& product) {
    // The invoice is marked modified before the product goes in; the form's int result is passed
    // back unchanged.
    m_lifecycle->MarkModified();
    return m_form->insertProduct(product);
}

void MainWindow::FocusEmailField() {
    // OtherFocusReason marks the move as made by the program rather than by Tab or a click.
    m_form->email()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::FocusItemQuantity(int line) {
    m_form->giveFocusQuietly(m_form->line(line).qty);
}

// --- Closing -----------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // When AskSaveInvoice answers false, the close is ignored and the window stays open; the
    // placement is saved and Ended emitted only when the close goes ahead.
    if (!m_lifecycle->AskSaveInvoice()) {
        event->ignore();
        return;
    }
    WindowPlacement(this, PlacementSave, m_context.preferencesFile());
    event->accept();
    // Emitted last, after the placement is written and the close accepted.
    Q_EMIT Ended();
}

// --- Size ----------------------------------------------------------------------------

void MainWindow::SetDefaultSize() {
    resize(MainWindowSize::DefaultSize(*this, m_list->list()->font(), menuBar()->sizeHint()));
    setMinimumSize(MainWindowSize::MinimumSize(*this, menuBar()->sizeHint()));
}

void MainWindow::FollowSettingsFile() {
    m_lifecycle->FollowSettingsFile();
}

// Coming back to the window, the user sees the numbers and words another
// copy of the program may have changed in SETTINGS.DAT meanwhile (not while
// an output run works through its invoices).
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // This runs only when the window becomes active. m_output is tested for null, and nothing is
    // reread while an output run is going.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_output &&
        !m_output->isRunning())
        m_lifecycle->FollowSettingsFile();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Every resize refits the invoice area and the list.
    FitToWindow();
}

// The invoice area takes the window's height and scrolls when the window is
// lower than the invoice; the previous-invoices panel fills the rest.
void MainWindow::FitToWindow() {
    const QSize client = centralWidget()->size();
    // Example: if InvoiceAreaWidth gives 600 for a client 900 wide, the list gets x 600 and width
    // 300; a client narrower than 600 gives the list width 0, not a negative one.
    const int scrollWidth = MainWindowSize::InvoiceAreaWidth(*m_scroll, client.height());
    m_scroll->setGeometry(0, 0, scrollWidth, client.height());
    m_list->fitInto(QRect(scrollWidth, 0, qMax(0, client.width() - scrollWidth), client.height()));
}
