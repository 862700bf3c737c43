#pragma once

#include "platform/printing.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

// The system print dialog (QPrintDialog, which also offers a PDF file). The
// last choice of printer, file and orientation is offered again next time.
class QtPrinting : public Printing {
public:
    std::unique_ptr<TextPrinter> choosePrinter(QWidget* owner) override;

private:
    QString m_printerName;
    QString m_outputFile;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};

// The printer the print dialog opens with: the printer chosen last time, or
// else the default printer (or a PDF file) on the default page
// (DefaultPageLayout), printing to the file chosen last, in the orientation
// chosen last.
std::unique_ptr<QPrinter> PrinterForDialog(const QString& printerName, const QString& outputFile,
                                           QPageLayout::Orientation orientation);

// The file of the job-th job (0-based) printed to a file: the chosen file
// first, then "name-2.pdf", "name-3.pdf", ... skipping files that exist.
QString OutputFileForJob(const QString& chosenFile, int job);
