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

// Ends the program at once, without asking any window to close.
using EndProgram = std::function<void()>;
// The real ending: the process stops immediately. Data files are never held
// open between operations, so nothing is lost.
void EndProgramNow();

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
void CheckForUpdates(Platform& platform, const ProgramInfo& program, const EndProgram& endProgram);
