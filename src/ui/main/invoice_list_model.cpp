#include "ui/main/invoice_list_model.h"

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceListModel::setListing(InvoiceListing listing) {
    beginResetModel();
    m_listing = std::move(listing);
    endResetModel();
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_listing.size());
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(m_listing.entry(index.row()));
    case EntryTextRole:
        return m_listing.entry(index.row());
    default:
        return {};
    }
}

void InvoiceListModel::removeEntry(int row) {
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    InvoiceListing remaining;
    for (qsizetype i = 0; i < m_listing.size(); ++i)
        if (i != row)
            remaining.append(m_listing.entryBytes(i));
    m_listing = std::move(remaining);
    endRemoveRows();
}

QString InvoiceListModel::DisplayText(const QString& entry) {
    const qsizetype tab = entry.indexOf(u'\t');
    if (tab < 0)
        return entry;
    const qsizetype blanks = TabStop - tab % TabStop;
    return entry.left(tab) + QString(blanks, u' ') + entry.mid(tab + 1);
}
