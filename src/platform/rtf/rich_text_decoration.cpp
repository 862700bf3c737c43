/*
 * Paints what the text layout leaves out for a run of lines of one paragraph: a background fill,
 * border lines on each side and leaders in front of tab stops. Borders and leaders are read from
 * the block format through paragraphLine and tabLeaders, then drawn by drawSide and drawLeaders.
 * Line indexes, margins and the given width place a band around the text, and each border sits
 * outside it by its own spacing. The top border is drawn only for the slice that holds the
 * paragraph's first line and the bottom border only for the slice with its last, while the left
 * and right borders are drawn for every slice. The painter's state is saved and restored around
 * all of this.
 */
#include "platform/rtf/rich_text_decoration.h"

#include "platform/rtf/rich_text_paragraph_lines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace richtext {

namespace {

// Edges of the paragraph's text area in layout coordinates, before border spacing is added.
struct Band {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// outward is a unit vector pointing away from the text; a Double line draws its second stroke two
// pen widths along it. The width is converted from twips and is never thinner than 1, so 20 twips
// at 96 dpi (20 × 96 / 1440 ≈ 1.33) is kept, but 5 twips is drawn at 1.
void drawSide(QPainter& painter, const ParagraphLine& line, QPointF from, QPointF to,
              double twipsToDevice, QPointF outward) {
    if (line.style == LineStyle::None)
        return;
    QPen pen(line.color.isValid() ? line.color : QColor(Qt::black));
    pen.setWidthF(qMax(1.0, line.widthTwips * twipsToDevice));
    pen.setCapStyle(Qt::FlatCap);
    if (line.style == LineStyle::Dotted)
        pen.setStyle(Qt::DotLine);
    else if (line.style == LineStyle::Dashed)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(from, to);
    if (line.style == LineStyle::Double) {
        const QPointF shift = outward * (pen.widthF() * 2);
        painter.drawLine(from + shift, to + shift);
    }
}

void drawLeader(QPainter& painter, TabLeader leader, double x1, double x2, double baseline,
                const QFontMetricsF& metrics) {
    // Gaps narrower than 2 device units get no leader.
    if (leader == TabLeader::None || x2 - x1 < 2)
        return;
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, metrics.lineWidth()));
    double y = baseline;
    switch (leader) {
    case TabLeader::Dots:
        pen.setStyle(Qt::DotLine);
        pen.setWidthF(qMax(1.0, metrics.lineWidth() * 1.5));
        break;
    case TabLeader::Hyphens:
        pen.setStyle(Qt::DashLine);
        // Hyphens sit half an x-height above the baseline, at the height of a typed hyphen,
        // instead of on it.
        y = baseline - metrics.xHeight() / 2;
        break;
    case TabLeader::ThickLine:
        pen.setWidthF(qMax(2.0, metrics.lineWidth() * 2));
        break;
    // Equals draws its upper stroke here, 1.5 pen widths above the middle, then leaves the loop to
    // draw the lower stroke with the common code below.
    case TabLeader::Equals:
        y = baseline - metrics.xHeight() / 2;
        painter.setPen(pen);
        painter.drawLine(QPointF(x1, y - pen.widthF() * 1.5), QPointF(x2, y - pen.widthF() * 1.5));
        break;
    default:
        break;
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// Leaders fill the space a tab character takes up before the tab stop it
// moves to.
void drawLeaders(QPainter& painter, const QTextBlock& block, int firstLine, int lastLine) {
    const QTextBlockFormat format = block.blockFormat();
    const QList<TabLeader> leaders = tabLeaders(format);
    if (leaders.isEmpty())
        return;
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    // Tab positions are scaled by logical DPI over 96 before they are compared with layout x
    // values.
    const double scale = painter.device()->logicalDpiX() / 96.0;
    const QFontMetricsF metrics(QFont(block.charFormat().font(), painter.device()),
                                painter.device());
    const QPointF origin = layout->position();
    for (int i = firstLine; i <= lastLine; ++i) {
        const QTextLine line = layout->lineAt(i);
        for (int at = line.textStart(); at < line.textStart() + line.textLength(); ++at) {
            if (text.at(at) != u'\t')
                continue;
            const double x1 = line.cursorToX(at);
            const double x2 = line.cursorToX(at + 1);
            const auto stop =
                std::find_if(tabs.begin(), tabs.end(), [&](const QTextOption::Tab& tab) {
                    // The stop is the first tab position more than half a unit right of where the
                    // tab character starts; the stop's index in the format's list picks the
                    // leader, so leaders[i] belongs to tabs[i].
                    return tab.position * scale > x1 + 0.5;
                });
            const qsizetype index = stop - tabs.begin();
            // A tab whose stop index has no leader entry draws nothing.
            if (index >= leaders.size())
                continue;
            // Each end is pulled in by a quarter of the average character width so the leader does
            // not touch the text around it.
            drawLeader(painter, leaders.at(index), origin.x() + x1 + metrics.averageCharWidth() / 4,
                       origin.x() + x2 - metrics.averageCharWidth() / 4,
                       origin.y() + line.y() + line.ascent(), metrics);
        }
    }
}

} // namespace

void drawParagraphDecoration(QPainter& painter, const QTextBlock& block, int firstLine,
                             int lastLine, double width) {
    const QTextLayout* layout = block.layout();
    // An empty or reversed range, or a lastLine past the layout's lines, draws nothing.
    if (!layout || firstLine > lastLine || lastLine >= layout->lineCount())
        return;
    const QTextBlockFormat format = block.blockFormat();
    const bool background = format.hasProperty(QTextFormat::BackgroundBrush) &&
                            format.background().style() != Qt::NoBrush;
    QList<ParagraphLine> lines;
    for (const LineSide side : lineSides)
        lines.append(paragraphLine(format, side));
    const bool anyLine = std::any_of(lines.begin(), lines.end(), [](const ParagraphLine& line) {
        return line.style != LineStyle::None;
    });
    painter.save();
    if (background || anyLine) {
        // Twips are 1/1440 inch, so multiplying by logical DPI over 1440 gives device units.
        const double toDevice = painter.device()->logicalDpiY() / 1440.0;
        const QPointF origin = layout->position();
        Band band;
        // A negative text indent moves the band's left edge out to a hanging first line, so the
        // background and left border include it.
        band.left = format.leftMargin() + qMin(0.0, format.textIndent());
        band.right = width - format.rightMargin();
        band.top = origin.y() + layout->lineAt(firstLine).y();
        const QTextLine last = layout->lineAt(lastLine);
        band.bottom = origin.y() + last.y() + last.height();
        if (background)
            painter.fillRect(
                QRectF(band.left, band.top, band.right - band.left, band.bottom - band.top),
                format.background());
        // lines was filled in lineSides order, and this indexes it by LineSide value, so the two
        // orders must agree.
        const auto space = [&](LineSide side) { return lines.at(int(side)).spaceTwips * toDevice; };
        const bool startsHere = firstLine == 0;
        const bool endsHere = lastLine == layout->lineCount() - 1;
        const double top = band.top - space(LineSide::Top);
        const double bottom = band.bottom + space(LineSide::Bottom);
        const double left = band.left - space(LineSide::Left);
        const double right = band.right + space(LineSide::Right);
        if (startsHere)
            drawSide(painter, lines.at(int(LineSide::Top)), {left, top}, {right, top}, toDevice,
                     {0, -1});
        if (endsHere)
            drawSide(painter, lines.at(int(LineSide::Bottom)), {left, bottom}, {right, bottom},
                     toDevice, {0, 1});
        drawSide(painter, lines.at(int(LineSide::Left)), {left, top}, {left, bottom}, toDevice,
                 {-1, 0});
        drawSide(painter, lines.at(int(LineSide::Right)), {right, top}, {right, bottom}, toDevice,
                 {1, 0});
    }
    drawLeaders(painter, block, firstLine, lastLine);
    painter.restore();
}

} // namespace richtext
