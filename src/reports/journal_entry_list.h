#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// The sales journal's entries held compactly: each entry's invoice number,
// and its text after the number in Windows-1252, the texts one after the
// other in a few large buffers (one per part of the file that was read on a
// thread of its own). An entry is decoded only when asked for, so a journal
// of a million invoices costs little more than its text.
class JournalEntryList {
public:
    qsizetype size() const { return qsizetype(m_numbers.size()); }
    bool isEmpty() const { return size() == 0; }

    // The entry's whole text: its number in decimal, then the rest.
    QString entry(qsizetype index) const;
    // The invoice number of an entry (the text before its TAB).
    qint64 number(qsizetype index) const;

    // Adds an entry: its invoice number and its text after the number.
    void append(qint64 number, QByteArrayView textAfterNumber);

    // Building an entry in place: the text after the number goes to the
    // end of textAfterNumber(), then finishEntry() adds the entry.
    QByteArray& textAfterNumber() { return lastPart().text; }
    void finishEntry(qint64 number);

    // Moves the entries of `other` after these, its buffers taken over
    // whole, adding `numberOffset` to each of their numbers.
    void appendList(JournalEntryList&& other, qint64 numberOffset);

    // Room for `entries` more entries of `textBytes` bytes in all.
    void reserve(qsizetype textBytes, qsizetype entries);

    // Gives back the room kept for growth once the list is complete.
    void squeeze();

    // Bytes held (texts, numbers and offsets), and the bytes of the
    // entries' whole texts.
    qsizetype memoryBytes() const;
    qsizetype textBytes() const;

    // Every entry decoded, in order (for printing).
    QStringList toStringList() const;

private:
    struct Part {
        qsizetype firstEntry = 0;
        QByteArray text;
        std::vector<qint64> offsets{0}; // where each entry's text begins, then the end
        qsizetype mapped = 0;           // the text's room known to be mapped
    };

    Part& lastPart();
    // Maps the next stretch of the text's room before entries are written
    // into it (see PrefaultForWriting).
    static void mapAhead(Part& part);
    const Part& partOf(qsizetype index) const;

    std::vector<Part> m_parts;
    std::vector<qint64> m_numbers;
};
