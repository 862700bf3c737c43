/*
 * Runs the two save commands for e-invoices. PrepareEInvoices() checks the e-invoice settings,
 * runs the output prologue and maps the invoices of the run, keeping only those the user accepts;
 * a save dialog then picks the first file. The XML command writes each accepted invoice's XML with
 * WriteWhole(). The Factur-X command first prints the accepted invoices as separate PDF jobs and
 * then joins each job with its invoice's XML through PlaceFacturX(). In both, TargetOf() puts
 * every invoice after the first beside the chosen file, and the first failed write ends the
 * command.
 */
#include "ui/main/einvoice_commands.h"

#include "einvoice/einvoice.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "ui/common/save_file_questions.h"
#include "ui/main/einvoice_run.h"
#include "ui/main/facturx_file.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/invoice_print_command.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

const QString XmlTitle = QStringLiteral("Save E-Invoice (XML)");
const QString FacturXTitle = QStringLiteral("Save Invoice as Factur-X PDF");
// %1 takes the number of accepted invoices.
const QString GoOnQuestion = QStringLiteral("Write the e-invoices of the other %1?");

const IncompleteQuestion EInvoiceIncomplete{
    QStringLiteral("This invoice does not appear to be complete.  Save its e-invoice anyway?"),
    QStringLiteral("One or more selected invoices do not appear to be complete.  Save their "
                   "e-invoices anyway?"),
    false};

// The invoices of the command with their e-invoices, and the run they came
// from (kept for as long as the command shows them).
struct EInvoiceRun {
    std::optional<OutputRun> run;
    QList<EInvoiceOfRun> invoices; // the accepted ones
};

// The settings check, the output prologue and the mapping of every invoice.
EInvoiceRun PrepareEInvoices(Platform& platform, InvoiceOutputHost& host, const QString& title) {
    // The settings are checked before any invoice is shown or mapped. When they are incomplete,
    // the empty result tells the callers to stop.
    const QString incomplete = IncompleteSettingsText(host.eInvoiceSettings());
    if (!incomplete.isEmpty()) {
        platform.prompter.message(incomplete, title, MessageButtons::Ok, MessageIcon::Exclamation);
        return {};
    }
    QList<EInvoiceOfRun> invoices;
    // The prologue calls this with the run it opens. The callback fills `invoices` by reference
    // and returns KeepAcceptedEInvoices' answer, which can narrow that list to the accepted
    // invoices.
    const OutputPrologue prologue{EInvoiceIncomplete, [&](OutputRun& run) {
                                      {
                                          // The busy pointer ends with this block, before the
                                          // questions about refused invoices are asked.
                                          BusyPointer busy;
                                          invoices = MapInvoicesOfRun(host, run);
                                      }
                                      return KeepAcceptedEInvoices(platform.prompter, title,
                                                                   GoOnQuestion, invoices);
                                  }};
    std::optional<OutputRun> run = RunOutputPrologue(platform, host, prologue);
    // An empty result, with no run and no invoices, is what both commands take as the end.
    if (!run)
        return {};
    return {std::move(run), invoices};
}

// Where an invoice's file goes: the chosen file for the first, the
// others beside it under their own names. Nothing when an existing file
// is not to be replaced.
std::optional<QString> TargetOf(Prompter& prompter, const QString& title, const QString& chosen,
                                const QString& name, bool first) {
    // The first target is the chosen file as it stands; no replace question is asked here.
    if (first)
        return chosen;
    // With /docs/mine.xml chosen and the name Invoice_12.xml, the target is /docs/Invoice_12.xml.
    const QString target = QDir(QFileInfo(chosen).absolutePath()).filePath(name);
    // Declining to replace skips this invoice only; the caller goes on with the next one.
    if (QFileInfo::exists(target) && !AskToReplaceFile(prompter, title, target))
        return std::nullopt;
    return target;
}

QString WriteWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves any existing file as it was. A short write also counts as a failure. The result
    // is the error text, or empty on success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

void RunSaveEInvoiceCommand(Platform& platform, InvoiceOutputHost& host,
                            const QString& documentsFolder, const QString& preferencesFile) {
    const EInvoiceRun prepared = PrepareEInvoices(platform, host, XmlTitle);
    if (prepared.invoices.isEmpty())
        return;
    const std::optional<QString> chosen = ChooseFileToSave(
        platform, host.window(), XmlTitle,
        QDir(documentsFolder).filePath(EInvoiceFileName(prepared.invoices.first().number)),
        QStringLiteral("XML Files (*.xml)"), QStringLiteral("xml"), preferencesFile);
    if (!chosen)
        return;
    // The first failure is reported and ends the loop; files already written stay.
    for (qsizetype index = 0; index < prepared.invoices.size(); ++index) {
        const EInvoiceOfRun& invoice = prepared.invoices.at(index);
        const std::optional<QString> target = TargetOf(
            platform.prompter, XmlTitle, *chosen, EInvoiceFileName(invoice.number), index == 0);
        if (!target)
            continue;
        QString problem;
        {
            BusyPointer busy;
            problem = WriteWhole(*target, invoice.xml);
        }
        if (!problem.isEmpty()) {
            ReportFileNotSaved(platform.prompter, XmlTitle, *target, problem);
            return;
        }
    }
}

void RunSaveFacturXCommand(Platform& platform, InvoiceOutputHost& host,
                           const QString& documentsFolder, const QString& preferencesFile) {
    const EInvoiceRun prepared = PrepareEInvoices(platform, host, FacturXTitle);
    if (prepared.invoices.isEmpty())
        return;
    const std::optional<QString> chosen = ChooseFileToSave(
        platform, host.window(), FacturXTitle,
        QDir(documentsFolder).filePath(ProposedPdfName({prepared.invoices.first().number})),
        QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"), preferencesFile);
    if (!chosen)
        return;

    // The pages of the accepted invoices, each a job of its own, printed
    // as "Save Invoice as PDF" prints them.
    QHash<QString, QByteArray> xmlOf;
    QList<qint64> numbers;
    for (const EInvoiceOfRun& invoice : prepared.invoices) {
        xmlOf.insert(invoice.number, invoice.xml);
        // The numbers go to OutputRun::StoredInvoices, which prints only the accepted invoices.
        numbers.append(invoice.number.toLongLong());
    }
    PdfFiles files(host.businessName());
    if (!files.isValid()) {
        ReportFileNotSaved(platform.prompter, FacturXTitle, *chosen,
                           QStringLiteral("No temporary folder could be made."));
        return;
    }
    // Factur-X files are PDF/A-3b, so the pages are made archival.
    files.setArchival(true);
    QStringList jobNumbers;
    // The job callback records host.invoiceNumberText() each time it is called, so jobNumbers
    // follows the order of files.jobs(). Every job first targets the chosen file.
    auto printer = files.printer([&] {
        const QString number = host.invoiceNumberText();
        jobNumbers.append(number);
        return PdfFiles::Job{*chosen, QStringLiteral("Invoice ") + number, {}};
    });
    OutputRun accepted = OutputRun::StoredInvoices(host, numbers);
    // PrintIndividually makes one job per invoice. A false result ends the command before any file
    // is placed.
    if (!PrintInvoicesOfRun(*printer, platform.prompter, host, accepted,
                            MultiPrintChoice::PrintIndividually))
        return;
    // The printer is released before the jobs are read and placed.
    printer.reset();

    for (qsizetype index = 0; index < files.jobs().size(); ++index) {
        PdfFiles::Job job = files.jobs().at(index);
        const QString number = jobNumbers.value(index);
        const std::optional<QString> target = TargetOf(platform.prompter, FacturXTitle, *chosen,
                                                       ProposedPdfName({number}), index == 0);
        if (!target)
            continue;
        // Each job is retargeted to its own file before the XML is joined.
        job.target = *target;
        QString problem;
        {
            BusyPointer busy;
            problem = PlaceFacturX(job, xmlOf.value(number), host.businessName());
        }
        if (!problem.isEmpty()) {
            ReportFileNotSaved(platform.prompter, FacturXTitle, job.target, problem);
            return;
        }
    }
}
