// Amounts and dates under the user's region (de_DE and fr_FR write a
// decimal comma, en_US a decimal point). Amounts are typed, shown, printed
// and stored with the decimal point in every region: the region's decimal
// key types it, so "45,50" is 45.50 and never 4550, and the currency form
// of the total keeps the region's symbol with the same separators as every
// other amount on the page. Dates follow the region.
#include "main_window_fixture.h"

#include "doubles/pdf_reader.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/settings/settings_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// Qt's findChild looks the field up by object name, such as "Price_0" or "Inv_Date", and returns
// null when no child has that name; the caller checks for that with QVERIFY before typing.
InvoiceLineEdit* Field(MainWindowFixture& f, const QString& name) {
    return f.form().findChild<InvoiceLineEdit*>(name);
}

// Settings and one stored invoice; started on a new invoice in `region`.
void StartIn(MainWindowFixture& f, const QString& region) {
    // The default locale is set before the settings are written and the window is started, so
    // every widget built by start() sees the region; cleanup() puts the C locale back.
    QLocale::setDefault(QLocale(region));
    f.writeSettings();
    f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
    f.start();
}

// An amount written with a decimal comma ("82,95"), which no text of the
// program may hold.
const QRegularExpression DecimalComma(QStringLiteral("\\d,\\d\\d(?!\\d)"));

} // namespace

class TestRegionalAmounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and every data row, so one row's region never carries into
    // the next row or test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row gives the region, the field's object name, the keys typed, the text the field must
    // then hold and the beeps heard. In "de price", typing "45,50" under de_DE gives "45.50" with
    // no beep; in "us comma refused", the comma is not en_US's decimal key, so it is dropped with
    // one beep and "4550" remains.
    void typingInTheRegion_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("de price") << "de_DE"
                                  << "Price_0"
                                  << "45,50"
                                  << "45.50" << 0;
        QTest::newRow("de price with a point") << "de_DE"
                                               << "Price_0"
                                               << "45.50"
                                               << "45.50" << 0;
        QTest::newRow("de quantity") << "de_DE"
                                     << "Qty_0"
                                     << "1,5"
                                     << "1.5" << 0;
        QTest::newRow("de discount") << "de_DE"
                                     << "Discount"
                                     << ",5"
                                     << ".5" << 0;
        QTest::newRow("de shipping") << "de_DE"
                                     << "Shipping"
                                     << "-7,5"
                                     << "-7.5" << 0;
        QTest::newRow("de tax") << "de_DE"
                                << "Salestax"
                                << "3,25"
                                << "3.25" << 0;
        QTest::newRow("de date") << "de_DE"
                                 << "Inv_Date"
                                 << "14.03.2024"
                                 << "14.03.2024" << 0;
        // A comma is no date separator in de_DE: "14,03" keeps only its digits, "1403", and beeps
        // once.
        QTest::newRow("de comma in a date") << "de_DE"
                                            << "Inv_Date"
                                            << "14,03"
                                            << "1403" << 1;
        QTest::newRow("fr price") << "fr_FR"
                                  << "Price_0"
                                  << "45,50"
                                  << "45.50" << 0;
        QTest::newRow("fr date") << "fr_FR"
                                 << "Inv_Date"
                                 << "14/03/2024"
                                 << "14/03/2024" << 0;
        QTest::newRow("us price") << "en_US"
                                  << "Price_0"
                                  << "45.50"
                                  << "45.50" << 0;
        QTest::newRow("us comma refused") << "en_US"
                                          << "Price_0"
                                          << "45,50"
                                          << "4550" << 1;
        // The same holds in en_US for a point in a date: "3.14" becomes "314" with one beep.
        QTest::newRow("us point in a date") << "en_US"
                                            << "Inv_Date"
                                            << "3.14"
                                            << "314" << 1;
    }
    void typingInTheRegion() {
        QFETCH(QString, region);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        MainWindowFixture f;
        StartIn(f, region);
        InvoiceLineEdit* edit = Field(f, field);
        QVERIFY(edit);
        // The field is emptied first so the expected text is the typed text alone, not added to
        // whatever the new invoice already put there.
        edit->setFieldText({});
        TypeInto(edit, typed);
        QCOMPARE(edit->text(), text);
        QCOMPARE(f.prompter().beeps(), beeps);
        // Every row, including those with a refused key, must leave the invoice marked modified.
        QVERIFY(f.window().IsModified());
        // Only a date taken without a beep is tabbed out of; a refused date such as "1403" is not
        // checked for a question on leaving.
        if (field == u"Inv_Date" && beeps == 0) {
            // A date typed in the region's form is a date: leaving it asks
            // nothing.
            QTest::keyClick(edit, Qt::Key_Tab);
            Settle();
            QVERIFY(f.prompter().asked().isEmpty());
        }
    }

    // Text pasted into an amount field in the region's own form.
    void pastingInTheRegion_data() {
        // The same checks as typing, but the text arrives through the clipboard and Ctrl+V in the
        // first line's price.
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("de thousands and decimals") << "de_DE"
                                                   << "1.234,56"
                                                   << "1234.56" << 0;
        // The currency symbol is not taken: the amount still reads 45.50, and the refused symbol
        // costs one beep.
        QTest::newRow("de with the currency") << "de_DE"
                                              << "45,50 €"
                                              << "45.50" << 1;
        // Under de_DE the program's own form with a thousands comma still ends as 1234.56, but
        // with one beep.
        QTest::newRow("de the program's own amount") << "de_DE"
                                                     << "1,234.56"
                                                     << "1234.56" << 1;
        // fr_FR groups thousands with the narrow no-break space U+202F, which is accepted here
        // without a beep.
        QTest::newRow("fr thousands and decimals")
            << "fr_FR" << QStringView(u"1\u202f234,56").toString() << "1234.56" << 0;
        // In en_US the thousands comma is dropped with one beep, leaving 1234.56.
        QTest::newRow("us thousands") << "en_US"
                                      << "1,234.56"
                                      << "1234.56" << 1;
    }
    void pastingInTheRegion() {
        QFETCH(QString, region);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        MainWindowFixture f;
        StartIn(f, region);
        InvoiceLineEdit* price = f.form().line(0).price;
        price->setFocus(Qt::OtherFocusReason);
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(price->text(), text);
        QCOMPARE(f.prompter().beeps(), beeps);
    }

    // An invoice typed as a user of the region types it: the same figures
    // on the screen, in the file and on paper, each in one form.
    void typedSavedAndPrinted_data() {
        // The total column is the currency form expected in the copied invoice: de_DE and fr_FR
        // put the euro sign after a no-break space U+00A0 yet keep the decimal point; en_US puts
        // the dollar sign first.
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::newRow("de") << "de_DE"
                            << "19,99" << QStringView(u"64.47\u00a0€").toString();
        QTest::newRow("fr") << "fr_FR"
                            << "19,99" << QStringView(u"64.47\u00a0€").toString();
        QTest::newRow("us") << "en_US"
                            << "19.99"
                            << "$64.47";
    }
    void typedSavedAndPrinted() {
        QFETCH(QString, region);
        QFETCH(QString, price);
        QFETCH(QString, total);
        MainWindowFixture f;
        StartIn(f, region);
        InvoiceForm& form = f.form();
        TypeInto(form.address(0), QStringLiteral("Mara Quill"));
        TypeInto(form.address(1), QStringLiteral("12 Sample Road"));
        TypeInto(form.line(0).desc, QStringLiteral("Widget"));
        TypeInto(form.line(0).qty, QStringLiteral("3"));
        TypeInto(form.line(0).price, price);
        // Whatever key was typed, the price reads 19.99; 3 × 19.99 = 59.97, and the total 64.47 is
        // that plus the 4.50 tax checked in the stored record below.
        QCOMPARE(form.line(0).price->text(), QStringLiteral("19.99"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("59.97"));
        QCOMPARE(form.total()->text(), QStringLiteral("64.47"));

        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        // An empty asked() means saving raised no question; on failure the questions' texts are
        // printed.
        QVERIFY2(f.prompter().asked().isEmpty(), qPrintable(f.prompter().askedTexts().join(u'\n')));
        const InvoiceRecord stored = f.window().ShownRecord();
        QCOMPARE((QStringList{stored.Lines[0].Price, stored.Lines[0].Extended, stored.Subtotal1,
                              stored.Salestax, stored.Total}),
                 (QStringList{"19.99", "59.97", "59.97", "4.50", "64.47"}));
        // The stored line holds the quantity, an empty field, the description and the price as
        // quoted, comma-separated fields, the price with its decimal point.
        QVERIFY(
            f.readFile(QStringLiteral("INVOICES.v5")).contains("\"3\",\"\",\"Widget\",\"19.99\""));

        f.actions().copyEntireInvoice->trigger();
        const QString copied = f.test().clipboard.text();
        // The total line is 62 spaces, "=> TOTAL", then the total right-justified to 14 columns;
        // "$64.47" is padded with 8 spaces.
        QVERIFY2(copied.contains(QString(62, u' ') + QStringLiteral("=> TOTAL") +
                                 total.rightJustified(14)),
                 qPrintable(copied));
        // DecimalComma needs a digit, a comma and exactly two digits not followed by a third, so a
        // thousands comma as in "1,234.56" is not matched, since "1,23" is followed by "4".
        QVERIFY2(!copied.contains(DecimalComma), qPrintable(copied));

        // The next print dialog is accepted before Ctrl+P, so exactly one job file is written for
        // PdfReader to read.
        f.test().printing.acceptNext();
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.test().printing.jobFiles().size(), 1);
        const QString printed = PdfReader::text(f.test().printing.jobFiles().first());
        QVERIFY2(printed.contains(QStringLiteral("19.99")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("59.97")), qPrintable(printed));
        // Only the part before the no-break space is looked for: "64.47" for de and fr; "$64.47"
        // holds no such space, so section returns it whole.
        QVERIFY2(printed.contains(total.section(QChar(0xa0), 0, 0)), qPrintable(printed));
        QVERIFY2(!printed.contains(DecimalComma), qPrintable(printed));
    }

    // The settings window: the tax rate typed with the region's decimal key,
    // and the currency example in the form the invoice total takes.
    void settingsInTheRegion_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("example");
        // In every region the example keeps the thousands comma and decimal point; only the symbol
        // and its place change.
        QTest::newRow("de") << "de_DE"
                            << "7,5" << QStringView(u"Example: 1,347.95\u00a0€").toString();
        QTest::newRow("fr") << "fr_FR"
                            << "7,5" << QStringView(u"Example: 1,347.95\u00a0€").toString();
        QTest::newRow("us") << "en_US"
                            << "7.5"
                            << "Example: $1,347.95";
    }
    void settingsInTheRegion() {
        QFETCH(QString, region);
        QFETCH(QString, rate);
        QFETCH(QString, example);
        MainWindowFixture f;
        StartIn(f, region);
        QString rateShown;
        QString exampleShown;
        // The settings window is modal, so the callback is registered before the action is
        // triggered and reads both fields while the window is shown.
        f.whenSettingsShown([&](SettingsWindow& settings) {
            auto* rateField = settings.findChild<QLineEdit*>(QStringLiteral("Tax_Rate"));
            Retype(rateField, rate);
            rateShown = rateField->text();
            exampleShown = settings.findChild<QLabel*>(QStringLiteral("txtCurrency"))->text();
        });
        f.actions().settings->trigger();
        // The rate typed with the region's decimal key shows with a point, raises no beep and is
        // stored as "7.5" in the settings.
        QCOMPARE(rateShown, QStringLiteral("7.5"));
        QCOMPARE(exampleShown, example);
        QCOMPARE(f.prompter().beeps(), 0);
        QCOMPARE(f.settings().Tax_Rate, QStringLiteral("7.5"));
    }
};

QTEST_MAIN(TestRegionalAmounts)
#include "test_regional_amounts.moc"
