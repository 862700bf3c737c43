// The page every printout and PDF is laid out on: the default printer's, or
// without one the region's paper (Letter in the United States and Canada and
// where no region is chosen, A4 elsewhere) with quarter-inch margins; and
// the print dialog opens on it.
#include "platform/default_page.h"
#include "platform/qt_printing.h"

#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

class TestDefaultPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void regionPaper_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("United States") << "en_US" << QPageSize::Letter;
        QTest::newRow("Canada, English") << "en_CA" << QPageSize::Letter;
        QTest::newRow("Canada, French") << "fr_CA" << QPageSize::Letter;
        QTest::newRow("no region chosen (C)") << "C" << QPageSize::Letter;
        QTest::newRow("POSIX") << "POSIX" << QPageSize::Letter;
        QTest::newRow("Germany") << "de_DE" << QPageSize::A4;
        QTest::newRow("France") << "fr_FR" << QPageSize::A4;
        QTest::newRow("United Kingdom") << "en_GB" << QPageSize::A4;
        QTest::newRow("Australia") << "en_AU" << QPageSize::A4;
    }
    void regionPaper() {
        QFETCH(QString, locale);
        QFETCH(QPageSize::PageSizeId, paper);
        QCOMPARE(RegionPaperSize(QLocale(locale)).id(), paper);
    }

    // Without a printer (as on the test machine), the page follows the
    // region the program runs under.
    void withoutPrinterTheRegionDecides_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("en_US") << "en_US" << QPageSize::Letter;
        QTest::newRow("de_DE") << "de_DE" << QPageSize::A4;
    }
    void withoutPrinterTheRegionDecides() {
        QFETCH(QString, locale);
        QFETCH(QPageSize::PageSizeId, paper);
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer, whose paper decides");
        QLocale::setDefault(QLocale(locale));
        const QPageLayout page = DefaultPageLayout();
        QCOMPARE(page.pageSize().id(), paper);
        QCOMPARE(page.orientation(), QPageLayout::Portrait);
        QCOMPARE(page.margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));

        // The print dialog opens on it, in the orientation chosen last, and
        // a PDF printer set up on it keeps the orientation it has.
        const auto printer = PrinterForDialog({}, {}, QPageLayout::Landscape);
        QCOMPARE(printer->pageLayout().pageSize().id(), paper);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        UseDefaultPage(pdf);
        QCOMPARE(pdf.pageLayout().pageSize().id(), paper);
        QCOMPARE(pdf.pageLayout().margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));
    }
};

QTEST_MAIN(TestDefaultPage)
#include "test_default_page.moc"
