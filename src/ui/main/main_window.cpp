#include "ui/main/main_window.h"

#include "platform/fonts.h"
#include "platform/platform.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/main/shortcut_priority.h"
#include "ui/main/toolbar_frame.h"
#include "ui/main/twips_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Where the invoice form stands in the client area (twips).
constexpr int FormTop = 1425;
constexpr int ToolbarLeft = 120;
constexpr int ToolbarTop = 60;

} // namespace

MainWindow::MainWindow(Platform& platform, BusinessSettings& settings, DataFolder folder,
                       ProgramInfo program, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_settings(settings), m_folder(std::move(folder)),
      m_program(std::move(program)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_program.productName);
    setFont(FontByName(QStringLiteral("Arial"), 8.25));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    buildWindow();
    connectCommands();
    setSteps({});
    applySizeLimits();
    resize(Twips::of(this).toPixels(DesignWidth, DesignHeight));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
    m_actions = BuildMainMenus(menuBar());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    const Twips twips = Twips::of(this);

    m_toolbar = new ToolbarFrame(m_actions, client);
    PlaceInTwips(m_toolbar, twips, ToolbarLeft, ToolbarTop, ToolbarFrame::DesignWidth,
                 ToolbarFrame::DesignHeight);

    m_form = new InvoiceForm(m_platform, m_settings, client);
    m_form->setObjectName(QStringLiteral("invoiceForm"));
    PlaceInTwips(m_form, twips, 0, FormTop, InvoiceForm::DesignWidth, InvoiceForm::DesignHeight);

    // Both banners stand at the left edge of the customer frame, 700 twips
    // above its top.
    m_banners = new InvoiceBanners(client);
    m_banners->placeAt(InvoiceForm::CustomerFrameLeft,
                       FormTop + InvoiceForm::CustomerFrameTop - InvoiceBanners::AboveCustomerFrame,
                       8760);

    m_list = new PreviousInvoicesPanel(client);
    m_lifecycle =
        new InvoiceLifecycle(m_platform, m_settings, m_folder, *m_form, *m_list, *m_banners, this);
    m_commands = std::make_unique<InvoiceCommands>(*m_lifecycle);

    auto* priority = new ShortcutPriority(m_actions.shortcuts(), this);
    for (QLineEdit* field : m_form->findChildren<QLineEdit*>())
        priority->watch(field);
    for (QComboBox* box : m_form->findChildren<QComboBox*>())
        priority->watch(box);
    priority->watch(m_list->list());
}

void MainWindow::connectCommands() {
    InvoiceLifecycle* life = m_lifecycle;
    connect(m_form, &InvoiceForm::edited, this, [life] { life->MarkModified(); });
    connect(m_list, &PreviousInvoicesPanel::userMovedCurrent, this, [life] { life->ListClick(); });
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
        if (life->AskSaveInvoice())
            life->StartNewInvoice();
    });
    connect(a.saveInvoice, &QAction::triggered, this, [life] { life->SaveInvoice(); });
    connect(a.deleteInvoice, &QAction::triggered, this, [this] { m_commands->DeleteInvoice(); });
    connect(a.settings, &QAction::triggered, this, [this] { showSettingsWindow(); });
    connect(a.backup, &QAction::triggered, this,
            [this] { m_commands->BackupInstruction(m_program.productName); });
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.cut, &QAction::triggered, m_form, &InvoiceForm::cutFocusedField);
    connect(a.copy, &QAction::triggered, m_form, &InvoiceForm::copyFocusedField);
    connect(a.paste, &QAction::triggered, m_form, &InvoiceForm::pasteFocusedField);
    connect(a.markPaid, &QAction::triggered, this, [life] { life->MarkPaid(); });
    for (int i = 0; i < int(a.deleteLine.size()); ++i)
        connect(a.deleteLine[size_t(i)], &QAction::triggered, m_form,
                [form = m_form, i] { form->deleteLine(i); });
    connect(a.helpContents, &QAction::triggered, this,
            [this] { m_platform.help.showTopic(HelpTopic::Contents); });
    connect(a.about, &QAction::triggered, this, [this] {
        if (m_steps.showAbout)
            m_steps.showAbout();
    });
    connect(a.checkForUpdates, &QAction::triggered, this, [this] {
        if (m_steps.checkForUpdates)
            m_steps.checkForUpdates();
    });
}

void MainWindow::setSteps(MainWindowSteps steps) {
    m_steps = std::move(steps);
    if (!m_steps.endProgram)
        m_steps.endProgram = [] { QCoreApplication::quit(); };
    m_actions.about->setEnabled(bool(m_steps.showAbout));
    m_actions.checkForUpdates->setEnabled(bool(m_steps.checkForUpdates));
}

void MainWindow::showSettingsWindow() {
    m_commands->Settings(m_steps.showSettings);
}

bool MainWindow::GoToInvoiceNumber(qint64 number) {
    const int row = m_list->rowOfNumber(number);
    if (row < 0)
        return false;
    m_lifecycle->SelectListEntry(row);
    return true;
}

void MainWindow::InsertCustomer(const std::array<QString, 4>& address, const QString& email) {
    m_form->setCustomerBlock(address, email);
    m_lifecycle->MarkModified();
}

void MainWindow::applyTerminology() {
    m_form->applyTerminology(m_settings.derived);
}

void MainWindow::setTermsList(const QStringList& terms) {
    m_form->setTermsList(terms);
}

void MainWindow::setSalesPersonList(const QStringList& names) {
    m_form->setSalesPersonList(names);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_lifecycle->AskSaveInvoice()) {
        event->ignore();
        return;
    }
    if (m_steps.windowPlacement)
        m_steps.windowPlacement(*this, 2);
    event->accept();
    m_steps.endProgram();
}

// The window may not become narrower than the list panel's left edge plus
// 100 twips, nor lower than 11160 twips with its frame; only the list
// panel follows the size.
void MainWindow::applySizeLimits() {
    const Twips twips = Twips::of(this);
    const int frameHeight = isVisible() ? frameGeometry().height() - height() : 0;
    setMinimumSize(twips.toPixelsX(PreviousInvoicesPanel::BorderLeft + 100),
                   twips.toPixelsY(MinimumHeight) - frameHeight);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applySizeLimits();
    const Twips twips = Twips::of(this);
    m_list->fitToWindow(twips.fromPixelsX(width()), twips.fromPixelsY(height()));
}
