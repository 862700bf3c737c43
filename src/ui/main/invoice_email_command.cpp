#include "ui/main/invoice_email_command.h"

#include "invoice/entry_filters.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "ui/main/email_invoice.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

const IncompleteQuestion EmailIncomplete{
    QStringLiteral("This invoice does not appear to be complete.  Prepare e-mail anyway?"),
    QStringLiteral(
        "One or more selected invoices do not appear to be complete.  Prepare e-mail anyway?"),
    true};

QString SeveralQuestion(int count) {
    return QStringLiteral("There are ") + QString::number(count) +
           QStringLiteral(" invoices selected to e-mail.  Prepare an e-mail for all selected "
                          "invoices now?");
}

QString AnotherQuestion(int remaining) {
    return QStringLiteral("Select Ok to process next invoice.  Invoices Remaining: ") +
           QString::number(remaining);
}

// The invoice shown has a valid address; otherwise says so and puts the
// focus into its address field.
bool HasValidAddress(Platform& platform, InvoiceOutputHost& host) {
    if (IsValidEmail(host.emailText()))
        return true;
    platform.prompter.message(QStringLiteral("This entry does not have a valid e-mail address."),
                              QStringLiteral("Invalid Email Address"), MessageButtons::Ok,
                              MessageIcon::Critical);
    host.focusEmailField();
    return false;
}

// The command's own step in the prologue: a single invoice's address is
// checked before anything else is asked; several invoices are confirmed.
bool CheckSelection(Platform& platform, InvoiceOutputHost& host, OutputRun& run) {
    if (run.isNewInvoice())
        return true;
    if (run.count() == 1)
        return run.show(0) && HasValidAddress(platform, host);
    return platform.prompter.message(
               SeveralQuestion(run.count()), QStringLiteral("Multiple Invoices Selected to E-mail"),
               MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

// Hides the main window while the messages are prepared and shows it again
// however the run ends. The program must not end meanwhile when a message
// box without an owner closes while no window of the program is visible.
class MainWindowHidden {
public:
    MainWindowHidden(Platform& platform, QWidget& window)
        : m_platform(platform), m_window(window),
          m_quitOnLastWindowClosed(QGuiApplication::quitOnLastWindowClosed()) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        m_window.hide();
    }
    ~MainWindowHidden() {
        m_platform.windows.bringToFront(m_window);
        QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    }
    MainWindowHidden(const MainWindowHidden&) = delete;
    MainWindowHidden& operator=(const MainWindowHidden&) = delete;

private:
    Platform& m_platform;
    QWidget& m_window;
    bool m_quitOnLastWindowClosed;
};

// The desktop did not say whether the message opened: the user is told
// what to do either way and, while invoices remain, chooses whether to go on.
bool GoOnAfterNoAnswer(Platform& platform, InvoiceOutputHost& host, int remaining) {
    const QString text = EmailNoAnswerText(host.emailText().trimmed());
    const QString title = QStringLiteral("E-mail Invoice");
    if (remaining <= 0) {
        platform.prompter.message(text, title, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    return platform.prompter.message(text +
                                         QStringLiteral("\n\nPrepare the next message anyway? "
                                                        " Invoices remaining: ") +
                                         QString::number(remaining),
                                     title, MessageButtons::YesNo,
                                     MessageIcon::Exclamation) == MessageAnswer::Yes;
}

void SendAll(Platform& platform, InvoiceOutputHost& host, OutputRun& run) {
    MainWindowHidden hidden(platform, host.window());
    int remaining = run.count();
    for (int index = 0; index < run.count(); ++index) {
        if (!run.show(index))
            continue;
        // A failed start is reported once and ends the run.
        const EmailOutcome outcome = EmailInvoice(platform, host);
        if (outcome == EmailOutcome::LaunchFailed)
            return;
        --remaining;
        if (outcome == EmailOutcome::NoAnswer) {
            if (!GoOnAfterNoAnswer(platform, host, remaining))
                return;
            continue;
        }
        if (host.ShowEmailFontHint() || remaining <= 0)
            continue;
        PauseSeconds(1);
        if (platform.prompter.messageAt(AnotherQuestion(remaining), MessageButtons::OkCancel,
                                        MessageIcon::Information, QStringLiteral("E-mail Another?"),
                                        10, 10) != MessageAnswer::Ok)
            return;
    }
}

} // namespace

OutputPrologue EmailPrologue(Platform& platform, InvoiceOutputHost& host) {
    return {EmailIncomplete,
            [&platform, &host](OutputRun& run) { return CheckSelection(platform, host, run); }};
}

bool CheckEmailAddresses(Platform& platform, InvoiceOutputHost& host, OutputRun& run) {
    for (int index = 0; index < run.count(); ++index)
        if (!run.show(index) || !HasValidAddress(platform, host))
            return false;
    return true;
}

void RunEmailCommand(Platform& platform, InvoiceOutputHost& host) {
    std::optional<OutputRun> run = RunOutputPrologue(platform, host, EmailPrologue(platform, host));
    if (!run || !CheckEmailAddresses(platform, host, *run))
        return;
    SendAll(platform, host, *run);
}
