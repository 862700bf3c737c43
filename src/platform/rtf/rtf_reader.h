#pragma once

#include <QByteArrayView>

class QTextDocument;

// Reads Rich Text Format as WordPad, Word and LibreOffice write it into a
// QTextDocument: fonts and code pages, sizes, bold, italic, underline,
// strikeout, colours and highlighting, paragraph alignment, indents and
// tabs, bulleted and numbered lists, line and page breaks, and PNG, JPEG and
// bitmap pictures. Unknown control words and optional destinations are
// skipped; what cannot be understood degrades to its text.
//
// Any input is safe: reading is one linear pass without recursion, group
// depth, pictures and the size of the resulting document are capped, so a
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
