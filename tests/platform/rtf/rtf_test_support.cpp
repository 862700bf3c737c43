/*
 * Renders a QTextDocument as a list of short lines so tests can compare documents read by
 * RtfReader as plain string lists. A table's first cell gets a "T" line with its size and column
 * widths. Every block gets a "P" line with alignment, indents, spacing, tabs and leaders,
 * paragraph rules, shading, list style and cell placement. Every fragment gets an indented line
 * with its text, font and character styles, or just its size for an image. Lengths are converted
 * to twips through pixelsToTwips, so they can be compared with the values in the RTF source. The
 * rest loads fixtures, builds marked sample images and encodes them, and reads RTF into a new
 * document.
 */
#include "rtf_test_support.h"

#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_paragraph_lines.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <iterator>

namespace rtftest {

// A missing fixture ends the whole run through qFatal instead of returning empty bytes, so no test
// silently parses empty input.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(VELLORAN_FIXTURES "/rtf/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

namespace {

// Only the horizontal bits count. They are tried in the order center, justify, right, and anything
// else, including no flag, reads as left. AlignTrailing maps to right regardless of layout
// direction.
QString alignmentName(Qt::Alignment alignment) {
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// A block outside any list adds nothing to its line. The three bullet shapes all collapse to
// "bullet".
QString listName(const QTextList* list) {
    if (!list)
        return {};
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return QStringLiteral(" list=bullet");
    case QTextListFormat::ListDecimal:
        return QStringLiteral(" list=decimal");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral(" list=a");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral(" list=A");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral(" list=i");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral(" list=I");
    default:
        return QStringLiteral(" list=other");
    }
}

// An absent brush reads "none"; any other brush gives its #rrggbb name.
QString colorName(const QBrush& brush) {
    return brush.style() == Qt::NoBrush ? QStringLiteral("none") : brush.color().name();
}

// Formats style/width/colour/space. For example, a single 15-twip rule in automatic colour with 20
// twips of space gives "single/15/auto/20". The names are indexed by the LineStyle value, so their
// order must follow that enum.
QString lineName(const richtext::ParagraphLine& line) {
    static const char* const styles[] = {"none", "single", "double", "dotted", "dashed"};
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QLatin1String(styles[int(line.style)]))
        .arg(line.widthTwips)
        .arg(line.color.isValid() ? line.color.name() : QStringLiteral("auto"))
        .arg(line.spaceTwips);
}

// Where a block sits in a table: its cell, the cell's span and format, and
// how deep the table is nested.
QString describeCell(const QTextBlock& block) {
    // currentTable gives the innermost table holding the block.
    const QTextTable* table = QTextCursor(block).currentTable();
    if (!table)
        return {};
    // Counts the tables among the frame and its ancestors. A top-level table gives 1, so "nest"
    // appears only inside nested tables.
    int depth = 0;
    for (const QTextFrame* frame = table; frame; frame = frame->parentFrame())
        depth += qobject_cast<const QTextTable*>(frame) ? 1 : 0;
    const QTextTableCell cell = table->cellAt(block.position());
    QString line = QStringLiteral(" cell=%1,%2").arg(cell.row()).arg(cell.column());
    if (depth > 1)
        line += QStringLiteral(" nest=%1").arg(depth);
    if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
        line += QStringLiteral(" span=%1x%2").arg(cell.rowSpan()).arg(cell.columnSpan());
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        line += QStringLiteral(" valign=middle");
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        line += QStringLiteral(" valign=bottom");
    // Borders are read in top, bottom, left, right order and printed only when at least one is
    // wider than zero.
    const double borders[] = {format.topBorder(), format.bottomBorder(), format.leftBorder(),
                              format.rightBorder()};
    if (std::any_of(std::begin(borders), std::end(borders), [](double width) { return width > 0; }))
        line += QStringLiteral(" borders=%1,%2,%3,%4")
                    .arg(richtext::pixelsToTwips(borders[0]))
                    .arg(richtext::pixelsToTwips(borders[1]))
                    .arg(richtext::pixelsToTwips(borders[2]))
                    .arg(richtext::pixelsToTwips(borders[3]));
    // An explicitly set background is reported even if it is NoBrush, which then reads "none".
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        line += QStringLiteral(" cellbg=") + colorName(format.background());
    return line;
}

QString describeTable(const QTextTable& table) {
    // Fixed widths are converted to twips, and every other kind reads "auto". A table without
    // constraints ends in a bare "widths=".
    QString line = QStringLiteral("T %1x%2 widths=").arg(table.rows()).arg(table.columns());
    QStringList widths;
    for (const QTextLength& width : table.format().columnWidthConstraints())
        widths.append(width.type() == QTextLength::FixedLength
                          ? QString::number(richtext::pixelsToTwips(width.rawValue()))
                          : QStringLiteral("auto"));
    return line + widths.join(u',');
}

// Beyond alignment and the three indents, each part is appended only when set, so plain paragraphs
// stay short.
QString describeBlock(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const richtext::Indents indents = richtext::blockIndents(block);
    QString line = QStringLiteral("P %1 left=%2 first=%3 right=%4")
                       .arg(alignmentName(format.alignment()))
                       .arg(indents.leftTwips)
                       .arg(indents.firstLineTwips)
                       .arg(indents.rightTwips);
    if (format.topMargin() > 0)
        line += QStringLiteral(" before=%1").arg(richtext::pixelsToTwips(format.topMargin()));
    if (format.bottomMargin() > 0)
        line += QStringLiteral(" after=%1").arg(richtext::pixelsToTwips(format.bottomMargin()));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        line += QStringLiteral(" pagebreak");
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        // Right, centre and delimiter tabs get their letter; every other type reads as L.
        const char kind = tab.type == QTextOption::RightTab       ? 'R'
                          : tab.type == QTextOption::CenterTab    ? 'C'
                          : tab.type == QTextOption::DelimiterTab ? 'D'
                                                                  : 'L';
        line += QStringLiteral(" tab=%1%2").arg(kind).arg(richtext::pixelsToTwips(tab.position));
    }
    // Marks are indexed by the TabLeader value, with None at index 0, and None entries are
    // skipped. "leaderN" names the Nth entry that tabLeaders returns.
    static const char leaderMarks[] = {0, '.', '-', '_', '~', '='};
    const QList<richtext::TabLeader> leaders = richtext::tabLeaders(format);
    for (qsizetype i = 0; i < leaders.size(); ++i) {
        if (leaders.at(i) != richtext::TabLeader::None)
            line +=
                QStringLiteral(" leader%1=%2").arg(i).arg(QChar(leaderMarks[int(leaders.at(i))]));
    }
    static const char* const sides[] = {"top", "bottom", "left", "right"};
    // The side names are indexed by the LineSide value. Only sides whose rule style is not None
    // are printed.
    for (const richtext::LineSide side : richtext::lineSides) {
        const richtext::ParagraphLine rule = richtext::paragraphLine(format, side);
        if (rule.style != richtext::LineStyle::None)
            line += QStringLiteral(" %1=%2").arg(QLatin1String(sides[int(side)]), lineName(rule));
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        line += QStringLiteral(" shading=") + colorName(format.background());
    // The list part comes before the cell part at the end of the line.
    return line + listName(block.textList()) + describeCell(block);
}

// Images show only their size, rounded to whole units. Text runs fall back to the document's
// default family and point size when the format sets none.
QString describeRun(const QTextFragment& fragment, const QTextDocument& document) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        return QStringLiteral("  [img %1x%2]")
            .arg(qRound(image.width()))
            .arg(qRound(image.height()));
    }
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? document.defaultFont().family() : families.first();
    const double size = format.hasProperty(QTextFormat::FontPointSize)
                            ? format.fontPointSize()
                            : document.defaultFont().pointSizeF();
    QString text = fragment.text();
    // Manual line breaks are stored as line separators inside a fragment and are shown as <br>, so
    // one run stays on one line.
    text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    QString line = QStringLiteral("  \"%1\" %2 %3").arg(text, family).arg(size);
    if (format.fontWeight() >= QFont::DemiBold)
        line += QStringLiteral(" bold");
    if (format.fontItalic())
        line += QStringLiteral(" italic");
    // Underline is reported when either the flag or a style is set, followed by the style's enum
    // number.
    if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline)
        line += QStringLiteral(" underline%1").arg(int(format.underlineStyle()));
    if (format.fontStrikeOut())
        line += QStringLiteral(" strike");
    if (format.fontCapitalization() == QFont::AllUppercase)
        line += QStringLiteral(" caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        line += QStringLiteral(" smallcaps");
    // The baseline offset is a percentage of the font height.
    if (format.baselineOffset() != 0)
        line += QStringLiteral(" raise=%1%").arg(format.baselineOffset());
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        line += QStringLiteral(" super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        line += QStringLiteral(" sub");
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        line += QStringLiteral(" fg=") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        line += QStringLiteral(" bg=") + format.background().color().name();
    return line;
}

} // namespace

// The "T" line is emitted just before the block at the first position of cell (0,0). Although
// every block of every cell lies in the table, each table is announced once.
QStringList describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextTable* table = QTextCursor(block).currentTable();
            table && table->cellAt(0, 0).firstPosition() == block.position())
            lines.append(describeTable(*table));
        lines.append(describeBlock(block));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            lines.append(describeRun(it.fragment(), document));
    }
    return lines;
}

// Gives the description of the first fragment in the first block that has one, without its leading
// spaces. A document with no fragments gives an empty string.
QString firstRun(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            return describeRun(it.fragment(), document).trimmed();
    }
    return {};
}

// Inline images appear in plain text as the object replacement character; they are shown as [img].
QString text(const QTextDocument& document) {
    QString plain = document.toPlainText();
    plain.replace(QChar::ObjectReplacementCharacter, QStringLiteral("[img]"));
    return plain;
}

// A blue fill with a red top-left pixel and a green bottom-right pixel, so a flip or a crop in a
// round trip changes those corners.
QImage sampleImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(width - 1, height - 1, QColor(0, 255, 0));
    return image;
}

QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    // Encodes into memory through a buffer wrapping the returned array. The format is an image
    // writer name such as "PNG".
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Allocates the document with new; the caller owns it and must delete it.
QTextDocument* read(const QByteArray& rtf) {
    auto* document = new QTextDocument;
    RtfReader::read(rtf, *document);
    return document;
}

} // namespace rtftest
