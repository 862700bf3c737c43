#include "ui/common/window_placement.h"

#include "store/ini_file.h"
#include "store/window_placement_value.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QString PlacementSection = QStringLiteral("General");

// Before a window is shown its frame is unknown: room for the borders of
// common desktops and a title bar.
constexpr QMargins FrameAllowance(8, 40, 8, 8);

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

// The free area (without panels and docks) of the screen a window placed
// at `frame` lands on: the screen holding its centre, else the window's own.
QRect FreeAreaFor(const QWidget* window, const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = ScreenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

void ApplyPlacement(QWidget* window, const WindowPlacementRect& place, const Twips& twips) {
    const QRect saved(ScreenArea(window).topLeft() +
                          QPoint(twips.toPixelsX(place.left), twips.toPixelsY(place.top)),
                      QSize(twips.toPixelsX(place.width), twips.toPixelsY(place.height)));
    const QMargins frame = FrameMarginsOf(window);
    const QRect outer(saved.topLeft(), saved.size().grownBy(frame));
    const QRect fitted =
        FitIntoArea(saved, frame, FreeAreaFor(window, outer), window->minimumSize());
    window->resize(fitted.size());
    window->move(fitted.topLeft());
}

} // namespace

QMargins FrameMarginsOf(const QWidget* window) {
    if (window && window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        if (frame != client)
            return {client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    return FrameAllowance;
}

QRect FitIntoArea(const QRect& place, const QMargins& frame, const QRect& available,
                  const QSize& minimum) {
    if (!available.isValid())
        return place;
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize size(
        std::max({1, minimum.width(), std::min(place.width(), available.width() - frameWidth)}),
        std::max(
            {1, minimum.height(), std::min(place.height(), available.height() - frameHeight)}));
    // The frame's far edge no further than the area's; its near edge no
    // nearer than the area's, which wins when the window cannot fit.
    const auto fit = [](int start, int extent, int areaStart, int areaExtent) {
        return std::max(areaStart, std::min(start, areaStart + areaExtent - extent));
    };
    return {
        QPoint(fit(place.left(), size.width() + frameWidth, available.left(), available.width()),
               fit(place.top(), size.height() + frameHeight, available.top(), available.height())),
        size};
}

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
