// The proof that written e-invoices are valid: a table of invoices, each
// either written and passed by the official EN 16931 validation (the CII
// schema and the CEN business rules), or refused with its reason and
// nothing written.
#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"
#include "invoice/totals.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Record fields a row may set after the totals were computed (as a user
// typing over the tax, or editing the file by hand, would).
int fieldNamed(const QString& name) {
    // fieldNamed maps the key before '=' in a row's edit to a record field index. An unknown key
    // gives -1, which writtenOrRefused rejects with QVERIFY2, so a misspelt key fails the row
    // instead of silently editing nothing. "Contact3" is three fields past AddressField, which is
    // also the field that "Name" sets.
    static const QHash<QString, int> fields{
        {QStringLiteral("Name"), InvoiceRecord::AddressField},
        {QStringLiteral("Date"), InvoiceRecord::DateField},
        {QStringLiteral("Discount"), InvoiceRecord::DiscountField},
        {QStringLiteral("Salestax"), InvoiceRecord::SalestaxField},
        {QStringLiteral("Total"), InvoiceRecord::TotalField},
        {QStringLiteral("Paid"), InvoiceRecord::PaidField},
        {QStringLiteral("Terms"), InvoiceRecord::TermsField},
        {QStringLiteral("Contact3"), InvoiceRecord::AddressField + 3},
    };
    return fields.value(name, -1);
}

// manyLines builds count lines in the same pipe-separated form as the table's other lines, with
// price i*3 and ".25" appended, so i = 5 gives "5|15.25|Item number 5". They are used for a long
// invoice.
QStringList manyLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1|%2.25|Item number %1").arg(i).arg(i * 3));
    return lines;
}

} // namespace

// Runs one data-driven check per row: either the invoice is written and passes Validate, or it is
// refused under the expected field and no bytes are written.
class TestEInvoiceValidation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the default locale before any row runs, so number and date text in the rows is read
    // the same way on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void writtenOrRefused_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("taxShipping");
        QTest::addColumn<QStringList>("edits");    // "Field=value" after the totals
        QTest::addColumn<QString>("refusedField"); // empty: written and valid

        // Shared by most rows: 3 × 19.99 = 59.97 plus 2 × 4.50 = 9.00 gives lines of 68.97, and
        // 19% of that is about 13.10 tax.
        const QStringList two{"3|19.99|Hammer, 500 g", "2|4.50|Nails, box of 100"};
        QTest::newRow("plain") << two << ""
                               << ""
                               << "19" << true << QStringList{} << "";
        QTest::newRow("exempt lines")
            << QStringList{"3|19.99|Hammer", "1|100|Installation service|exempt",
                           "2|7.10|Delivery note copy|exempt"}
            << ""
            << ""
            << "19" << true << QStringList{} << "";
        QTest::newRow("discount and taxed shipping") << two << "10"
                                                     << "12.50"
                                                     << "7.5" << true << QStringList{} << "";
        QTest::newRow("discount over exempt and taxed lines")
            << QStringList{"3|19.99|Hammer", "1|100|Installation|exempt"} << "10"
            << "12.50"
            << "7.5" << true << QStringList{} << "";
        QTest::newRow("untaxed shipping") << two << ""
                                          << "12.50"
                                          << "19" << false << QStringList{} << "";
        QTest::newRow("rate 0") << two << "5"
                                << "4.90"
                                << "0" << true << QStringList{} << "";
        // An empty rate with shipping untaxed must still produce a valid invoice.
        QTest::newRow("no rate set") << two << ""
                                     << ""
                                     << "" << false << QStringList{} << "";
        QTest::newRow("negative shipping") << two << ""
                                           << "-5.00"
                                           << "19" << true << QStringList{} << "";
        QTest::newRow("credit line")
            << QStringList{"2|19.99|Hammer", "1|25.00-|Returned drill"} << ""
            << ""
            << "19" << true << QStringList{} << "";
        QTest::newRow("15 lines") << manyLines(15) << ""
                                  << "3.00"
                                  << "19" << true << QStringList{} << "";
        QTest::newRow("long names and non-ASCII text")
            << QStringList{"1|12.00|Müller's € special <grade> & co, extra long description",
                           "2|1.15|Ölfarbe «Grün» – 0,75 l"}
            << ""
            << ""
            << "19" << true
            << QStringList{"Name=Müller & Söhne <Bau> GmbH und Compagnie, Niederlassung "
                           "Süddeutschland, Abteilung Einkauf"}
            << "";
        // The trailing minus is the hand-edited negative form that ReadAmount accepts, as "5-"
        // reads as -5.
        QTest::newRow("hand-edited amount 5- as discount") << two << "5-"
                                                           << ""
                                                           << "19" << true << QStringList{} << "";
        QTest::newRow("paid invoice")
            << two << ""
            << ""
            << "19" << true << QStringList{"Paid=PAID", "Terms=VISA (CREDIT CARD)"} << "";
        QTest::newRow("country named on the last contact line")
            << two << ""
            << ""
            << "19" << true << QStringList{"Contact3=France"} << "";
        // The edited Total is always 68.97 plus the typed tax, so only the tax disagrees with the
        // lines. 13.50 is 0.40 over the computed 13.10 and is still written, while 20.00 in the
        // next row is refused under "VAT".
        QTest::newRow("tax typed over within the rounding")
            << two << ""
            << ""
            << "19" << true << QStringList{"Salestax=13.50", "Total=82.47"} << "";
        QTest::newRow("tax typed over too far")
            << two << ""
            << ""
            << "19" << true << QStringList{"Salestax=20.00", "Total=88.97"} << "VAT";
        // -1.00 tax with Total 67.97 (68.97 - 1.00) keeps the sum consistent, so only the sign
        // causes the refusal.
        QTest::newRow("negative tax")
            << two << ""
            << ""
            << "19" << true << QStringList{"Salestax=-1.00", "Total=67.97"} << "VAT";
        // Amounts carry at most two decimals on the invoice, so a third decimal on the discount is
        // refused under "Discount".
        QTest::newRow("amount of three decimals") << two << "5.125"
                                                  << ""
                                                  << "19" << true << QStringList{} << "Discount";
        QTest::newRow("date that is not a date")
            << two << ""
            << ""
            << "19" << true << QStringList{"Date=13/45/2024"} << "Date";
        // Setting the name field to empty text is refused under "Customer name".
        QTest::newRow("buyer name missing")
            << two << ""
            << ""
            << "19" << true << QStringList{"Name="} << "Customer name";
        // The only line has no quantity, so there is no item line and the invoice is refused under
        // "Item lines".
        QTest::newRow("no line with quantity and price")
            << QStringList{"|5.00|Text only"} << ""
            << ""
            << "19" << true << QStringList{} << "Item lines";
    }

    // The business settings take the row's rate and shipping flag before TestInvoice computes the
    // totals. The edits are applied afterwards, so the typed-over values are not recomputed and
    // reach MakeEInvoiceXml exactly as a user left them.
    void writtenOrRefused() {
        QFETCH(QStringList, lines);
        QFETCH(QString, discount);
        QFETCH(QString, shipping);
        QFETCH(QString, rate);
        QFETCH(bool, taxShipping);
        QFETCH(QStringList, edits);
        QFETCH(QString, refusedField);

        BusinessSettings business = TestBusiness();
        business.Tax_Rate = rate;
        business.TaxShipping = taxShipping;
        InvoiceRecord record = TestInvoice(lines, business, discount, shipping);
        for (const QString& edit : edits) {
            // The key is the text before the first '='. section(u'=', 1) keeps everything after
            // it, including any further '=' signs, as the value.
            const int field = fieldNamed(edit.section(u'=', 0, 0));
            QVERIFY2(field >= 0, qPrintable(edit));
            record.field(field) = edit.section(u'=', 1);
        }
        const EInvoiceSettings settings = CompleteEInvoiceSettings();
        const RegionalSettings regional = RegionalSettings::current();
        // Every row uses invoice number 1007 and the same complete e-invoice settings, so a row's
        // outcome depends only on its own columns.
        const EInvoiceXml xml =
            MakeEInvoiceXml({record, QStringLiteral("1007"), business, settings, regional});
        // For a refusal, the failure message prints any XML that was produced anyway. The row also
        // requires that no bytes exist at all, not just ok() being false.
        if (!refusedField.isEmpty()) {
            QVERIFY2(!xml.ok(), xml.xml.constData());
            QCOMPARE(xml.refusal->field, refusedField);
            QVERIFY(xml.xml.isEmpty());
            return;
        }
        // For an unexpected refusal, the message shows the refusal reason when there is one.
        QVERIFY2(xml.ok(), qPrintable(xml.refusal ? xml.refusal->reason : QString()));
        // The temporary folder and the written file are removed when folder goes out of scope at
        // the end of the row.
        QTemporaryDir folder;
        const QString path = folder.filePath(EInvoiceFileName(QStringLiteral("1007")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml.xml);
        file.close();
        QString error;
        // A non-empty error means the validation itself could not run, which is kept apart from a
        // file that was checked and found invalid.
        const Validation validation = Validate(path, &error);
        if (!error.isEmpty())
            QFAIL(qPrintable(error));
        // On an invalid result, the validator's output is followed by the XML itself, so the
        // failing document can be read in the test log.
        QVERIFY2(validation.valid, qPrintable(validation.output + QString::fromUtf8(xml.xml)));
    }
};

// No GUI application object is created, since this test only builds XML and files.
QTEST_GUILESS_MAIN(TestEInvoiceValidation)
#include "test_einvoice_validation.moc"
