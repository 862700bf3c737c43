#pragma once

#include <QList>
#include <QString>

#include <optional>

// The header editor's fixed choices: its styles, its size list and the
// indents of its ruler positions.
namespace rtfeditor {

// A style of the style box: what it does to the selection and how the box
// shows its own name.
struct TextStyle {
    QString name;
    double size = 8;    // points given to the selection
    bool bold = false;  // also given to the selection
    double boxSize = 8; // points of the box's own text (bold when `bold`)
};

// "Normal", "Heading1", "Heading2", "Heading3", in the box's order.
const QList<TextStyle>& textStyles();
std::optional<TextStyle> textStyleNamed(const QString& name);

// The size box's entries: the even sizes from 2 to 100.
QList<int> sizeChoices();

// The ruler slider's positions 0 to 7.
inline constexpr int rulerPositions = 8;
// Paragraph indent, in twips, of a ruler position (2, 27, 52, 77, 102, 128,
// 153 and 178 millimetres); nothing for any other position.
std::optional<int> rulerIndentTwips(int position);
// The position whose indent is nearest to the given one.
int nearestRulerPosition(int indentTwips);

} // namespace rtfeditor
