/*
 * Presents an InvoiceListing as a one-column Qt list and takes entries out without rebuilding it.
 * m_removed holds the listing indices taken out, kept sorted, and rows are mapped to indices and
 * back by skipping over them. setListing resets the listing and the removals together.
 */
#include "ui/main/invoice_list_model.h"

#include <algorithm>

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceListModel::setListing(InvoiceListing listing) {
    beginResetModel();
    m_listing = std::move(listing);
    m_removed.clear();
    endResetModel();
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const {
    // Visible rows are the listing's entries less those taken out.
    return parent.isValid() ? 0 : int(m_listing.size() - qsizetype(m_removed.size()));
}

QModelIndex InvoiceListModel::index(int row, int column, const QModelIndex& parent) const {
    return !parent.isValid() && column == 0 && row >= 0 && row < rowCount() ? createIndex(row, 0)
                                                                            : QModelIndex();
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_listing.entry(indexOfRow(index.row())));
    case EntryTextRole:
        return m_listing.entry(indexOfRow(index.row()));
    default:
        return {};
    }
}

qint64 InvoiceListModel::numberAt(int row) const {
    return m_listing.number(indexOfRow(row));
}

int InvoiceListModel::rowOfNumber(qint64 number) const {
    return rowOfIndex(m_listing.indexOfNumber(number));
}

qsizetype InvoiceListModel::indexOfRow(int row) const {
    if (row < 0)
        return -1;
    // Each entry taken out at or before the index moves the row one further.
    qsizetype index = row;
    // With removed {1,3}, row 2 starts at index 2, steps past 1 to 3, then past 3 to 4: the third
    // visible entry is index 4.
    for (const qsizetype removed : m_removed) {
        if (removed > index)
            break;
        ++index;
    }
    return index;
}

int InvoiceListModel::rowOfIndex(qsizetype index) const {
    if (index < 0)
        return -1;
    // The count of removed indices below gives the shift. With removed {1,3}, index 4 has two
    // below it and is row 2; a removed index itself has no row.
    const auto before = std::lower_bound(m_removed.begin(), m_removed.end(), index);
    if (before != m_removed.end() && *before == index)
        return -1;
    return int(index - (before - m_removed.begin()));
}

void InvoiceListModel::removeEntry(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const qsizetype index = indexOfRow(row);
    beginRemoveRows({}, row, row);
    // Inserting at the sorted position keeps m_removed ordered, which both mappings rely on.
    m_removed.insert(std::lower_bound(m_removed.begin(), m_removed.end(), index), index);
    endRemoveRows();
}

QString InvoiceListModel::displayText(const QString& entry) {
    const qsizetype tab = entry.indexOf(u'\t');
    if (tab < 0)
        return entry;
    // The tab becomes spaces up to the next multiple of TabStop, at least one. With a TabStop of 8
    // and a tab at 5, three spaces replace it.
    const qsizetype blanks = TabStop - tab % TabStop;
    return entry.left(tab) + QString(blanks, u' ') + entry.mid(tab + 1);
}
