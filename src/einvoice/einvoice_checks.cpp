/*
 * Checks the e-invoice settings entry by entry and lists their problems for the settings dialog
 * and the mapper. Each entry check first normalises its text, by trimming or by CompactCode, and
 * treats an empty result as fine. CheckEInvoiceSettings adds the checks for required entries and
 * gathers each non-empty message with its INI key and label. IBANs are tested by their modulo-97
 * check digits, while VAT identifiers and BICs are tested only by their form against the country
 * list.
 */
#include "einvoice/einvoice_checks.h"

#include "einvoice/code_lists.h"
#include "invoice/entry_filters.h"

namespace {

// Only ASCII capitals count. The callers that use this pass texts CompactCode has already
// upper-cased, so a lower-case letter here fails.
bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isLetterOrDigit(QChar c) {
    return isLetter(c) || isDigit(c);
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

// Drops every whitespace character, not only spaces, and upper-cases the rest: " de 123 456 789"
// becomes "DE123456789".
QString CompactCode(const QString& text) {
    QString compact;
    for (QChar c : text)
        if (!c.isSpace())
            compact.append(c.toUpper());
    return compact;
}

QString CheckVatId(const QString& text) {
    const QString id = CompactCode(text);
    if (id.isEmpty())
        return {};
    // The prefix names the country that issued it; Greece uses EL.
    const QString prefix = id.left(2);
    // Under four characters fails here. The prefix is tested against the country list, with EL
    // also accepted. Messages quote the entry as typed, trimmed but not compacted.
    if (id.size() < 4 || (!IsCountryCode(prefix) && prefix != QLatin1String("EL")))
        return quoted(text.trimmed()) +
               QStringLiteral(" is not a VAT identifier: it must begin with the two-letter code "
                              "of the country that issued it, as in DE123456789.");
    // The limit of 15 is the two-letter prefix plus 13: "DE123456789" (11 characters) passes, and
    // a 16-character identifier fails.
    if (id.size() > 15 || !std::all_of(id.begin() + 2, id.end(), isLetterOrDigit))
        return quoted(text.trimmed()) +
               QStringLiteral(" is not a VAT identifier: after the country code come at most 13 "
                              "letters and digits.");
    return {};
}

QString CheckCountry(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty() || IsCountryCode(code))
        return {};
    return quoted(code) + QStringLiteral(" is not a country code of ISO 3166-1 (two capital "
                                         "letters, such as DE, FR or US).");
}

QString CheckEmailAddress(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty() || IsValidEmail(address))
        return {};
    return quoted(address) + QStringLiteral(" is not a valid e-mail address.");
}

bool IbanChecksumIsValid(const QString& text) {
    const QString iban = CompactCode(text);
    // The form is checked first: 15 to 34 characters, a known country, two check digits, and only
    // capitals and digits. The loop below therefore meets nothing else.
    if (iban.size() < 15 || iban.size() > 34 || !IsCountryCode(iban.left(2)) ||
        !isDigit(iban.at(2)) || !isDigit(iban.at(3)) ||
        !std::all_of(iban.begin(), iban.end(), isLetterOrDigit))
        return false;
    // The country code and check digits move to the end; letters count as
    // 10 to 35; the whole number taken modulo 97 must be 1.
    const QString rearranged = iban.mid(4) + iban.left(4);
    // The remainder is carried along instead of building the whole number. It stays below 97, so
    // remainder * 100 + 35 always fits an int.
    int remainder = 0;
    for (QChar c : rearranged) {
        if (isDigit(c)) {
            remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
        } else {
            const int value = c.unicode() - u'A' + 10;
            // A letter stands for two decimal digits (A is 10, Z is 35), so the remainder shifts
            // by 100 rather than 10.
            remainder = (remainder * 100 + value) % 97;
        }
    }
    return remainder == 1;
}

QString CheckIban(const QString& text) {
    if (CompactCode(text).isEmpty() || IbanChecksumIsValid(text))
        return {};
    return quoted(text.trimmed()) +
           QStringLiteral(" is not a valid IBAN: its check digits do not match (look for a "
                          "mistyped or missing character).");
}

QString CheckBic(const QString& text) {
    const QString bic = CompactCode(text);
    if (bic.isEmpty())
        return {};
    // Eight or eleven characters: four letters, then a known country code in positions five and
    // six, then two or five letters or digits. The size test runs first, so the iterators and
    // mid() never go past a shorter text.
    const bool form = (bic.size() == 8 || bic.size() == 11) &&
                      std::all_of(bic.begin(), bic.begin() + 4, isLetter) &&
                      IsCountryCode(bic.mid(4, 2)) &&
                      std::all_of(bic.begin() + 6, bic.end(), isLetterOrDigit);
    if (form)
        return {};
    return quoted(text.trimmed()) +
           QStringLiteral(" is not a BIC: it has 8 or 11 letters and digits, the fifth and "
                          "sixth being the bank's country code.");
}

QString CheckCurrency(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty() || IsCurrencyCode(code))
        return {};
    return quoted(code) + QStringLiteral(" is not a currency code of ISO 4217 (three capital "
                                         "letters, such as EUR or USD).");
}

QString CheckUnit(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty() || IsUnitCode(code))
        return {};
    return quoted(code) +
           QStringLiteral(" is not a unit code of UN/ECE Recommendation 20 (such as C62 for "
                          "one piece, HUR for an hour or KGM for a kilogram).");
}

QList<EInvoiceSettingProblem> CheckEInvoiceSettings(const EInvoiceSettings& settings) {
    QList<EInvoiceSettingProblem> problems;
    // Checks return an empty text when they have nothing to say, so only real problems are
    // appended, in the order of the calls.
    const auto check = [&problems](const QString& key, const QString& label, const QString& text) {
        if (!text.isEmpty())
            problems.append({key, label, text});
    };
    const QString vatLabel = QStringLiteral("VAT identifier");
    const QString taxLabel = QStringLiteral("Tax number");
    // A missing pair is reported under the VatId key. It never comes together with a CheckVatId
    // message, because that check passes an empty entry.
    if (settings.VatId.trimmed().isEmpty() && settings.TaxNumber.trimmed().isEmpty())
        check(QStringLiteral("VatId"), vatLabel,
              QStringLiteral("Neither a VAT identifier nor a tax number is set: an e-invoice "
                             "must name at least one of them."));
    check(QStringLiteral("VatId"), vatLabel, CheckVatId(settings.VatId));
    const QString countryLabel = QStringLiteral("Country");
    // An empty country gets only this message, since CheckCountry below passes an empty text.
    if (settings.Country.trimmed().isEmpty())
        check(QStringLiteral("Country"), countryLabel,
              QStringLiteral("The seller's country is not set."));
    check(QStringLiteral("Country"), countryLabel, CheckCountry(settings.Country));
    check(QStringLiteral("Email"), QStringLiteral("E-mail address"),
          CheckEmailAddress(settings.Email));
    check(QStringLiteral("Iban"), QStringLiteral("IBAN"), CheckIban(settings.Iban));
    check(QStringLiteral("Bic"), QStringLiteral("BIC"), CheckBic(settings.Bic));
    const QString currencyLabel = QStringLiteral("Currency");
    if (settings.Currency.trimmed().isEmpty())
        check(QStringLiteral("Currency"), currencyLabel,
              QStringLiteral("The currency of the invoices is not set."));
    check(QStringLiteral("Currency"), currencyLabel, CheckCurrency(settings.Currency));
    // The buyer's country and the unit have no required-entry check, so leaving them empty adds
    // nothing.
    check(QStringLiteral("BuyerCountry"), QStringLiteral("Buyer's country"),
          CheckCountry(settings.BuyerCountry));
    check(QStringLiteral("Unit"), QStringLiteral("Unit of measure"), CheckUnit(settings.Unit));
    return problems;
}

bool EInvoiceSettingsComplete(const EInvoiceSettings& settings) {
    return CheckEInvoiceSettings(settings).isEmpty();
}

QString ProposedCountry(const QLocale& locale) {
    // The C locale, or a locale with no territory, proposes nothing.
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return {};
    const QString code = QLocale::territoryToCode(locale.territory());
    return IsCountryCode(code) ? code : QString();
}

QString ProposedCurrency(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return {};
    // The locale's ISO 4217 code, kept only when the currency list knows it.
    const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
    return IsCurrencyCode(code) ? code : QString();
}
