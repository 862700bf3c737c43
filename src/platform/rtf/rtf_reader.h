#pragma once

#include <QByteArrayView>

class QTextDocument;

// Reads Rich Text Format as WordPad, Word and LibreOffice write it into a
// QTextDocument: fonts and code pages (double-byte ones too), sizes, bold,
// italic, underline, strikeout, capitals, raised and lowered text, colours
// and highlighting, paragraph alignment, indents, tabs with their leaders,
// lines along paragraphs and their shading, formatting from the style
// sheet, bulleted and numbered lists with their levels, line, page and
// section breaks, tables (nested, with widths, borders, shading and merged
// cells), footnote marks, and PNG, JPEG and bitmap pictures. The header a
// printed first page shows (the first section's, with \titlepg its own) is
// brought above the body and its footer below it. Unknown control words and
// optional destinations are skipped; what cannot be understood degrades to
// its text.
//
// Any input is safe: reading is one linear pass without recursion, group
// depth, pictures, tables and the size of the resulting document are capped, so a
// broken or hostile file never crashes, hangs or grows memory beyond a
// bound proportional to its size.
class RtfReader {
public:
    // Replaces the document's content (text, formats, pictures) with the
    // document the bytes describe, as one step that cannot be undone.
    static void read(QByteArrayView rtf, QTextDocument& document);

    // Whether the bytes are Rich Text Format: they start with "{\rtf".
    static bool isRtf(QByteArrayView bytes);
};
