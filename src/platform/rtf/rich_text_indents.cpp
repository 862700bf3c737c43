/*
 * Converts between the Indents value and a block's margins in both directions. blockIndents reads
 * them: a list item's left edge adds the list's indent level times the document's indent width,
 * and its first line hangs by the stored or default amount, never further than its left edge.
 * applyIndents writes the reverse, taking the list level back out of the left margin.
 */
#include "platform/rtf/rich_text_indents.h"

#include "platform/rtf/rich_text_units.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace richtext {

Indents blockIndents(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const double indentWidth = block.document()->indentWidth();
    Indents indents;
    indents.rightTwips = pixelsToTwips(format.rightMargin());
    const double left = format.leftMargin() + format.indent() * indentWidth;
    if (const QTextList* list = block.textList()) {
        indents.leftTwips = pixelsToTwips(left + list->format().indent() * indentWidth);
        const int hanging = format.hasProperty(listHangingProperty)
                                ? format.intProperty(listHangingProperty)
                                : listHangingTwips;
        // Example: a list item whose text starts at 200 twips with the default 360 hanging reads a
        // first line of −200, so the bullet does not cross the left edge.
        indents.firstLineTwips = -qMin(qMax(0, hanging), indents.leftTwips);
    } else {
        indents.leftTwips = pixelsToTwips(left);
        indents.firstLineTwips = pixelsToTwips(format.textIndent());
    }
    return indents;
}

void applyIndents(QTextBlockFormat& format, const Indents& indents, int listIndentLevel,
                  double indentWidthPixels) {
    const int left = qBound(0, indents.leftTwips, maxIndentTwips);
    format.setRightMargin(twipsToPixels(qBound(0, indents.rightTwips, maxIndentTwips)));
    format.clearProperty(QTextFormat::BlockIndent);
    if (listIndentLevel > 0) {
        // The list already moves the text right by its level times the indent width, so only the
        // remainder goes into the left margin.
        format.setLeftMargin(qMax(0.0, twipsToPixels(left) - listIndentLevel * indentWidthPixels));
        format.setTextIndent(0);
        const int hanging = qBound(0, -indents.firstLineTwips, left);
        // A hanging indent equal to the default one (at most the left edge) is not stored, so it
        // reads back as the default.
        if (hanging == qMin(listHangingTwips, left))
            format.clearProperty(listHangingProperty);
        else
            format.setProperty(listHangingProperty, hanging);
    } else {
        format.setLeftMargin(twipsToPixels(left));
        // The first line may hang left of the others, but not past the page edge.
        format.setTextIndent(twipsToPixels(qBound(-left, indents.firstLineTwips, maxIndentTwips)));
        format.clearProperty(listHangingProperty);
    }
}

} // namespace richtext
