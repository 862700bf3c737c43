#pragma once

#include "base/regional_settings.h"
#include "reports/invoice_query.h"
#include "reports/query_criteria.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class SettingsLineEdit;
struct Platform;

// frmFind: the criteria of the invoice query. Created once and afterwards
// only hidden and shown again, so the criteria stay as the user left them.
// OK closes it with Accepted once both dates read as dates; Cancel and Esc
// with Rejected.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    // Placed 500 twips right of and below `anchor` (the settings window)
    // when there is one.
    FindDialog(Platform& platform, RegionalSettings regional, QWidget* anchor, QWidget* parent);

    // The heading and picture of the mode.
    void setMode(QueryMode mode);
    QueryMode mode() const { return m_mode; }

    // The criteria as the fields hold them.
    QueryCriteria criteria() const;
    // Every criterion back to its default.
    void resetCriteria();

    static inline const QString FindHeading = QStringLiteral("Find All Invoices Where ...");
    static inline const QString JournalHeading = QStringLiteral("Include All Invoices Where ...");
    static inline const QString InvalidDateTitle = QStringLiteral("Invalid Date");
    static QString InvalidDateMessage(const QString& which);

protected:
    // Enter and Esc reach the dialog before the focused control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeBeside(QWidget* anchor);
    void showCriteria(const QueryCriteria& criteria);
    void onOk();
    void onCancel();
    void pickDate(QLineEdit* field, QWidget* next);

    Platform& m_platform;
    RegionalSettings m_regional;
    QueryMode m_mode = QueryMode::History;

    QLabel* m_heading = nullptr;
    QLabel* m_findPicture = nullptr;
    QLabel* m_journalPicture = nullptr;
    SettingsLineEdit* m_fromDate = nullptr;
    SettingsLineEdit* m_toDate = nullptr;
    SettingsLineEdit* m_fromNumber = nullptr;
    SettingsLineEdit* m_toNumber = nullptr;
    SettingsLineEdit* m_salesperson = nullptr;
    SettingsLineEdit* m_customer = nullptr;
    QRadioButton* m_paidBoth = nullptr;
    QRadioButton* m_paidOnly = nullptr;
    QRadioButton* m_notPaid = nullptr;
};
