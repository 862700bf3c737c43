#pragma once

#include <QtGlobal>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Record lines are searched for their double quotes and commas 64 bytes at
// a time, one bit per byte.
constexpr qsizetype BlockBytes = 64;

// Bit i set where byte i of a 64-byte block is a double quote, or a comma.
struct BlockMasks {
    quint64 quotes = 0;
    quint64 commas = 0;
};

// The masks of the 64 bytes at `block`, with the instructions every x86-64
// processor has, or byte by byte elsewhere.
[[gnu::always_inline]] inline BlockMasks MasksOfBlock(const char* block) {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const auto q = quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote))));
        const auto c = quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))));
        masks.quotes |= q << (16 * part);
        masks.commas |= c << (16 * part);
    }
#else
    for (int i = 0; i < BlockBytes; ++i) {
        masks.quotes |= quint64(block[i] == '"') << i;
        masks.commas |= quint64(block[i] == ',') << i;
    }
#endif
    return masks;
}

// The masks of the up to 64 bytes from `start` to the end of a line of
// `size` bytes at `data` (bits past the line's end clear), by `masksOf`
// (MasksOfBlock or a wider form). Nothing past the line is read: a last,
// partial block is read as the 64 bytes ending with the line, shifted; a
// line shorter than a block is copied first.
template <typename MasksOf>
[[gnu::always_inline]] inline BlockMasks MasksOfLineBlock(const char* data, qsizetype size,
                                                          qsizetype start, MasksOf masksOf) {
    const qsizetype length = size - start;
    if (length >= BlockBytes)
        return masksOf(data + start);
    BlockMasks masks;
    if (size >= BlockBytes) {
        masks = masksOf(data + size - BlockBytes);
        masks.quotes >>= BlockBytes - length;
        masks.commas >>= BlockBytes - length;
    } else {
        char tail[BlockBytes] = {};
        std::memcpy(tail, data + start, size_t(length));
        masks = masksOf(tail);
    }
    return masks;
}
