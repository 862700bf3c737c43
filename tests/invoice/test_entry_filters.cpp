/*
 * Tests the entry filters with Qt's data-driven tests: each _data slot adds named rows, and the
 * slot of the same name fetches one row at a time and checks a filter against it. The filters
 * covered are the keystroke filter with and without regional settings, the conversion of regional
 * amount text to the program's form, e-mail validation, invoice-date validation and the paid
 * reading of a payment term. The regional tests build RegionalSettings from a QLocale name for
 * each row. The date test fixes Clock to a set moment first and clears it afterwards.
 */
#include "base/clock.h"
#include "base/regional_settings.h"
#include "invoice/entry_filters.h"

#include <QTest>

class TestEntryFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyFilter_data() {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        // Each AllowedKeys set becomes a QString column. The rows expect amounts to take digits
        // and '.' but neither '-' nor ','. Signed amounts also take '-', dates take '/' and '-'
        // but not '.', and whole numbers take neither '/' nor '.'.
        const QString amount = AllowedKeys::Amount.toString();
        const QString signedAmount = AllowedKeys::SignedAmount.toString();
        const QString date = AllowedKeys::Date.toString();
        const QString number = AllowedKeys::WholeNumber.toString();
        QTest::newRow("digit in quantity") << amount << QChar(u'7') << true;
        QTest::newRow("letter in quantity") << amount << QChar(u'a') << false;
        QTest::newRow("point in price") << amount << QChar(u'.') << true;
        QTest::newRow("minus in discount") << amount << QChar(u'-') << false;
        QTest::newRow("minus in shipping") << signedAmount << QChar(u'-') << true;
        QTest::newRow("comma in price") << amount << QChar(u',') << false;
        QTest::newRow("slash in date") << date << QChar(u'/') << true;
        QTest::newRow("dash in date") << date << QChar(u'-') << true;
        QTest::newRow("point in date") << date << QChar(u'.') << false;
        QTest::newRow("slash in invoice number") << number << QChar(u'/') << false;
        QTest::newRow("point in invoice number") << number << QChar(u'.') << false;
        // Backspace (8) passes, while Enter (13), Ctrl+C (3) and Ctrl+V (22) are refused even in
        // fields that take digits.
        QTest::newRow("backspace") << number << QChar(8) << true;
        QTest::newRow("enter") << amount << QChar(13) << false;
        QTest::newRow("ctrl+c") << amount << QChar(3) << false;
        QTest::newRow("ctrl+v") << signedAmount << QChar(22) << false;
        // A letter in the allowed set matches either case: 'B' passes against "abc" and comes back
        // as 'B'.
        QTest::newRow("letters ignore case") << QStringLiteral("abc") << QChar(u'B') << true;
    }
    void keyFilter() {
        QFETCH(QString, allowed);
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        const auto typed = KeyFilter(key, allowed, true);
        QCOMPARE(typed.has_value(), accepted);
        if (accepted)
            QCOMPARE(*typed, key); // returned unchanged, not upper-cased
    }

    void backspaceOnlyWhenAllowed() {
        // With the third argument false, backspace is refused while a digit still passes, so the
        // flag decides backspace and not the other keys.
        QVERIFY(!KeyFilter(QChar(8), AllowedKeys::Amount, false));
        QVERIFY(KeyFilter(QChar(u'5'), AllowedKeys::Amount, false));
    }

    // Amounts keep the decimal point "." in every region; the region's own
    // decimal key types it, and a date field takes the region's separator.
    void regionalKeyFilter_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("typed"); // empty: refused
        const QString amount = AllowedKeys::Amount.toString();
        const QString signedAmount = AllowedKeys::SignedAmount.toString();
        const QString date = AllowedKeys::Date.toString();
        const QString number = AllowedKeys::WholeNumber.toString();
        // In de_DE the region's decimal key ',' types '.' into any amount field, and '.' itself is
        // also taken; a whole-number field still refuses ','.
        QTest::newRow("de comma in a price") << "de_DE" << amount << QChar(u',') << ".";
        QTest::newRow("de point in a price") << "de_DE" << amount << QChar(u'.') << ".";
        QTest::newRow("de comma in shipping") << "de_DE" << signedAmount << QChar(u',') << ".";
        QTest::newRow("de comma in an invoice number") << "de_DE" << number << QChar(u',') << "";
        // Date fields take the region's separator: '.' in de_DE and de_CH, '/' in fr_FR; ',' is
        // never taken, and en_US refuses '.'.
        QTest::newRow("de point in a date") << "de_DE" << date << QChar(u'.') << ".";
        QTest::newRow("de comma in a date") << "de_DE" << date << QChar(u',') << "";
        QTest::newRow("de letter in a price") << "de_DE" << amount << QChar(u'a') << "";
        QTest::newRow("fr comma in a price") << "fr_FR" << amount << QChar(u',') << ".";
        QTest::newRow("fr point in a date") << "fr_FR" << date << QChar(u'.') << "";
        QTest::newRow("fr slash in a date") << "fr_FR" << date << QChar(u'/') << "/";
        // Where ',' is not the decimal key, as in en_US and the C locale, a ',' in an amount is
        // refused.
        QTest::newRow("us comma in a price") << "en_US" << amount << QChar(u',') << "";
        QTest::newRow("us point in a price") << "en_US" << amount << QChar(u'.') << ".";
        QTest::newRow("us point in a date") << "en_US" << date << QChar(u'.') << "";
        QTest::newRow("no region chosen") << "C" << amount << QChar(u',') << "";
        QTest::newRow("swiss point in a price") << "de_CH" << amount << QChar(u'.') << ".";
        QTest::newRow("swiss point in a date") << "de_CH" << date << QChar(u'.') << ".";
    }
    void regionalKeyFilter() {
        QFETCH(QString, region);
        QFETCH(QString, allowed);
        QFETCH(QChar, key);
        QFETCH(QString, typed);
        const RegionalSettings regional{QLocale(region)};
        // The four-argument form applies the regional settings. A refused key becomes an empty
        // string so that it can be compared with the typed column.
        const auto entered = KeyFilter(key, allowed, true, regional);
        QCOMPARE(entered ? QString(*entered) : QString(), typed);
        // Backspace comes back unchanged in every region and field, since the third argument
        // allows it.
        QCOMPARE(KeyFilter(QChar(8), allowed, true, regional), std::optional(QChar(8)));
    }

    // A number pasted or typed with the region's separators, in the form
    // every amount of the program has.
    void programAmountText_data() {
        // The rows expect the group separators to be removed and the decimal comma to become '.'.
        // Blanks and a leading or trailing minus stay where they were: " -12,5 " becomes " -12.5
        // ".
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // U+202F is the narrow no-break space. Here it serves as a fr_FR group separator, next to
        // a row with plain blanks.
        const QString narrowBlank(QChar(0x202f));
        QTest::newRow("de decimals") << "de_DE"
                                     << "45,50"
                                     << "45.50";
        QTest::newRow("de thousands") << "de_DE"
                                      << "1.234,56"
                                      << "1234.56";
        QTest::newRow("de millions") << "de_DE"
                                     << "1.234.567,8"
                                     << "1234567.8";
        QTest::newRow("de no whole part") << "de_DE"
                                          << ",5"
                                          << ".5";
        QTest::newRow("de no decimals") << "de_DE"
                                        << "5,"
                                        << "5.";
        QTest::newRow("de signs and blanks") << "de_DE"
                                             << " -12,5 "
                                             << " -12.5 ";
        QTest::newRow("de trailing minus") << "de_DE"
                                           << "12,5-"
                                           << "12.5-";
        // Text that does not read as one regional number comes back unchanged. This covers text
        // already in the program's form, a point only, two commas, a lone comma, a currency sign,
        // letters, and empty text.
        QTest::newRow("de already the program's") << "de_DE"
                                                  << "1,234.56"
                                                  << "1,234.56";
        QTest::newRow("de point only") << "de_DE"
                                       << "1.5"
                                       << "1.5";
        QTest::newRow("de two commas") << "de_DE"
                                       << "1,234,567"
                                       << "1,234,567";
        QTest::newRow("de lone comma") << "de_DE"
                                       << ","
                                       << ",";
        QTest::newRow("de currency sign") << "de_DE"
                                          << "45,50 €"
                                          << "45,50 €";
        QTest::newRow("de text") << "de_DE"
                                 << "abc,de"
                                 << "abc,de";
        QTest::newRow("de empty") << "de_DE"
                                  << ""
                                  << "";
        QTest::newRow("fr narrow blanks") << "fr_FR"
                                          << "1" + narrowBlank + "234,56"
                                          << "1234.56";
        QTest::newRow("fr plain blanks") << "fr_FR"
                                         << "1 234 567,50"
                                         << "1234567.50";
        QTest::newRow("fr decimals") << "fr_FR"
                                     << "45,50"
                                     << "45.50";
        // en_US already uses the program's separators, so its text passes through as typed, even
        // "45,50".
        QTest::newRow("us comma stays") << "en_US"
                                        << "45,50"
                                        << "45,50";
        QTest::newRow("us thousands stay") << "en_US"
                                           << "1,234.56"
                                           << "1,234.56";
    }
    void programAmountText() {
        QFETCH(QString, region);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ProgramAmountText(text, RegionalSettings{QLocale(region)}), expected);
    }

    void email_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // The rows expect at least six characters, an '@', a dot somewhere after it, no two
        // adjacent dots and no blank anywhere.
        QTest::newRow("five characters") << "a@b.c" << false;
        QTest::newRow("six characters") << "ab@c.d" << true;
        QTest::newRow("ordinary") << "jane.doe@example.com" << true;
        QTest::newRow("no at sign") << "jane.example.com" << false;
        QTest::newRow("no dot after at") << "jane.doe@example" << false;
        QTest::newRow("dot before at, another after") << "j.doe@mail.example" << true;
        QTest::newRow("adjacent dots after at") << "jane@example..com" << false;
        QTest::newRow("adjacent dots before at") << "jane..doe@example.com" << false;
        QTest::newRow("blank inside") << "jane doe@example.com" << false;
        QTest::newRow("leading blank") << " jane@example.com" << false;
        QTest::newRow("trailing blank") << "jane@example.com " << false;
        // When the part after '@' reads as a number, the rows round it half to even: 0.5 to 0, 1.5
        // to 2 and 32767.5 to 32768. A result from 1 to 32767 is refused. A result of 0, one above
        // 32767, or text that is no number passes.
        QTest::newRow("rest 12.5") << "name@12.5" << false;
        QTest::newRow("rest 0.2") << "name@0.2" << true;
        QTest::newRow("rest 0.5 rounds to 0") << "name@0.5" << true;
        QTest::newRow("rest 1.5 rounds to 2") << "name@1.5" << false;
        QTest::newRow("rest 32767.4") << "name@32767.4" << false;
        QTest::newRow("rest 32767.5 rounds past the range") << "name@32767.5" << true;
        QTest::newRow("rest 123.45.67 is no number") << "name@123.45.67" << true;
        // A second '@' does not make the address invalid.
        QTest::newRow("second at sign") << "a@b@example.com" << true;
        QTest::newRow("dot only before at") << "j.doe@examplecom" << false;
    }
    void email() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(IsValidEmail(address), valid);
    }

    void everyForbiddenCharacterRefused() {
        const QString forbidden = QStringLiteral(" !#$%^&*()=+{}[]|\\;:'/?>,<\"");
        // The size check makes sure the escaped literal still holds all 27 characters, the blank,
        // backslash and double quote included.
        QCOMPARE(forbidden.size(), 27);
        for (QChar c : forbidden) {
            const QString address = QStringLiteral("jane") + c + QStringLiteral("@example.com");
            QVERIFY2(!IsValidEmail(address), qPrintable(address));
        }
        // Characters outside the list pass.
        for (QChar c : QStringLiteral("-_~`")) {
            const QString address = QStringLiteral("jane") + c + QStringLiteral("@example.com");
            QVERIFY2(IsValidEmail(address), qPrintable(address));
        }
    }

    void invoiceDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Under en_US the rows accept month/day/year written with '/' or '-', year first, and a
        // month and day with no year.
        QTest::newRow("short date") << "3/14/2024" << true;
        QTest::newRow("dashes") << "3-14-2024" << true;
        QTest::newRow("year first") << "2024-03-14" << true;
        QTest::newRow("no year") << "3/14" << true;
        QTest::newRow("impossible") << "99-99-9999" << false;
        QTest::newRow("empty") << "" << false;
    }
    void invoiceDate() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The fixed moment makes any reading that depends on the current date the same on every
        // run. Clearing it afterwards restores the real clock for the later rows.
        Clock::setFixedNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
        QCOMPARE(IsValidInvoiceDate(text, regional), valid);
        Clock::clearFixedNow();
    }

    void termMarksPaid_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("paid");
        // Letter case matters in these rows. Capitalised terms naming card, cash, check or
        // money-order payment mark the invoice paid, even with text around them. The mixed-case
        // default term and net terms do not.
        QTest::newRow("card term") << "VISA (CREDIT CARD)" << true;
        QTest::newRow("cash") << "CASH" << true;
        QTest::newRow("check inside") << "PAID BY CHECK #12" << true;
        QTest::newRow("money order") << "MONEY ORDER" << true;
        QTest::newRow("mixed case default term") << "Cash/Check/Money Order" << false;
        QTest::newRow("net terms") << "NET 30 (SIGNATURE)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void termMarksPaid() {
        QFETCH(QString, term);
        QFETCH(bool, paid);
        QCOMPARE(TermMarksPaid(term), paid);
    }
};

QTEST_GUILESS_MAIN(TestEntryFilters)
#include "test_entry_filters.moc"
