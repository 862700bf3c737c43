#pragma once

#include "store/invoice_listing.h"

#include <QList>
#include <QObject>

class InvoiceListModel;
class QLabel;
class QListView;
class QWidget;

// The previous-invoices panel: the bordered caption label lblPrevBorder,
// the column heading Label1 and the list List1 with extended selection.
// The program moves the selection through selectRow(); a move the user
// makes (mouse or keys) is announced by userMovedCurrent().
class PreviousInvoicesPanel : public QObject {
    Q_OBJECT
public:
    // Designed places (twips) inside the window's client area.
    static constexpr int BorderLeft = 9120;
    static constexpr int BorderTop = 120;
    static constexpr int ListLeft = 9240;
    static constexpr int ListTop = 840;
    static constexpr int HeadingTop = 585;
    static inline const QString Heading =
        QStringLiteral("Inv#          Date                     Customer Name");

    explicit PreviousInvoicesPanel(QWidget* parent);

    QLabel* border() const { return m_border; }
    QLabel* heading() const { return m_heading; }
    QListView* list() const { return m_list; }
    InvoiceListModel* model() const { return m_model; }

    // Replaces every entry and sets the caption to the count.
    void setListing(InvoiceListing listing);
    // Takes the entry of invoice `number` out of the list; false when the
    // list does not hold it.
    bool removeNumber(qint64 number);
    void refreshCaption();

    int count() const;
    int currentRow() const;
    QList<int> selectedRows() const;
    qint64 numberAt(int row) const;
    int rowOfNumber(qint64 number) const;

    // Makes `row` the current and only selected entry (-1: none), without
    // announcing it as a move of the user.
    void selectRow(int row);

    // The resize rule: the panel fills the window down and to the right,
    // given the window's size in twips.
    void fitToWindow(int windowWidthTwips, int windowHeightTwips);

Q_SIGNALS:
    void userMovedCurrent();

private:
    QLabel* m_border = nullptr;
    QLabel* m_heading = nullptr;
    QListView* m_list = nullptr;
    InvoiceListModel* m_model = nullptr;
    bool m_programMove = false;
};
