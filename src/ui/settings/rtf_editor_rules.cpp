/*
 * Holds the editor's fixed tables: the styles, the even sizes, and the ruler indents. The indents
 * are kept in millimetres and turned into twips only when asked for.
 */
#include "ui/settings/rtf_editor_rules.h"

#include <QtMath>

namespace rtfeditor {

namespace {

constexpr int RulerMillimetres[rulerPositions] = {2, 27, 52, 77, 102, 128, 153, 178};

int millimetresToTwips(int millimetres) {
    // The result is rounded to whole twips: 27 mm gives 27 × 1440 / 25.4 ≈ 1530.7, so 1531.
    return qRound(millimetres * 1440.0 / 25.4);
}

} // namespace

const QList<TextStyle>& textStyles() {
    static const QList<TextStyle> styles = {
        {QStringLiteral("Normal"), 8, false, 8},
        {QStringLiteral("Heading1"), 16, true, 12},
        {QStringLiteral("Heading2"), 14, true, 10},
        {QStringLiteral("Heading3"), 13, true, 9},
    };
    return styles;
}

std::optional<TextStyle> textStyleNamed(const QString& name) {
    for (const TextStyle& style : textStyles()) {
        if (style.name == name)
            return style;
    }
    return std::nullopt;
}

QList<int> sizeChoices() {
    QList<int> sizes;
    for (int size = 2; size <= 100; size += 2)
        sizes.append(size);
    return sizes;
}

std::optional<int> rulerIndentTwips(int position) {
    if (position < 0 || position >= rulerPositions)
        return std::nullopt;
    return millimetresToTwips(RulerMillimetres[position]);
}

int nearestRulerPosition(int indentTwips) {
    int nearest = 0;
    // The optionals always hold values here, since every position looped over is in range. The
    // strict less-than keeps the lower position on a tie.
    for (int position = 1; position < rulerPositions; ++position) {
        if (qAbs(*rulerIndentTwips(position) - indentTwips) <
            qAbs(*rulerIndentTwips(nearest) - indentTwips))
            nearest = position;
    }
    return nearest;
}

} // namespace rtfeditor
