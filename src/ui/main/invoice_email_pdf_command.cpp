#include "ui/main/invoice_email_pdf_command.h"

#include "platform/platform.h"
#include "ui/main/einvoice_run.h"
#include "ui/main/email_invoice.h"
#include "ui/main/invoice_email_command.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/invoice_print_command.h"
#include "ui/main/mail_with_attachment.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString Title = QStringLiteral("E-mail Invoice as PDF");

// One message of the run: its PDF (once in place), address and subject.
struct Message {
    QString address;
    QString subject;
    QString number;
};

// Says why no message could be opened and offers the folder of the PDF.
void OfferFolder(Platform& platform, const QString& reason, const QString& folder) {
    const QString text = reason + QStringLiteral("\n\nThe PDF was saved in this folder:\n\n") +
                         QDir::toNativeSeparators(folder) +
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
    QTemporaryDir outbox(QDir::tempPath() + QStringLiteral("/velloran-mail-XXXXXX"));
    outbox.setAutoRemove(false);
    PdfFiles files(host.businessName());
    if (!outbox.isValid() || !files.isValid()) {
        platform.prompter.message(QStringLiteral("No temporary folder for the PDF could be made."),
                                  Title, MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    files.setArchival(eInvoices.enabled());
    QList<Message> messages;
    auto printer = files.printer([&] {
        const QString number = host.invoiceNumberText();
        messages.append({host.emailText().trimmed(), EmailSubject(number), number});
        return PdfFiles::Job{
            outbox.filePath(ProposedPdfName({number})), QStringLiteral("Invoice ") + number, {}};
    });
    if (!PrintInvoicesOfRun(*printer, platform.prompter, host, *run,
                            MultiPrintChoice::PrintIndividually))
        return;
    printer.reset();

    for (qsizetype index = 0; index < files.jobs().size(); ++index) {
        const PdfFiles::Job& job = files.jobs().at(index);
        const QString problem = eInvoices.place(files, job, messages.at(index).number);
        if (!problem.isEmpty()) {
            platform.prompter.message(QStringLiteral("The PDF could not be saved:\n\n") + problem,
                                      Title, MessageButtons::Ok, MessageIcon::Critical);
            return;
        }
        const Message& message = messages.at(index);
        const MailLaunch launch =
            OpenMessageWithAttachment(message.address, message.subject, job.target);
        if (launch.outcome != MailLaunch::Outcome::Opened) {
            OfferFolder(platform, launch.reason, outbox.path());
            return;
        }
    }
}
