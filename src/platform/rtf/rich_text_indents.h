#pragma once

#include <QTextFormat>

class QTextBlock;
class QTextBlockFormat;

// Paragraph indents as word processors state them, in twips: where the lines
// after the first start, where the first line starts relative to them
// (negative for a hanging indent), and the right indent. QTextDocument keeps
// a list item's text start partly in the list's indent level, and adds
// indent steps of its own (which taking a paragraph out of a list leaves);
// these helpers hide that difference from the reader, the writer and the
// control.
namespace richtext {

struct Indents {
    int leftTwips = 0;
    int firstLineTwips = 0;
    int rightTwips = 0;
    bool operator==(const Indents&) const = default;
};

// Space a list's bullet or number usually hangs into, left of the item's
// text. An item with another hanging indent keeps it in a property of its
// block format.
inline constexpr int listHangingTwips = 360;
inline constexpr int listHangingProperty = QTextFormat::UserProperty + 0x5220;

Indents blockIndents(const QTextBlock& block);

// Sets the margins of a block format. listIndentLevel is the indent level of
// the list the block belongs to, 0 when it is no list item; list items keep
// no first-line indent since their bullet occupies it.
void applyIndents(QTextBlockFormat& format, const Indents& indents, int listIndentLevel,
                  double indentWidthPixels);

} // namespace richtext
