// Every window reads under the desktop's palette, light or dark. The
// palette is set on the application before any window is built, as a
// desktop theme is; each window is then opened as the user opens it, and
// every text in it (labels, buttons, frames, tick boxes, options, fields,
// lists, menus) must have at least 4.5:1 contrast against what it is drawn
// on.
#include "main_window_fixture.h"

#include "output_fixtures.h"
#include "platform/help_viewer.h"
#include "platform/help_window.h"
#include "store/invoice_store.h"
#include "store/product_store.h"
#include "support/contrast_check.h"
#include "ui/main/email_font_hint_window.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/multiple_selected_to_print_dialog.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/report_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QTest>

namespace {

// Adds what does not read in `window` to `problems`, and says so when the
// check found no text at all to measure.
void Look(QWidget& window, QStringList& problems, const QString& when = {}) {
    const QString name = window.objectName() + (when.isEmpty() ? QString() : u' ' + when);
    if (contrast::MeasuredTexts(window) == 0)
        problems.append(name + QStringLiteral(": no text measured"));
    for (const QString& problem : contrast::LowContrastTexts(window))
        problems.append(name + QStringLiteral(": ") + problem);
}

void CloseWindow(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

// The next modal window is looked at and closed.
void LookWhenShown(MainWindowFixture& f, QStringList& problems) {
    f.test().modal.whenShown([&problems](QWidget& window) {
        Look(window, problems);
        CloseWindow(window);
    });
}

QByteArray ProductLine(const char* number, const char* cost) {
    ProductRecord record;
    record.ProductNo = QString::fromLatin1(number);
    record.Name = QStringLiteral("Widget, large");
    record.Cogs = QString::fromLatin1(cost);
    record.Price = QStringLiteral("19.99");
    record.Category = QStringLiteral("Parts");
    record.TaxExempt = QStringLiteral("N");
    return EncodeProductLine(record) + "\r\n";
}

// Settings, a product, and two complete stored invoices; started on the
// new invoice.
void StartWithInvoices(MainWindowFixture& f) {
    f.writeSettings();
    f.writeFile(QStringLiteral("PRODUCTS.v5"), ProductLine("A-100", "12.00"));
    f.writeFile(QStringLiteral("CUSTOMER.v5"), QByteArray());
    f.writeInvoices({EncodeInvoiceLine(CompleteInvoice(QStringLiteral("Ada"))),
                     EncodeInvoiceLine(CompleteInvoice(QStringLiteral("Bo")))});
    f.start();
}

} // namespace

class TestWindowColours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_light = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_light); }

    void mainWindowReads_data() { palettes(); }
    void mainWindowReads() {
        usePalette();
        MainWindowFixture f;
        StartWithInvoices(f);
        QStringList problems;
        InvoiceForm& form = f.form();
        TypeInto(form.line(0).qty, QStringLiteral("2"));
        Look(f.window(), problems, QStringLiteral("creating new"));

        f.prompter().answer(MessageAnswer::No); // the new invoice is not saved
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(form.line(1).qty, QStringLiteral("1"));
        TypeInto(form.line(1).price, QStringLiteral("999999999999999"));
        TypeInto(form.line(1).qty, QStringLiteral("9999999"));
        QVERIFY(!form.total()->toolTip().isEmpty()); // the warning colour is shown
        Look(f.window(), problems, QStringLiteral("modifying"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        f.prompter().answer(MessageAnswer::No);
    }

    // The settings window and the two editors it opens.
    void settingsAndEditorsRead_data() { palettes(); }
    void settingsAndEditorsRead() {
        usePalette();
        MainWindowFixture f;
        StartWithInvoices(f);
        QStringList problems;
        f.test().modal.whenShown([&](QWidget& settings) {
            Look(settings, problems);
            ClickButton(settings, "btnHeaderEdit");
            ClickButton(settings, "btnTermsofPurchaseEdit");
            ClickButton(settings, "btnCancel");
        });
        LookWhenShown(f, problems);             // the header editor
        LookWhenShown(f, problems);             // the list editor
        f.prompter().answer(MessageAnswer::Ok); // what the terms editor explains first
        f.actions().settings->trigger();
        QCOMPARE(f.test().modal.shown(), (QStringList{"Settings", "RTFEditor", "frmEditor"}));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The find dialog with its calendar, the sales journal it leads to, and
    // the profit analysis.
    void findCalendarAndReportsRead_data() { palettes(); }
    void findCalendarAndReportsRead() {
        usePalette();
        MainWindowFixture f;
        StartWithInvoices(f);
        QStringList problems;
        WhenFindShown(f, [&](FindDialog& find) {
            Look(find, problems);
            ClickButton(find, "btnDateFrom");
        });
        LookWhenShown(f, problems); // the calendar
        LookWhenShown(f, problems); // the sales journal
        QTest::keyClick(f.list(), Qt::Key_J, Qt::ControlModifier);

        QVERIFY(f.window().GoToInvoiceNumber(1001));
        LookWhenShown(f, problems);
        f.actions().profitAnalysis->trigger();
        QCOMPARE(f.test().modal.shown(),
                 (QStringList{"frmFind", "frmCalendar", "SalesJournal", "ProfitAnalysis"}));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The customer and product lists with their add dialogs.
    void listWindowsRead_data() { palettes(); }
    void listWindowsRead() {
        usePalette();
        MainWindowFixture f;
        StartWithInvoices(f);
        QStringList problems;
        for (QAction* open : {f.actions().customerList, f.actions().productList}) {
            f.test().modal.whenShown([&](QWidget& list) {
                Look(list, problems);
                list.findChild<QAction*>(QStringLiteral("mnuAdd"))->trigger();
                CloseWindow(list);
            });
            LookWhenShown(f, problems); // the add dialog
            open->trigger();
        }
        QCOMPARE(f.test().modal.shown(),
                 (QStringList{"Customer", "CustomerAdd", "Products", "ProductsAdd"}));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The about window, the preview, the e-mail hint, the question about
    // several selected invoices and the help window.
    void smallWindowsRead_data() { palettes(); }
    void smallWindowsRead() {
        usePalette();
        MainWindowFixture f;
        StartWithInvoices(f);
        QStringList problems;
        LookWhenShown(f, problems);
        f.actions().about->trigger();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        LookWhenShown(f, problems);
        f.actions().printPreview->trigger();
        QCOMPARE(f.test().modal.shown(), (QStringList{"frmAbout", "frmPreview"}));

        EmailFontHintWindow hint(f.test().windows, f.test().help, &f.window());
        hint.show();
        Look(hint, problems);
        MultipleSelectedToPrintDialog several(f.test().windows, f.window(), 2);
        several.show();
        Look(several, problems);
        HelpWindow help;
        help.showTopic(HelpTopic::InvoiceHeader);
        help.show();
        Look(help, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

private:
    void palettes() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << m_light;
        QTest::newRow("dark") << contrast::DarkPalette();
    }
    // Applies the row's palette before any window is built.
    void usePalette() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
    }

    QPalette m_light;
};

QTEST_MAIN(TestWindowColours)
#include "test_window_colours.moc"
