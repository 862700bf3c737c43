#pragma once

#include "reports/invoice_query.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

class AppContext;
class FindDialog;
class MainWindow;
class QWidget;

// The main window's search and report commands: finding previous invoices,
// the sales journal and the profit analysis of the invoice shown. The find
// dialog is created on first use and kept, with its criteria, until the
// program ends.
class ReportCommands {
public:
    // `findAnchor` gives the window the find dialog is placed beside when it
    // is created (the settings window).
    ReportCommands(AppContext& context, MainWindow& window, std::function<QWidget*()> findAnchor);

    // Offer to save the invoice shown, then query in that mode.
    void FindInvoice();
    void SalesJournal();
    void ProfitAnalysis();

    // QueryInvoices(mode): the find dialog, one pass over INVOICES.v5 per
    // confirmed dialog until one matches or the user cancels; then the
    // narrowed list with its last invoice opened, or the journal window.
    // A long pass shows its progress; cancelling it shows nothing and
    // brings the find dialog back.
    void QueryInvoices(QueryMode mode);

    // How long a pass runs before it shows its progress (tests shorten it).
    static inline std::chrono::milliseconds SearchProgressAfter{1000};

    static inline const QString NoInvoicesMessage = QStringLiteral("No previous invoices found.");
    static inline const QString NoInvoicesTitle = QStringLiteral("Invoices Not Found");
    static inline const QString NoMatchMessage =
        QStringLiteral("No invoices found matching your search criterion.");
    static inline const QString NoMatchTitle = QStringLiteral("No Invoices Found");

private:
    FindDialog& findDialog();
    // Nothing when the user cancelled the pass.
    std::optional<QueryPassResult> RunPass(QueryMode mode, const QueryCriteria& criteria);
    void ShowJournal(QueryPassResult result);

    AppContext& m_context;
    MainWindow& m_window;
    std::function<QWidget*()> m_findAnchor;
    QPointer<FindDialog> m_find;
};
