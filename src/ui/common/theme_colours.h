#pragma once

#include <QColor>

class QPalette;
class QWidget;

// The windows' designed colours (the main window's grey, the find dialog's
// light grey, blue frame captions) under whatever palette the desktop gives:
// a designed colour is used only where the text stays readable on it, so a
// dark theme keeps its own colours instead of getting light text on grey.

// The contrast ratio of two colours by their relative luminance, from 1
// (the same) to 21 (black on white), as accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast normal text needs against its background.
inline constexpr double TextContrast = 4.5;

// The background for an area designed in `design`: the designed colour when
// the palette's text colours (of labels and of fields) read on it,
// otherwise the palette's own window colour.
QColor DesignBackground(const QColor& design, const QPalette& palette);

// Sets the window colour of `area` to DesignBackground(design, its palette).
void UseDesignBackground(QWidget& area, const QColor& design);

// Text in the designed colour where it reads on `background`; otherwise the
// colour blended towards white (on a dark background) or black until it
// reads.
QColor ReadableOn(const QColor& design, const QColor& background);

// Sets the label text colour of `widget` to ReadableOn(design, the window
// colour it is drawn on).
void UseDesignTextColour(QWidget& widget, const QColor& design);

// A view of what goes on paper (the letterhead, the previewed page): black
// text on white, whatever the desktop's palette, as it will print.
void ShowAsPaper(QWidget& view);
