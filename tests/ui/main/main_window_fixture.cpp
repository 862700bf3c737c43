/*
 * Builds a real main window over a temporary data folder, with a scripted platform, United States
 * conventions and a clock fixed at 10:30 on 3/14/2024. The constructor sets locale and clock
 * before the context exists, and the destructor drops the window before the context it was built
 * from. start queues the first-use answer that Load will ask for, then loads and activates the
 * window. The helpers write fixture files, reach child widgets and menu items by name, build
 * stored invoice lines, and drive fields and buttons with simulated keys and clicks.
 */
#include "main_window_fixture.h"

#include "base/clock.h"
#include "store/settings_file.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/settings/settings_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTest>

MainWindowFixture::MainWindowFixture() {
    // Reset for every fixture, so a test that changes the default locale does not affect the next
    // one.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Clock::setFixedNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    const DataFolder data(m_dir.path());
    // The program folder is the test executable's folder plus a slash. The ini file sits inside
    // the temporary data folder.
    m_context = std::make_unique<AppContext>(
        m_test.platform(),
        ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5,
                    QCoreApplication::applicationDirPath() + u'/'},
        data, data.filePath(QStringLiteral("VLR.INI")), Preferences{true, true});
}

MainWindowFixture::~MainWindowFixture() {
    // The window refers to the context, so it goes first; the fixed clock is cleared last.
    m_window.reset();
    m_context.reset();
    Clock::clearFixedNow();
}

BusinessSettings MainWindowFixture::TestSettings() {
    BusinessSettings settings = ExampleBusinessSettings();
    settings.Company = QStringLiteral("Harbour Lights Supply");
    settings.Tax_Rate = QStringLiteral("7.5");
    settings.TaxShipping = true;
    settings.BeginningInvoiceNbrText = QStringLiteral("1000");
    settings.DefaultMessage = {QStringLiteral("Thank you for your business."),
                               QStringLiteral("Come back soon!"), QString(),
                               QStringLiteral("Goods remain ours until paid.")};
    return settings;
}

void MainWindowFixture::writeSettings(const BusinessSettings& settings) {
    // Callers that pass nothing get TestSettings through the header's default argument.
    writeFile(SettingsFileName, EncodeBusinessSettings(settings));
}

void MainWindowFixture::writeInvoices(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    writeFile(QStringLiteral("INVOICES.v5"), bytes);
}

QString MainWindowFixture::path(const QString& name) const {
    return m_dir.path() + u'/' + name;
}

void MainWindowFixture::writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    // Truncate drops any earlier content. If the open fails, QVERIFY fails the test and returns
    // without writing.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray MainWindowFixture::readFile(const QString& name) const {
    QFile file(path(name));
    // A missing file reads as empty, the same as an empty file; start relies on this.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool MainWindowFixture::fileExists(const QString& name) const {
    return QFile::exists(path(name));
}

void MainWindowFixture::whenSettingsShown(std::function<void(SettingsWindow&)> act, bool ok) {
    // The first-run message appears before the settings window, so its Ok is queued ahead of
    // anything act scripts.
    if (!fileExists(SettingsFileName))
        m_test.prompter.answer(MessageAnswer::Ok);
    // Registers for the next modal showing; act may be empty, and OK or Cancel is clicked after it
    // runs.
    m_test.modal.whenShown([act = std::move(act), ok](QWidget& shown) {
        auto* window = qobject_cast<SettingsWindow*>(&shown);
        QVERIFY2(window, "not the settings window");
        if (act)
            act(*window);
        ClickButton(*window, ok ? "btnOK" : "btnCancel");
    });
}

int MainWindowFixture::settingsShown() const {
    return int(m_test.modal.shown().count(QStringLiteral("Settings")));
}

MainWindow& MainWindowFixture::create() {
    m_window = std::make_unique<MainWindow>(*m_context);
    // Counts every Ended signal into `ended`.
    QObject::connect(m_window.get(), &MainWindow::Ended, [this] { ++ended; });
    return *m_window;
}

MainWindow& MainWindowFixture::start() {
    create();
    // Missing and empty invoice files both lead Load to ask the first-use question, answered No
    // here.
    if (readFile(QStringLiteral("INVOICES.v5")).isEmpty())
        m_test.prompter.answer(MessageAnswer::No);
    m_window->Load();
    m_window->activateWindow();
    // Only warns: a window that never turns active is reported, and the test goes on.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("main window did not become active");
    return *m_window;
}

MainWindow& MainWindowFixture::startWithInvoices(const QStringList& names) {
    // Uses the default TestSettings.
    writeSettings();
    QList<QByteArray> lines;
    for (const QString& name : names)
        lines.append(InvoiceWithTotal(name));
    writeInvoices(lines);
    return start();
}

void MainWindowFixture::stop() {
    // Also works when no window was ever created.
    if (m_window)
        m_window->close();
    m_window.reset();
}

InvoiceForm& MainWindowFixture::form() const {
    // Requires a created window; a missing child would be dereferenced.
    return *m_window->findChild<InvoiceForm*>();
}

InvoiceBanners& MainWindowFixture::banners() const {
    return *m_window->findChild<InvoiceBanners*>();
}

PreviousInvoicesPanel& MainWindowFixture::panel() const {
    return *m_window->findChild<PreviousInvoicesPanel*>();
}

QListView* MainWindowFixture::list() const {
    return panel().list();
}

MainActions MainWindowFixture::actions() const {
    const auto item = [this](const QString& name) {
        // A missing menu item is warned about and leaves a null pointer in that slot.
        auto* action = m_window->findChild<QAction*>(name);
        if (!action)
            qWarning("no menu item %s", qPrintable(name));
        return action;
    };
    MainActions a;
    a.newInvoice = item(QStringLiteral("mnuFileNew"));
    a.saveInvoice = item(QStringLiteral("mnuFileSave"));
    a.deleteInvoice = item(QStringLiteral("mnuFileDelete"));
    a.printInvoice = item(QStringLiteral("MenuFilePrint"));
    a.printPreview = item(QStringLiteral("MenuFilePrintPreview"));
    a.emailInvoice = item(QStringLiteral("MenuFileEmailInvoice"));
    a.savePdf = item(QStringLiteral("mnuFileSavePdf"));
    a.emailPdf = item(QStringLiteral("mnuFileEmailPdf"));
    a.saveEInvoice = item(QStringLiteral("mnuFileSaveEInvoice"));
    a.saveFacturX = item(QStringLiteral("mnuFileSaveFacturX"));
    a.exportAll = item(QStringLiteral("mnuFileExportAll"));
    a.settings = item(QStringLiteral("mnuFileSettings"));
    a.backup = item(QStringLiteral("mnuFileBackup"));
    a.exit = item(QStringLiteral("mnuFileExit"));
    a.cut = item(QStringLiteral("MenuEditCut"));
    a.copy = item(QStringLiteral("MenuEditCopy"));
    a.paste = item(QStringLiteral("MenuEditPaste"));
    a.copyEntireInvoice = item(QStringLiteral("MenuEditCopyInvoice"));
    a.findInvoice = item(QStringLiteral("mnuEditFind"));
    a.markPaid = item(QStringLiteral("mnuEditMarkPaid"));
    // One item per entry of deleteLine, named with its index: MenuEditDeleteLine_0, _1 and so on.
    for (int i = 0; i < int(a.deleteLine.size()); ++i)
        a.deleteLine[size_t(i)] = item(QStringLiteral("MenuEditDeleteLine_%1").arg(i));
    a.customerList = item(QStringLiteral("mnuViewCustomers"));
    a.productList = item(QStringLiteral("mnuViewProducts"));
    a.salesJournal = item(QStringLiteral("mnuViewSalesJournal"));
    a.profitAnalysis = item(QStringLiteral("mnuViewProfitAnalysis"));
    a.helpContents = item(QStringLiteral("mnuHelpContents"));
    a.checkForUpdates = item(QStringLiteral("mnuHelpUpdates"));
    a.about = item(QStringLiteral("mnuHelpAbout"));
    return a;
}

QByteArray StoredLine(const QStringList& fields) {
    // Quotes every field, so {"a","b"} gives "a","b". The text is stored as Latin-1.
    return '"' + fields.join(QStringLiteral("\",\"")).toLatin1() + '"';
}

QStringList RecordFields(const QString& name, const QString& date) {
    // All FieldCount fields start empty; only status, name and date are set.
    QStringList fields(InvoiceRecord::FieldCount);
    fields[0] = QStringLiteral("NOT PAID");
    fields[2] = name;
    fields[6] = date;
    // Each line's six-field group gets "N" at index 15 + 6 × line; with 15 lines these are 15, 21
    // and so on up to 99.
    for (int line = 0; line < InvoiceRecord::LineCount; ++line)
        fields[15 + 6 * line] = QStringLiteral("N");
    return fields;
}

QByteArray SimpleInvoiceLine(const QString& name, const QString& date) {
    return StoredLine(RecordFields(name, date));
}

QByteArray InvoiceWithTotal(const QString& name) {
    QStringList fields = RecordFields(name, MainWindowFixture::Today);
    // Index 105 holds the value the header calls the total.
    fields[105] = QStringLiteral("1.00");
    return StoredLine(fields);
}

void TypeInto(QWidget* field, const QString& text) {
    // The focus is set first so the typed keys reach this field.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

void Retype(QWidget* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, one Backspace clears a line edit; any other widget loses only
    // one character.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void Click(QWidget* widget) {
    // Clicks the widget's centre, inside any visible part of it.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void ClickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    // If the button is missing, the test fails with its name and the click is skipped.
    QVERIFY2(button, name);
    Click(button);
}

void Settle() {
    // Three passes let events posted by earlier events run, for example a focus change that
    // follows a window activation.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
