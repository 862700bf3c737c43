#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What became of a message handed to the user's e-mail program.
struct MailLaunch {
    enum class Outcome {
        Opened,   // the desktop reported that the e-mail program took it
        Failed,   // it could not be handed over; `reason` says why
        NoAnswer, // the desktop had not answered when the wait ended
    };
    Outcome outcome = Outcome::Opened;
    QString reason; // for Failed: one or more sentences for the user
};

// Hands addresses, messages and programs to the desktop.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens an address with the desktop's handler: http(s): in the browser,
    // file: (a folder) in the file manager. True when a handler took it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Starts a program detached with an argument list (never through a
    // shell command line) in the given working folder (empty: the current
    // one). True when the program started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder) = 0;

    // Opens a new message in the user's e-mail program from a mailto:
    // address (recipient, subject, body). Waits for the desktop's answer,
    // the windows repainting under the busy pointer, but not for ever.
    virtual MailLaunch composeMail(const QUrl& mailto) = 0;

    // Opens a new message to `address` with the subject and the file
    // attached, waiting for the answer as composeMail() does.
    virtual MailLaunch composeMailWithAttachment(const QString& address, const QString& subject,
                                                 const QString& attachment) = 0;

    // Shows a folder in the file manager.
    bool openFolder(const QString& path) { return openUrl(QUrl::fromLocalFile(path)); }
};
