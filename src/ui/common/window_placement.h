#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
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
// placed before. A place saved on a larger screen (or at a smaller scale) is
// moved and, where needed, shrunk so that the window with its frame lies in
// the free area of the screen it lands on; the stored value is left as it
// is until the window is saved again.
void WindowPlacement(QWidget* window, int mode, const QString& preferencesFile);

// The room a top-level window's frame and title bar take around its client
// area: the window system's own figures once the window is shown, a
// generous allowance before (they are not known until then).
QMargins FrameMarginsOf(const QWidget* window);

// `place` (the frame's top-left corner and the client area's size, as
// QWidget::pos() and size() give them) moved and, where it is larger,
// shrunk so that the client area with the frame around it lies within
// `available`. The client area never becomes smaller than `minimum`; a
// window that cannot fit keeps its top-left corner in the area.
QRect FitIntoArea(const QRect& place, const QMargins& frame, const QRect& available,
                  const QSize& minimum = {});
