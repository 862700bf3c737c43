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
        rtf::Tables tables;
        rtf::DocumentBuilder builder(document, tables);
        // The page header above the body, the page footer below it.
        const rtf::RegionScan regions = rtf::scanRegions(rtf);
        if (const rtf::Region header = rtf::chosenHeader(regions); header != rtf::Region::None)
            rtf::Parser(rtf, builder, tables, header).run();
        rtf::Parser(rtf, builder, tables).run();
        if (const rtf::Region footer = rtf::chosenFooter(regions); footer != rtf::Region::None) {
            builder.beginRegion();
            rtf::Parser(rtf, builder, tables, footer).run();
        }
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

bool RtfReader::isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}
