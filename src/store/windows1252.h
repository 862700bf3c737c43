#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of every data file. Bytes 0x00-0x7F and 0xA0-0xFF are the
// same as Latin-1; 0x80-0x9F hold the typographic characters (euro sign,
// curly quotes, dashes ...). The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as U+0081 ... and are written back as
// the same bytes, so that any file reads back byte for byte.
namespace Windows1252 {

QString decode(QByteArrayView bytes);
void appendDecoded(QString& out, QByteArrayView bytes);

// A character the code page cannot hold is written as "?" (one "?" for a
// character outside the Basic Multilingual Plane).
QByteArray encode(QStringView text);
void appendEncoded(QByteArray& out, QStringView text);

// The character of one byte, and the byte of one character (0 when the
// code page has none).
char16_t toUnicode(unsigned char byte);
unsigned char fromUnicode(char16_t character);

} // namespace Windows1252
