#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's own panel for regional settings (number, currency and date
// formats): the program to start and its arguments.
struct RegionalPanelCommand {
    QString program;
    QStringList arguments;
};

// The panel of this desktop, when one is known and its program is found:
// the Control Panel applet on Windows, the Language & Region pane on macOS,
// GNOME's or KDE Plasma's settings program on other systems (looked up in
// the program search path).
std::optional<RegionalPanelCommand> FindRegionalPanel();

// Tells the user where the regional formats are changed, for a desktop
// whose panel is not known or could not be started.
QString RegionalPanelHint();
