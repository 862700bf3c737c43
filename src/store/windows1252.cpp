/*
 * Converts between bytes of the Windows-1252 code page and UTF-16 text, one byte per character in
 * each direction. Only the 32 bytes from 0x80 to 0x9F need the HighControls table; every other
 * byte has the same value as its character, and fromUnicode looks characters above 0xFF up in that
 * same table. The bulk functions append in place: they size the output once and write straight
 * into its buffer.
 */
#include "store/windows1252.h"

namespace {

// Characters of the bytes 0x80-0x9F. The undefined bytes map to the C1
// control of the same value.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isUndefinedByte(char16_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

namespace Windows1252 {

char16_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return HighControls[byte - 0x80];
    return byte;
}

unsigned char fromUnicode(char16_t c) {
    // Characters below 0x80, and those from 0xA0 to 0xFF, are their own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // Within 0x80-0x9F, only the five characters the table maps to themselves come back as their
    // byte. Any other C1 control gives 0, because its byte reads as a different character.
    if (c < 0xA0)
        return isUndefinedByte(c) ? static_cast<unsigned char>(c) : 0;
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

void appendDecoded(QString& out, QByteArrayView bytes) {
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = src[i];
        // (b & 0xE0) == 0x80 holds exactly for 0x80-0x9F, the range toUnicode looks up. Every byte
        // gives one UTF-16 unit, so the resize above is exact.
        dst[i] = (b & 0xE0) == 0x80 ? HighControls[b - 0x80] : char16_t(b);
    }
}

QString decode(QByteArrayView bytes) {
    QString out;
    appendDecoded(out, bytes);
    return out;
}

void appendEncoded(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    // Each character writes at most one byte, and a surrogate pair writes only one, so room for
    // text.size() bytes is enough; the last resize drops what pairs left unused.
    out.resize(start + text.size());
    char* dst = out.data() + start;
    qsizetype n = 0;
    const char16_t* src = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            dst[n++] = char(c);
            continue;
        }
        unsigned char byte = fromUnicode(c);
        // A lone surrogate also has no byte and becomes a "?" of its own.
        if (byte == 0) {
            byte = '?';
            // A surrogate pair is one character: one "?".
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                QChar::isLowSurrogate(src[i + 1]))
                ++i;
        }
        dst[n++] = char(byte);
    }
    out.resize(start + n);
}

QByteArray encode(QStringView text) {
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

} // namespace Windows1252
