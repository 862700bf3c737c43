#pragma once

#include <QtGlobal>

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
