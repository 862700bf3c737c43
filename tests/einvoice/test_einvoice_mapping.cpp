// How an invoice becomes an e-invoice: figures equal to the printed ones,
// the buyer's address and country, credits, paid invoices, notes, the
// seller's identifiers, the refusals of invoices that cannot be valid, and
// the XML's number forms.
#include "base/regional_settings.h"
#include "einvoice/cii_writer.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"

#include <QTest>

namespace {

struct Mapped {
    EInvoiceMapping mapping;
    const EInvoiceDocument& document() const { return *mapping.document; }
};

// Maps a record under the invoice number 1007, which tests then find as the document number, using
// the regional settings of the running process. The e-invoice settings default to the complete
// fixture, so a test that passes its own settings changes only the entries it touches.
EInvoiceMapping map(const InvoiceRecord& record, const BusinessSettings& business,
                    const EInvoiceSettings& settings = CompleteEInvoiceSettings()) {
    const RegionalSettings regional = RegionalSettings::current();
    return MapInvoice({record, QStringLiteral("1007"), business, settings, regional});
}

// Dereferences the result of ReadAmount without a check, so each text passed must be one it reads;
// tests use it to build expected amounts from literals.
Amount money(const char* text) {
    return *ReadAmount(QString::fromLatin1(text));
}

// Returns the first breakdown of the given category, or null when the document has none; callers
// check the pointer with QVERIFY before reading through it.
const EInvoiceVatBreakdown* breakdownOf(const EInvoiceDocument& document, VatCategory category) {
    for (const EInvoiceVatBreakdown& breakdown : document.vatBreakdown)
        if (breakdown.category == category)
            return &breakdown;
    return nullptr;
}

} // namespace

class TestEInvoiceMapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the default locale once before the tests run, so any code that reads or writes numbers
    // through a default QLocale sees the same one on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void figuresAreThePrintedOnes() {
        // The worked example of the totals: rate 7.5, shipping taxed, one
        // exempt line, a discount.
        BusinessSettings business = TestBusiness();
        business.Tax_Rate = QStringLiteral("7.5");
        // Two item lines: 3 × 19.99 = 59.97 taxed at 7.5, and 100.00 exempt; the discount of 10
        // and shipping of 12.50 come after the items.
        const InvoiceRecord record = TestInvoice(
            {"3|19.99|Widget, large", "1|100|Installation|exempt"}, business, "10", "12.50");
        // The record's own total is checked first, so the mapping below is compared against the
        // figure the invoice prints.
        QCOMPARE(record.Total, QStringLiteral("167.16"));
        const EInvoiceMapping mapping = map(record, business);
        // When mapping refuses, the document is empty and the refusal's reason becomes the failure
        // message.
        QVERIFY2(mapping.document, qPrintable(mapping.refusal.reason));
        const EInvoiceDocument& document = *mapping.document;
        QCOMPARE(document.number, QStringLiteral("1007"));
        QCOMPARE(document.issueDate, QDate(2024, 3, 14));
        QCOMPARE(document.lines.size(), 2);
        QCOMPARE(document.lines[0].quantity, QStringLiteral("3"));
        QCOMPARE(document.lines[0].netPrice, money("19.99"));
        QCOMPARE(document.lines[0].amount, money("59.97"));
        QCOMPARE(document.lines[0].category, VatCategory::Standard);
        QCOMPARE(document.lines[0].rate, money("7.5"));
        QCOMPARE(document.lines[0].unit, QStringLiteral("C62"));
        QCOMPARE(document.lines[1].category, VatCategory::Exempt);
        // The discount comes first as an allowance and the shipping second as a charge; the
        // discount lowers the taxed basis, not the exempt one.
        QCOMPARE(document.allowancesCharges.size(), 2);
        QCOMPARE(document.allowancesCharges[0].isCharge, false);
        QCOMPARE(document.allowancesCharges[0].category, VatCategory::Standard);
        QCOMPARE(document.allowancesCharges[1].isCharge, true);
        QCOMPARE(document.allowancesCharges[1].reason, QStringLiteral("Shipping"));
        const EInvoiceVatBreakdown* taxed = breakdownOf(document, VatCategory::Standard);
        QVERIFY(taxed);
        QCOMPARE(taxed->basis, money("62.47")); // 59.97 - 10 + 12.50
        // 62.47 × 7.5 % = 4.68525, which rounds to 4.69, the tax the invoice prints.
        QCOMPARE(taxed->tax, money("4.69"));
        const EInvoiceVatBreakdown* exempt = breakdownOf(document, VatCategory::Exempt);
        QVERIFY(exempt);
        QCOMPARE(exempt->basis, money("100"));
        // The exempt line adds to its own basis but carries no tax, and its breakdown names the
        // exemption.
        QCOMPARE(exempt->tax, Amount::zero());
        QCOMPARE(exempt->exemptionReason, QStringLiteral("Exempt from VAT"));
        const EInvoiceTotals& totals = document.totals;
        QCOMPARE(totals.lineTotal, money("159.97"));
        QCOMPARE(totals.allowanceTotal, money("10"));
        QCOMPARE(totals.chargeTotal, money("12.50"));
        // 159.97 − 10 + 12.50 = 162.47; adding the 4.69 tax gives 167.16, the printed total, and
        // with nothing paid all of it is due.
        QCOMPARE(totals.taxBasisTotal, money("162.47"));
        QCOMPARE(totals.taxTotal, money("4.69"));
        QCOMPARE(totals.grandTotal, money("167.16"));
        QCOMPARE(totals.duePayable, money("167.16"));
        // prepaid stays empty unless the record is marked paid, as paidInvoiceAsksForNothingMore
        // shows.
        QVERIFY(!totals.prepaid);
        QCOMPARE(document.paymentTerms, QStringLiteral("NET 30"));
        QCOMPARE(document.currency, QStringLiteral("EUR"));
        QCOMPARE(document.seller.vatId, QStringLiteral("DE123456789"));
        // paymentMeans is dereferenced, so the complete settings must yield one; the IBAN appears
        // without the blanks the settings file holds it with.
        QCOMPARE(document.paymentMeans->iban, QStringLiteral("DE89370400440532013000"));
    }

    // Enum values travel as ints through the data columns. Each row gives the rate, whether
    // shipping is taxed, the category expected for the item line and the discount, and the one
    // expected for the shipping.
    void untaxedShippingAndRateZero_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("taxShipping");
        QTest::addColumn<int>("taxedCategory");
        QTest::addColumn<int>("shippingCategory");
        QTest::newRow("taxed shipping")
            << "19" << true << int(VatCategory::Standard) << int(VatCategory::Standard);
        QTest::newRow("untaxed shipping")
            << "19" << false << int(VatCategory::Standard) << int(VatCategory::Exempt);
        QTest::newRow("rate 0, shipping taxed")
            << "0" << true << int(VatCategory::ZeroRated) << int(VatCategory::ZeroRated);
        // An empty rate acts like 0 for taxed items, while untaxed shipping stays exempt whatever
        // the rate.
        QTest::newRow("empty rate, shipping untaxed")
            << "" << false << int(VatCategory::ZeroRated) << int(VatCategory::Exempt);
    }
    void untaxedShippingAndRateZero() {
        QFETCH(QString, rate);
        QFETCH(bool, taxShipping);
        QFETCH(int, taxedCategory);
        QFETCH(int, shippingCategory);
        BusinessSettings business = TestBusiness();
        business.Tax_Rate = rate;
        business.TaxShipping = taxShipping;
        const EInvoiceMapping mapping =
            map(TestInvoice({"2|10.00|Rope"}, business, "1", "4.00"), business);
        QVERIFY2(mapping.document, qPrintable(mapping.refusal.reason));
        const EInvoiceDocument& document = *mapping.document;
        QCOMPARE(int(document.lines[0].category), taxedCategory);
        // The discount follows the items' category, never the shipping's.
        QCOMPARE(int(document.allowancesCharges[0].category), taxedCategory);
        QCOMPARE(int(document.allowancesCharges[1].category), shippingCategory);
        // One breakdown per distinct category: rows where shipping shares the items' category
        // expect one, the others two.
        const int categories = taxedCategory == shippingCategory ? 1 : 2;
        QCOMPARE(document.vatBreakdown.size(), categories);
    }

    // Each row gives the record's three contact lines and the expected first line, second line,
    // city and country. A third line that names a country, by name or by code, becomes the country
    // and the line before it the city; otherwise the third line is the city.
    void buyerAddressFromTheContactLines_data() {
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QStringList>("expected"); // line one, line two, city, country
        QTest::newRow("street and city")
            << QStringList{"12 Main St", "", "Springfield, IL  62704"}
            << QStringList{"12 Main St", "", "Springfield, IL  62704", "DE"};
        QTest::newRow("two street lines and city")
            << QStringList{"12 Main St", "Suite 4", "Springfield"}
            << QStringList{"12 Main St", "Suite 4", "Springfield", "DE"};
        QTest::newRow("one line") << QStringList{"12 Main St", "", ""}
                                  << QStringList{"12 Main St", "", "", "DE"};
        QTest::newRow("country by name")
            << QStringList{"4 rue de la Paix", "75002 Paris", "France"}
            << QStringList{"4 rue de la Paix", "", "75002 Paris", "FR"};
        QTest::newRow("country by code") << QStringList{"Bahnhofstr. 1", "8001 Zürich", "CH"}
                                         << QStringList{"Bahnhofstr. 1", "", "8001 Zürich", "CH"};
        QTest::newRow("no contact line")
            << QStringList{"", "", ""} << QStringList{"", "", "", "DE"};
    }
    void buyerAddressFromTheContactLines() {
        QFETCH(QStringList, contacts);
        QFETCH(QStringList, expected);
        const BusinessSettings business = TestBusiness();
        InvoiceRecord record = TestInvoice({"1|5|Glue"}, business);
        for (int i = 0; i < 3; ++i)
            record.Address[std::size_t(i + 1)] = contacts.at(i);
        const EInvoiceMapping mapping = map(record, business);
        QVERIFY2(mapping.document, qPrintable(mapping.refusal.reason));
        const EInvoiceAddress& address = mapping.document->buyer.address;
        QCOMPARE(QStringList({address.lineOne, address.lineTwo, address.city, address.country}),
                 expected);
        // The buyer's e-mail does not depend on what the contact lines hold.
        QCOMPARE(mapping.document->buyer.email, QStringLiteral("einkauf@kunde.example"));
    }

    void buyerCountryDefaultIsTheSetting() {
        const BusinessSettings business = TestBusiness();
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        // A set BuyerCountry becomes the buyer's default country, while the seller keeps Country.
        settings.BuyerCountry = QStringLiteral("AT");
        const EInvoiceMapping mapping =
            map(TestInvoice({"1|5|Glue"}, business), business, settings);
        QCOMPARE(mapping.document->buyer.address.country, QStringLiteral("AT"));
        QCOMPARE(mapping.document->seller.address.country, QStringLiteral("DE"));
    }

    void creditLineIsANegativeQuantity() {
        const BusinessSettings business = TestBusiness();
        const InvoiceRecord record =
            TestInvoice({"2|19.99|Hammer", "1|25.00-|Returned drill"}, business);
        QCOMPARE(record.Lines[1].Extended, QStringLiteral("-25.00"));
        const EInvoiceMapping mapping = map(record, business);
        QVERIFY2(mapping.document, qPrintable(mapping.refusal.reason));
        const EInvoiceLine& credit = mapping.document->lines[1];
        // The sign moves to the quantity, so −1 × 25 = −25 with a price that stays positive.
        QCOMPARE(credit.quantity, QStringLiteral("-1"));
        QCOMPARE(credit.netPrice, money("25"));
        QCOMPARE(credit.amount, money("-25"));
    }

    void paidInvoiceAsksForNothingMore() {
        const BusinessSettings business = TestBusiness();
        InvoiceRecord record = TestInvoice({"1|10|Tape"}, business);
        record.Paid = QStringLiteral("PAID");
        const EInvoiceTotals totals = map(record, business).document->totals;
        // 11.90 is 10.00 plus 1.90 tax; the PAID mark turns all of it into the prepaid amount,
        // leaving nothing due.
        QCOMPARE(totals.grandTotal, money("11.90"));
        QCOMPARE(totals.prepaid, money("11.90"));
        QCOMPARE(totals.duePayable, Amount::zero());
    }

    void textLinesAndMessagesBecomeNotes() {
        const BusinessSettings business = TestBusiness();
        InvoiceRecord record = TestInvoice({"1|10|Tape", "|||"}, business);
        // The second line starts empty; with no part number and only a description it is a text
        // line, which leaves the item lines and becomes a note.
        record.Lines[1].Part_No.clear();
        record.Lines[1].Desc = QStringLiteral("Delivered to the back door");
        record.Notes[3] = QStringLiteral("Visit us online");
        const EInvoiceDocument document = *map(record, business).document;
        QCOMPARE(document.lines.size(), 1);
        // The text line comes first, then the messages in order, with the one already in the
        // record before the one set in Notes[3].
        QCOMPARE(document.notes, QStringList({QStringLiteral("Delivered to the back door"),
                                              QStringLiteral("Thank you for your business."),
                                              QStringLiteral("Visit us online")}));
    }

    void taxNumberAloneIdentifiesTheSeller() {
        const BusinessSettings business = TestBusiness();
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        settings.VatId.clear();
        const EInvoiceParty seller =
            map(TestInvoice({"1|5|Glue"}, business), business, settings).document->seller;
        QCOMPARE(seller.vatId, QString());
        QCOMPARE(seller.taxNumber, QStringLiteral("214/5678/0123"));
        // With no VAT identifier the tax number serves both as the seller's tax number and as its
        // identifier.
        QCOMPARE(seller.id, QStringLiteral("214/5678/0123"));
    }

    void typedOverTaxWithinTheRounding_data() {
        // Each row gives the rate, the tax typed on the invoice and whether mapping accepts it.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<bool>("accepted");
        // 100.00 at 19 % is 19.00; the rules allow less than one unit off.
        QTest::newRow("as computed") << "19"
                                     << "19.00" << true;
        QTest::newRow("0.99 above") << "19"
                                    << "19.99" << true;
        QTest::newRow("0.99 below") << "19"
                                    << "18.01" << true;
        QTest::newRow("one unit above") << "19"
                                        << "20.00" << false;
        QTest::newRow("one unit below") << "19"
                                        << "18.00" << false;
        QTest::newRow("none") << "19"
                              << "0.00" << false;
        // A rate below 0.5 % rounds to 0: the tax must stay below 0.50.
        QTest::newRow("rate 0.3, tax 0.30") << "0.3"
                                            << "0.30" << true;
        QTest::newRow("rate 0.3, tax 0.50") << "0.3"
                                            << "0.50" << false;
    }
    void typedOverTaxWithinTheRounding() {
        QFETCH(QString, rate);
        QFETCH(QString, tax);
        QFETCH(bool, accepted);
        BusinessSettings business = TestBusiness();
        business.Tax_Rate = rate;
        InvoiceRecord record = TestInvoice({"1|100|Ladder"}, business);
        record.Salestax = tax;
        // The typed tax replaces the computed one and the total is rebuilt as 100 plus it, so the
        // total agrees with its parts and only the tax can cause a refusal.
        record.Total = FormatAmount(*checkedAdd(money("100"), *ReadAmount(tax)));
        const EInvoiceMapping mapping = map(record, business);
        QCOMPARE(bool(mapping.document), accepted);
        // Every refusal in these rows must name VAT, never the total.
        if (!accepted)
            QCOMPARE(mapping.refusal.field, QStringLiteral("VAT"));
    }

    void refusals_data() {
        // Each row names a change made to an otherwise valid invoice, the field the refusal must
        // name and words its reason must contain.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("words"); // the reason holds them
        QTest::newRow("settings incomplete") << "no country"
                                             << "E-invoice settings: Country"
                                             << "country is not set";
        QTest::newRow("business name empty") << "no company"
                                             << "Your Business Name"
                                             << "business name";
        QTest::newRow("tax rate not a number") << "rate 7.5.1"
                                               << "Tax rate"
                                               << "\"7.5.1\"";
        QTest::newRow("subtotal edited") << "subtotal 21.00"
                                         << "Subtotal"
                                         << "20.00";
        QTest::newRow("line amount edited") << "extended 99.00"
                                            << "Line 1 amount"
                                            << "quantity times its price";
        QTest::newRow("line without a name") << "no description"
                                             << "Line 1 description"
                                             << "neither a description nor a product number";
        QTest::newRow("total edited") << "total 1.00"
                                      << "Total"
                                      << "1.00";
        // all exempt makes the one line exempt, so a typed tax of 1.00 has nothing to fall on.
        QTest::newRow("tax but nothing taxed") << "all exempt, tax 1.00"
                                               << "VAT"
                                               << "nothing on the invoice is taxed";
        QTest::newRow("tax at rate 0") << "rate 0, tax 1.00"
                                       << "VAT"
                                       << "tax rate is 0";
        QTest::newRow("shipping not a number") << "shipping 1.2.3"
                                               << "Shipping"
                                               << "\"1.2.3\"";
    }
    void refusals() {
        QFETCH(QString, change);
        QFETCH(QString, field);
        QFETCH(QString, words);
        BusinessSettings business = TestBusiness();
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        // The exempt flag and the rate are set before TestInvoice builds the record, so its
        // figures follow them; every other change alters the built record, the business or the
        // settings afterwards.
        bool exempt = change.startsWith(QLatin1String("all exempt"));
        if (change == QLatin1String("rate 7.5.1"))
            business.Tax_Rate = QStringLiteral("7.5.1");
        // Both "rate 0" rows start this way; "rate 7.5.1" does not, so the two branches never
        // meet.
        if (change.startsWith(QLatin1String("rate 0")))
            business.Tax_Rate = QStringLiteral("0");
        InvoiceRecord record =
            TestInvoice({exempt ? "2|10.00|Rope|exempt" : "2|10.00|Rope"}, business);
        if (change == QLatin1String("no country"))
            settings.Country.clear();
        else if (change == QLatin1String("no company"))
            business.Company = QStringLiteral("  ");
        else if (change == QLatin1String("subtotal 21.00"))
            record.Subtotal1 = QStringLiteral("21.00");
        else if (change == QLatin1String("extended 99.00"))
            record.Lines[0].Extended = QStringLiteral("99.00");
        else if (change == QLatin1String("no description"))
            record.Lines[0].Desc.clear(), record.Lines[0].Part_No.clear();
        else if (change == QLatin1String("total 1.00"))
            record.Total = QStringLiteral("1.00");
        else if (change.endsWith(QLatin1String("tax 1.00")))
            record.Salestax = QStringLiteral("1.00"), record.Total = QStringLiteral("21.00");
        else if (change == QLatin1String("shipping 1.2.3"))
            record.Shipping = QStringLiteral("1.2.3");
        const EInvoiceMapping mapping = map(record, business, settings);
        QVERIFY(!mapping.document);
        QCOMPARE(mapping.refusal.field, field);
        QVERIFY2(mapping.refusal.reason.contains(words), qPrintable(mapping.refusal.reason));
        // The XML path gets the same inputs as map(), so it must refuse the same way: no bytes,
        // and a refusal whose text puts the invoice number before the mapping's reason.
        const EInvoiceXml xml = MakeEInvoiceXml(
            {record, QStringLiteral("1007"), business, settings, RegionalSettings::current()});
        QVERIFY(xml.xml.isEmpty());
        QCOMPARE(EInvoiceRefusalText(QStringLiteral("1007"), *xml.refusal),
                 QStringLiteral("Invoice 1007 cannot be written as an e-invoice: ") +
                     mapping.refusal.reason);
    }

    void numberForms_data() {
        // Each row gives an amount as read, the fewest decimals to write and the expected text:
        // money pads to two, extra decimals are kept, a rate allows none so trailing zeros go, and
        // the grouping comma is dropped.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("minimumDecimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << "1,234.5" << 2 << "1234.50";
        QTest::newRow("negative money") << "-0.05" << 2 << "-0.05";
        QTest::newRow("price of four decimals") << "0.3333" << 2 << "0.3333";
        QTest::newRow("whole rate") << "19" << 0 << "19";
        QTest::newRow("rate with a fraction") << "7.50" << 0 << "7.5";
        // Zero with a minimum of two decimals still shows both.
        QTest::newRow("zero") << "0" << 2 << "0.00";
    }
    void numberForms() {
        QFETCH(QString, amount);
        QFETCH(int, minimumDecimals);
        QFETCH(QString, text);
        QCOMPARE(EInvoiceDecimalText(*ReadAmount(amount), minimumDecimals), text);
    }

    // Mapping and writing the same record twice must give identical bytes.
    void sameInvoiceGivesTheSameBytes() {
        const BusinessSettings business = TestBusiness();
        // The description holds an ampersand and angle brackets so the output can be checked for
        // their escapes.
        const InvoiceRecord record = TestInvoice({"1|5|Glue & <tape>"}, business, "1", "2");
        const QByteArray first = WriteCiiXml(*map(record, business).document);
        QCOMPARE(WriteCiiXml(*map(record, business).document), first);
        QVERIFY(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(first.contains("<ram:ID>urn:cen.eu:en16931:2017</ram:ID>"));
        QVERIFY(first.contains("<ram:Name>Glue &amp; &lt;tape&gt;</ram:Name>"));
        // The date is written as eight digits, year, month and day; the whole XML is the failure
        // message.
        QVERIFY2(first.contains("<udt:DateTimeString format=\"102\">20240314</udt:DateTimeString>"),
                 first.constData());
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestEInvoiceMapping)
#include "test_einvoice_mapping.moc"
