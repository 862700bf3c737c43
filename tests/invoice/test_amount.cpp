/*
 * Checks Amount, a fixed-point money value held as integer units of one ten-thousandth (5 is
 * 50000), and the helpers around it. The tables cover ReadAmount parsing of text and bytes,
 * FormatAmount and FormatAmountText rounding to cents, CurrencyAmountText, checked addition and
 * subtraction with AmountSum, LeadingNumber, and MultiplyDecimal. Values range over
 * ±Amount::MaxUnits, and the most negative qint64 is excluded. Each parsing row goes through both
 * the QStringView and QByteArrayView overloads, so the two must agree on every input.
 */
#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "invoice/decimal_product.h"

#include <QTest>

#include <cmath>

namespace {

// The "largest" row shows that Max is 922337203685477.5807 in units, the largest qint64. The valid
// range is therefore the symmetric ±Max.
constexpr qint64 Max = Amount::MaxUnits;
// The sentinel is safe because Amount::fromUnits rejects this value, so no expected result can
// equal it.
constexpr qint64 Fails = std::numeric_limits<qint64>::min(); // "no value" in the tables

// Unwraps fromUnits without a check, so it is only called with values inside ±Max.
Amount units(qint64 value) {
    return Amount::fromUnits(value).value();
}

} // namespace

class TestAmount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Text is rounded to four decimals, half to even: 1.00005 stays at 10000 because 0 is even,
    // 1.00015 rises to 10002, and anything beyond the half, as in 1.000050001, rounds up to 10001.
    void readAmount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("whole") << "5" << qint64(50000);
        QTest::newRow("point after") << "5." << qint64(50000);
        QTest::newRow("point before") << ".5" << qint64(5000);
        QTest::newRow("blanks around") << "  12.34  " << qint64(123400);
        QTest::newRow("minus before") << "-5" << qint64(-50000);
        // A trailing minus is accepted as a sign, but only one minus in total, placed first or
        // last.
        QTest::newRow("minus after") << "5-" << qint64(-50000);
        QTest::newRow("thousands") << "1,250.00" << qint64(12500000);
        // Commas are ignored anywhere in the whole part, but a comma in the fraction fails, as in
        // "1.000,5".
        QTest::newRow("commas anywhere in whole part") << "1,2,,3" << qint64(1230000);
        QTest::newRow("leading comma") << ",5" << qint64(50000);
        QTest::newRow("leading zeros") << "0000000000000000000000012" << qint64(120000);
        QTest::newRow("half to even stays") << "1.00005" << qint64(10000);
        QTest::newRow("half to even rises") << "1.00015" << qint64(10002);
        QTest::newRow("above half") << "1.000050001" << qint64(10001);
        QTest::newRow("below half") << "1.00004999" << qint64(10000);
        QTest::newRow("negative half to even") << "-0.00015" << qint64(-2);
        QTest::newRow("rounding carries") << "0.99995" << qint64(10000);
        QTest::newRow("largest") << "922337203685477.5807" << Max;
        QTest::newRow("most negative") << "-922337203685477.5807" << -Max;
        // Rounding down from past Max lands on Max and succeeds. 922337203685477.58075 below
        // rounds up past it and fails.
        QTest::newRow("largest by rounding down") << "922337203685477.58074999" << Max;

        QTest::newRow("empty") << "" << Fails;
        QTest::newRow("blanks only") << "   " << Fails;
        QTest::newRow("lone point") << "." << Fails;
        QTest::newRow("lone minus") << "-" << Fails;
        QTest::newRow("minus and point") << "-." << Fails;
        QTest::newRow("lone comma") << "," << Fails;
        QTest::newRow("second point") << "1.2.3" << Fails;
        QTest::newRow("two minus signs") << "-5-" << Fails;
        QTest::newRow("double minus") << "--5" << Fails;
        QTest::newRow("minus inside") << "5-5" << Fails;
        QTest::newRow("plus sign") << "+5" << Fails;
        QTest::newRow("blank after minus") << "- 5" << Fails;
        QTest::newRow("blank inside") << "1 000" << Fails;
        QTest::newRow("tab") << "\t5" << Fails;
        QTest::newRow("letter") << "5a" << Fails;
        QTest::newRow("currency sign") << "$5" << Fails;
        QTest::newRow("comma in fraction") << "1.000,5" << Fails;
        QTest::newRow("just past largest") << "922337203685477.5808" << Fails;
        QTest::newRow("just past most negative") << "-922337203685477.5808" << Fails;
        QTest::newRow("past largest by rounding up") << "922337203685477.58075" << Fails;
        QTest::newRow("far too large") << "99999999999999999999999" << Fails;
    }
    // The byte overload gets the Latin-1 form of the same text and must give the same units or
    // fail the same way.
    void readAmount() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        const auto fromText = ReadAmount(QStringView(text));
        const QByteArray bytes = text.toLatin1();
        const auto fromBytes = ReadAmount(QByteArrayView(bytes));
        if (expected == Fails) {
            QVERIFY(!fromText);
            QVERIFY(!fromBytes);
        } else {
            QVERIFY(fromText);
            QCOMPARE(fromText->units(), expected);
            QVERIFY(fromBytes);
            QCOMPARE(fromBytes->units(), expected);
        }
        // Whatever reads as an amount keeps its syntax for FormatAmountText.
        if (expected != Fails)
            QVERIFY(IsAmountText(text));
    }

    // FormatAmount rounds to cents, so reading its text back can be off by at most half a cent, 50
    // units. For example, 12345678 shows as "1,234.57" and reads back as 12345700, 22 units away.
    void formatAmountReadsBack() {
        for (qint64 value : {qint64(0), qint64(1), qint64(-1), qint64(12345678), Max, -Max}) {
            const auto rounded = ReadAmount(FormatAmount(units(value)));
            QVERIFY2(rounded, qPrintable(FormatAmount(units(value))));
            QVERIFY(std::llabs(rounded->units() - value) <= 50);
        }
    }

    // LeadingNumber reads the longest leading decimal number after blanks and an optional sign,
    // and returns 0 when there is none. It stops at a second point, a comma, an 'e' or a letter,
    // and ignores a trailing minus. A value too small to represent comes out as 0.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("stops at second point") << "1.2.3" << 1.2;
        QTest::newRow("stops at letters") << "12abc" << 12.0;
        QTest::newRow("leading blanks and sign") << "   -3.5x" << -3.5;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("blank after sign") << "- 4" << 0.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("no exponent") << "1e5" << 1.0;
        QTest::newRow("comma stops") << "1,000" << 1.0;
        QTest::newRow("trailing minus ignored") << "5-" << 5.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("tiny") << "0." + QString(400, u'0') + "1" << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    // Too many digits give infinity rather than failing, and the negative form keeps its sign.
    void leadingNumberHuge() {
        QVERIFY(std::isinf(LeadingNumber(QStringLiteral("1") + QString(400, u'0'))));
        QVERIFY(LeadingNumber(QStringLiteral("-1") + QString(400, u'0')) < 0);
    }

    // FormatAmount rounds half away from zero to cents and groups thousands: 12340050 becomes
    // "1,234.01", -50 becomes "-0.01", and -49 becomes "0.00" with no minus sign.
    void formatAmount_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half") << qint64(5000) << "0.50";
        QTest::newRow("grouped, half up") << qint64(12340050) << "1,234.01";
        QTest::newRow("negative") << qint64(-50000) << "-5.00";
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("below half a cent") << qint64(49) << "0.00";
        QTest::newRow("small negative is zero") << qint64(-49) << "0.00";
        QTest::newRow("negative half away") << qint64(-50) << "-0.01";
        QTest::newRow("carry into thousands") << qint64(9999950) << "1,000.00";
        QTest::newRow("millions") << qint64(12345678900) << "1,234,567.89";
        QTest::newRow("largest") << Max << "922,337,203,685,477.58";
        QTest::newRow("most negative") << -Max << "-922,337,203,685,477.58";
    }
    void formatAmount() {
        QFETCH(qint64, units);
        QFETCH(QString, expected);
        QCOMPARE(FormatAmount(::units(units)), expected);
    }

    // FormatAmountText rounds the exact text, not a four-decimal reading of it. 1.00499999 gives
    // "1.00", while rounding to 1.0050 first would give "1.01". Text too large for an amount is
    // still formatted, and text that is not an amount comes back unchanged.
    void formatAmountText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "5"
                               << "5.00";
        QTest::newRow("half away") << "1.005"
                                   << "1.01";
        QTest::newRow("exact, not four decimals first") << "1.00499999"
                                                        << "1.00";
        QTest::newRow("blanks") << "  12 "
                                << "12.00";
        QTest::newRow("trailing minus") << "5-"
                                        << "-5.00";
        QTest::newRow("thousands") << "1,250"
                                   << "1,250.00";
        QTest::newRow("small negative") << "-0.001"
                                        << "0.00";
        QTest::newRow("larger than an amount") << "99999999999999999999.995"
                                               << "100,000,000,000,000,000,000.00";
        QTest::newRow("not a number") << "abc"
                                      << "abc";
        QTest::newRow("two points") << "1.2.3"
                                    << "1.2.3";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << "   "
                                     << "   ";
    }
    void formatAmountText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatAmountText(text), expected);
    }

    // With en_US settings the dollar sign is placed before the grouped amount. Text too large for
    // an amount comes back grouped to cents without the sign, and text that is not a number comes
    // back unchanged.
    void currencyAmountText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("total") << "167.16"
                               << "$167.16";
        QTest::newRow("grouped") << "1347.95"
                                 << "$1,347.95";
        QTest::newRow("exact value") << "1.00499999"
                                     << "$1.00";
        QTest::newRow("half away") << "2.005"
                                   << "$2.01";
        QTest::newRow("not a number") << "n/a"
                                      << "n/a";
        QTest::newRow("too large for an amount") << "99999999999999999999"
                                                 << "99,999,999,999,999,999,999.00";
    }
    void currencyAmountText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
        QCOMPARE(CurrencyAmountText(text, regional), expected);
    }

    // checkedAdd and checkedSubtract return no value whenever the true result leaves ±Max,
    // including sums that would wrap in 64 bits, as Max + Max does.
    void arithmeticNearTheRange() {
        QCOMPARE(checkedAdd(units(Max - 1), units(1))->units(), Max);
        QVERIFY(!checkedAdd(units(Max), units(1)));
        QVERIFY(!checkedAdd(units(-Max), units(-1)));
        QCOMPARE(checkedAdd(units(Max), units(-Max))->units(), qint64(0));
        QVERIFY(!checkedSubtract(units(-Max), units(1)));
        QVERIFY(!checkedSubtract(units(Max), units(-1)));
        QCOMPARE(checkedSubtract(units(-Max + 1), units(1))->units(), -Max);
        QVERIFY(!Amount::fromUnits(std::numeric_limits<qint64>::min()));
        QCOMPARE(units(-Max).negated().units(), Max);
        // The sum -Max - 1 fits 64 bits but not an amount.
        QVERIFY(!checkedAdd(units(-Max), units(-1)));
        QVERIFY(!checkedAdd(units(-1), units(-Max)));
        QCOMPARE(checkedAdd(units(-Max + 1), units(-1))->units(), -Max);
        QCOMPARE(checkedAdd(units(-Max), units(0))->units(), -Max);
        QCOMPARE(checkedAdd(units(Max), units(0))->units(), Max);
        QVERIFY(!checkedAdd(units(Max), units(Max)));
        QVERIFY(!checkedAdd(units(-Max), units(-Max)));
        QCOMPARE(checkedAdd(units(-Max), units(Max))->units(), qint64(0));
    }

    // Once a sum has left the range it stays failed, so a later addition that would bring it back
    // cannot produce a wrong result.
    void failedSumStaysFailed() {
        AmountSum sum;
        sum.add(units(Max));
        sum.add(units(1));
        sum.add(units(-1)); // would bring a wrapped sum back into range
        QVERIFY(!sum.result());
    }

    // One million cents add up to exactly 100,000,000 units. In odd, even i adds -price then
    // price, giving 0, and odd i adds 2 × price. That makes 500,000 × 2 × 1234567891 units, the
    // expected product. The double total, by contrast, drifts away from 10000.
    void millionLinesSumExactly() {
        AmountSum cents, odd;
        const auto cent = ReadAmount(u"0.01").value();
        const auto price = ReadAmount(u"123,456.7891").value();
        double drifting = 0;
        for (int i = 0; i < 1'000'000; ++i) {
            cents.add(cent);
            odd.add(i % 2 ? price : price.negated());
            odd.add(price);
            drifting += 0.01;
        }
        QCOMPARE(cents.result()->units(), qint64(100'000'000)); // 10,000.00 exactly
        QCOMPARE(FormatAmount(*cents.result()), QStringLiteral("10,000.00"));
        QCOMPARE(odd.result()->units(), qint64(1'000'000) * 1234567891);
        QVERIFY(drifting != 10000.0); // what a double would have shown
    }

    // MultiplyDecimal multiplies a double quantity by an amount. formatted is the exact product
    // rounded half away from zero to cents, and fourDecimals is rounded half to even. For example,
    // 3 × 0.335 = 1.005 shows as "1.01" and keeps 10050 units, while 0.5 × 0.0003 = 0.00015 keeps
    // 2 units.
    void decimalProduct_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("fourDecimals");
        QTest::newRow("1.005 away from zero") << 3.0 << "0.335"
                                              << "1.01" << qint64(10050);
        QTest::newRow("0.4995 kept") << 1.5 << "0.333"
                                     << "0.50" << qint64(4995);
        QTest::newRow("binary noise removed") << 3.0 << "0.1"
                                              << "0.30" << qint64(3000);
        QTest::newRow("half to even at four") << 0.5 << "0.0003"
                                              << "0.00" << qint64(2);
        QTest::newRow("zero quantity") << 0.0 << "5"
                                       << "0.00" << qint64(0);
        QTest::newRow("negative price") << 2.0 << "1.25-"
                                        << "-2.50" << qint64(-25000);
        QTest::newRow("large") << 1.0 << "1234567.89"
                               << "1,234,567.89" << qint64(12345678900);
        // A product beyond ±Max is still formatted, but it has no four-decimal amount.
        QTest::newRow("beyond an amount") << 9999999.0 << "99999999999999"
                                          << "999,999,899,999,990,000,000.00" << Fails;
    }
    void decimalProduct() {
        QFETCH(double, quantity);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QFETCH(qint64, fourDecimals);
        const auto product = MultiplyDecimal(quantity, ReadAmount(price).value());
        QVERIFY(product);
        QCOMPARE(product->formatted, shown);
        if (fourDecimals == Fails)
            QVERIFY(!product->fourDecimals);
        else
            QCOMPARE(product->fourDecimals.value().units(), fourDecimals);
    }

    // An infinite quantity gives no product, and DecimalOf gives no value for NaN.
    void infiniteProductIsNoNumber() {
        QVERIFY(!MultiplyDecimal(HUGE_VAL, units(10000)));
        QVERIFY(!DecimalOf(std::nan("")));
    }
};

// No GUI application object is created, since only arithmetic and text are tested.
QTEST_GUILESS_MAIN(TestAmount)
#include "test_amount.moc"
