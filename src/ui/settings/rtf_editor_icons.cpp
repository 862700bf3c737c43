#include "ui/settings/rtf_editor_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace rtfeditor {

namespace {

constexpr int Side = 16;

// Glyphs are drawn in the buttons' own text colour, so that they show on
// the toolbar under a dark desktop palette as under a light one.
QColor ink() {
    return QGuiApplication::palette().color(QPalette::ButtonText);
}

QPixmap blank() {
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A letter in the style the button applies.
QPixmap letter(const QString& text, bool bold, bool italic, bool underline, bool strikeout) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);
    painter.setFont(font);
    painter.setPen(ink());
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

// Four lines of text, aligned as the paragraph button aligns them.
QPixmap alignedLines(Qt::Alignment alignment) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setPen(ink());
    const int lengths[] = {12, 8, 12, 6};
    for (int line = 0; line < 4; ++line) {
        const int length = lengths[line];
        int left = 2;
        if (alignment & Qt::AlignHCenter)
            left = (Side - length) / 2;
        else if (alignment & Qt::AlignRight)
            left = Side - 2 - length;
        painter.drawLine(left, 3 + line * 3, left + length - 1, 3 + line * 3);
    }
    return pixmap;
}

QPixmap bullets() {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int line = 0; line < 3; ++line) {
        const int y = 3 + line * 5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink());
        painter.drawEllipse(QPointF(3, y), 1.5, 1.5);
        painter.setPen(ink());
        painter.drawLine(7, y, 14, y);
    }
    return pixmap;
}

// "A" over a bar of colour (fore colour) or a filled page (back colour).
QPixmap colourLetter(bool background) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    if (background)
        painter.fillRect(1, 1, Side - 2, Side - 2, QColor(255, 255, 160));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // On its pale page the letter of the back colour stays dark.
    painter.setPen(background ? QColor(Qt::black) : ink());
    painter.drawText(QRect(0, 0, Side, Side - 4), Qt::AlignCenter, QStringLiteral("A"));
    painter.fillRect(2, Side - 4, Side - 4, 3, background ? Qt::darkYellow : Qt::red);
    return pixmap;
}

} // namespace

QIcon buttonIcon(const QString& key) {
    if (key == QLatin1String("Bold"))
        return QIcon(letter(QStringLiteral("B"), true, false, false, false));
    if (key == QLatin1String("Italic"))
        return QIcon(letter(QStringLiteral("I"), false, true, false, false));
    if (key == QLatin1String("Underline"))
        return QIcon(letter(QStringLiteral("U"), false, false, true, false));
    if (key == QLatin1String("Strikeout"))
        return QIcon(letter(QStringLiteral("S"), false, false, false, true));
    if (key == QLatin1String("FColor"))
        return QIcon(colourLetter(false));
    if (key == QLatin1String("BColor"))
        return QIcon(colourLetter(true));
    if (key == QLatin1String("Bullet"))
        return QIcon(bullets());
    if (key == QLatin1String("Center"))
        return QIcon(alignedLines(Qt::AlignHCenter));
    if (key == QLatin1String("Right"))
        return QIcon(alignedLines(Qt::AlignRight));
    return QIcon(alignedLines(Qt::AlignLeft));
}

QIcon swatchIcon(const QColor& color) {
    QPixmap pixmap(Side / 2 + 2, Side);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace rtfeditor
