/*
 * Prepares an e-mail of the invoice shown: the invoice text goes on the clipboard, a mailto: URL
 * with the subject (and, where the compose window cannot be found, the body) goes to the desktop's
 * mail handler, and the result decides what follows. When the compose window titled "Compose: "
 * plus the subject turns up, keystrokes paste the clipboard into it as plain text and the earlier
 * clipboard text is restored; otherwise the font hint may follow. WaitForWindow and
 * PasteIntoMessageWindow rely on pauses that let the other program react between steps.
 */
#include "ui/main/email_invoice.h"

#include "invoice/text_helpers.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "ui/main/email_font_hint_window.h"
#include "ui/main/invoice_output_host.h"

#include <QKeySequence>

namespace {

constexpr int WindowSearchAttempts = 11;
constexpr double WindowSearchPause = 0.25;
constexpr double KeystrokePause = 0.1;

QString LaunchFailedText() {
    return QStringLiteral("An error occured trying to activate the default E-mail Client on this "
                          "computer.  ") +
           QStringLiteral("It is probably because one has not been installed.  Refer to your "
                          "Operating System's ") +
           QStringLiteral("documentation (or Google) to learn how to set up a default e-mail "
                          "client on your computer.");
}

// What the user can do when the message did not open.
QString ClipboardRemedyText() {
    return QStringLiteral("The invoice is on the clipboard: you can paste it into a new message "
                          "of your e-mail program or web mail yourself.");
}

// Percent-encodes everything outside the unreserved characters, so "#" becomes %23 and a space
// %20; the result is plain ASCII, hence Latin-1.
QString Encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Pastes the clipboard into the message window in front as plain text:
// the format menu's plain-text choice, then paste, then back to the top.
void PasteIntoMessageWindow(WindowSystem& windows) {
    const QKeySequence keys[] = {QKeySequence(Qt::ALT | Qt::Key_O), QKeySequence(Qt::Key_F),
                                 QKeySequence(Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                 QKeySequence(Qt::CTRL | Qt::Key_Home)};
    // Each keystroke waits a tenth of a second first, so the window has handled the previous one
    // (the menu opening, for example) before the next arrives.
    for (const QKeySequence& key : keys) {
        PauseSeconds(KeystrokePause);
        windows.sendKeystroke(key);
    }
}

} // namespace

QString EmailNoAnswerText(const QString& address) {
    return QStringLiteral("Your e-mail program did not answer in time, so Velloran cannot tell "
                          "whether a new message to ") +
           address +
           QStringLiteral(" has opened.  If it has, finish the message there.  If not, the "
                          "invoice is on the clipboard: you can paste it into a new message "
                          "yourself.");
}

QString EmailSubject(const QString& invoiceNumber) {
    return QStringLiteral("Invoice_#") + invoiceNumber;
}

QUrl MailtoAddress(const QString& address, const QString& subject, const QString& body) {
    // The query is built from already encoded parts, so it is set in StrictMode and kept as given;
    // the address goes in DecodedMode and is taken literally. "Invoice_#1007" gives
    // Subject=Invoice_%231007.
    QString query = QStringLiteral("Subject=") + Encoded(subject);
    if (!body.isEmpty())
        query += QStringLiteral("&body=") + Encoded(body);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

bool WaitForWindow(WindowSystem& windows, const QString& title) {
    // Where other programs' windows cannot be found, there is nothing to wait for, so no time is
    // spent.
    if (!windows.canFindOtherWindows())
        return false;
    for (int attempt = 1; attempt <= WindowSearchAttempts; ++attempt) {
        // Pending events run before each look, so this program stays responsive and sees the new
        // window as soon as it exists.
        LetEventsRun();
        if (windows.activateWindowTitled(title))
            return true;
        if (attempt < WindowSearchAttempts)
            PauseSeconds(WindowSearchPause);
    }
    return false;
}

EmailOutcome EmailInvoice(Platform& platform, InvoiceOutputHost& host) {
    const QString text = ReplaceLineSeparators(host.InvoiceText(true), PlainLineBreak);
    const QString earlier = platform.clipboard.text();
    // The clipboard is cleared before the invoice text is set; the earlier text is kept in
    // `earlier` so it can be put back after a successful paste.
    platform.clipboard.clear();
    platform.clipboard.setText(text);

    const QString number = host.invoiceNumberText();
    // Where the message window cannot be found to paste into, the mail
    // program is given the invoice as the message body.
    const bool canPaste = platform.windows.canFindOtherWindows();
    const QUrl address =
        MailtoAddress(host.emailText(), EmailSubject(number), canPaste ? QString() : text);
    const MailLaunch launch = platform.shell.composeMail(address);
    if (launch.outcome == MailLaunch::Outcome::Failed) {
        platform.prompter.message(LaunchFailedText() + QStringLiteral("\n\n") + launch.reason +
                                      QStringLiteral("\n\n") + ClipboardRemedyText(),
                                  QStringLiteral("Error Launching Default E-mail Client"),
                                  MessageButtons::Ok, MessageIcon::Critical);
        return EmailOutcome::LaunchFailed;
    }
    // A NoAnswer outcome returns without showing anything and without pasting, leaving the invoice
    // on the clipboard.
    if (launch.outcome == MailLaunch::Outcome::NoAnswer)
        return EmailOutcome::NoAnswer;
    if (WaitForWindow(platform.windows, QStringLiteral("Compose: ") + EmailSubject(number))) {
        PasteIntoMessageWindow(platform.windows);
        platform.clipboard.setText(earlier);
    } else if (host.ShowEmailFontHint()) {
        RunEmailFontHint(platform, host);
    }
    return EmailOutcome::Prepared;
}
