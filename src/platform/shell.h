#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands addresses and programs to the desktop.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens an address with the desktop's handler: mailto: in the e-mail
    // program, http(s): in the browser, file: (a folder) in the file manager.
    // True when a handler took it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Starts a program detached with an argument list (never through a
    // shell command line) in the given working folder (empty: the current
    // one). True when the program started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder) = 0;

    // Shows a folder in the file manager.
    bool openFolder(const QString& path) { return openUrl(QUrl::fromLocalFile(path)); }
};
