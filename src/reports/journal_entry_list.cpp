/*
 * Holds journal entries as one array of invoice numbers plus text parts. Each part is a byte
 * buffer of Windows-1252 entry text without the number, with an offsets array holding one more
 * value than the part has entries. Entries are built by writing into the last part's buffer and
 * then calling finishEntry, or by calling append. appendList moves the parts of a list built
 * elsewhere onto this one with shifted positions. entry() rebuilds an entry's text from its number
 * and slice on demand.
 */
#include "reports/journal_entry_list.h"

#include "store/invoice_store.h"
#include "store/page_hints.h"
#include "store/windows1252.h"

#include <algorithm>

JournalEntryList::Part& JournalEntryList::lastPart() {
    if (m_parts.empty())
        m_parts.emplace_back();
    return m_parts.back();
}

const JournalEntryList::Part& JournalEntryList::partOf(qsizetype index) const {
    // The last part that begins at or before the entry.
    const auto after = std::upper_bound(
        m_parts.begin(), m_parts.end(), index,
        [](qsizetype wanted, const Part& part) { return wanted < part.firstEntry; });
    return *(after - 1);
}

QString JournalEntryList::entry(qsizetype index) const {
    if (index < 0 || index >= size())
        return {};
    const Part& part = partOf(index);
    const size_t local = size_t(index - part.firstEntry);
    QByteArray text;
    AppendInvoiceNumber(text, m_numbers[size_t(index)]);
    text.append(part.text.constData() + part.offsets[local],
                part.offsets[local + 1] - part.offsets[local]);
    return Windows1252::decode(text);
}

qint64 JournalEntryList::number(qsizetype index) const {
    return index >= 0 && index < size() ? m_numbers[size_t(index)] : 0;
}

void JournalEntryList::append(qint64 number, QByteArrayView textAfterNumber) {
    lastPart().text.append(textAfterNumber);
    finishEntry(number);
}

void JournalEntryList::finishEntry(qint64 number) {
    Part& part = lastPart();
    part.offsets.push_back(part.text.size());
    m_numbers.push_back(number);
    // Once the text reaches the mapped mark, the next stretch of its capacity is touched ahead of
    // writing.
    if (part.text.size() >= part.mapped)
        mapAhead(part);
}

void JournalEntryList::mapAhead(Part& part) {
    constexpr qsizetype Stretch = qsizetype(4) << 20;
    const qsizetype used = part.text.size();
    // Example: with 10 MiB used of 12 MiB capacity, the last 2 MiB are prefaulted and mapped
    // becomes 12 MiB. With no spare capacity, mapped becomes used + 1, so the next entry checks
    // again.
    const qsizetype end = qMin(part.text.capacity(), used + Stretch);
    PrefaultForWriting(part.text.data() + used, end - used);
    part.mapped = qMax(end, used + 1);
}

void JournalEntryList::appendList(JournalEntryList&& other, qint64 numberOffset) {
    const qsizetype before = size();
    m_numbers.reserve(m_numbers.size() + other.m_numbers.size());
    for (const qint64 number : other.m_numbers)
        m_numbers.push_back(number + numberOffset);
    for (Part& part : other.m_parts) {
        // A part holding only its starting offset has no entries and is dropped.
        if (part.offsets.size() <= 1)
            continue;
        part.firstEntry += before;
        m_parts.push_back(std::move(part));
    }
    // other is reset, since its parts were moved from.
    other = JournalEntryList();
}

void JournalEntryList::reserve(qsizetype textBytes, qsizetype entries) {
    Part& part = lastPart();
    part.text.reserve(part.text.size() + textBytes);
    part.offsets.reserve(part.offsets.size() + size_t(entries));
    m_numbers.reserve(m_numbers.size() + size_t(entries));
    AdviseLargePages(part.text.data(), part.text.capacity());
    AdviseLargePages(part.offsets.data(), qsizetype(part.offsets.capacity() * sizeof(qint64)));
    AdviseLargePages(m_numbers.data(), qsizetype(m_numbers.capacity() * sizeof(qint64)));
}

void JournalEntryList::squeeze() {
    for (Part& part : m_parts) {
        part.text.squeeze();
        part.offsets.shrink_to_fit();
    }
    m_numbers.shrink_to_fit();
}

qsizetype JournalEntryList::memoryBytes() const {
    qsizetype bytes = qsizetype(sizeof(*this) + m_numbers.capacity() * sizeof(qint64) +
                                m_parts.capacity() * sizeof(Part));
    for (const Part& part : m_parts)
        bytes += part.text.capacity() + qsizetype(part.offsets.capacity() * sizeof(qint64));
    return bytes;
}

qsizetype JournalEntryList::textBytes() const {
    qsizetype bytes = 0;
    for (const Part& part : m_parts)
        bytes += part.text.size();
    QByteArray digits;
    for (const qint64 number : m_numbers) {
        // One buffer is reused to count each number's digits as entry() would write them.
        digits.truncate(0);
        AppendInvoiceNumber(digits, number);
        bytes += digits.size();
    }
    return bytes;
}

QStringList JournalEntryList::toStringList() const {
    QStringList entries;
    entries.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        entries.append(entry(i));
    return entries;
}
