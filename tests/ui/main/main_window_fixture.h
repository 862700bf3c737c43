#pragma once

#include "doubles/test_platform.h"
#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/invoice_record.h"
#include "ui/main/main_window.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class InvoiceForm;
class InvoiceLineEdit;
class QListView;

// A main window over a temporary data folder, with scripted platform roles,
// "today" fixed at 3/14/2024 and United States conventions.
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

    // Creates the window (not yet loaded).
    MainWindow& create();
    // Creates and loads the window, answering the first-use question with
    // No when the invoice file holds no line; the window is then active.
    MainWindow& start();
    // Closes and destroys the window.
    void stop();

    MainWindow& window() const { return *m_window; }
    InvoiceForm& form() const;
    QListView* list() const;
    TestPlatform& test() { return m_test; }
    ScriptedPrompter& prompter() { return m_test.prompter; }
    DataFolder folder() const { return DataFolder(m_dir.path()); }
    BusinessSettings& settings() { return m_settings; }

    // Called when the window shows the settings window.
    std::function<void()> onShowSettings;
    int settingsShown = 0;
    int endProgramCalls = 0;

private:
    QTemporaryDir m_dir;
    TestPlatform m_test;
    BusinessSettings m_settings;
    std::unique_ptr<MainWindow> m_window;
};

// A stored line: every field quoted, joined by commas, CR LF not included.
QByteArray StoredLine(const QStringList& fields);
// The 110 fields of a record whose only content is a name and a date.
QStringList RecordFields(const QString& name, const QString& date);
// A stored invoice line with a customer name and a date.
QByteArray SimpleInvoiceLine(const QString& name, const QString& date = QStringLiteral("3/1/2024"));

// Types text into a field as the user would (it gets the focus first).
void TypeInto(QWidget* field, const QString& text);
// Clicks a widget with the left mouse button.
void Click(QWidget* widget);
// Lets queued work run (checks that wait until the focus has settled).
void Settle();
