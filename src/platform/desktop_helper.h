#pragma once

#include <QString>
#include <QStringList>

// Running one of the desktop's helper programs (xdg-open, xdg-email of
// xdg-utils) and learning its answer: its exit status. Such a helper may
// take many seconds to find out that no program is set up for a request,
// and some keep running as long as the program they started, so the wait
// has a limit.
struct HelperRun {
    enum class Ending {
        Succeeded,  // exit status 0
        Failed,     // another exit status (`exitCode`)
        Crashed,    // ended by a signal
        Missing,    // not found on PATH
        NotStarted, // found, but it could not be started (`output` says why)
        NoAnswer,   // still running when the wait ended; it was stopped
    };
    Ending ending = Ending::Succeeded;
    int exitCode = 0;
    // The first line of what it printed (or why it could not start),
    // shortened to a sensible length for a message.
    QString output;
};

// Runs the helper found on PATH with the argument list (never through a
// shell command line) and waits at most `waitMs` milliseconds for it to
// end. Meanwhile the busy pointer shows and windows repaint; input waits
// until the helper answered, so that no other command starts meanwhile.
HelperRun RunDesktopHelper(const QString& program, const QStringList& arguments, int waitMs);
