#pragma once

#include "ui/lists/list_entries.h"

#include <QAbstractListModel>
#include <QSize>

#include <optional>

// The entries of a list window as a model: one row per entry, showing its
// text. The view asks only for the rows in sight, and an entry's text is
// made only then, so long lists open at once.
class ListEntryModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(ListEntries entries);
    void clear() { setEntries({}); }

    const ListEntries& entries() const { return m_entries; }
    // The size every row reports, so that the view, which measures one row
    // for all, scrolls as wide as the longest text.
    void setRowSize(QSize size) { m_rowSize = size; }
    std::optional<ListEntry> entryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    ListEntries m_entries;
    QSize m_rowSize;
};
