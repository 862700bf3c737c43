#pragma once

#include "platform/printing.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class RichTextControl;

// Margins in twips, measured from the paper's edges.
struct PageMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The printed invoice page, for printing, the preview and the header
// editor alike. The header is drawn within HeaderMargins from the top; the
// body begins BodyStartLine body lines below the top of the printable area
// (the header's opening line and eleven blank lines), whatever the header's
// height. Without a header (BlankHeader) the body begins on the second line
// with the business block.
inline constexpr PageMargins HeaderMargins{900, 720, 720, 720};
inline constexpr int BodyStartLine = 12;

// The rectangle a header is drawn into: within the margins on paper of that
// size, in twips relative to the top-left corner of its printable area.
QRect HeaderRectangle(const PageMargins& margins, QSizeF paperTwips, QPointF printableOffsetTwips);

// The font of a printed invoice's body.
PrintFont InvoiceBodyFont();

// The header has no visible content (its plain text is only blanks and line
// breaks; a picture counts as content).
bool IsBlankHeader(const RichTextControl& header);

// How the header fits above the body, in twips.
struct HeaderRoom {
    double headerHeight = 0;   // the header as printed, from its top margin down
    double room = 0;           // from the top margin to the top of the body's first line
    double bodyLineHeight = 0; // one line of the body

    bool fits() const { return linesOverprinted() == 0; }
    // How many lines of the body, from its first ("Date:"), the header
    // reaches into.
    int linesOverprinted() const;
};

// Measures the header as it prints on the device's page: laid out between
// the margins with the device's fonts and resolution, against the body's
// line height there. A blank header always fits.
HeaderRoom MeasureHeaderRoom(const RichTextControl& header, QPagedPaintDevice& device);

// A printer for pages printed without a print dialog (the preview) and for
// measuring: the region's paper (US Letter or A4), portrait, the printable
// area a PDF file has. Nothing is written unless something is printed.
std::unique_ptr<QPrinter> NewInvoicePagePrinter();

// What the user is told when the header does not fit: how much of the
// invoice it prints over. Empty when it fits.
QString HeaderTooTallText(const HeaderRoom& room);
