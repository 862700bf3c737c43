#pragma once

#include <QString>

#include <optional>

// The remembered place of a window as stored in the preferences file under
// the window's caption: four fields of eight characters (left, top, width,
// height in twips), "00000120" for 120 and "-0000045" for -45.

struct WindowPlacementRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacementRect&) const = default;
};

// What an absent key reads as.
inline const QString NotPreviouslyLoaded = QStringLiteral("NOT PREVIOUSLY LOADED");

// Whether the window lies (almost) wholly off the screen, in which case its
// place is neither restored nor saved: less than 700 twips of it left of
// the screen's left or top edge, or its left or top edge within 700 twips
// of the right or bottom edge.
bool PlacementIsOffScreen(const WindowPlacementRect& place, int screenWidth, int screenHeight);

// Whether a caption can serve as the key: not empty once blanks are removed.
bool PlacementCaptionUsable(const QString& caption);

// The 32-character value. Fields are kept within what eight characters
// hold (-9999999 to 99999999) so that the value always keeps its layout.
QString FormatPlacementValue(const WindowPlacementRect& place);

// Reads a stored value field by field (the first 32 characters; the height
// is the last 8 of them); an unreadable field gives 0. Nothing for
// NotPreviouslyLoaded.
std::optional<WindowPlacementRect> ParsePlacementValue(const QString& value);

// The place that centres a window of the given size on the screen.
WindowPlacementRect CenteredPlacement(int width, int height, int screenWidth, int screenHeight);
