#pragma once

#include "reports/journal_entry_list.h"

#include <QDialog>

#include <functional>

class AppContext;
class JournalListModel;
class QLabel;
class QListView;
class QPushButton;

// What the query puts into the journal window before it is shown.
struct SalesJournalContent {
    JournalEntryList entries;
    QString totalEntries; // "Total Entries: n"
    QString subTotal;     // the four sums in the currency form
    QString tax;
    QString shipping;
    QString total;
};

// SalesJournal: the journal entries of a query with their count and column
// sums. The user prints it or opens one of its invoices in the main window
// (which closes it). It remembers its place between uses.
class SalesJournalWindow : public QDialog {
    Q_OBJECT
public:
    // Loads invoice `number` into the main window.
    using OpenInvoice = std::function<void(qint64 number)>;

    SalesJournalWindow(AppContext& context, SalesJournalContent content, OpenInvoice openInvoice,
                       QWidget* parent);

    QListView* list() const { return m_list; }
    const JournalEntryList& entries() const;

    // Prints the journal, paginated, after the print dialog.
    void PrintJournal();
    // Writes the listed invoices as a CSV file, after a file dialog.
    void ExportJournal();
    // Opens the invoice of the highlighted entry and closes the window;
    // nothing happens without a highlighted entry or without INVOICES.v5.
    void OpenHighlightedInvoice();

    static QString HeaderCaption(const QString& taxWord, const QString& shippingWord);

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls(const SalesJournalContent& content);
    void applyResizeRule();
    void placeSumLabels(int labelsTop, int labelHeight, int buttonsTop, int buttonHeight);

    AppContext& m_context;
    OpenInvoice m_openInvoice;
    JournalListModel* m_model = nullptr;
    QLabel* m_header = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_totalEntries = nullptr;
    QLabel* m_subTotal = nullptr;
    QLabel* m_tax = nullptr;
    QLabel* m_shipping = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    bool m_adjusting = false;
};
