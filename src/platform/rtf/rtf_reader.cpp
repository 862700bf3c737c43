#include "platform/rtf/rtf_reader.h"

#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_parser.h"

#include <QTextCursor>
#include <QTextDocument>

void RtfReader::read(QByteArrayView rtf, QTextDocument& document) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // Lists indent by the hanging indent word processors use for bullets.
    document.setIndentWidth(richtext::twipsToPixels(richtext::listHangingTwips));
    {
        QTextCursor batch(&document);
        batch.beginEditBlock(); // one layout pass at the end, not one per insertion
        rtf::Parser parser(rtf, document);
        parser.run();
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

bool RtfReader::isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}
