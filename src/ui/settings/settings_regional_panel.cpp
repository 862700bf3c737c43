/*
 * Finds the desktop's regional-settings panel for the running platform and supplies the hint shown
 * when no panel can be started. Windows and macOS get a fixed command with no check that it
 * exists. Elsewhere a fixed list of settings programs is tried in order, and the first one found
 * on the search path wins.
 */
#include "ui/settings/settings_regional_panel.h"

#include <QStandardPaths>

std::optional<RegionalPanelCommand> FindRegionalPanel() {
#if defined(Q_OS_WIN)
    return RegionalPanelCommand{QStringLiteral("rundll32.exe"),
                                {QStringLiteral("shell32.dll,Control_RunDLL intl.cpl,,0")}};
#elif defined(Q_OS_MACOS)
    return RegionalPanelCommand{
        QStringLiteral("/usr/bin/open"),
        {QStringLiteral("/System/Library/PreferencePanes/Localization.prefPane")}};
#else
    const RegionalPanelCommand known[] = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("region")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_regionandlang")}},
        {QStringLiteral("systemsettings5"), {QStringLiteral("kcm_regionandlang")}},
    };
    // The order sets the preference: GNOME's program is chosen over the KDE ones when both are
    // installed, and the full path that was found replaces the bare program name.
    for (const RegionalPanelCommand& panel : known) {
        const QString path = QStandardPaths::findExecutable(panel.program);
        if (!path.isEmpty())
            return RegionalPanelCommand{path, panel.arguments};
    }
    return std::nullopt;
#endif
}

QString RegionalPanelHint() {
    return QStringLiteral(
        "The currency format comes from the regional settings of your desktop.  To change it, "
        "open your desktop's settings and choose the region or formats you want (often under "
        "\"Region & Language\").  Velloran shows the new format at once or, on some desktops, "
        "the next time it starts.");
}
