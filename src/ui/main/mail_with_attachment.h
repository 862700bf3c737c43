#pragma once

#include <QString>
#include <QStringList>

// Opening a new message in the desktop's e-mail program with a file
// attached, through xdg-email (xdg-utils), started with an argument list.
struct MailLaunch {
    enum class Outcome {
        Opened,  // the e-mail program took the message
        Missing, // xdg-email is not installed
        Failed,  // it could not start, or reported a failure
    };
    Outcome outcome = Outcome::Opened;
    QString reason; // for Missing and Failed, a sentence for the user
};

// The arguments given to xdg-email: the subject, the attachment and the
// address as a mailto: address with every character outside the address's
// plain letters percent-encoded, so that nothing in it is read as an option
// or as part of the query.
QStringList XdgEmailArguments(const QString& address, const QString& subject,
                              const QString& attachment);

// Runs xdg-email, found on PATH, and waits for its answer with the window's
// events flowing. Some e-mail programs keep it running while their message
// window is open: after `patienceMs` without an answer the message counts
// as opened.
MailLaunch OpenMessageWithAttachment(const QString& address, const QString& subject,
                                     const QString& attachment, int patienceMs = 8000);
