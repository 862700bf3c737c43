#pragma once

#include "reports/journal_entry_list.h"

#include <QAbstractListModel>

// The sales journal's list over its compact entries: an entry's text is
// decoded only when the view shows it (no item per entry), and its TAB is
// shown as blanks up to the next tab stop, as in the invoice list.
class JournalListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The entry's text, TAB included.
    static constexpr int EntryTextRole = Qt::UserRole + 1;

    JournalListModel(JournalEntryList entries, QObject* parent = nullptr);

    const JournalEntryList& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    JournalEntryList m_entries;
};
