#include "ui/common/window_placement.h"

#include "store/ini_file.h"
#include "store/window_placement_value.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString PlacementSection = QStringLiteral("General");

const QScreen* ScreenOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect ScreenArea(const QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    return screen ? screen->geometry() : QRect();
}

// The window's place in twips, from the screen's top left corner.
WindowPlacementRect CurrentPlacement(const QWidget* window, const Twips& twips) {
    const QPoint offset = window->pos() - ScreenArea(window).topLeft();
    return {twips.fromPixelsX(offset.x()), twips.fromPixelsY(offset.y()),
            twips.fromPixelsX(window->width()), twips.fromPixelsY(window->height())};
}

void ApplyPlacement(QWidget* window, const WindowPlacementRect& place, const Twips& twips) {
    window->resize(twips.toPixelsX(place.width), twips.toPixelsY(place.height));
    window->move(ScreenArea(window).topLeft() +
                 QPoint(twips.toPixelsX(place.left), twips.toPixelsY(place.top)));
}

} // namespace

void WindowPlacement(QWidget* window, int mode, const QString& preferencesFile) {
    if (!window)
        return;
    const Twips twips(ScreenOf(window));
    const QRect screen = ScreenArea(window);
    const int screenWidth = twips.fromPixelsX(screen.width());
    const int screenHeight = twips.fromPixelsY(screen.height());
    const WindowPlacementRect current = CurrentPlacement(window, twips);
    if (PlacementIsOffScreen(current, screenWidth, screenHeight))
        return;
    const QString caption = window->windowTitle();
    if (!PlacementCaptionUsable(caption))
        return;

    if (mode == PlacementRestore) {
        const std::optional<WindowPlacementRect> saved = ParsePlacementValue(
            ReadIniValue(PlacementSection, caption, NotPreviouslyLoaded, preferencesFile));
        ApplyPlacement(window,
                       saved.value_or(CenteredPlacement(current.width, current.height, screenWidth,
                                                        screenHeight)),
                       twips);
        return;
    }
    // A preferences file that cannot be written keeps its old place.
    WriteIniValue(PlacementSection, caption, FormatPlacementValue(current), preferencesFile);
}
