/*
 * Converts twips to pixels and back with a screen's logical DPI, read once when the Twips is
 * built. The value stays 96 when no screen or no positive DPI is found.
 */
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
}

Twips::Twips(const QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Each axis keeps 96 unless its reported DPI is positive, so fromPixels never divides by
        // zero.
        if (screen->logicalDotsPerInchX() > 0)
            m_dpiX = screen->logicalDotsPerInchX();
        if (screen->logicalDotsPerInchY() > 0)
            m_dpiY = screen->logicalDotsPerInchY();
    }
}

Twips Twips::of(const QWidget* widget) {
    return Twips(widget ? widget->screen() : nullptr);
}

// Rounds to the nearest pixel: at 96 DPI, 100 twips is 6.67 px, which gives 7.
int Twips::toPixelsX(int twips) const {
    return int(std::lround(twips * m_dpiX / TwipsPerInch));
}
int Twips::toPixelsY(int twips) const {
    return int(std::lround(twips * m_dpiY / TwipsPerInch));
}
int Twips::fromPixelsX(int pixels) const {
    return int(std::lround(pixels * TwipsPerInch / m_dpiX));
}
int Twips::fromPixelsY(int pixels) const {
    return int(std::lround(pixels * TwipsPerInch / m_dpiY));
}
