/*
 * Supplies the toolbar pictures: each ToolbarPicture has a theme icon name and a vector drawing on
 * a 24-unit grid. draw dispatches to the drawing helpers, DrawnToolbarIcon renders that drawing
 * into a 24- and a 48-pixel pixmap, and ToolbarIcon asks the desktop theme first and falls back to
 * the drawing.
 */
#include "ui/main/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

// Every drawing works on a 24 x 24 grid.
constexpr int Grid = 24;

const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(40, 90, 170);
const QColor Green(40, 140, 60);
const QColor Gold(220, 170, 40);
const QColor Red(190, 50, 40);

// Draws a sheet with its top right corner folded: the outline cuts the corner 5 units in, and two
// lines draw the fold's edges.
void drawPage(QPainter& p, QRectF page) {
    QPainterPath outline;
    const qreal fold = 5;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawPath(outline);
    p.drawLine(QPointF(page.right() - fold, page.top()),
               QPointF(page.right() - fold, page.top() + fold));
    p.drawLine(QPointF(page.right() - fold, page.top() + fold),
               QPointF(page.right(), page.top() + fold));
}

// Draws grey rules 3 units apart, starting 8 below the page top and inset 3 from each side; a page
// at top 2 with count 3 gets rules at y 10, 13 and 16.
void drawTextLines(QPainter& p, QRectF page, int count) {
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < count; ++i) {
        const qreal y = page.top() + 8 + i * 3;
        p.drawLine(QPointF(page.left() + 3, y), QPointF(page.right() - 3, y));
    }
}

// The handle is drawn first, along the down-right diagonal from 0.7 to 1.9 radii out, so the
// translucent lens drawn after it covers its inner end.
void drawMagnifier(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.9, radius * 1.9));
    p.setPen(QPen(Blue, 1.8));
    p.setBrush(QColor(200, 225, 255, 200));
    p.drawEllipse(centre, radius, radius);
}

// Draws a sheet in the feed above the grey body, an output sheet overlapping the body's lower
// edge, and a green dot on the right of the body.
void drawPrinter(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(7, 15, 10, 6));
    p.setPen(QPen(Green, 1.5));
    p.drawPoint(QPointF(18, 12));
}

void drawCreateNew(QPainter& p) {
    drawPage(p, QRectF(4, 2, 14, 19));
    drawTextLines(p, QRectF(4, 2, 14, 19), 3);
    // A green plus centred at (18, 17) with arms 4 long sits over the page's lower right corner.
    p.setPen(QPen(Green, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 13), QPointF(18, 21));
    p.drawLine(QPointF(14, 17), QPointF(22, 17));
}

void drawEmail(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(250, 245, 225));
    const QRectF envelope(2, 6, 20, 13);
    p.drawRect(envelope);
    p.drawLine(envelope.topLeft(), QPointF(12, 14));
    p.drawLine(QPointF(12, 14), envelope.topRight());
    p.setPen(QPen(Red, 1.5));
    // The two red strokes run from the envelope's lower corners toward its centre.
    p.drawLine(QPointF(2, 19), QPointF(9, 13));
    p.drawLine(QPointF(22, 19), QPointF(15, 13));
}

void drawJournal(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(60, 110, 60));
    p.drawRoundedRect(QRectF(4, 2, 16, 20), 1.5, 1.5);
    p.setBrush(Paper);
    p.drawRect(QRectF(7, 5, 11, 14));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(9, 8 + i * 3), QPointF(16, 8 + i * 3));
}

void drawCustomers(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(120, 160, 220));
    p.drawEllipse(QPointF(15, 8), 3.5, 3.5);
    // drawPie angles are in sixteenths of a degree, so 0 over 180*16 draws the upper half of a
    // circle. The blue figure behind is drawn before the gold one so that the gold overlaps it.
    p.drawPie(QRectF(9, 12, 12, 12), 0, 180 * 16);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(9, 9), 4, 4);
    p.drawPie(QRectF(2, 14, 14, 14), 0, 180 * 16);
}

void drawProducts(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    // Three faces of a box share the point (12, 11); the top face is the lightest and the right
    // face the darkest.
    QPolygonF top({QPointF(12, 3), QPointF(21, 7), QPointF(12, 11), QPointF(3, 7)});
    QPolygonF left({QPointF(3, 7), QPointF(12, 11), QPointF(12, 21), QPointF(3, 17)});
    QPolygonF right({QPointF(12, 11), QPointF(21, 7), QPointF(21, 17), QPointF(12, 21)});
    p.setBrush(QColor(230, 200, 140));
    p.drawPolygon(top);
    p.setBrush(QColor(200, 160, 100));
    p.drawPolygon(left);
    p.setBrush(QColor(180, 140, 80));
    p.drawPolygon(right);
}

void drawProfit(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawLine(QPointF(3, 21), QPointF(3, 3));
    const qreal heights[3] = {6, 10, 15};
    const QColor colours[3] = {Red, Gold, Green};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // Bars 4 wide at x 6, 11 and 16 stand on the baseline y 21; the third bar, 15 high, spans
        // y 6 to 21.
        p.drawRect(QRectF(6 + i * 5, 21 - heights[i], 4, heights[i]));
    }
}

void drawSettings(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(150, 150, 160));
    QPainterPath gear;
    const QPointF centre(12, 12);
    const int teeth = 8;
    // Sixteen points at 22.5-degree steps alternate between radius 10 and 7.5, making eight teeth.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal angle = M_PI * i / teeth;
        const qreal radius = i % 2 == 0 ? 10 : 7.5;
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    // The path's default odd-even fill leaves this inner circle as a hole.
    gear.addEllipse(centre, 3.5, 3.5);
    p.drawPath(gear);
}

void draw(QPainter& p, ToolbarPicture picture) {
    switch (picture) {
    case ToolbarPicture::CreateNew:
        drawCreateNew(p);
        break;
    case ToolbarPicture::PreviousInvoice:
        drawPage(p, QRectF(3, 2, 14, 19));
        drawTextLines(p, QRectF(3, 2, 14, 19), 3);
        drawMagnifier(p, QPointF(14, 13), 4.5);
        break;
    case ToolbarPicture::PrintPreview:
        drawPage(p, QRectF(3, 2, 14, 19));
        drawTextLines(p, QRectF(3, 2, 14, 19), 4);
        drawMagnifier(p, QPointF(15, 15), 4);
        break;
    case ToolbarPicture::PrintInvoice:
        drawPrinter(p);
        break;
    case ToolbarPicture::EmailInvoice:
        drawEmail(p);
        break;
    case ToolbarPicture::SalesJournal:
        drawJournal(p);
        break;
    case ToolbarPicture::CustomerList:
        drawCustomers(p);
        break;
    case ToolbarPicture::ProductList:
        drawProducts(p);
        break;
    case ToolbarPicture::ProfitAnalysis:
        drawProfit(p);
        break;
    case ToolbarPicture::Settings:
        drawSettings(p);
        break;
    }
}

QString themeName(ToolbarPicture picture) {
    switch (picture) {
    case ToolbarPicture::CreateNew:
        return QStringLiteral("document-new");
    case ToolbarPicture::PreviousInvoice:
        return QStringLiteral("edit-find");
    case ToolbarPicture::PrintPreview:
        return QStringLiteral("document-print-preview");
    case ToolbarPicture::PrintInvoice:
        return QStringLiteral("document-print");
    case ToolbarPicture::EmailInvoice:
        return QStringLiteral("mail-send");
    case ToolbarPicture::SalesJournal:
        return QStringLiteral("x-office-spreadsheet");
    case ToolbarPicture::CustomerList:
        return QStringLiteral("system-users");
    case ToolbarPicture::ProductList:
        return QStringLiteral("package-x-generic");
    case ToolbarPicture::ProfitAnalysis:
        return QStringLiteral("office-chart-bar");
    case ToolbarPicture::Settings:
        return QStringLiteral("preferences-system");
    }
    // This line is reached only for a value outside the enum.
    return {};
}

} // namespace

QIcon DrawnToolbarIcon(ToolbarPicture picture) {
    QIcon icon;
    // Scale 2 draws the same grid into a 48-pixel pixmap, so the icon holds a sharp picture for
    // larger or high-density sizes as well as the 24-pixel one.
    for (int scale : {1, 2}) {
        QPixmap pixmap(Grid * scale, Grid * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter, picture);
        // Painting must end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ToolbarIcon(ToolbarPicture picture) {
    // The drawn icon is built on every call, even when the theme has the named icon.
    return QIcon::fromTheme(themeName(picture), DrawnToolbarIcon(picture));
}
