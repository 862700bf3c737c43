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
    // Designed places (twips) inside the panel's area of the window: the
    // border and the list keep these distances to the area's edges.
    static constexpr int BorderTop = 120;
    static constexpr int HeadingTop = 585;
    static constexpr int ListTop = 840;
    static constexpr int ListInset = 120;         // the list's left, inside the border
    static constexpr int HeadingInset = 165;      // the heading's left
    static constexpr int BorderRightMargin = 200; // from the area's right edge
    static constexpr int ListRightMargin = 300;
    static constexpr int BorderBottomMargin = 120; // from the area's bottom edge
    static constexpr int ListBottomMargin = 220;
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

    // The resize rule: the panel fills `area` (pixels, in the parent)
    // down and to the right.
    void fitInto(const QRect& area);

Q_SIGNALS:
    void userMovedCurrent();

private:
    QLabel* m_border = nullptr;
    QLabel* m_heading = nullptr;
    QListView* m_list = nullptr;
    InvoiceListModel* m_model = nullptr;
    bool m_programMove = false;
};
