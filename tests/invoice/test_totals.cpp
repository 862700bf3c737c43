/*
 * Checks RecalculateTotals, which rewrites an InvoiceRecord's computed texts (each counted line's
 * extended amount, Subtotal1, Subtotal2, Salestax and Total) from the typed quantities, prices,
 * discount and shipping and a TaxSettings rate and shipping-taxed flag. It also checks
 * RecalculateTotalFromTax, which rebuilds only the total. Data rows describe lines as compact
 * "qty|price|exempt|extended" strings that setLine() turns into record lines. The returned
 * TotalsReport lists the field numbers that could not be computed; those fields show
 * NotComputableText, which HasNotComputableAmount detects. Several tests also check that typed
 * inputs come back unchanged.
 */
#include "invoice/totals.h"

#include <QTest>

namespace {

// One item line as "qty|price" or "qty|price|exempt", optionally
// "qty|price|exempt|extended shown before".
void setLine(InvoiceRecord& input, int i, const QString& lineText) {
    // Missing parts come back empty from value(), so "3|19.99" gives an empty extended amount and
    // the flag "N". A third part other than "exempt", such as "no", also gives "N".
    const QStringList parts = lineText.split(u'|');
    InvoiceLine& line = input.Lines[std::size_t(i)];
    line.Qty = parts.value(0);
    line.Price = parts.value(1);
    line.TaxExempt = parts.value(2) == u"exempt" ? QStringLiteral("Y") : QStringLiteral("N");
    line.Extended = parts.value(3);
}

QList<int> extendedFields(std::initializer_list<int> lines) {
    QList<int> fields;
    for (int line : lines)
        fields.append(InvoiceRecord::FirstLineField + line * InvoiceRecord::FieldsPerLine + 4);
    return fields;
}

// Expected values as "field=text" pairs; fields not named keep their input.
using Expected = QStringList;

} // namespace

class TestTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recalculate_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("taxShipping");
        QTest::addColumn<QStringList>("extended");
        QTest::addColumn<Expected>(
            "totals"); // Subtotal1, Discount, Subtotal2, Shipping, Salestax, Total

        // Worked example: the taxed base is 59.97 (the exempt line left out) − 10 + 12.50 shipping
        // = 62.47, and 7.5% of it is 4.685, shown as 4.69. The total is 149.97 + 12.50 + 4.69 =
        // 167.16. A typed discount or shipping keeps its text, while empty ones become "0.00".
        QTest::newRow("worked example")
            << QStringList{"3|19.99", "1|100|exempt"} << "10"
            << "12.50"
            << "7.5" << true << QStringList{"59.97", "100.00"}
            << Expected{"159.97", "10", "149.97", "12.50", "4.69", "167.16"};
        QTest::newRow("no priced line") << QStringList{} << ""
                                        << ""
                                        << "5" << false << QStringList{}
                                        << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // A quantity of 0 still counts as a line and gets an extended amount of "0.00".
        QTest::newRow("quantity zero counts")
            << QStringList{"0|5"} << ""
            << ""
            << "" << false << QStringList{"0.00"}
            << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // 3 × 0.335 = 1.005 is shown as 1.01 on each line, but the sum uses the unrounded
        // products: 2.010 is shown as 2.01, not 1.01 + 1.01 = 2.02.
        QTest::newRow("1.005 shown away from zero, summed as 1.0050")
            << QStringList{"3|0.335", "3|0.335"} << ""
            << ""
            << "" << false << QStringList{"1.01", "1.01"}
            << Expected{"2.01", "0.00", "2.01", "0.00", "0.00", "2.01"};
        // 1.5 × 0.333 = 0.4995 is shown as 0.50 each, and the sum 1.4985 is shown as 1.50.
        QTest::newRow("0.4995 three times")
            << QStringList{"1.5|0.333", "1.5|0.333", "1.5|0.333"} << ""
            << ""
            << "" << false << QStringList{"0.50", "0.50", "0.50"}
            << Expected{"1.50", "0.00", "1.50", "0.00", "0.00", "1.50"};
        QTest::newRow("discount larger than subtotal")
            << QStringList{"1|5"} << "10"
            << ""
            << "" << false << QStringList{"5.00"}
            << Expected{"5.00", "10", "-5.00", "0.00", "0.00", "-5.00"};
        // Taxed base 10 − 20 + 100 = 90, so the tax is 9.00 and the total −10 + 100 + 9 = 99.00.
        QTest::newRow("discount beyond taxed sum, shipping taxed")
            << QStringList{"1|10"} << "20"
            << "100"
            << "10" << true << QStringList{"10.00"}
            << Expected{"10.00", "20", "-10.00", "100", "9.00", "99.00"};
        // Taxed base 10 − 20 = −10, which gives a tax of 0.00 rather than a negative tax; the
        // total is −10 + 100 = 90.00.
        QTest::newRow("discount beyond taxed sum, shipping not taxed")
            << QStringList{"1|10"} << "20"
            << "100"
            << "10" << false << QStringList{"10.00"}
            << Expected{"10.00", "20", "-10.00", "100", "0.00", "90.00"};
        // The whole discount comes off the taxed lines: (100 − 50) × 10% = 5.00, total 150 + 5 =
        // 155.00.
        QTest::newRow("whole discount off the taxed sum")
            << QStringList{"1|100", "1|100|exempt"} << "50"
            << ""
            << "10" << false << QStringList{"100.00", "100.00"}
            << Expected{"200.00", "50", "150.00", "0.00", "5.00", "155.00"};
        QTest::newRow("all lines exempt, shipping not taxed")
            << QStringList{"2|10|exempt"} << ""
            << "5"
            << "7.5" << false << QStringList{"20.00"}
            << Expected{"20.00", "0.00", "20.00", "5", "0.00", "25.00"};
        // A zero, empty or unreadable rate gives a tax of 0.00, and the totals still count as
        // computable.
        QTest::newRow("rate zero") << QStringList{"1|10"} << ""
                                   << ""
                                   << "0" << true << QStringList{"10.00"}
                                   << Expected{"10.00", "0.00", "10.00", "0.00", "0.00", "10.00"};
        QTest::newRow("rate empty") << QStringList{"1|10"} << ""
                                    << ""
                                    << "" << true << QStringList{"10.00"}
                                    << Expected{"10.00", "0.00", "10.00", "0.00", "0.00", "10.00"};
        QTest::newRow("rate unreadable")
            << QStringList{"1|10"} << ""
            << ""
            << "7..5" << true << QStringList{"10.00"}
            << Expected{"10.00", "0.00", "10.00", "0.00", "0.00", "10.00"};
        // A trailing minus is read as negative: 10 − 5 = 5.00, while the shipping text keeps "5-".
        QTest::newRow("shipping with trailing minus")
            << QStringList{"1|10"} << ""
            << "5-"
            << "" << false << QStringList{"10.00"}
            << Expected{"10.00", "0.00", "10.00", "5-", "0.00", "5.00"};
        // (100 − 20) × 10% = 8.00 tax, total 100 − 20 + 8 = 88.00.
        QTest::newRow("negative shipping lowers the tax")
            << QStringList{"1|100"} << ""
            << "-20"
            << "10" << true << QStringList{"100.00"}
            << Expected{"100.00", "0.00", "100.00", "-20", "8.00", "88.00"};
        QTest::newRow("price with thousands separators")
            << QStringList{"2|1,250.00"} << ""
            << ""
            << "" << false << QStringList{"2,500.00"}
            << Expected{"2,500.00", "0.00", "2,500.00", "0.00", "0.00", "2,500.00"};
        QTest::newRow("tiny tax rounds up to a cent")
            << QStringList{"1|0.10"} << ""
            << ""
            << "7.5" << false << QStringList{"0.10"}
            << Expected{"0.10", "0.00", "0.10", "0.00", "0.01", "0.11"};
        // Extended 0.1996 is shown as 0.20, but the tax is taken from 0.1996: 0.01497 rounds to
        // 0.01. Taken from the shown 0.20 it would be 0.015, which rounds to 0.02.
        QTest::newRow("tax rounded once, exactly")
            << QStringList{"1|0.1996"} << ""
            << ""
            << "7.5" << false << QStringList{"0.20"}
            << Expected{"0.20", "0.00", "0.20", "0.00", "0.01", "0.21"};
        QTest::newRow("large amounts keep their cents")
            << QStringList{"1|1234567.89"} << ""
            << ""
            << "" << false << QStringList{"1,234,567.89"}
            << Expected{"1,234,567.89", "0.00", "1,234,567.89", "0.00", "0.00", "1,234,567.89"};
        // The extended amount is formatted as "10.00", while the typed price "5" is left alone, as
        // the input comparison in recalculate() checks.
        QTest::newRow("price typed as 5 is not reformatted")
            << QStringList{"2|5"} << ""
            << ""
            << "" << false << QStringList{"10.00"}
            << Expected{"10.00", "0.00", "10.00", "0.00", "0.00", "10.00"};
        // A line with no quantity is skipped and keeps whatever extended amount it had.
        QTest::newRow("empty quantity: not counted, old extended stays")
            << QStringList{"|10||99.99", "1|1"} << ""
            << ""
            << "" << false << QStringList{"99.99", "1.00"}
            << Expected{"1.00", "0.00", "1.00", "0.00", "0.00", "1.00"};
        QTest::newRow("blank quantity counts as empty")
            << QStringList{"   |10||7.00"} << ""
            << ""
            << "" << false << QStringList{"7.00"}
            << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("negative quantity not counted")
            << QStringList{"-1|10||3.00"} << ""
            << ""
            << "" << false << QStringList{"3.00"}
            << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("unreadable price not counted")
            << QStringList{"1|1.2.3||4.00"} << ""
            << ""
            << "" << false << QStringList{"4.00"}
            << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // Unlike an unreadable price or discount, the quantity "1.2.3" is read as 1.2, giving
        // 12.00.
        QTest::newRow("quantity 1.2.3 counts as 1.2")
            << QStringList{"1.2.3|10"} << ""
            << ""
            << "" << false << QStringList{"12.00"}
            << Expected{"12.00", "0.00", "12.00", "0.00", "0.00", "12.00"};
        QTest::newRow("quantity and price trimmed")
            << QStringList{" 2 | 3.5 "} << ""
            << ""
            << "" << false << QStringList{"7.00"}
            << Expected{"7.00", "0.00", "7.00", "0.00", "0.00", "7.00"};
    }
    void recalculate() {
        QFETCH(QStringList, lines);
        QFETCH(QString, discount);
        QFETCH(QString, shipping);
        QFETCH(QString, rate);
        QFETCH(bool, taxShipping);
        QFETCH(QStringList, extended);
        QFETCH(Expected, totals);

        InvoiceRecord out;
        for (int i = 0; i < lines.size(); ++i)
            setLine(out, i, lines[i]);
        out.Discount = discount;
        out.Shipping = shipping;
        const InvoiceRecord before = out;
        // Every row here must come out fully computable.
        QVERIFY(RecalculateTotals(out, TaxSettings{rate, taxShipping}).computable());

        for (int i = 0; i < InvoiceRecord::LineCount; ++i)
            QCOMPARE(out.Lines[std::size_t(i)].Extended, extended.value(i));
        const QStringList actual{out.Subtotal1, out.Discount, out.Subtotal2,
                                 out.Shipping,  out.Salestax, out.Total};
        QCOMPARE(actual, totals);
        // Nothing but the computed texts changes.
        InvoiceRecord inputsOnly = out;
        for (int i = 0; i < InvoiceRecord::LineCount; ++i)
            inputsOnly.Lines[std::size_t(i)].Extended = before.Lines[std::size_t(i)].Extended;
        inputsOnly.Subtotal1 = inputsOnly.Subtotal2 = inputsOnly.Salestax = inputsOnly.Total = {};
        inputsOnly.Discount = before.Discount;
        inputsOnly.Shipping = before.Shipping;
        QCOMPARE(inputsOnly, before);
    }

    // Readable fields give the same result whatever the window showed before.
    void previousOutputsDoNotMatter() {
        InvoiceRecord input;
        // The stale extended amount "1,000.00" and the old totals must all be replaced.
        setLine(input, 0, QStringLiteral("3|19.99|no|1,000.00"));
        input.Discount = QStringLiteral("10");
        input.Shipping = QStringLiteral("12.50");
        input.Subtotal1 = input.Subtotal2 = input.Total = QStringLiteral("abc");
        input.Salestax = QStringLiteral("99");
        RecalculateTotals(input, TaxSettings{QStringLiteral("7.5"), true});
        QCOMPARE(input.Lines[0].Extended, QStringLiteral("59.97"));
        QCOMPARE(input.Salestax, QStringLiteral("4.69")); // typed tax replaced
        // 59.97 − 10 + 12.50 + 4.69 = 67.16.
        QCOMPARE(input.Total, QStringLiteral("67.16"));
    }

    // A discount, shipping or tax that is not a number: the figures built
    // on it are reported and shown as not computable, never left stale.
    void unreadableFieldsMakeTheirDependantsNotComputable_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<bool>("taxShipping");
        QTest::addColumn<Expected>("totals"); // Subtotal1, Subtotal2, Salestax, Total
        QTest::addColumn<QList<int>>("notComputable");
        const QString no = NotComputableText;
        const int s2 = InvoiceRecord::Subtotal2Field;
        const int tax = InvoiceRecord::SalestaxField;
        const int total = InvoiceRecord::TotalField;
        QTest::newRow("discount lone minus")
            << "-"
            << "5" << false << Expected{"100.00", no, no, no} << QList<int>{s2, tax, total};
        QTest::newRow("discount two points")
            << "1.2.3"
            << "5" << false << Expected{"100.00", no, no, no} << QList<int>{s2, tax, total};
        // A discount of blanks only counts as unreadable, unlike an empty discount, which counts
        // as zero.
        QTest::newRow("discount blanks are not empty")
            << "  "
            << "5" << false << Expected{"100.00", no, no, no} << QList<int>{s2, tax, total};
        QTest::newRow("discount beyond the range")
            << "999999999999999"
            << "5" << false << Expected{"100.00", no, no, no} << QList<int>{s2, tax, total};
        // Untaxed shipping touches only the total, so the tax of 10.00 is still computed.
        QTest::newRow("shipping lone minus, not taxed")
            << "0"
            << "-" << false << Expected{"100.00", "100.00", "10.00", no} << QList<int>{total};
        QTest::newRow("shipping lone minus, taxed")
            << "0"
            << "-" << true << Expected{"100.00", "100.00", no, no} << QList<int>{tax, total};
    }
    void unreadableFieldsMakeTheirDependantsNotComputable() {
        QFETCH(QString, discount);
        QFETCH(QString, shipping);
        QFETCH(bool, taxShipping);
        QFETCH(Expected, totals);
        QFETCH(QList<int>, notComputable);
        InvoiceRecord input;
        setLine(input, 0, QStringLiteral("1|100"));
        input.Discount = discount;
        input.Shipping = shipping;
        // Old texts in the outputs show that they are replaced by the marker, not left in place.
        input.Subtotal2 = QStringLiteral("old s2");
        input.Salestax = QStringLiteral("old tax");
        input.Total = QStringLiteral("old total");
        const TotalsReport report =
            RecalculateTotals(input, TaxSettings{QStringLiteral("10"), taxShipping});
        // The report lists the fields in the order Subtotal2, Salestax, Total.
        QCOMPARE(report.NotComputable, notComputable);
        QCOMPARE((QStringList{input.Subtotal1, input.Subtotal2, input.Salestax, input.Total}),
                 totals);
        QCOMPARE(input.Discount, discount);
        QCOMPARE(input.Shipping, shipping);
        QVERIFY(HasNotComputableAmount(input));
    }

    // A line whose amount cannot be held (a price beyond the range, or a
    // product too large) is not computable, and so is every sum over it:
    // no figure shown before stays on screen.
    void amountsBeyondTheRangeAreNotComputable_data() {
        QTest::addColumn<QString>("line");
        // The line has no extended text of its own; the test adds the old amount "12.00" to it.
        QTest::newRow("product beyond the range") << "9999999|99999999999999";
        QTest::newRow("price beyond the range") << "1|999999999999999";
        QTest::newRow("price beyond the range, quantity 9999999") << "9999999|999999999999999";
        QTest::newRow("infinite quantity") << QString(400, u'9') + QStringLiteral("|1");
    }
    void amountsBeyondTheRangeAreNotComputable() {
        QFETCH(QString, line);
        InvoiceRecord input;
        // "||12.00" leaves the line not exempt, with an old extended amount of "12.00".
        setLine(input, 0, line + QStringLiteral("||12.00"));
        setLine(input, 1, QStringLiteral("1|5"));
        input.Subtotal1 = QStringLiteral("1.00");
        input.Subtotal2 = QStringLiteral("1.00");
        input.Salestax = QStringLiteral("0.10");
        input.Total = QStringLiteral("1.10");
        const TotalsReport report =
            RecalculateTotals(input, TaxSettings{QStringLiteral("10"), false});
        QList<int> expected = extendedFields({0});
        expected << InvoiceRecord::Subtotal1Field << InvoiceRecord::Subtotal2Field
                 << InvoiceRecord::SalestaxField << InvoiceRecord::TotalField;
        // The bad line's extended field comes first in the report, then Subtotal1, Subtotal2,
        // Salestax and Total.
        QCOMPARE(report.NotComputable, expected);
        QVERIFY(!report.computable());
        QCOMPARE(input.Lines[0].Extended, NotComputableText);
        // The other line is still computed on its own.
        QCOMPARE(input.Lines[1].Extended, QStringLiteral("5.00"));
        for (const QString* text :
             {&input.Subtotal1, &input.Subtotal2, &input.Salestax, &input.Total})
            QCOMPARE(*text, NotComputableText);
        QVERIFY(HasNotComputableAmount(input));

        // Once the quantity is gone the line is not counted: the marker goes,
        // and every figure is computed again.
        input.Lines[0].Qty.clear();
        QVERIFY(RecalculateTotals(input, TaxSettings{QStringLiteral("10"), false}).computable());
        // Unlike a typed extended amount on a line with no quantity, which stays, the marker is
        // cleared.
        QCOMPARE(input.Lines[0].Extended, QString());
        QCOMPARE(input.Total, QStringLiteral("5.50"));
        QVERIFY(!HasNotComputableAmount(input));
    }

    void sumsNearTheRangeStayExact() {
        InvoiceRecord input;
        // Products are taken to 15 significant digits, so these carry no cents.
        setLine(input, 0, QStringLiteral("1|461168601842738"));
        // The two products sum to 922,337,203,685,476, which can still be held exactly.
        setLine(input, 1, QStringLiteral("1|461168601842738"));
        QVERIFY(RecalculateTotals(input, TaxSettings{}).computable());
        QCOMPARE(input.Subtotal1, QStringLiteral("922,337,203,685,476.00"));
        QCOMPARE(input.Total, QStringLiteral("922,337,203,685,476.00"));

        // The third line's 2 takes the sum past the range. That line's own amount is still
        // computed, but every sum that includes it is not.
        setLine(input, 2, QStringLiteral("1|2"));
        const TotalsReport over = RecalculateTotals(input, TaxSettings{});
        QCOMPARE(over.NotComputable,
                 (QList<int>{InvoiceRecord::Subtotal1Field, InvoiceRecord::Subtotal2Field,
                             InvoiceRecord::TotalField}));
        QCOMPARE(input.Lines[2].Extended, QStringLiteral("2.00"));
        QCOMPARE(input.Subtotal1, NotComputableText);
        // Salestax is not reported, since TaxSettings{} has no rate.
        QCOMPARE(input.Salestax, QStringLiteral("0.00")); // no rate: no tax to compute
    }

    // The tax itself beyond the range.
    void taxBeyondTheRangeIsNotComputable() {
        InvoiceRecord input;
        // 900,000,000,000,000 at 200% gives 1.8 × 10¹⁵ of tax, which cannot be held, so only
        // Salestax and Total fail while Subtotal2 is still shown.
        setLine(input, 0, QStringLiteral("1|900000000000000"));
        const TotalsReport report =
            RecalculateTotals(input, TaxSettings{QStringLiteral("200"), false});
        QCOMPARE(report.NotComputable,
                 (QList<int>{InvoiceRecord::SalestaxField, InvoiceRecord::TotalField}));
        QCOMPARE(input.Subtotal2, QStringLiteral("900,000,000,000,000.00"));
    }

    void noMarkerNoStop() {
        InvoiceRecord record;
        // A default record holds no marker.
        QVERIFY(!HasNotComputableAmount(record));
        const QList<int> computed{InvoiceRecord::Subtotal1Field, InvoiceRecord::Subtotal2Field,
                                  InvoiceRecord::SalestaxField, InvoiceRecord::TotalField,
                                  extendedFields({14}).front()};
        // Each computed field holding the marker on its own is enough to be detected, including a
        // line's extended amount.
        for (const int field : computed) {
            InvoiceRecord marked;
            marked.field(field) = NotComputableText;
            QVERIFY(HasNotComputableAmount(marked));
        }
    }

    void totalFromTax_data() {
        QTest::addColumn<QString>("salestax");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("total");
        // The total is Subtotal2 + Shipping + Salestax as typed: 149.97 + 12.50 + 5 = 167.47.
        QTest::newRow("tax typed over") << "5"
                                        << "12.50"
                                        << "167.47";
        // "1-" is read as −1: 149.97 + 12.50 − 1 = 161.47.
        QTest::newRow("tax with trailing minus") << "1-"
                                                 << "12.50"
                                                 << "161.47";
        QTest::newRow("tax lone minus") << "-"
                                        << "12.50" << NotComputableText;
        QTest::newRow("shipping unreadable") << "4.69"
                                             << "1.2.3" << NotComputableText;
    }
    void totalFromTax() {
        QFETCH(QString, salestax);
        QFETCH(QString, shipping);
        QFETCH(QString, total);
        InvoiceRecord out;
        setLine(out, 0, QStringLiteral("3|19.99|no|59.97"));
        out.Subtotal1 = QStringLiteral("159.97");
        out.Discount = QStringLiteral("10");
        out.Subtotal2 = QStringLiteral("149.97");
        out.Shipping = shipping;
        out.Salestax = salestax;
        out.Total = QStringLiteral("old");
        // Only Total is rewritten: the tax, the line amounts and Subtotal2 keep their texts, as
        // the checks below confirm.
        const TotalsReport report = RecalculateTotalFromTax(out);
        QCOMPARE(out.Total, total);
        QCOMPARE(report.computable(), total != NotComputableText);
        QCOMPARE(out.Salestax, salestax);
        QCOMPARE(out.Lines[0].Extended, QStringLiteral("59.97"));
        QCOMPARE(out.Subtotal2, QStringLiteral("149.97"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"
