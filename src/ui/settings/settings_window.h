#pragma once

#include "store/data_folder.h"

class AppContext;

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class RichTextControl;
class SettingsLineEdit;
struct BusinessSettings;
struct ListLoadResult;
struct Platform;

// The settings window "Settings": the business profile, the printed header,
// tax rate and terminology, default message, numbering start and the terms
// and salesperson lists. Its fields are the live BusinessSettings: every edit
// goes straight into that object, so it is in effect at once, also when the
// window is then left with Cancel. The derived words and the numeric
// numbering start change only when OK writes SETTINGS.DAT.
//
// Created once when the main window loads; afterwards only shown and hidden.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Placed 500 twips right of and below the main window's top-left
    // corner. When SETTINGS.DAT does not exist yet, the settings take the
    // first-run values, and the business fields show the example business
    // only in grey. Loads the printed header (header.rtf, or the letterhead
    // of the business lines while that is the factory copy), makes it the
    // program's printed header, and loads both lists.
    SettingsWindow(AppContext& context, QWidget* mainWindow);
    ~SettingsWindow() override;

    // Shows the window modally with the settings' current values and returns
    // when it has been hidden by OK, Cancel or Esc.
    void showModally();

    // Puts the settings' current values into the fields that show another
    // value (after SETTINGS.DAT was read again); the field being typed in
    // keeps its caret.
    void showValues();

    // The printed invoice header (rtbHeader), as loaded from header.rtf.
    RichTextControl& header();

    // Run the list loaders: create the file with its defaults when missing,
    // drop its blank lines, refill this window's list and emit the entries.
    void loadTermsList();
    void loadSalesPersonList();
    // The entries as last loaded.
    QStringList termsList() const;
    QStringList salesPersonList() const;

    // Cancel: the Cancel button, Esc and closing the window come here.
    void reject() override;

Q_SIGNALS:
    // SETTINGS.DAT was written (by OK, or by Cancel on the first run) and
    // the derived words, captions and numbering start were set from the
    // fields. A failed write leaves the derived values as they were and is
    // not announced.
    void settingsWritten();
    // After every run of the terms or salesperson loader.
    void termsListLoaded(const QStringList& entries);
    void salesPersonListLoaded(const QStringList& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A text field and the live setting it edits.
    struct Field {
        SettingsLineEdit* edit = nullptr;
        std::function<QString&(BusinessSettings&)> value;
    };

    void buildControls();
    void buildHeaderFrame();
    void buildBusinessFrame();
    void buildTaxFrame();
    void buildTerminologyFrame();
    void buildNumberingFrame();
    void buildCurrencyFrame();
    void buildListFrames();
    void buildMessageFrame();
    void buildButtons();
    void nameControls();
    SettingsLineEdit* addField(QWidget* frame, const char* name, int left, int top, int width,
                               std::function<QString&(BusinessSettings&)> value);
    QLabel* addLabel(QWidget* frame, const char* name, const QString& text, int left, int top,
                     int width);
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width, int height);
    QListWidget* addList(QWidget* frame, const char* name);
    void watchKeysOfChildren();

    void showExamples();
    void followBusinessLines();
    void activate();
    void reloadHeader();
    void editHeader();
    void showCurrencyExample();
    void changeCurrency();
    void editList(const QString& fileName, void (SettingsWindow::*reload)());
    void showList(QListWidget* list, const ListLoadResult& load);
    void ok();
    bool writeSettings();
    bool settingsFileExists() const;

    AppContext& m_context;
    Platform& m_platform;
    BusinessSettings& m_settings;
    const DataFolder m_folder;

    QList<Field> m_fields;
    RichTextControl* m_header = nullptr;
    // rtbHeader holds the letterhead made of the business lines (header.rtf
    // is still the factory one) and follows them as they are typed.
    bool m_headerFollowsBusiness = false;
    SettingsLineEdit* m_company = nullptr;
    QButtonGroup* m_taxShipping = nullptr;
    QButtonGroup* m_terminologyTax = nullptr;
    QButtonGroup* m_terminologyShipping = nullptr;
    QLabel* m_currency = nullptr;
    QTimer* m_currencyTimer = nullptr;
    QListWidget* m_terms = nullptr;
    QListWidget* m_salesPersons = nullptr;
};
