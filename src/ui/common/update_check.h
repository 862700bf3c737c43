#pragma once

#include "ui/common/program_info.h"

#include <QString>

#include <functional>

struct Platform;

// The maker's web site; the update description and the version-history
// page lie below it.
inline const QString MakerWebSite = QStringLiteral("https://www.velloran.example.com");
// The number the updater expects as the first field of its argument text.
inline const QString UpdaterKey = QStringLiteral("504712389016");

// How the program ends for an update. `offerToSave` gives the user the
// chance to save the invoice shown, as closing the main window does, and
// returns false when the user cancels: the program then goes on. `end`
// ends the program. Empty members mean the caller cannot end the program.
struct ProgramEnd {
    std::function<bool()> offerToSave;
    std::function<void()> end;
};

// The updater program beside the program ("s-update", "s-update.exe" on
// Windows).
QString UpdaterPath(const ProgramInfo& program);
// "https://.../vlr/history.htm".
QString VersionHistoryAddress();
// The updater's argument text: UpdaterKey, the update description's
// address, VersionText and ProductName, joined by " | ".
QString UpdaterArgumentText(const ProgramInfo& program);

// Hands over to the updater when one is installed and the program folder
// can be written (then ends the program), otherwise opens the version
// history in the browser and asks whether to go on; "No" ends the program.
// Before the program ends the user may save the invoice shown; cancelling
// that question keeps the program running (and starts no updater).
void CheckForUpdates(Platform& platform, const ProgramInfo& program, const ProgramEnd& ending);
