#pragma once

#include <QtGlobal>

#include <cmath>

// Lengths of the rich-text document. QTextDocument measures margins, indents
// and picture sizes in logical pixels at 96 to the inch and scales them to
// the device it lays out on; Rich Text Format and the control's callers use
// twips, 1440 to the inch. One pixel is therefore 15 twips.
namespace richtext {

inline constexpr double twipsPerPixel = 15.0;
inline constexpr int maxIndentTwips = 31680; // 22 inches

inline double twipsToPixels(double twips) {
    return twips / twipsPerPixel;
}
inline int pixelsToTwips(double pixels) {
    return int(std::lround(pixels * twipsPerPixel));
}
inline int clampTwips(qint64 twips) {
    return int(qBound<qint64>(-qint64(maxIndentTwips), twips, qint64(maxIndentTwips)));
}

} // namespace richtext
