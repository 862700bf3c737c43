/*
 * Hands out a PainterTextPrinter over a PDF QPrinter whose callback records each job in order. The
 * caller's NameJob gives the target and title, and the written path points into the temporary
 * folder. place() later reads a written job, turns its creator entry into the author entry, and
 * writes the result to the target through QSaveFile.
 */
#include "ui/main/invoice_pdf_file.h"

#include "platform/default_page.h"
#include "platform/painter_text_printer.h"

#include <QFile>
#include <QPrinter>
#include <QSaveFile>

#include <cctype>

PdfFiles::PdfFiles(QString author) : m_author(std::move(author)) {}

std::unique_ptr<TextPrinter> PdfFiles::printer(NameJob nameJob) {
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    // The page a printout has, so that the pages break alike.
    pdf->setFullPage(false);
    pdf->setPageOrientation(QPageLayout::Portrait);
    UseDefaultPage(*pdf);
    pdf->setCreator(m_author);
    if (m_archival)
        pdf->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    QPrinter* device = pdf.get();
    auto nextFile = [this, device, nameJob = std::move(nameJob)] {
        Job job = nameJob();
        // The number is taken before the append, so the jobs are written as job-1.pdf, job-2.pdf
        // and so on. Any written path set by NameJob is overwritten.
        job.written = m_folder.filePath(QStringLiteral("job-%1.pdf").arg(m_jobs.size() + 1));
        device->setDocName(job.title);
        m_jobs.append(job);
        return job.written;
    };
    return std::make_unique<PainterTextPrinter>(std::move(pdf), nextFile);
}

QString PdfFiles::place(const Job& job) const {
    QFile written(job.written);
    if (!written.open(QIODevice::ReadOnly))
        return written.errorString();
    const QByteArray bytes = WithCreatorAsAuthor(written.readAll());
    QSaveFile target(job.target);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    // A short write or a failed commit leaves any existing target untouched, because QSaveFile
    // replaces the file only on commit.
    if (target.write(bytes) != bytes.size() || !target.commit())
        return target.errorString();
    return {};
}

QByteArray WithCreatorAsAuthor(QByteArray pdf) {
    // The trailer names the information dictionary ("/Info 3 0 R"); only
    // the entry inside that object is renamed.
    const qsizetype info = pdf.lastIndexOf(QByteArrayLiteral("/Info "));
    if (info < 0)
        return pdf;
    // For "/Info 3 0 R", the scan starts at the '3' and stops at the blank, giving object "3" and
    // header "\n3 0 obj". The leading newline keeps the search from matching "13 0 obj".
    qsizetype end = info + 6;
    while (end < pdf.size() && std::isdigit(uchar(pdf.at(end))))
        ++end;
    const QByteArray object = pdf.mid(info + 6, end - info - 6);
    if (object.isEmpty())
        return pdf;
    const QByteArray header = '\n' + object + QByteArrayLiteral(" 0 obj");
    const qsizetype start = pdf.indexOf(header);
    const qsizetype stop = start < 0 ? -1 : pdf.indexOf(QByteArrayLiteral("endobj"), start);
    if (stop < 0)
        return pdf;
    static const QByteArray creator = QByteArrayLiteral("/Creator ");
    static const QByteArray author = QByteArrayLiteral("/Author  ");
    const qsizetype at = pdf.indexOf(creator, start);
    // The key is renamed only when it lies between that object's header and its endobj. Both keys
    // are nine bytes long, so the file keeps its length and its offsets.
    if (at >= 0 && at < stop)
        pdf.replace(at, creator.size(), author);
    return pdf;
}

QString ProposedPdfName(const QStringList& invoiceNumbers) {
    if (invoiceNumbers.isEmpty())
        return QStringLiteral("Invoice.pdf");
    if (invoiceNumbers.size() == 1)
        return QStringLiteral("Invoice_") + invoiceNumbers.first() + QStringLiteral(".pdf");
    return QStringLiteral("Invoices_") + invoiceNumbers.first() + u'-' + invoiceNumbers.last() +
           QStringLiteral(".pdf");
}
