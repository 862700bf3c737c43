#include "platform/rtf/rich_text_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QRectF twipsToDevice(const QRect& twips, const QPaintDevice& device) {
    const double x = device.logicalDpiX() / 1440.0;
    const double y = device.logicalDpiY() / 1440.0;
    return {twips.left() * x, twips.top() * y, twips.width() * x, twips.height() * y};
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
    m_layout->documentLayout()->setPaintDevice(device);
    m_layout->setDocumentMargin(0);
    m_layout->setTextWidth(width);
    m_source = &document;
    m_revision = document.revision();
    m_device = device;
    m_width = width;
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
    QTextBlock block = m_layout->findBlock(from);
    double top = -1;
    double bottom = 0;
    int next = length;
    bool stop = false;
    for (; block.isValid() && !stop; block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineEnd = block.position() + line.textStart() + line.textLength();
            if (lineEnd <= from && !(line.textLength() == 0 && block.position() >= from))
                continue;
            const double lineTop = origin.y() + line.y();
            const double lineBottom = lineTop + line.height();
            if (top < 0) {
                top = lineTop;
            } else if (lineBottom - top > area.height()) {
                next = block.position() + line.textStart();
                stop = true;
                break;
            }
            bottom = lineBottom;
        }
    }
    if (top < 0)
        return length;

    painter.save();
    painter.setClipRect(QRectF(page.left(), area.top(), page.width(), bottom - top),
                        Qt::IntersectClip);
    painter.translate(area.left(), area.top() - top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(-area.left(), top, page.width(), bottom - top);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_layout->documentLayout()->draw(&painter, context);
    painter.restore();
    return next;
}
