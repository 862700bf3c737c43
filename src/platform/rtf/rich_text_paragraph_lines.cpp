/*
 * Stores paragraph borders and tab leaders as custom properties of a block format and reads them
 * back. Each side's border is kept under its own property number as a four-item list: style,
 * width, color and spacing. Leaders are kept as a list of integers, one per tab stop. Readers
 * clamp each value into its valid range, and setting only "none" values removes the property, so
 * absent and empty read the same.
 */
#include "platform/rtf/rich_text_paragraph_lines.h"

#include <QTextFormat>
#include <QVariantList>

#include <algorithm>

namespace richtext {

namespace {

// Property numbers of QTextFormat::UserProperty and above.
constexpr int lineProperty = QTextFormat::UserProperty + 0x5200;
constexpr int tabLeadersProperty = QTextFormat::UserProperty + 0x5210;

int propertyOf(LineSide side) {
    return lineProperty + int(side);
}

} // namespace

void setParagraphLine(QTextBlockFormat& format, LineSide side, const ParagraphLine& line) {
    if (line.style == LineStyle::None) {
        format.clearProperty(propertyOf(side));
        return;
    }
    format.setProperty(propertyOf(side),
                       QVariantList{int(line.style), line.widthTwips, line.color, line.spaceTwips});
}

ParagraphLine paragraphLine(const QTextBlockFormat& format, LineSide side) {
    const QVariantList values = format.property(propertyOf(side)).toList();
    // A missing property or a list of any other length reads as a default ParagraphLine.
    if (values.size() != 4)
        return {};
    ParagraphLine line;
    line.style = LineStyle(qBound(0, values.at(0).toInt(), int(LineStyle::Dashed)));
    // Width and spacing are clamped to 0..1440 twips.
    line.widthTwips = qBound(0, values.at(1).toInt(), 1440);
    line.color = values.at(2).value<QColor>();
    line.spaceTwips = qBound(0, values.at(3).toInt(), 1440);
    return line;
}

void setTabLeaders(QTextBlockFormat& format, const QList<TabLeader>& leaders) {
    // A list whose leaders are all None, or an empty list, removes the property instead of storing
    // it.
    if (!std::any_of(leaders.begin(), leaders.end(),
                     [](TabLeader leader) { return leader != TabLeader::None; })) {
        format.clearProperty(tabLeadersProperty);
        return;
    }
    QVariantList values;
    for (const TabLeader leader : leaders)
        values.append(int(leader));
    format.setProperty(tabLeadersProperty, values);
}

QList<TabLeader> tabLeaders(const QTextBlockFormat& format) {
    QList<TabLeader> leaders;
    for (const QVariant& value : format.property(tabLeadersProperty).toList())
        leaders.append(TabLeader(qBound(0, value.toInt(), int(TabLeader::Equals))));
    return leaders;
}

} // namespace richtext
