/*
 * Opens the system print dialog on a printer preset from the last accepted choice, then hands the
 * configured QPrinter to a PainterTextPrinter. The printer name, output file and orientation are
 * stored only when the dialog is accepted. When printing to a file, jobs after the first get
 * numbered names, skipping names that already exist.
 */
#include "platform/qt_printing.h"

#include "platform/default_page.h"
#include "platform/keyboard_return.h"
#include "platform/painter_text_printer.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

QString OutputFileForJob(const QString& chosenFile, int job) {
    // Job 0 keeps the chosen name, and so does printing to a real printer, where the name is
    // empty.
    if (job <= 0 || chosenFile.isEmpty())
        return chosenFile;
    const QFileInfo info(chosenFile);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    // Numbering starts at job+1; for example, report.pdf with job 1 tries report-2.pdf, then
    // report-3.pdf if that exists. The loop ends only on a name that is free.
    for (int number = job + 1;; ++number) {
        const QString candidate = stem + QLatin1Char('-') + QString::number(number) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

std::unique_ptr<QPrinter> PrinterForDialog(const QString& printerName, const QString& outputFile,
                                           QPageLayout::Orientation orientation) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printer chosen before brings its own paper; otherwise the paper
    // every other output uses, rather than the toolkit's own default.
    if (!printerName.isEmpty())
        printer->setPrinterName(printerName);
    else
        UseDefaultPage(*printer);
    if (!outputFile.isEmpty())
        printer->setOutputFileName(outputFile);
    printer->setPageOrientation(orientation);
    return printer;
}

std::unique_ptr<TextPrinter> QtPrinting::choosePrinter(QWidget* owner) {
    std::unique_ptr<QPrinter> printer =
        PrinterForDialog(m_printerName, m_outputFile, m_orientation);

    QPrintDialog dialog(printer.get(), owner);
    // All three options are switched off, so the dialog offers only printing of the whole
    // document.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    KeyboardReturn keyboard;
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;

    // These are stored only after acceptance, so a cancelled dialog leaves next time's preset
    // unchanged.
    m_printerName = printer->printerName();
    m_outputFile = printer->outputFileName();
    m_orientation = printer->pageLayout().orientation();

    const QString chosenFile = printer->outputFileName();
    // The counter is shared, so every call of the lambda, copies included, advances the same job
    // number. The first call yields chosenFile and later calls yield numbered files.
    auto jobs = std::make_shared<int>(0);
    auto nextFile = [chosenFile, jobs] { return OutputFileForJob(chosenFile, (*jobs)++); };
    return std::make_unique<PainterTextPrinter>(std::move(printer), nextFile);
}
