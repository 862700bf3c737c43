#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Window positions and sizes are designed in twips, 1440 to the inch, and
// converted with the screen's logical DPI (15 twips to a pixel at 96 DPI).
class Twips {
public:
    // The conversion of `screen`, or of the primary screen when null.
    explicit Twips(const QScreen* screen = nullptr);
    // The conversion of the screen `widget` is on.
    static Twips of(const QWidget* widget);

    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;
    int fromPixelsX(int pixels) const;
    int fromPixelsY(int pixels) const;

    QSize toPixels(int width, int height) const { return {toPixelsX(width), toPixelsY(height)}; }
    QRect toPixels(int left, int top, int width, int height) const {
        return {QPoint(toPixelsX(left), toPixelsY(top)), toPixels(width, height)};
    }

private:
    double m_dpiX = 96;
    double m_dpiY = 96;
};
