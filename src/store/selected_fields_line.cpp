#include "store/selected_fields_line.h"

#include "store/block_masks.h"
#include "store/line_reader.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELLORAN_WIDE_BLOCKS
#endif

namespace {

// Set bits of `bits`, without a library call.
[[gnu::always_inline]] inline int countBits(quint64 bits) {
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((bits * 0x0101010101010101ULL) >> 56);
}

#if defined(VELLORAN_WIDE_BLOCKS)
__attribute__((target("avx2"))) inline BlockMasks wideMasksOf(const char* block) {
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i comma = _mm256_set1_epi8(',');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const auto quotesLow = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, quote)));
    const auto quotesHigh = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, quote)));
    const auto commasLow = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, comma)));
    const auto commasHigh = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, comma)));
    return {quint64(quotesLow) | quint64(quotesHigh) << 32, quint64(commasLow) | quint64(commasHigh)
                                                                                     << 32};
}

__attribute__((target("popcnt"))) inline int countBitsFast(quint64 bits) {
    return __builtin_popcountll(bits);
}
#endif

// Bit i of the result: the parity of the set bits 0..i of `bits`.
[[gnu::always_inline]] inline quint64 prefixParity(quint64 bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// Where the quotes numbered `wanted` (ascending) stand in a line, if the
// line up to the last of them has the quoted form (see indexQuotedLine).
// Returns how many were found, or -1 when the line has another form.
//
// The line is read in blocks of 64 bytes with one bit per byte. A byte is
// inside a field when an odd number of quotes stand before it (the opening
// quote counts as inside, the closing one as outside). The line has the
// quoted form when every byte outside the fields is a single comma between
// a closing and an opening quote.
template <typename Masks, typename Count>
[[gnu::always_inline]] inline int findQuotes(const char* data, qsizetype size, const qint32* wanted,
                                             int wantedCount, qsizetype* at, Masks masksOf,
                                             Count countBits) {
    int found = 0;
    qint64 quotesBefore = 0;
    quint64 insideBefore = 0; // all ones when the previous block ended inside
    quint64 outsideLast = 0;  // the previous block's last byte was outside
    quint64 closingLast = 0;  // ... was a closing quote
    for (qsizetype offset = 0; offset < size; offset += BlockBytes) {
        const qsizetype length = qMin(BlockBytes, size - offset);
        const quint64 valid = length == BlockBytes ? ~quint64(0) : (quint64(1) << length) - 1;
        const BlockMasks masks = MasksOfLineBlock(data, size, offset, masksOf);
        const quint64 inside = prefixParity(masks.quotes) ^ insideBefore;
        const quint64 outside = ~inside & ~masks.quotes & valid;
        const quint64 closing = masks.quotes & ~inside;
        const quint64 opening = masks.quotes & inside;
        if ((outside & ~masks.commas) != 0 || (outside & ((outside << 1) | outsideLast)) != 0 ||
            (opening & ((closing << 1) | closingLast)) != 0)
            return -1;
        insideBefore = (inside >> 63) != 0 ? ~quint64(0) : 0;
        outsideLast = outside >> 63;
        closingLast = closing >> 63;

        const int quotes = countBits(masks.quotes);
        quint64 remaining = masks.quotes;
        qint64 number = quotesBefore;
        while (found < wantedCount && wanted[found] < quotesBefore + quotes) {
            for (; number < wanted[found]; ++number)
                remaining &= remaining - 1;
            at[found++] = offset + std::countr_zero(remaining);
        }
        // What follows the last wanted quote changes none of the wanted
        // fields.
        if (found == wantedCount)
            return found;
        quotesBefore += quotes;
    }
    return insideBefore != 0 ? -1 : found;
}

int findQuotesNarrow(const char* data, qsizetype size, const qint32* wanted, int wantedCount,
                     qsizetype* at) {
    return findQuotes(
        data, size, wanted, wantedCount, at, [](const char* block) { return MasksOfBlock(block); },
        [](quint64 bits) { return countBits(bits); });
}

#if defined(VELLORAN_WIDE_BLOCKS)
__attribute__((target("avx2,popcnt,bmi"))) int findQuotesWide(const char* data, qsizetype size,
                                                              const qint32* wanted, int wantedCount,
                                                              qsizetype* at) {
    return findQuotes(data, size, wanted, wantedCount, at, wideMasksOf, countBitsFast);
}
#endif

using FindQuotes = int (*)(const char*, qsizetype, const qint32*, int, qsizetype*);

bool canUseWide() {
#if defined(VELLORAN_WIDE_BLOCKS)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("bmi");
#else
    return false;
#endif
}

// The widest form this processor runs.
FindQuotes chooseFindQuotes() {
#if defined(VELLORAN_WIDE_BLOCKS)
    if (canUseWide())
        return findQuotesWide;
#endif
    return findQuotesNarrow;
}

FindQuotes findQuotesHere = chooseFindQuotes();

} // namespace

SelectedFieldsLine::SelectedFieldsLine(std::initializer_list<int> fields) {
    m_slotOf.fill(-1);
    std::array<int, MaxSelected> sorted{};
    int count = 0;
    for (int field : fields) {
        if (field < 0 || field >= InvoiceRecord::FieldCount || m_slotOf[size_t(field)] >= 0 ||
            count == MaxSelected)
            continue;
        m_slotOf[size_t(field)] = qint8(count);
        sorted[size_t(count++)] = field;
    }
    std::sort(sorted.begin(), sorted.begin() + count);
    for (int i = 0; i < count; ++i) {
        m_quoteNumbers[size_t(2 * i)] = 2 * sorted[size_t(i)];
        m_quoteNumbers[size_t(2 * i + 1)] = 2 * sorted[size_t(i)] + 1;
    }
    m_quoteCount = 2 * count;
}

bool SelectedFieldsLine::useWideBlocks(bool wide) {
    findQuotesHere = wide ? chooseFindQuotes() : findQuotesNarrow;
    return findQuotesHere != findQuotesNarrow;
}

void SelectedFieldsLine::reset(QByteArrayView line) {
    m_fallback.reset(line, true);
    m_indexed = indexQuotedLine(line);
}

bool SelectedFieldsLine::indexQuotedLine(QByteArrayView line) {
    const char* data = line.data();
    const qsizetype size = line.size();
    if (size < 2 || data[0] != '"' || data[size - 1] != '"')
        return false;
    std::array<qsizetype, 2 * MaxSelected> at; // filled up to `found`
    const int found = findQuotesHere(data, size, m_quoteNumbers.data(), m_quoteCount, at.data());
    if (found < 0)
        return false;
    for (int i = 0; i < m_quoteCount; i += 2) {
        const int field = m_quoteNumbers[size_t(i)] / 2;
        QByteArrayView& value = m_values[size_t(m_slotOf[size_t(field)])];
        if (i + 1 < found) {
            const qsizetype begin = at[size_t(i)] + 1;
            value = TrimBlanks(QByteArrayView(data + begin, at[size_t(i + 1)] - begin));
        } else {
            value = QByteArrayView(); // beyond the line's last field
        }
    }
    return true;
}

QByteArrayView SelectedFieldsLine::rawField(int index) const {
    if (m_indexed && index >= 0 && index < InvoiceRecord::FieldCount &&
        m_slotOf[size_t(index)] >= 0)
        return m_values[size_t(m_slotOf[size_t(index)])];
    return m_fallback.rawField(index);
}

bool SelectedFieldsLine::isDeleted() const {
    return rawField(0) == QByteArrayView("DELETED");
}
