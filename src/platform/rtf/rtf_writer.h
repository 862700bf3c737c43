#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as Rich Text Format in the conservative dialect
// that WordPad, Word and LibreOffice all read: Windows-1252 text with \'hh
// escapes and \uN? for other characters, a font and a colour table,
// character runs as groups, paragraph alignment, indents, spacing, tabs and
// their leaders, lines along paragraphs and shading, lists both as WordPad
// writes them (\pntext and {\*\pn}) and as a list table with levels, tables
// as Word writes them (nested ones too), pictures as PNG.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);
};
