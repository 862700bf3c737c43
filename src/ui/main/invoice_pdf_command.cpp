/*
 * Saves the invoices of a print run as PDF. RunPrintPrologue supplies the run and the choice
 * between one file and one file each, and a file dialog picks the first target. Each invoice is
 * then printed through a PdfFiles printer into a temporary folder. Only after every invoice has
 * printed are the written jobs copied to their targets, with a question before replacing any file
 * other than the chosen one.
 */
#include "ui/main/invoice_pdf_command.h"

#include "platform/platform.h"
#include "ui/common/save_file_questions.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/invoice_print_command.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Title = QStringLiteral("Save Invoice as PDF");

const IncompleteQuestion PdfIncomplete{
    QStringLiteral("This invoice does not appear to be complete.  Save as PDF anyway?"),
    QStringLiteral(
        "One or more selected invoices do not appear to be complete.  Save as PDF anyway?"),
    true};

QStringList InvoiceNumbers(InvoiceOutputHost& host, const OutputRun& run) {
    if (run.isNewInvoice())
        return {host.invoiceNumberText()};
    QStringList numbers;
    for (qint64 number : run.numbers())
        numbers.append(QString::number(number));
    return numbers;
}

// For {"1007", "1008", "1009"} the title is "Invoices 1007-1009"; for {"1007"} it is "Invoice
// 1007".
QString TitleOf(const QStringList& numbers) {
    if (numbers.size() == 1)
        return QStringLiteral("Invoice ") + numbers.first();
    return QStringLiteral("Invoices ") + numbers.first() + u'-' + numbers.last();
}

} // namespace

void RunSavePdfCommand(Platform& platform, InvoiceOutputHost& host, const QString& documentsFolder,
                       const QString& preferencesFile) {
    // RunPrintPrologue takes the choice by reference and may change it when several invoices are
    // selected; otherwise PrintMultiple, one file for all, stands.
    MultiPrintChoice choice = MultiPrintChoice::PrintMultiple;
    std::optional<OutputRun> run = RunPrintPrologue(platform, host, PdfIncomplete, choice);
    if (!run)
        return;
    const QStringList numbers = InvoiceNumbers(host, *run);
    // A single invoice goes to one file even when PrintIndividually was chosen.
    const bool fileEach = choice == MultiPrintChoice::PrintIndividually && numbers.size() > 1;
    const QString proposed =
        QDir(documentsFolder)
            .filePath(fileEach ? ProposedPdfName({numbers.first()}) : ProposedPdfName(numbers));
    const std::optional<QString> chosen = ChooseFileToSave(platform, host.window(), Title, proposed,
                                                           QStringLiteral("PDF Files (*.pdf)"),
                                                           QStringLiteral("pdf"), preferencesFile);
    if (!chosen)
        return;

    PdfFiles files(host.businessName());
    if (!files.isValid()) {
        ReportFileNotSaved(platform.prompter, Title, *chosen,
                           QStringLiteral("No temporary folder could be made."));
        return;
    }
    // The first file is the chosen one; with a file each, the others go
    // beside it under their own invoice numbers.
    const QString folder = QFileInfo(*chosen).absolutePath();
    // The printer calls this as each job begins and reads the number field at that moment, so the
    // job is named after the invoice then shown. With a chosen file D:/x/A.pdf and one file each,
    // the first job goes to D:/x/A.pdf and a later one for invoice 1008 to D:/x/Invoice_1008.pdf.
    auto printer = files.printer([&] {
        const QString number = host.invoiceNumberText();
        if (!fileEach)
            return PdfFiles::Job{*chosen, TitleOf(numbers), {}};
        const QString target =
            files.jobs().isEmpty() ? *chosen : QDir(folder).filePath(ProposedPdfName({number}));
        return PdfFiles::Job{target, TitleOf({number}), {}};
    });
    if (!PrintInvoicesOfRun(*printer, platform.prompter, host, *run, choice))
        return;
    printer.reset(); // ends the last file
    for (const PdfFiles::Job& job : files.jobs()) {
        // Only targets other than the chosen file are checked here. A declined replacement skips
        // that file alone, and the remaining jobs are still placed.
        if (job.target != *chosen && QFileInfo::exists(job.target) &&
            !AskToReplaceFile(platform.prompter, Title, job.target))
            continue;
        const QString problem = files.place(job);
        if (!problem.isEmpty()) {
            ReportFileNotSaved(platform.prompter, Title, job.target, problem);
            // The first failure ends the loop; files placed before it stay, and the jobs after it
            // are not placed.
            return;
        }
    }
}
