/*
 * Checks RegionalSettings against QLocale for several locales: writing and reading short dates,
 * writing currency from an integer count of ten-thousandths, and the stamp of date and time. The
 * clock is fixed at 15 December 2026 for the whole case, so a date read without a year lands in
 * 2026. Each _data function feeds its rows to the same-named test through QFETCH, and expected
 * results are often built from QLocale's own output so that only the program's departures from the
 * locale are written out.
 */
#include "base/clock.h"
#include "base/regional_settings.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

class TestRegionalSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows such as "us no year" depend on this fixed now; cleanupTestCase clears it again.
    void initTestCase() { Clock::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(9, 30))); }
    void cleanupTestCase() { Clock::clearFixedNow(); }

    // QLocale::c() is treated as US order: short dates unpadded, list dates padded to two digits,
    // so 3/4/2024 becomes 03/04/2024.
    void cLocaleMeansUnitedStates() {
        const RegionalSettings regional{QLocale::c()};
        QCOMPARE(regional.shortDateFormat(), QStringLiteral("M/d/yyyy"));
        QCOMPARE(regional.formatShortDate(QDate(2024, 3, 14)), QStringLiteral("3/14/2024"));
        QCOMPARE(regional.formatListDate(QDate(2024, 3, 4)), QStringLiteral("03/04/2024"));
    }

    void readDate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        const QDate none;
        QTest::newRow("us slash") << "en_US"
                                  << "3/14/2024" << QDate(2024, 3, 14);
        QTest::newRow("us dash") << "en_US"
                                 << "3-14-2024" << QDate(2024, 3, 14);
        QTest::newRow("us padded") << "en_US"
                                   << "  03/04/2024 " << QDate(2024, 3, 4);
        QTest::newRow("us iso") << "en_US"
                                << "2024-03-14" << QDate(2024, 3, 14);
        // Without a year the year of the fixed now is taken: 2026.
        QTest::newRow("us no year") << "en_US"
                                    << "3/14" << QDate(2026, 3, 14);
        // 24 reads as 2024 while 95 reads as 1995, so two-digit years do not all go into one
        // century.
        QTest::newRow("us two-digit year") << "en_US"
                                           << "3/14/24" << QDate(2024, 3, 14);
        QTest::newRow("us old two-digit year") << "en_US"
                                               << "3/14/95" << QDate(1995, 3, 14);
        QTest::newRow("us impossible") << "en_US"
                                       << "99-99-9999" << none;
        // In US order 14 would be the month, which does not exist, so the text is refused rather
        // than read day first.
        QTest::newRow("us day order refused") << "en_US"
                                              << "14/3/2024" << none;
        QTest::newRow("leap day") << "en_US"
                                  << "2/29/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "en_US"
                                     << "2/29/2023" << none;
        QTest::newRow("empty") << "en_US"
                               << "" << none;
        QTest::newRow("letters") << "en_US"
                                 << "tomorrow" << none;
        QTest::newRow("one number") << "en_US"
                                    << "12" << none;
        QTest::newRow("four groups") << "en_US"
                                     << "1/2/3/4" << none;
        QTest::newRow("trailing separator") << "en_US"
                                            << "1/2/" << none;
        QTest::newRow("five-digit year") << "en_US"
                                         << "1/2/20245" << none;
        QTest::newRow("uk order") << "en_GB"
                                  << "14/03/2024" << QDate(2024, 3, 14);
        // A German date reads with the locale's own dot and with a slash alike.
        QTest::newRow("german own separator") << "de_DE"
                                              << "14.03.2024" << QDate(2024, 3, 14);
        QTest::newRow("german slash") << "de_DE"
                                      << "14/3/2024" << QDate(2024, 3, 14);
    }
    // Each row is read both as text and as Latin-1 bytes, and both overloads must agree; no result
    // is compared as an invalid QDate.
    void readDate() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const RegionalSettings regional{QLocale(locale)};
        const auto fromText = regional.readDate(QStringView(text));
        const QByteArray bytes = text.toLatin1();
        const auto fromBytes = regional.readDate(QByteArrayView(bytes));
        QCOMPARE(fromText.value_or(QDate()), expected);
        QCOMPARE(fromBytes.value_or(QDate()), expected);
    }

    void ownShortDateReadsBack_data() {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "nl_NL"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Whatever formatShortDate writes for 7 November 2024 must read back as the same date; since 7
    // and 11 differ, a swapped day and month would fail.
    void ownShortDateReadsBack() {
        QFETCH(QString, locale);
        const RegionalSettings regional{QLocale(locale)};
        const QDate date(2024, 11, 7);
        const QString text = regional.formatShortDate(date);
        QCOMPARE(regional.readDate(QStringView(text)).value_or(QDate()), date);
    }

    // Amounts are in ten-thousandths, so 1347'9500 is 1347.95; half a cent rounds up, 1.0050 to
    // $1.01, and 1.0049 to $1.00.
    void currency_data() {
        QTest::addColumn<qint64>("tenThousandths");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << qint64(1347'9500) << "$1,347.95";
        QTest::newRow("half cent up") << qint64(1'0050) << "$1.01";
        QTest::newRow("just below half") << qint64(1'0049) << "$1.00";
        QTest::newRow("zero") << qint64(0) << "$0.00";
        // The largest qint64 must keep every digit and round to .58, more digits than a double
        // holds exactly.
        QTest::newRow("huge exact") << qint64(922337203685477'5807) << "$922,337,203,685,477.58";
    }
    void currency() {
        QFETCH(qint64, tenThousandths);
        QFETCH(QString, expected);
        const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
        QCOMPARE(regional.formatCurrency(tenThousandths), expected);
    }

    // The region gives the symbol, its place, the negative form and the
    // number of decimals; the number is written as every amount of the
    // program is, with "." and ",", so that paper never mixes the two.
    void currencyOfTheRegionWithTheProgramsSeparators_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<qint64>("tenThousandths");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("number");
        QTest::newRow("us") << "en_US" << qint64(1347'9500) << "$"
                            << "1,347.95";
        QTest::newRow("de") << "de_DE" << qint64(1347'9500) << "€"
                            << "1,347.95";
        QTest::newRow("fr") << "fr_FR" << qint64(1347'9500) << "€"
                            << "1,347.95";
        // The number carries no sign here; the negative form comes from the region's currency
        // string.
        QTest::newRow("de negative") << "de_DE" << qint64(-82'9500) << "€"
                                     << "82.95";
        QTest::newRow("de millions") << "de_DE" << qint64(1234567'0000) << "€"
                                     << "1,234,567.00";
        // ja_JP writes no decimals, so 1347.95 rounds to 1,348.
        QTest::newRow("japan, no decimals") << "ja_JP" << qint64(1347'9500) << "￥"
                                            << "1,348";
    }
    void currencyOfTheRegionWithTheProgramsSeparators() {
        QFETCH(QString, region);
        QFETCH(qint64, tenThousandths);
        QFETCH(QString, symbol);
        QFETCH(QString, number);
        const QLocale locale(region);
        const RegionalSettings regional{locale};
        const QString shown = regional.formatCurrency(tenThousandths);
        QVERIFY2(shown.contains(number), qPrintable(shown));
        QVERIFY2(shown.contains(symbol), qPrintable(shown));
        // Symbol, its place and the negative form as the region writes them.
        const double value = double(tenThousandths) / 10000;
        // Two decimals when the expected number has a point, else none; for de_DE this gives
        // 1.347,95, which the comparison swaps for 1,347.95 inside QLocale's own currency text.
        const QString regionNumber =
            locale.toString(std::abs(value), 'f', number.contains(u'.') ? 2 : 0);
        QCOMPARE(shown, QString(locale.toCurrencyString(value)).replace(regionNumber, number));
    }

    void negativeCurrencyFollowsLocale() {
        const QLocale us(QStringLiteral("en_US"));
        const RegionalSettings regional{us};
        // For en_US a negative amount matches QLocale's currency string exactly.
        QCOMPARE(regional.formatCurrency(-12'3400), us.toCurrencyString(-12.34));
        // The smallest qint64 has no positive counterpart; only a non-empty result is required.
        QVERIFY(!regional.formatCurrency(std::numeric_limits<qint64>::min()).isEmpty());
    }

    // The printed journal's stamp: short date and long time, no time zone.
    void generalDateTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // "C" gives the same stamp as en_US: 12-hour time with AM or PM, while de_DE uses 24-hour
        // time.
        QTest::newRow("no region") << "C"
                                   << "12/17/2026 10:03:15 PM";
        QTest::newRow("en_US") << "en_US"
                               << "12/17/2026 10:03:15 PM";
        QTest::newRow("de_DE") << "de_DE"
                               << "17.12.2026 22:03:15";
    }
    void generalDateTime() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const RegionalSettings regional{QLocale(locale)};
        // The moment is in UTC and the expected text keeps 22:03:15, so the stamp shows the time
        // as given.
        const QDateTime moment(QDate(2026, 12, 17), QTime(22, 3, 15), QTimeZone::utc());
        QCOMPARE(regional.formatGeneralDateTime(moment), expected);
    }
};

QTEST_APPLESS_MAIN(TestRegionalSettings)
#include "test_regional_settings.moc"
