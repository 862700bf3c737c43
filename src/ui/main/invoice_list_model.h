#pragma once

#include "store/invoice_listing.h"

#include <QAbstractListModel>

#include <vector>

// The entries of the previous-invoices list over a compact InvoiceListing:
// an entry's text is decoded only when the view shows it, so a list of a
// million invoices stays quick. The TAB of an entry is shown as blanks up
// to the next tab stop (every 8 columns), which puts the dates and names
// under the column heading in a fixed-pitch font. Entries taken out of the
// list (a deleted invoice) are only marked as gone: the listing itself is
// never copied.
class InvoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The entry's stored text, TAB included.
    static constexpr int EntryTextRole = Qt::UserRole + 1;
    static constexpr int TabStop = 8;

    explicit InvoiceListModel(QObject* parent = nullptr);

    void setListing(InvoiceListing listing);
    const InvoiceListing& listing() const { return m_listing; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The view asks for the index of every row when it lays the list out:
    // made here without the general checks' further calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    qint64 numberAt(int row) const;
    int rowOfNumber(qint64 number) const;

    // Takes one entry out of the list; the others keep their text.
    void removeEntry(int row);

    // An entry as shown: its TAB replaced by blanks up to the next tab stop.
    static QString displayText(const QString& entry);

private:
    // The listing's index of a row, and the row of a listing index (-1 when
    // that entry was taken out).
    qsizetype indexOfRow(int row) const;
    int rowOfIndex(qsizetype index) const;

    InvoiceListing m_listing;
    // Listing indexes of the entries taken out, ascending.
    std::vector<qsizetype> m_removed;
};
