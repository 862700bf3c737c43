/*
 * Picks the page for printing and PDFs: the default printer's own layout turned to portrait, or
 * else the locale's Letter or A4 paper with quarter-inch margins. UseDefaultPage applies that
 * layout to a printer but keeps the printer's orientation.
 */
#include "platform/default_page.h"

#include <QLocale>
#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Margins of a PDF when no printer tells its own: a quarter of an inch,
// what most printers need.
constexpr double NoPrinterMarginInches = 0.25;

} // namespace

QPageSize RegionPaperSize(const QLocale& locale) {
    // A locale of the C language counts as Letter; for example, an en_GB locale gives A4 and fr_CA
    // gives Letter through its territory.
    const bool letter = locale.language() == QLocale::C ||
                        locale.territory() == QLocale::UnitedStates ||
                        locale.territory() == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QPageLayout DefaultPageLayout() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        // The printer object is built only to read that printer's paper and margins; an invalid
        // layout falls through to the region's paper.
        const QPrinter probe(printer, QPrinter::HighResolution);
        QPageLayout layout = probe.pageLayout();
        if (layout.isValid()) {
            layout.setOrientation(QPageLayout::Portrait);
            return layout;
        }
    }
    const double margin = NoPrinterMarginInches;
    return QPageLayout(RegionPaperSize(QLocale()), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
}

void UseDefaultPage(QPrinter& printer) {
    QPageLayout layout = DefaultPageLayout();
    // A printer already set to landscape stays landscape on the default paper.
    layout.setOrientation(printer.pageLayout().orientation());
    printer.setPageLayout(layout);
}
