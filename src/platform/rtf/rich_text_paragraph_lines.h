#pragma once

#include <QColor>
#include <QList>

class QTextBlockFormat;

// Paragraph formatting that QTextDocument has no property for: lines along
// a paragraph's sides (a rule under an address, a boxed paragraph) and the
// leaders that fill the space before tab stops. They are kept as user
// properties of the block format, written back by the writer and drawn by
// the renderer.
namespace richtext {

enum class LineStyle { None, Single, Double, Dotted, Dashed };
enum class LineSide { Top, Bottom, Left, Right };

struct ParagraphLine {
    LineStyle style = LineStyle::None;
    int widthTwips = 0;
    QColor color; // invalid: automatic (black)
    int spaceTwips = 0;
    bool operator==(const ParagraphLine&) const = default;
};

inline constexpr LineSide lineSides[] = {LineSide::Top, LineSide::Bottom, LineSide::Left,
                                         LineSide::Right};

void setParagraphLine(QTextBlockFormat& format, LineSide side, const ParagraphLine& line);
ParagraphLine paragraphLine(const QTextBlockFormat& format, LineSide side);

enum class TabLeader { None, Dots, Hyphens, Underline, ThickLine, Equals };

// The leader of each tab stop of tabPositions(), in the same order.
void setTabLeaders(QTextBlockFormat& format, const QList<TabLeader>& leaders);
QList<TabLeader> tabLeaders(const QTextBlockFormat& format);

} // namespace richtext
