/*
 * Turns font charsets into Windows code pages and decodes bytes of those pages into text.
 * Windows-1252 is converted both ways by the 32-entry table for 0x80..0x9F, and other bytes keep
 * their value. Any other code page goes to a QStringDecoder picked by name. CodePageDecoder builds
 * one per code page on first use and keeps it, including the failures.
 */
#include "platform/rtf/rtf_code_page.h"

namespace rtf {

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined
// map to the C1 control of the same value so they read back unchanged.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Names given to QStringDecoder. It returns nullptr for any page not listed, including 1252, which
// decode() never asks for.
const char* converterName(int codePage) {
    switch (codePage) {
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 866:
        return "IBM866";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        return nullptr;
    }
}

} // namespace

// Charsets 0 and 2 both give 1252; any charset not listed, such as 1, keeps the document's code
// page.
int codePageForCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 0: // ANSI
    case 2: // Symbol: bytes are glyph numbers; show them as Windows-1252
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodePage;
    }
}

// Bytes outside 0x80..0x9F are their own code point, as in Latin-1.
char16_t cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return cp1252High[byte - 0x80];
    return byte;
}

QString decodeCp1252(QByteArrayView bytes) {
    // One QChar per byte, so the result is as long as the input and every uninitialised slot gets
    // written.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(cp1252Char(static_cast<unsigned char>(byte)));
    return text;
}

// The inverse of cp1252Char: code points below 0x80 and 0xA0..0xFF come back as the same byte.
int cp1252Byte(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    // A character found at index i of the table is byte 0x80 + i.
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QStringDecoder* CodePageDecoder::decoderFor(int codePage) {
    auto found = m_decoders.find(codePage);
    if (found != m_decoders.end())
        return found->second.get();
    std::unique_ptr<QStringDecoder> decoder;
    if (const char* name = converterName(codePage)) {
        // Stateless: no state is carried from one decode() call to the next.
        decoder = std::make_unique<QStringDecoder>(name, QStringDecoder::Flag::Stateless);
        // A name the system has no converter for leaves a null entry.
        if (!decoder->isValid())
            decoder.reset();
    }
    QStringDecoder* result = decoder.get();
    // The null result is cached too, so a failed code page is looked up only once.
    m_decoders.emplace(codePage, std::move(decoder));
    return result;
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes) {
    // 1252 skips the map entirely.
    if (codePage == 1252)
        return decodeCp1252(bytes);
    if (QStringDecoder* decoder = decoderFor(codePage))
        return decoder->decode(bytes);
    // With no converter, each byte becomes the character of the same value.
    return QString::fromLatin1(bytes);
}

} // namespace rtf
