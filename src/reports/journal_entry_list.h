#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// The sales journal's entries held compactly: every entry's text in one
// Windows-1252 buffer plus the offsets where the entries begin. An entry is
// decoded only when asked for, so a journal of a million invoices costs
// little more than its text.
class JournalEntryList {
public:
    qsizetype size() const { return qsizetype(m_offsets.size()) - 1; }
    bool isEmpty() const { return size() == 0; }

    QString entry(qsizetype index) const;
    QByteArrayView entryBytes(qsizetype index) const;
    // The invoice number of an entry (the text before its TAB).
    qint64 number(qsizetype index) const;

    // The buffer to append the next entry's text to; finishEntry() then marks
    // where it ends.
    QByteArray& text() { return m_text; }
    void finishEntry() { m_offsets.push_back(m_text.size()); }
    void append(QByteArrayView entryText);

    // Gives back the room kept for growth once the list is complete.
    void squeeze();

    // Bytes held (texts and offsets), and the bytes of the entries' text.
    qsizetype memoryBytes() const;
    qsizetype textBytes() const { return m_text.size(); }

    // Every entry decoded, in order (for printing).
    QStringList toStringList() const;

private:
    QByteArray m_text;
    std::vector<qint64> m_offsets{0};
};
