#pragma once

#include <QPageLayout>
#include <QPageSize>

class QLocale;
class QPrinter;

// The page every printout and PDF is laid out on, unless the user picks
// other paper in the print dialog, so that an invoice breaks into pages the
// same way on paper and in every PDF: the default printer's paper and
// margins; without a default printer, the region's paper with quarter-inch
// margins. Portrait.
QPageLayout DefaultPageLayout();

// The paper of a region: Letter in the United States and Canada, and where
// no region is chosen (the C or POSIX locale counts as the United States);
// A4 everywhere else.
QPageSize RegionPaperSize(const QLocale& locale);

// Sets the printer up on DefaultPageLayout(), keeping its orientation.
void UseDefaultPage(QPrinter& printer);
