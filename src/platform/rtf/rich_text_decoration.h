#pragma once

class QPainter;
class QTextBlock;

// Draws what the document layout does not draw for a paragraph printed line
// by line: its background, the lines along its sides and the leaders before
// its tab stops, for the lines firstLine to lastLine of the block. The
// painter is in the coordinates of the block's layout; width is the width
// the document was laid out at.
namespace richtext {

void drawParagraphDecoration(QPainter& painter, const QTextBlock& block, int firstLine,
                             int lastLine, double width);

} // namespace richtext
