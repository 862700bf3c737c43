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
        QTest::newRow("backspace") << number << QChar(8) << true;
        QTest::newRow("enter") << amount << QChar(13) << false;
        QTest::newRow("ctrl+c") << amount << QChar(3) << false;
        QTest::newRow("ctrl+v") << signedAmount << QChar(22) << false;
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
        QVERIFY(!KeyFilter(QChar(8), AllowedKeys::Amount, false));
        QVERIFY(KeyFilter(QChar(u'5'), AllowedKeys::Amount, false));
    }

    void email_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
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
        QTest::newRow("rest 12.5") << "name@12.5" << false;
        QTest::newRow("rest 0.2") << "name@0.2" << true;
        QTest::newRow("rest 0.5 rounds to 0") << "name@0.5" << true;
        QTest::newRow("rest 1.5 rounds to 2") << "name@1.5" << false;
        QTest::newRow("rest 32767.4") << "name@32767.4" << false;
        QTest::newRow("rest 32767.5 rounds past the range") << "name@32767.5" << true;
        QTest::newRow("rest 123.45.67 is no number") << "name@123.45.67" << true;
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
        Clock::setFixedNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
        QCOMPARE(IsValidInvoiceDate(text, regional), valid);
        Clock::clearFixedNow();
    }

    void termMarksPaid_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("paid");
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
