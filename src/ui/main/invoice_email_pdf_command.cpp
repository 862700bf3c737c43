#include "ui/main/invoice_email_pdf_command.h"

#include "platform/platform.h"
#include "ui/main/einvoice_run.h"
#include "ui/main/email_invoice.h"
#include "ui/main/invoice_email_command.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/invoice_print_command.h"
#include "ui/main/mail_outbox.h"

#include <QDir>

namespace {

const QString Title = QStringLiteral("E-mail Invoice as PDF");

// One message of the run: its PDF (once in place), address and subject.
struct Message {
    QString address;
    QString subject;
    QString number;
};

QString NoAnswerText() {
    return QStringLiteral("Your e-mail program did not answer in time, so Velloran cannot tell "
                          "whether a new message with the PDF attached has opened.  If it has, "
                          "finish the message there.");
}

// Says why no message could be opened (or whether one was is not known)
// and offers the folder holding the PDFs.
void OfferFolder(Platform& platform, const QString& reason, const QString& folder,
                 qsizetype files) {
    const QString saved = files > 1 ? QStringLiteral("\n\nThe PDFs were saved in this folder:\n\n")
                                    : QStringLiteral("\n\nThe PDF was saved in this folder:\n\n");
    const QString text = reason + saved + QDir::toNativeSeparators(folder) +
                         QStringLiteral("\n\nOpen the folder now, to attach the PDF to a message "
                                        "yourself?");
    if (platform.prompter.message(text, Title, MessageButtons::YesNo, MessageIcon::Exclamation) ==
        MessageAnswer::Yes)
        platform.shell.openFolder(folder);
}

} // namespace

void RunEmailPdfCommand(Platform& platform, InvoiceOutputHost& host) {
    std::optional<OutputRun> run = RunOutputPrologue(platform, host, EmailPrologue(platform, host));
    if (!run || !CheckEmailAddresses(platform, host, *run))
        return;
    // With complete e-invoice settings each PDF carries its e-invoice.
    MailedEInvoices eInvoices(platform, host);
    if (!eInvoices.prepare(*run, Title))
        return;

    // The PDFs stay after the run: the e-mail program reads them when the
    // message is sent. The folder is the user's alone.
    const QString outbox = MailOutbox::Create(QDir::tempPath());
    PdfFiles files(host.businessName());
    if (outbox.isEmpty() || !files.isValid()) {
        platform.prompter.message(QStringLiteral("No temporary folder for the PDF could be made."),
                                  Title, MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    files.setArchival(eInvoices.enabled());
    QList<Message> messages;
    auto printer = files.printer([&] {
        const QString number = host.invoiceNumberText();
        messages.append({host.emailText().trimmed(), EmailSubject(number), number});
        return PdfFiles::Job{QDir(outbox).filePath(ProposedPdfName({number})),
                             QStringLiteral("Invoice ") + number,
                             {}};
    });
    if (!PrintInvoicesOfRun(*printer, platform.prompter, host, *run,
                            MultiPrintChoice::PrintIndividually))
        return;
    printer.reset();

    // Every PDF is in the folder before the first message opens, so that a
    // run that stops leaves the user all of them to attach.
    for (qsizetype index = 0; index < files.jobs().size(); ++index) {
        const PdfFiles::Job& job = files.jobs().at(index);
        const QString problem = eInvoices.place(files, job, messages.at(index).number);
        if (!problem.isEmpty()) {
            platform.prompter.message(QStringLiteral("The PDF could not be saved:\n\n") + problem,
                                      Title, MessageButtons::Ok, MessageIcon::Critical);
            return;
        }
    }
    for (qsizetype index = 0; index < files.jobs().size(); ++index) {
        const Message& message = messages.at(index);
        const MailLaunch launch = platform.shell.composeMailWithAttachment(
            message.address, message.subject, files.jobs().at(index).target);
        if (launch.outcome == MailLaunch::Outcome::Opened)
            continue;
        OfferFolder(platform,
                    launch.outcome == MailLaunch::Outcome::NoAnswer ? NoAnswerText()
                                                                    : launch.reason,
                    outbox, files.jobs().size());
        return;
    }
}
