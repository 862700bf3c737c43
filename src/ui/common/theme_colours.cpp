/*
 * Chooses window and text colours so that designed colours are used only where text on them stays
 * readable. Every decision tests the contrast ratio of two colours, computed from their relative
 * luminance, against TextContrast. A background falls back to the palette's window colour when any
 * palette text colour fails on it. A text colour is instead moved towards white or black in tenths
 * until it passes. The remaining functions write these choices into a widget's palette, or force
 * black on white for views of paper.
 */
#include "ui/common/theme_colours.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

// Turns a gamma-encoded sRGB channel between 0 and 1 into linear light: a straight line near black
// and a power curve above.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance: the linear channels weighted by how bright each appears, giving 0 for black
// and 1 for white.
double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// Mixes the encoded channels linearly: share 0 gives `from`, 1 gives `to` and 0.5 the midpoint.
// The result is opaque.
QColor blend(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

} // namespace

// Example: white (1) against black (0) gives 1.05 / 0.05 = 21. The order of the arguments does not
// matter.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (qMax(first, second) + 0.05) / (qMin(first, second) + 0.05);
}

QColor DesignBackground(const QColor& design, const QPalette& palette) {
    // One failing pairing out of the four rejects the designed colour. Only the Active and
    // Inactive groups are tested.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
            if (ContrastRatio(design, palette.color(group, role)) < TextContrast)
                return palette.color(group, QPalette::Window);
        }
    }
    return design;
}

void UseDesignBackground(QWidget& area, const QColor& design) {
    QPalette palette = area.palette();
    const QColor background = DesignBackground(design, palette);
    if (background != design)
        return; // the palette's own window colour stays, and keeps following the palette
    palette.setColor(QPalette::Window, design);
    area.setPalette(palette);
}

QColor ReadableOn(const QColor& design, const QColor& background) {
    if (ContrastRatio(design, background) >= TextContrast)
        return design;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Heads for whichever extreme contrasts more with the background: white on a dark window,
    // black on a light one.
    const QColor towards =
        ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    // Tries 10% up to 90% of the way and returns the first blend that passes. If none does, pure
    // white or black is returned as the last resort.
    for (int step = 1; step < 10; ++step) {
        const QColor candidate = blend(design, towards, step / 10.0);
        if (ContrastRatio(candidate, background) >= TextContrast)
            return candidate;
    }
    return towards;
}

void UseDesignTextColour(QWidget& widget, const QColor& design) {
    QPalette palette = widget.palette();
    // Each group is measured against its own window colour, since the Active and Inactive windows
    // may differ.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         ReadableOn(design, palette.color(group, QPalette::Window)));
    widget.setPalette(palette);
}

void ShowAsPaper(QWidget& view) {
    QPalette palette = view.palette();
    // The Disabled group is left as the palette has it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    view.setPalette(palette);
}
