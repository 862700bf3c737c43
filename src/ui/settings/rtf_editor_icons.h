#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The pictures of the header editor's toolbar, drawn by the program so
// that they look the same on every desktop.
namespace rtfeditor {

// The picture of the button with the given key ("Bold", "Italic",
// "Underline", "Strikeout", "FColor", "BColor", "Bullet", "Left", "Center",
// "Right").
QIcon buttonIcon(const QString& key);

// A colour swatch.
QIcon swatchIcon(const QColor& color);

} // namespace rtfeditor
