#pragma once

#include "doubles/test_platform.h"
#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/invoice_record.h"
#include "ui/common/app_context.h"
#include "ui/main/main_menus.h"
#include "ui/main/main_window.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class InvoiceBanners;
class InvoiceForm;
class InvoiceLineEdit;
class PreviousInvoicesPanel;
class QListView;
class SettingsWindow;

// A main window over a temporary data folder and a context as start-up
// builds it, with scripted platform roles, "today" fixed at 3/14/2024 and
// United States conventions. The windows are the real ones: the settings
// window shows through the scripted modal runner.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    static inline const QString Today = QStringLiteral("3/14/2024");

    // Settings with numbering start 1000, tax 7.5 % and shipping taxed.
    static BusinessSettings TestSettings();
    void writeSettings(const BusinessSettings& settings = TestSettings());

    // Writes INVOICES.v5 from lines (each ended with CR LF here).
    void writeInvoices(const QList<QByteArray>& lines);
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name) const;
    bool fileExists(const QString& name) const;
    QString path(const QString& name) const;

    // The next showing of the settings window: `act` runs on it, then it is
    // left with OK (or with Cancel). When SETTINGS.DAT does not exist yet,
    // the first-run message it shows is answered first.
    void whenSettingsShown(std::function<void(SettingsWindow&)> act = {}, bool ok = true);
    // How often the settings window was shown.
    int settingsShown() const;

    // Creates the window (not yet loaded).
    MainWindow& create();
    // Creates and loads the window, answering the first-use question with
    // No when the invoice file holds no line; the window is then active.
    MainWindow& start();
    // Writes the test settings and one invoice with a total for each name
    // (numbered from 1001), then starts.
    MainWindow& startWithInvoices(const QStringList& names);
    // Closes and destroys the window.
    void stop();

    MainWindow& window() const { return *m_window; }
    AppContext& context() { return *m_context; }
    BusinessSettings& settings() { return m_context->settings(); }
    InvoiceForm& form() const;
    InvoiceBanners& banners() const;
    PreviousInvoicesPanel& panel() const;
    QListView* list() const;
    // The window's menu items, found by their names.
    MainActions actions() const;

    TestPlatform& test() { return m_test; }
    ScriptedPrompter& prompter() { return m_test.prompter; }
    DataFolder folder() const { return DataFolder(m_dir.path()); }

    // How often the window announced the end of the program.
    int ended = 0;

private:
    QTemporaryDir m_dir;
    TestPlatform m_test;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

// A stored line: every field quoted, joined by commas, CR LF not included.
QByteArray StoredLine(const QStringList& fields);
// The 110 fields of a record whose only content is a name and a date.
QStringList RecordFields(const QString& name, const QString& date);
// A stored invoice line with a customer name and a date.
QByteArray SimpleInvoiceLine(const QString& name, const QString& date = QStringLiteral("3/1/2024"));
// A stored invoice line with a customer name, today's date and a total.
QByteArray InvoiceWithTotal(const QString& name);

// Types text into a field as the user would (it gets the focus first).
void TypeInto(QWidget* field, const QString& text);
// Replaces a field's text by typing, as the user does.
void Retype(QWidget* field, const QString& text);
// Clicks a widget with the left mouse button.
void Click(QWidget* widget);
// Clicks the button of that name inside `window`.
void ClickButton(QWidget& window, const char* name);
// Lets queued work run (checks that wait until the focus has settled).
void Settle();
