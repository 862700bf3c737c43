#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>

// Code pages of Rich Text Format text: \ansicpg, \fcharset and \cpg name the
// Windows code page that \'hh bytes and 8-bit text are written in.
namespace rtf {

inline constexpr int defaultCodePage = 1252;

// The Windows code page of a font's \fcharset, or documentCodePage for the
// "default" charset and for charsets without a code page of their own.
int codePageForCharset(int charset, int documentCodePage);

// Decodes bytes of any code page. Windows-1252 (the usual case) is decoded
// by table, so that every byte reads back unchanged; other code pages go
// through the system's converters, and an unknown one reads as Latin-1.
class CodePageDecoder {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder* decoderFor(int codePage);
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

// The Windows-1252 character of a byte.
char16_t cp1252Char(unsigned char byte);
QString decodeCp1252(QByteArrayView bytes);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int cp1252Byte(char16_t ch);

} // namespace rtf
