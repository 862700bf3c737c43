/*
 * Presents a journal entry list as a flat Qt list: one row per entry, displayed with the invoice
 * list's text and given raw under EntryTextRole.
 */
#include "ui/reports/journal_list_model.h"

#include "ui/main/invoice_list_model.h"

JournalListModel::JournalListModel(JournalEntryList entries, QObject* parent)
    : QAbstractListModel(parent), m_entries(std::move(entries)) {}

int JournalListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant JournalListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return InvoiceListModel::displayText(m_entries.entry(index.row()));
    if (role == EntryTextRole)
        return m_entries.entry(index.row());
    return {};
}
