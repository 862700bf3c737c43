#pragma once

#include "ui/common/twips.h"

#include <QWidget>

// Places a control at its designed position and size, given in twips.
inline void PlaceInTwips(QWidget* widget, const Twips& twips, int left, int top, int width,
                         int height) {
    widget->setGeometry(twips.toPixels(left, top, width, height));
}
