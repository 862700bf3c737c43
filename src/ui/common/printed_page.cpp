/*
 * Measures whether an invoice's rich-text header fits above the line where the invoice body
 * begins, and words a warning when it does not. All lengths are twips, 1440 to the inch.
 * HeaderRectangle places the header within the margins, measured from the printable area.
 * MeasureHeaderRoom compares the rendered header height with the room down to BodyStartLine, and
 * linesOverprinted turns the excess into whole body lines. NewInvoicePagePrinter makes a PDF
 * printer with a Letter or A4 page, chosen from the system locale.
 */
#include "ui/common/printed_page.h"

#include "platform/fonts.h"
#include "platform/rtf/rich_text_control.h"
#include "platform/rtf/rich_text_renderer.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;
// Less than this is rounding, not an overlap anyone sees (a twentieth of
// a point).
constexpr double Tolerance = 1.0;

} // namespace

QRect HeaderRectangle(const PageMargins& margins, QSizeF paperTwips, QPointF printableOffsetTwips) {
    const QPointF offset = printableOffsetTwips;
    // Margins count from the paper edge, so subtracting the printable offset gives printable-area
    // coordinates. For example, a 1440 left margin with a 360 offset starts at 1080.
    return QRect(QPoint(qRound(margins.left - offset.x()), qRound(margins.top - offset.y())),
                 QPoint(qRound(paperTwips.width() - margins.right - offset.x()),
                        qRound(paperTwips.height() - margins.bottom - offset.y())));
}

PrintFont InvoiceBodyFont() {
    return PrintFont{QStringLiteral("Courier New"), 10, true, false, false};
}

bool IsBlankHeader(const RichTextControl& header) {
    return header.plainText().trimmed().isEmpty();
}

int HeaderRoom::linesOverprinted() const {
    const double over = headerHeight - room;
    // Header 3000 with room 2700 and line height 240 is 300 over, and ceil(1.25) = 2 lines. Excess
    // up to one twip counts as none.
    if (over <= Tolerance || bodyLineHeight <= 0)
        return 0;
    return int(std::ceil(over / bodyLineHeight));
}

HeaderRoom MeasureHeaderRoom(const RichTextControl& header, QPagedPaintDevice& device) {
    const PrintFont body = InvoiceBodyFont();
    const QFontMetricsF metrics(
        FontByName(body.name, body.pointSize, body.bold, body.italic, body.underline), &device);
    // Converts device pixels to twips: at 1200 dpi one pixel is 1.2 twips.
    const double toTwips = TwipsPerInch / device.logicalDpiY();
    HeaderRoom room;
    room.bodyLineHeight = metrics.lineSpacing() * toTwips;
    const QPageLayout page = device.pageLayout();
    const QRect draw =
        HeaderRectangle(HeaderMargins, page.fullRect(QPageLayout::Inch).size() * TwipsPerInch,
                        page.paintRect(QPageLayout::Inch).topLeft() * TwipsPerInch);
    // Both from the top of the printable area, where printing counts lines.
    room.room = BodyStartLine * room.bodyLineHeight - draw.top();
    // A blank header is not rendered, so headerHeight keeps HeaderRoom's own value.
    if (IsBlankHeader(header))
        return room;
    room.headerHeight = RichTextRenderer().height(*header.document(), device, draw);
    return room;
}

std::unique_ptr<QPrinter> NewInvoicePagePrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The C language counts as US here, so the C locale also gets Letter.
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ||
                    QLocale::system().language() == QLocale::C;
    printer->setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    // With full page off, drawing starts at the printable area, the origin the measurement above
    // subtracts.
    printer->setFullPage(false);
    return printer;
}

QString HeaderTooTallText(const HeaderRoom& room) {
    const int lines = room.linesOverprinted();
    if (lines == 0)
        return {};
    const QString first =
        lines == 1 ? QStringLiteral("first line") : QStringLiteral("first %1 lines").arg(lines);
    return QStringLiteral("The header is taller than the room above the invoice: the invoice's ") +
           first + QStringLiteral(" (from \"Date:\" on) print over its bottom.");
}
