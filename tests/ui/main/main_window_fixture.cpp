#include "main_window_fixture.h"

#include "platform/clock.h"
#include "store/settings_file.h"
#include "ui/main/invoice_form.h"
#include "ui/main/previous_invoices_panel.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QLocale>
#include <QTest>

MainWindowFixture::MainWindowFixture() {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Clock::setFixedNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
}

MainWindowFixture::~MainWindowFixture() {
    m_window.reset();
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
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray MainWindowFixture::readFile(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool MainWindowFixture::fileExists(const QString& name) const {
    return QFile::exists(path(name));
}

MainWindow& MainWindowFixture::create() {
    m_window = std::make_unique<MainWindow>(
        m_test.platform(), m_settings, DataFolder(m_dir.path()),
        ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5,
                    QCoreApplication::applicationDirPath() + u'/'});
    MainWindowSteps steps;
    steps.showSettings = [this] {
        ++settingsShown;
        if (onShowSettings)
            onShowSettings();
    };
    steps.endProgram = [this] { ++endProgramCalls; };
    m_window->setSteps(std::move(steps));
    return *m_window;
}

MainWindow& MainWindowFixture::start() {
    create();
    if (readFile(QStringLiteral("INVOICES.v5")).isEmpty())
        m_test.prompter.answer(MessageAnswer::No);
    m_window->load();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("main window did not become active");
    return *m_window;
}

void MainWindowFixture::stop() {
    if (m_window)
        m_window->close();
    m_window.reset();
}

InvoiceForm& MainWindowFixture::form() const {
    return m_window->form();
}

QListView* MainWindowFixture::list() const {
    return m_window->invoiceList().list();
}

QByteArray StoredLine(const QStringList& fields) {
    return '"' + fields.join(QStringLiteral("\",\"")).toLatin1() + '"';
}

QStringList RecordFields(const QString& name, const QString& date) {
    QStringList fields(InvoiceRecord::FieldCount);
    fields[0] = QStringLiteral("NOT PAID");
    fields[2] = name;
    fields[6] = date;
    for (int line = 0; line < InvoiceRecord::LineCount; ++line)
        fields[15 + 6 * line] = QStringLiteral("N");
    return fields;
}

QByteArray SimpleInvoiceLine(const QString& name, const QString& date) {
    return StoredLine(RecordFields(name, date));
}

void TypeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
