/*
 * Presents a ListEntries as a flat list model. setEntries swaps the whole set inside a model
 * reset, and data() makes an entry's text only for the rows the view asks about.
 */
#include "ui/lists/list_entry_model.h"

void ListEntryModel::setEntries(ListEntries entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

std::optional<ListEntry> ListEntryModel::entryAt(int row) const {
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries.at(row);
}

int ListEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ListEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_entries.text(index.row());
    // Until setRowSize has given a valid size, no size hint is returned for any row.
    if (role == Qt::SizeHintRole && m_rowSize.isValid())
        return m_rowSize;
    return {};
}
