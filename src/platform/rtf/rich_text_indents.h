#pragma once

class QTextBlock;
class QTextBlockFormat;

// Paragraph indents as word processors state them, in twips: where the lines
// after the first start, where the first line starts relative to them
// (negative for a hanging indent), and the right indent. QTextDocument keeps
// a list item's text start partly in the list's indent level; these helpers
// hide that difference from the reader, the writer and the control.
namespace richtext {

struct Indents {
    int leftTwips = 0;
    int firstLineTwips = 0;
    int rightTwips = 0;
};

// Space a list's bullet or number hangs into, left of the item's text.
inline constexpr int listHangingTwips = 360;

Indents blockIndents(const QTextBlock& block);

// Sets the margins of a block format. listIndentLevel is the indent level of
// the list the block belongs to, 0 when it is no list item; list items keep
// no first-line indent since their bullet occupies it.
void applyIndents(QTextBlockFormat& format, const Indents& indents, int listIndentLevel,
                  double indentWidthPixels);

} // namespace richtext
