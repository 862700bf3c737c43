/*
 * Turns a printed invoice into a Factur-X PDF. WriteFacturXFile prints the header and invoice text
 * into an archival PdfFiles run, whose single job names `target`, and then passes that job to
 * PlaceFacturX. PlaceFacturX reads the temporary PDF the job wrote, has MakeFacturXPdf attach the
 * XML, and writes the bytes to the job's target through QSaveFile.
 */
#include "ui/main/facturx_file.h"

#include "einvoice/facturx_pdf.h"
#include "platform/print_step.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/print_invoice.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

QString PlaceFacturX(const PdfFiles::Job& job, const QByteArray& xml, const QString& author) {
    QFile written(job.written);
    if (!written.open(QIODevice::ReadOnly))
        return written.errorString();
    const FacturXPdf pdf = MakeFacturXPdf(written.readAll(), xml, author);
    if (!pdf.error.isEmpty())
        return pdf.error;
    QSaveFile target(job.target);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    // A short write or a failed commit leaves any existing target file as it was; QSaveFile
    // replaces it only on a successful commit.
    if (target.write(pdf.bytes) != pdf.bytes.size() || !target.commit())
        return target.errorString();
    return {};
}

QString WriteFacturXFile(const QString& target, const QString& title, RichTextControl& header,
                         const std::function<QString(bool withBusinessBlock)>& invoiceText,
                         const QByteArray& xml, const QString& author, Prompter& prompter) {
    PdfFiles files(author);
    if (!files.isValid())
        return QStringLiteral("No temporary folder could be made.");
    files.setArchival(true);
    // Every job the printer starts is given `target` and `title`, so the one job written is the
    // file placed below.
    auto printer = files.printer([&] { return PdfFiles::Job{target, title, {}}; });
    // The guard releases the header's render state on every return, the early failures included.
    const auto releaseHeader = qScopeGuard([&header] { header.releaseRenderState(); });
    if (PrintInvoice(*printer, prompter, header, invoiceText) == PrintInvoiceOutcome::Aborted ||
        RunPrintStep(prompter, [&] { return printer->endJob(); }) == PrintStepOutcome::Aborted) {
        printer->abortJob();
        return QStringLiteral("Printing the invoice's pages failed.");
    }
    // The printer is destroyed before files.jobs() is read, so only then is its job taken from the
    // list and placed.
    printer.reset();
    if (files.jobs().isEmpty())
        return QStringLiteral("No page was printed.");
    return PlaceFacturX(files.jobs().first(), xml, author);
}
