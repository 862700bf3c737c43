// The e-invoice settings: EINVOICE.INI read and written by the INI rules of
// VLR.INI, the checks of each entry as typed (code lists, IBAN checksum)
// and what makes the settings complete.
#include "einvoice/code_lists.h"
#include "einvoice/einvoice_checks.h"
#include "einvoice_fixtures.h"
#include "store/einvoice_settings_file.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestEInvoiceSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Writes the complete settings, with Unit set to HUR, into an empty folder.
    void newFileHoldsBothSections() {
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        settings.Unit = QStringLiteral("HUR");
        QVERIFY(WriteEInvoiceSettings(folder, settings));
        // The file uses CRLF line ends, lists the [Seller] entries in a fixed order before
        // [Defaults], keeps the IBAN's blanks as typed, and writes an empty BuyerCountry as a key
        // with no value.
        QCOMPARE(readFile(folder.filePath(EInvoiceSettingsFileName)),
                 QByteArray("[Seller]\r\nVatId=DE123456789\r\nTaxNumber=214/5678/0123\r\n"
                            "Country=DE\r\nEmail=rechnung@mueller-eisen.example\r\n"
                            "Iban=DE89 3704 0044 0532 0130 00\r\nBic=COBADEFFXXX\r\n"
                            "AccountName=M\xfcller Eisenwaren GmbH\r\nCurrency=EUR\r\n"
                            "[Defaults]\r\nBuyerCountry=\r\nUnit=HUR\r\n"));
        // Reading the file back must give settings equal to those written.
        QCOMPARE(ReadEInvoiceSettings(folder), settings);
    }

    void rewriteKeepsEveryOtherLine() {
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        // Another spelling of the name, keys in another case, a comment and
        // a key of our own: all found and kept.
        const QString path = dir.filePath(QStringLiteral("einvoice.ini"));
        writeFile(path, "; written by hand\r\n[seller]\r\nvatid = FR12345678901\r\n"
                        "Remark=kept\r\n\r\n[Other]\r\nX=1\r\n");
        // The key is found despite its case and the blanks around the equals sign; Currency is
        // absent and reads empty.
        EInvoiceSettings settings = ReadEInvoiceSettings(folder);
        QCOMPARE(settings.VatId, QStringLiteral("FR12345678901"));
        QCOMPARE(settings.Currency, QString());
        settings.Currency = QStringLiteral("EUR");
        QVERIFY(WriteEInvoiceSettings(folder, settings));
        const QByteArray after = readFile(path);
        // The rewritten key takes the writer's spelling without blanks, while the comment, the
        // section line as typed and the unknown Remark keep their places.
        QVERIFY2(after.startsWith("; written by hand\r\n[seller]\r\nVatId=FR12345678901\r\n"
                                  "Remark=kept\r\n"),
                 after.constData());
        QVERIFY(after.contains("Currency=EUR\r\n"));
        // The section the settings do not use is copied through unchanged.
        QVERIFY(after.contains("[Other]\r\nX=1\r\n"));
        // The file is rewritten where it was found; no second file appears under the name the
        // writer uses for a new one.
        QVERIFY(!QFile::exists(dir.filePath(EInvoiceSettingsFileName)));
        QCOMPARE(ReadEInvoiceSettings(folder), settings);
    }

    void absentFileReadsEmptyAndDefaultsApply() {
        QTemporaryDir dir;
        // A folder with no settings file reads as default-constructed settings.
        EInvoiceSettings settings = ReadEInvoiceSettings(DataFolder(dir.path()));
        QCOMPARE(settings, EInvoiceSettings());
        // An empty Unit falls back to C62.
        QCOMPARE(EffectiveUnit(settings), QStringLiteral("C62"));
        settings.Country = QStringLiteral("AT");
        // With no BuyerCountry the buyer's country is the seller's Country; once set, BuyerCountry
        // wins.
        QCOMPARE(EffectiveBuyerCountry(settings), QStringLiteral("AT"));
        settings.BuyerCountry = QStringLiteral("CH");
        QCOMPARE(EffectiveBuyerCountry(settings), QStringLiteral("CH"));
    }

    void entryChecks_data() {
        // Each row gives the settings entry, the text typed into it and whether that entry's check
        // accepts it.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("IBAN, grouped") << "Iban"
                                       << "DE89 3704 0044 0532 0130 00" << true;
        QTest::newRow("IBAN, lower case") << "Iban"
                                          << "gb82west12345698765432" << true;
        // The IBAN checksum catches a single wrong digit and two swapped digits; blanks and lower
        // case are allowed, a hyphen is not.
        QTest::newRow("IBAN, one digit wrong") << "Iban"
                                               << "DE89 3704 0044 0532 0130 01" << false;
        QTest::newRow("IBAN, two digits swapped") << "Iban"
                                                  << "DE89370400440523013000" << false;
        QTest::newRow("IBAN, too short") << "Iban"
                                         << "DE89370400" << false;
        QTest::newRow("IBAN, unknown country") << "Iban"
                                               << "QQ89370400440532013000" << false;
        QTest::newRow("IBAN, sign inside") << "Iban"
                                           << "DE89-3704-0044-0532-0130-00" << false;
        QTest::newRow("country") << "Country"
                                 << "FR" << true;
        // Country codes must be two upper-case letters from the list; lower case is refused, not
        // converted.
        QTest::newRow("country, lower case") << "Country"
                                             << "fr" << false;
        QTest::newRow("country, three letters") << "Country"
                                                << "FRA" << false;
        QTest::newRow("country, not in ISO 3166") << "Country"
                                                  << "QQ" << false;
        QTest::newRow("currency") << "Currency"
                                  << "CHF" << true;
        QTest::newRow("currency, a word") << "Currency"
                                          << "EURO" << false;
        QTest::newRow("currency, not in ISO 4217") << "Currency"
                                                   << "ABC" << false;
        QTest::newRow("VAT identifier") << "VatId"
                                        << "ATU12345678" << true;
        // EL is accepted as a VAT prefix although codeListsAreTheStandardsOwn shows it is no
        // country code.
        QTest::newRow("VAT identifier, Greece") << "VatId"
                                                << "EL123456789" << true;
        QTest::newRow("VAT identifier with blanks") << "VatId"
                                                    << "DE 123 456 789" << true;
        QTest::newRow("VAT identifier without country") << "VatId"
                                                        << "123456789" << false;
        QTest::newRow("VAT identifier too long") << "VatId"
                                                 << "DE1234567890123456" << false;
        QTest::newRow("BIC of 11") << "Bic"
                                   << "COBADEFFXXX" << true;
        QTest::newRow("BIC of 8") << "Bic"
                                  << "DEUTDEFF" << true;
        // A BIC must have 8 or 11 characters, and digits where the bank's letters go are refused.
        QTest::newRow("BIC with digits for bank") << "Bic"
                                                  << "CO12DEFF" << false;
        QTest::newRow("BIC of 9") << "Bic"
                                  << "COBADEFFX" << false;
        QTest::newRow("unit one") << "Unit"
                                  << "C62" << true;
        QTest::newRow("unit hour") << "Unit"
                                   << "HUR" << true;
        // Units come from a code list, so an ordinary word is refused.
        QTest::newRow("unit, not a code") << "Unit"
                                          << "Stück" << false;
        QTest::newRow("e-mail") << "Email"
                                << "billing@shop.example" << true;
        QTest::newRow("e-mail without domain") << "Email"
                                               << "billing@" << false;
    }
    void entryChecks() {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // Each check returns an empty text when it accepts and a problem text otherwise. Every
        // entry named in the data must be a key here, since QHash::value of an absent key gives a
        // null function pointer.
        const QHash<QString, QString (*)(const QString&)> checks{
            {QStringLiteral("Iban"), CheckIban},         {QStringLiteral("Country"), CheckCountry},
            {QStringLiteral("Currency"), CheckCurrency}, {QStringLiteral("VatId"), CheckVatId},
            {QStringLiteral("Bic"), CheckBic},           {QStringLiteral("Unit"), CheckUnit},
            {QStringLiteral("Email"), CheckEmailAddress}};
        const QString problem = checks.value(entry)(text);
        QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
        // An empty entry is never wrong by itself.
        QCOMPARE(checks.value(entry)(QString()), QString());
        // A refused entry's problem quotes the text as typed, trimmed.
        if (!accepted)
            QVERIFY2(problem.contains(text.trimmed()), qPrintable(problem));
    }

    void completeness_data() {
        // Each row changes one entry of the complete settings; problemKey names the entry of the
        // first problem, or is empty when the settings stay complete.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problemKey"); // empty: complete
        QTest::newRow("all set") << ""
                                 << ""
                                 << "";
        QTest::newRow("no country") << "Country"
                                    << ""
                                    << "Country";
        QTest::newRow("no currency") << "Currency"
                                     << ""
                                     << "Currency";
        // E-mail, IBAN and VAT identifier may be empty; a missing VAT identifier is covered by the
        // tax number the complete settings hold.
        QTest::newRow("no e-mail address") << "Email"
                                           << ""
                                           << "";
        QTest::newRow("no bank account") << "Iban"
                                         << ""
                                         << "";
        QTest::newRow("tax number alone") << "VatId"
                                          << ""
                                          << "";
        // A set but wrong IBAN or buyer's country makes the settings incomplete, even though
        // leaving either empty would not.
        QTest::newRow("wrong IBAN") << "Iban"
                                    << "DE00370400440532013000"
                                    << "Iban";
        QTest::newRow("wrong buyer's country") << "BuyerCountry"
                                               << "Deutschland"
                                               << "BuyerCountry";
    }
    void completeness() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, problemKey);
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        // Pointers into settings let a row name the entry it changes; an empty key changes
        // nothing.
        const QHash<QString, QString*> fields{
            {QStringLiteral("Country"), &settings.Country},
            {QStringLiteral("Currency"), &settings.Currency},
            {QStringLiteral("Email"), &settings.Email},
            {QStringLiteral("Iban"), &settings.Iban},
            {QStringLiteral("VatId"), &settings.VatId},
            {QStringLiteral("BuyerCountry"), &settings.BuyerCountry}};
        if (!key.isEmpty())
            *fields.value(key) = value;
        const QList<EInvoiceSettingProblem> problems = CheckEInvoiceSettings(settings);
        // Completeness must match the row, and when the settings are incomplete the first problem
        // listed must name the row's entry.
        QCOMPARE(EInvoiceSettingsComplete(settings), problemKey.isEmpty());
        if (!problemKey.isEmpty())
            QCOMPARE(problems.first().key, problemKey);
    }

    // A tax number of blanks counts as none, so with the VAT identifier also empty there is
    // exactly one problem, filed under VatId.
    void neitherVatIdNorTaxNumberIsIncomplete() {
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        settings.VatId.clear();
        settings.TaxNumber = QStringLiteral("  ");
        const QList<EInvoiceSettingProblem> problems = CheckEInvoiceSettings(settings);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().key, QStringLiteral("VatId"));
    }

    void regionProposesCountryAndCurrency_data() {
        // Each row gives a locale and the country and currency proposed for it; the C locale
        // proposes neither.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("currency");
        QTest::newRow("Germany") << "de_DE"
                                 << "DE"
                                 << "EUR";
        QTest::newRow("Switzerland, French") << "fr_CH"
                                             << "CH"
                                             << "CHF";
        QTest::newRow("United States") << "en_US"
                                       << "US"
                                       << "USD";
        QTest::newRow("no region chosen") << "C"
                                          << ""
                                          << "";
    }
    void regionProposesCountryAndCurrency() {
        QFETCH(QString, locale);
        QFETCH(QString, country);
        QFETCH(QString, currency);
        QCOMPARE(ProposedCountry(QLocale(locale)), country);
        QCOMPARE(ProposedCurrency(QLocale(locale)), currency);
    }

    void codeListsAreTheStandardsOwn() {
        // A few codes each list must and must not hold.
        QVERIFY(IsCountryCode(QStringLiteral("GR")) && IsCountryCode(QStringLiteral("XI")));
        // EL, accepted as a VAT prefix in entryChecks, and UK are not country codes, while GR and
        // XI are.
        QVERIFY(!IsCountryCode(QStringLiteral("EL")) && !IsCountryCode(QStringLiteral("UK")));
        QVERIFY(IsCurrencyCode(QStringLiteral("EUR")) && IsCurrencyCode(QStringLiteral("JPY")));
        QVERIFY(!IsCurrencyCode(QStringLiteral("DEM")));
        QVERIFY(IsUnitCode(QStringLiteral("C62")) && IsUnitCode(QStringLiteral("XZZ")));
        // The unit list is case-sensitive, so the lower-case form of C62 is refused.
        QVERIFY(!IsUnitCode(QStringLiteral("c62")));
        // The country list holds exactly 251 codes, and the currency list starts with AED.
        QCOMPARE(CountryCodes().size(), 251);
        QCOMPARE(CurrencyCodes().first(), QStringLiteral("AED"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestEInvoiceSettings)
#include "test_einvoice_settings.moc"
