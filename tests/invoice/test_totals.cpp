#include "invoice/totals.h"

#include <QTest>

namespace {

// One item line as "qty|price" or "qty|price|exempt", optionally
// "qty|price|exempt|extended shown before".
void setLine(TotalsInput& input, int i, const QString& lineText) {
    const QStringList parts = lineText.split(u'|');
    input.Qty[i] = parts.value(0);
    input.Price[i] = parts.value(1);
    input.TaxExempt[i] = parts.value(2) == u"exempt";
    input.Extended[i] = parts.value(3);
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

        QTest::newRow("worked example")
            << QStringList{"3|19.99", "1|100|exempt"} << "10"
            << "12.50"
            << "7.5" << true << QStringList{"59.97", "100.00"}
            << Expected{"159.97", "10", "149.97", "12.50", "4.69", "167.16"};
        QTest::newRow("no priced line") << QStringList{} << ""
                                        << ""
                                        << "5" << false << QStringList{}
                                        << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("quantity zero counts")
            << QStringList{"0|5"} << ""
            << ""
            << "" << false << QStringList{"0.00"}
            << Expected{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        QTest::newRow("1.005 shown away from zero, summed as 1.0050")
            << QStringList{"3|0.335", "3|0.335"} << ""
            << ""
            << "" << false << QStringList{"1.01", "1.01"}
            << Expected{"2.01", "0.00", "2.01", "0.00", "0.00", "2.01"};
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
        QTest::newRow("discount beyond taxed sum, shipping taxed")
            << QStringList{"1|10"} << "20"
            << "100"
            << "10" << true << QStringList{"10.00"}
            << Expected{"10.00", "20", "-10.00", "100", "9.00", "99.00"};
        QTest::newRow("discount beyond taxed sum, shipping not taxed")
            << QStringList{"1|10"} << "20"
            << "100"
            << "10" << false << QStringList{"10.00"}
            << Expected{"10.00", "20", "-10.00", "100", "0.00", "90.00"};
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
        QTest::newRow("shipping with trailing minus")
            << QStringList{"1|10"} << ""
            << "5-"
            << "" << false << QStringList{"10.00"}
            << Expected{"10.00", "0.00", "10.00", "5-", "0.00", "5.00"};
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
        QTest::newRow("price typed as 5 is not reformatted")
            << QStringList{"2|5"} << ""
            << ""
            << "" << false << QStringList{"10.00"}
            << Expected{"10.00", "0.00", "10.00", "0.00", "0.00", "10.00"};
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

        TotalsInput input;
        for (int i = 0; i < lines.size(); ++i)
            setLine(input, i, lines[i]);
        input.Discount = discount;
        input.Shipping = shipping;
        const InvoiceTotals out = RecalculateTotals(input, TaxSettings{rate, taxShipping});

        for (int i = 0; i < TotalsInput::LineCount; ++i)
            QCOMPARE(out.Extended[i], extended.value(i));
        const QStringList actual{out.Subtotal1, out.Discount, out.Subtotal2,
                                 out.Shipping,  out.Salestax, out.Total};
        QCOMPARE(actual, totals);
    }

    // Readable fields give the same result whatever the window showed before.
    void previousOutputsDoNotMatter() {
        TotalsInput input;
        setLine(input, 0, QStringLiteral("3|19.99|no|1,000.00"));
        input.Discount = QStringLiteral("10");
        input.Shipping = QStringLiteral("12.50");
        input.Subtotal1 = input.Subtotal2 = input.Total = QStringLiteral("abc");
        input.Salestax = QStringLiteral("99");
        const auto out = RecalculateTotals(input, TaxSettings{QStringLiteral("7.5"), true});
        QCOMPARE(out.Extended[0], QStringLiteral("59.97"));
        QCOMPARE(out.Salestax, QStringLiteral("4.69")); // typed tax replaced
        QCOMPARE(out.Total, QStringLiteral("67.16"));
    }

    // An unreadable discount, shipping or tax leaves the outputs that depend
    // on it as they were.
    void unreadableFieldsLeaveTheirOutputs_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<bool>("taxShipping");
        QTest::addColumn<Expected>("totals"); // Subtotal1, Subtotal2, Salestax, Total
        QTest::newRow("discount lone minus")
            << "-"
            << "5" << false << Expected{"100.00", "old s2", "old tax", "old total"};
        QTest::newRow("discount two points")
            << "1.2.3"
            << "5" << false << Expected{"100.00", "old s2", "old tax", "old total"};
        QTest::newRow("discount blanks are not empty")
            << "  "
            << "5" << false << Expected{"100.00", "old s2", "old tax", "old total"};
        QTest::newRow("shipping lone minus, not taxed")
            << "0"
            << "-" << false << Expected{"100.00", "100.00", "10.00", "old total"};
        QTest::newRow("shipping lone minus, taxed")
            << "0"
            << "-" << true << Expected{"100.00", "100.00", "old tax", "old total"};
    }
    void unreadableFieldsLeaveTheirOutputs() {
        QFETCH(QString, discount);
        QFETCH(QString, shipping);
        QFETCH(bool, taxShipping);
        QFETCH(Expected, totals);
        TotalsInput input;
        setLine(input, 0, QStringLiteral("1|100"));
        input.Discount = discount;
        input.Shipping = shipping;
        input.Subtotal2 = QStringLiteral("old s2");
        input.Salestax = QStringLiteral("old tax");
        input.Total = QStringLiteral("old total");
        const auto out = RecalculateTotals(input, TaxSettings{QStringLiteral("10"), taxShipping});
        QCOMPARE((QStringList{out.Subtotal1, out.Subtotal2, out.Salestax, out.Total}), totals);
        QCOMPARE(out.Discount, discount);
        QCOMPARE(out.Shipping, shipping);
    }

    // A line whose amount cannot be held shows its product but leaves the
    // sums as they were rather than showing a wrapped number.
    void amountsBeyondTheRangeLeaveTheSums() {
        TotalsInput input;
        setLine(input, 0, QStringLiteral("9999999|99999999999999"));
        setLine(input, 1, QStringLiteral("1|5"));
        input.Subtotal1 = QStringLiteral("1.00");
        input.Subtotal2 = QStringLiteral("1.00");
        input.Salestax = QStringLiteral("0.10");
        input.Total = QStringLiteral("1.10");
        const auto out = RecalculateTotals(input, TaxSettings{QStringLiteral("10"), false});
        QCOMPARE(out.Extended[0], QStringLiteral("999,999,899,999,990,000,000.00"));
        QCOMPARE(out.Extended[1], QStringLiteral("5.00"));
        QCOMPARE(out.Subtotal1, QStringLiteral("1.00"));
        QCOMPARE(out.Subtotal2, QStringLiteral("1.00"));
        QCOMPARE(out.Salestax, QStringLiteral("0.10"));
        QCOMPARE(out.Total, QStringLiteral("1.10"));
    }

    void sumsNearTheRangeStayExact() {
        TotalsInput input;
        // Products are taken to 15 significant digits, so these carry no cents.
        setLine(input, 0, QStringLiteral("1|461168601842738"));
        setLine(input, 1, QStringLiteral("1|461168601842738"));
        const auto out = RecalculateTotals(input, TaxSettings{});
        QCOMPARE(out.Subtotal1, QStringLiteral("922,337,203,685,476.00"));
        QCOMPARE(out.Total, QStringLiteral("922,337,203,685,476.00"));

        setLine(input, 2, QStringLiteral("1|2"));
        input.Subtotal1 = QStringLiteral("kept");
        const auto over = RecalculateTotals(input, TaxSettings{});
        QCOMPARE(over.Subtotal1, QStringLiteral("kept"));
    }

    void totalFromTax_data() {
        QTest::addColumn<QString>("salestax");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("total");
        QTest::newRow("tax typed over") << "5"
                                        << "12.50"
                                        << "167.47";
        QTest::newRow("tax with trailing minus") << "1-"
                                                 << "12.50"
                                                 << "161.47";
        QTest::newRow("tax lone minus") << "-"
                                        << "12.50"
                                        << "old";
        QTest::newRow("shipping unreadable") << "4.69"
                                             << "1.2.3"
                                             << "old";
    }
    void totalFromTax() {
        QFETCH(QString, salestax);
        QFETCH(QString, shipping);
        QFETCH(QString, total);
        TotalsInput input;
        setLine(input, 0, QStringLiteral("3|19.99|no|59.97"));
        input.Subtotal1 = QStringLiteral("159.97");
        input.Discount = QStringLiteral("10");
        input.Subtotal2 = QStringLiteral("149.97");
        input.Shipping = shipping;
        input.Salestax = salestax;
        input.Total = QStringLiteral("old");
        const auto out = RecalculateTotalFromTax(input);
        QCOMPARE(out.Total, total);
        QCOMPARE(out.Salestax, salestax);
        QCOMPARE(out.Extended[0], QStringLiteral("59.97"));
        QCOMPARE(out.Subtotal2, QStringLiteral("149.97"));
    }
};

QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"
