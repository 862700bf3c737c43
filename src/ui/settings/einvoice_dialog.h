#pragma once

#include "store/data_folder.h"
#include "store/einvoice_settings_file.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
struct Platform;

// "E-Invoice Settings", opened by the settings window's "E-Invoice..."
// button: what an e-invoice needs beyond the business settings, kept in
// EINVOICE.INI. Every entry is checked as it is typed (country and
// currency codes from the standard's lists, the IBAN's check digits, ...)
// and its problem shown under it; OK writes the file and is refused while
// an entry is wrong. Empty country and currency are proposed from the
// region. Cancel and Esc leave the file as it was; Help opens the topic
// "E-invoices".
class EInvoiceDialog : public QDialog {
    Q_OBJECT
public:
    EInvoiceDialog(Platform& platform, DataFolder folder, QWidget* parent = nullptr);

    // Shows the dialog modally over `parent`.
    static void edit(Platform& platform, const DataFolder& folder, QWidget* parent);

    // The entries as typed now.
    EInvoiceSettings settings() const;

private:
    // One entry: its field, the key it is stored under and its check.
    struct Entry {
        QLineEdit* field = nullptr;
        QLabel* problem = nullptr;
        QString EInvoiceSettings::*value = nullptr;
        QString (*check)(const QString&) = nullptr;
    };

    QLineEdit* addEntry(QWidget* group, const char* name, const QString& label,
                        QString EInvoiceSettings::*value, QString (*check)(const QString&),
                        bool upperCase = false, int maxLength = 0);
    void showValues(const EInvoiceSettings& settings);
    void recheck();
    void showCountryName();
    void ok();

    Platform& m_platform;
    DataFolder m_folder;
    QList<Entry> m_entries;
    QLabel* m_countryName = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
};
