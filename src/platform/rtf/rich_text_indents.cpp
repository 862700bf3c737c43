#include "platform/rtf/rich_text_indents.h"

#include "platform/rtf/rich_text_units.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace richtext {

Indents blockIndents(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    Indents indents;
    indents.rightTwips = pixelsToTwips(format.rightMargin());
    if (const QTextList* list = block.textList()) {
        const double indentWidth = block.document()->indentWidth();
        indents.leftTwips =
            pixelsToTwips(format.leftMargin() + list->format().indent() * indentWidth);
        indents.firstLineTwips = -qMin(listHangingTwips, indents.leftTwips);
    } else {
        indents.leftTwips = pixelsToTwips(format.leftMargin());
        indents.firstLineTwips = pixelsToTwips(format.textIndent());
    }
    return indents;
}

void applyIndents(QTextBlockFormat& format, const Indents& indents, int listIndentLevel,
                  double indentWidthPixels) {
    const int left = qBound(0, indents.leftTwips, maxIndentTwips);
    format.setRightMargin(twipsToPixels(qBound(0, indents.rightTwips, maxIndentTwips)));
    if (listIndentLevel > 0) {
        format.setLeftMargin(qMax(0.0, twipsToPixels(left) - listIndentLevel * indentWidthPixels));
        format.setTextIndent(0);
    } else {
        format.setLeftMargin(twipsToPixels(left));
        // The first line may hang left of the others, but not past the page edge.
        format.setTextIndent(twipsToPixels(qBound(-left, indents.firstLineTwips, maxIndentTwips)));
    }
}

} // namespace richtext
