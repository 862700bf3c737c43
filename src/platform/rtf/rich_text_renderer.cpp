#include "platform/rtf/rich_text_renderer.h"

#include "platform/rtf/rich_text_decoration.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

namespace {

// What a call draws: some lines of one block, or a whole table (whose
// rectangle is then set).
struct KeptLines {
    QTextBlock block;
    int firstLine = 0;
    int lastLine = 0;
    const QTextFrame* table = nullptr;
    QRectF tableRect;
};

// The table of the document's top level that holds the block, if any.
const QTextFrame* topLevelTable(const QTextBlock& block) {
    const QTextFrame* frame = QTextCursor(block).currentFrame();
    const QTextFrame* root = block.document()->rootFrame();
    while (frame && frame != root && frame->parentFrame() != root)
        frame = frame->parentFrame();
    return frame == root ? nullptr : frame;
}

// The block a walk over `layout` continues from after `table` (its next()
// is the first block after the table); invalid when nothing follows.
QTextBlock lastBlockOf(const QTextDocument& layout, const QTextFrame& table,
                       const QTextBlock& first) {
    const QTextBlock after = layout.findBlock(table.lastPosition() + 1);
    if (!after.isValid() || after.position() <= first.position())
        return {};
    return after.previous();
}

bool startsPage(const QTextBlock& block) {
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

QRectF twipsToDevice(const QRect& twips, const QPaintDevice& device) {
    const double x = device.logicalDpiX() / 1440.0;
    const double y = device.logicalDpiY() / 1440.0;
    return {twips.left() * x, twips.top() * y, twips.width() * x, twips.height() * y};
}

// QTextDocument keeps paragraph indents in logical pixels of the screen and
// lays them out unscaled on any device (spacing above and below, list
// indents, tab stops and pictures it scales itself); on the printer they are
// scaled here to its resolution.
void scaleParagraphLengths(QTextDocument& document, double factor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        QTextCursor(block).setBlockFormat(format);
    }
}

// The bullet or number of a list item, left of its first line, as the
// document layout draws it on screen.
void drawListMarker(QPainter& painter, const QTextBlock& block) {
    const QTextList* list = block.textList();
    const QTextLayout* layout = block.layout();
    if (!list || !layout || layout->lineCount() == 0)
        return;
    const QTextLine first = layout->lineAt(0);
    const QFont font(block.charFormat().font(), painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const QPointF origin = layout->position();
    const double textStart = origin.x() + first.x();
    const double baseline = origin.y() + first.y() + first.ascent();
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const QTextListFormat::Style style = list->format().style();
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
        style == QTextListFormat::ListSquare) {
        const double size = metrics.xHeight() * 0.8;
        const QRectF mark(textStart - gap - size, baseline - metrics.xHeight() / 2 - size / 2, size,
                          size);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(style == QTextListFormat::ListCircle ? QBrush() : QBrush(Qt::black));
        if (style == QTextListFormat::ListSquare)
            painter.drawRect(mark);
        else
            painter.drawEllipse(mark);
        painter.restore();
        return;
    }
    const QString text = list->itemText(block);
    painter.save();
    painter.setFont(font);
    painter.drawText(QPointF(textStart - gap - metrics.horizontalAdvance(text), baseline), text);
    painter.restore();
}

} // namespace

RichTextRenderer::RichTextRenderer() = default;
RichTextRenderer::~RichTextRenderer() = default;

void RichTextRenderer::release() {
    m_layout.reset();
    m_source = nullptr;
    m_device = nullptr;
    m_revision = -1;
}

void RichTextRenderer::prepare(const QTextDocument& document, QPaintDevice* device, double width) {
    if (m_layout && m_source == &document && m_revision == document.revision() &&
        m_device == device && qFuzzyCompare(m_width, width))
        return;
    m_layout.reset(document.clone());
    m_layout->setUndoRedoEnabled(false);
    scaleParagraphLengths(*m_layout, device->logicalDpiX() / 96.0);
    m_layout->documentLayout()->setPaintDevice(device);
    m_layout->setDocumentMargin(0);
    m_layout->setTextWidth(width);
    // The layout is otherwise finished lazily; the whole of it is needed.
    m_layout->documentLayout()->blockBoundingRect(m_layout->lastBlock());
    m_source = &document;
    m_revision = document.revision();
    m_device = device;
    m_width = width;
}

double RichTextRenderer::height(const QTextDocument& document, QPaintDevice& device,
                                const QRect& drawTwips) {
    if (drawTwips.width() <= 0)
        return 0;
    prepare(document, &device, twipsToDevice(drawTwips, device).width());
    // The lines render() would keep, measured the way it measures them.
    double top = -1;
    double bottom = 0;
    QAbstractTextDocumentLayout* documentLayout = m_layout->documentLayout();
    for (QTextBlock block = m_layout->begin(); block.isValid(); block = block.next()) {
        if (const QTextFrame* table = topLevelTable(block)) {
            const QRectF rect = documentLayout->frameBoundingRect(const_cast<QTextFrame*>(table));
            if (top < 0)
                top = rect.top();
            bottom = qMax(bottom, rect.bottom());
            block = lastBlockOf(*m_layout, *table, block);
            if (!block.isValid())
                break;
            continue;
        }
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const double origin = layout->position().y();
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (top < 0)
                top = origin + line.y();
            // Blank lines at the end print nothing that could be in the way.
            if (!text.mid(line.textStart(), line.textLength()).trimmed().isEmpty())
                bottom = qMax(bottom, origin + line.y() + line.height());
        }
    }
    if (top < 0 || bottom <= top)
        return 0;
    return (bottom - top) * 1440.0 / device.logicalDpiY();
}

int RichTextRenderer::render(const QTextDocument& document, QPainter& painter,
                             const QRect& pageTwips, const QRect& drawTwips, int from) {
    QPaintDevice* device = painter.device();
    const int length = qMax(0, document.characterCount() - 1);
    if (!device || from >= length || drawTwips.width() <= 0)
        return length;
    from = qMax(0, from);
    const QRectF page = twipsToDevice(pageTwips, *device);
    const QRectF area = twipsToDevice(drawTwips, *device);
    prepare(document, device, area.width());

    // Walk the lines from the one holding `from` and keep those that fit.
    QList<KeptLines> kept;
    double top = -1;
    double bottom = 0;
    int next = length;
    bool stop = false;
    QAbstractTextDocumentLayout* documentLayout = m_layout->documentLayout();
    for (QTextBlock block = m_layout->findBlock(from); block.isValid() && !stop;
         block = block.next()) {
        if (const QTextFrame* table = topLevelTable(block)) {
            // A table is drawn whole, on the next page when it does not fit or
            // when it starts a page.
            const QRectF rect = documentLayout->frameBoundingRect(const_cast<QTextFrame*>(table));
            if (top < 0) {
                top = rect.top();
            } else if (rect.bottom() - top > area.height() || startsPage(block)) {
                next = table->firstPosition();
                break;
            }
            bottom = qMax(bottom, rect.bottom());
            kept.append({block, 0, 0, table, rect});
            block = lastBlockOf(*m_layout, *table, block);
            if (!block.isValid())
                break;
            continue;
        }
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        if (!kept.isEmpty() && startsPage(block)) {
            next = block.position(); // a page or section break: the rest on the next page
            break;
        }
        const double origin = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineEnd = block.position() + line.textStart() + line.textLength();
            if (lineEnd <= from && !(line.textLength() == 0 && block.position() >= from))
                continue;
            const double lineTop = origin + line.y();
            const double lineBottom = lineTop + line.height();
            if (top < 0) {
                top = lineTop;
            } else if (lineBottom - top > area.height()) {
                next = block.position() + line.textStart();
                stop = true;
                break;
            }
            bottom = lineBottom;
            if (kept.isEmpty() || kept.last().block != block)
                kept.append({block, i, i, nullptr, {}});
            kept.last().lastLine = i;
        }
    }
    if (kept.isEmpty())
        return length;

    painter.save();
    // A single line taller than the rectangle may run past it, not past the page.
    const double height = qMin(bottom - top, qMax(area.height(), page.bottom() - area.top()));
    painter.setClipRect(QRectF(page.left(), area.top(), page.width(), height), Qt::IntersectClip);
    painter.translate(area.left(), area.top() - top);
    painter.setPen(Qt::black);
    // Line by line: the painter's clip hides pixels but not the text of a
    // printed page, so lines outside the range must not be drawn at all.
    for (const KeptLines& lines : kept) {
        if (lines.table) {
            // The document layout draws the table's cells, borders and shading;
            // the clip keeps it to the table's own rectangle.
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            context.clip = QRectF(-area.width(), lines.tableRect.top() + 0.5, 3 * area.width(),
                                  lines.tableRect.height() - 1);
            documentLayout->draw(&painter, context);
            continue;
        }
        const QTextLayout* layout = lines.block.layout();
        richtext::drawParagraphDecoration(painter, lines.block, lines.firstLine, lines.lastLine,
                                          area.width());
        for (int i = lines.firstLine; i <= lines.lastLine; ++i)
            layout->lineAt(i).draw(&painter, layout->position());
        if (lines.firstLine == 0 && lines.block.textList())
            drawListMarker(painter, lines.block);
    }
    painter.restore();
    return next;
}
