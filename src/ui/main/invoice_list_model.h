#pragma once

#include "store/invoice_listing.h"

#include <QAbstractListModel>

// The entries of the previous-invoices list over a compact InvoiceListing:
// an entry's text is decoded only when the view shows it, so a list of a
// million invoices stays quick. The TAB of an entry is shown as blanks up
// to the next tab stop (every 8 columns), which puts the dates and names
// under the column heading in a fixed-pitch font.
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
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    qint64 numberAt(int row) const { return m_listing.number(row); }
    int rowOfNumber(qint64 number) const { return int(m_listing.indexOfNumber(number)); }

    // Takes one entry out of the list; the others keep their text.
    void removeEntry(int row);

    // An entry as shown: its TAB replaced by blanks up to the next tab stop.
    static QString DisplayText(const QString& entry);

private:
    InvoiceListing m_listing;
};
