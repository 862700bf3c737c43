#pragma once

#include <QString>

class QWidget;

// Modes of WindowPlacement: restore when a window loads; any other value
// saves when it unloads.
inline constexpr int PlacementRestore = 1;
inline constexpr int PlacementSave = 2;

// Lets a window reopen where the user last left it. The place (left, top,
// width, height in twips, left and top from the screen's top left corner)
// is kept in section "General" of the preferences file under the window's
// caption. Nothing happens for a window that lies (almost) wholly off the
// screen or whose caption is blank. Restore centres a window that was never
// placed before; the restored place is not compared with the screen.
void WindowPlacement(QWidget* window, int mode, const QString& preferencesFile);
