#pragma once

#include "platform/shell.h"

class QtShell : public Shell {
public:
    // How long the desktop's helper is waited for: xdg-email has been seen
    // to take 20 seconds to report that no e-mail program is set up.
    static constexpr int DefaultHelperWaitMs = 30'000;

    explicit QtShell(int helperWaitMs = DefaultHelperWaitMs) : m_helperWaitMs(helperWaitMs) {}

    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    MailLaunch composeMail(const QUrl& mailto) override;
    MailLaunch composeMailWithAttachment(const QString& address, const QString& subject,
                                         const QString& attachment) override;

private:
    int m_helperWaitMs;
};

// The arguments given to xdg-email: the subject, the attachment and the
// address as a mailto: address with every character outside the address's
// plain letters percent-encoded, so that nothing in it is read as an option
// or as part of the query.
QStringList XdgEmailArguments(const QString& address, const QString& subject,
                              const QString& attachment);
