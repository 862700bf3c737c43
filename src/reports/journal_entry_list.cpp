#include "reports/journal_entry_list.h"

#include "store/windows1252.h"

QByteArrayView JournalEntryList::entryBytes(qsizetype index) const {
    if (index < 0 || index >= size())
        return {};
    const qint64 begin = m_offsets[size_t(index)];
    return QByteArrayView(m_text.constData() + begin, m_offsets[size_t(index) + 1] - begin);
}

QString JournalEntryList::entry(qsizetype index) const {
    return Windows1252::decode(entryBytes(index));
}

qint64 JournalEntryList::number(qsizetype index) const {
    const QByteArrayView text = entryBytes(index);
    qint64 value = 0;
    for (qsizetype i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

void JournalEntryList::append(QByteArrayView entryText) {
    m_text.append(entryText);
    finishEntry();
}

void JournalEntryList::squeeze() {
    m_text.squeeze();
    m_offsets.shrink_to_fit();
}

qsizetype JournalEntryList::memoryBytes() const {
    return m_text.capacity() + qsizetype(m_offsets.capacity() * sizeof(qint64)) +
           qsizetype(sizeof(*this));
}

QStringList JournalEntryList::toStringList() const {
    QStringList entries;
    entries.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        entries.append(entry(i));
    return entries;
}
