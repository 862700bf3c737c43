/*
 * Maps one invoice record, with the business settings and the e-invoice settings, onto an EN 16931
 * document, or refuses with the field at fault and a reason. A Mapper runs fixed steps in order.
 * Each step records a refusal and returns false on failure, and the first failure ends the run.
 * The steps cross-check the printed figures rather than recomputing them: each line amount must be
 * quantity times price, the subtotal the sum of the lines, the total the subtotal plus shipping
 * and tax, and the tax within the standard's rounding of basis times rate. The helpers at the top
 * parse number texts and read a buyer's country from an address line.
 */
#include "einvoice/einvoice_mapping.h"

#include "base/regional_settings.h"
#include "einvoice/code_lists.h"
#include "einvoice/einvoice_checks.h"
#include "invoice/checked_int128.h"
#include "invoice/decimal_product.h"
#include "invoice/entry_filters.h"
#include "invoice/invoice_rules.h"
#include "invoice/invoice_text.h"
#include "invoice/text_helpers.h"
#include "store/business_settings.h"

#include <QHash>
#include <QLocale>

#include <limits>

namespace {

// Amounts count in units. This many units make one cent, which turns amounts into whole cents and
// back.
constexpr qint64 UnitsPerCent = Amount::UnitsPerWhole / 100;

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// Digits after the decimal point of a number in the amount syntax, trailing
// zeros not counted ("5.10" has 1, "5.125-" has 3).
int significantDecimals(QStringView text) {
    // For "5.10" the point is at 1 and the digit run ends at 4. The trailing zero is then dropped,
    // leaving 1. Scanning stops at the first non-digit, so "5.125-" gives 3.
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = point + 1;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    while (end > point + 1 && text[end - 1] == u'0')
        --end;
    return int(end - point - 1);
}

// The number LeadingNumber reads at the start of a quantity, as a decimal
// text: "1.2.3" gives "1.2", ".5" gives "0.5", "3." gives "3".
QString leadingNumberText(QStringView text) {
    // Only spaces are skipped before the number, not other whitespace.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i; // never negative here: such a line is not counted
    QString whole;
    QString fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            (point ? fraction : whole).append(c);
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    // Leading zeros go, but one digit always stays, and trailing fraction zeros go too: "007.50x"
    // gives "7.5", and an empty text gives "0".
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

// The tax that the rules expect on `basis` at `rate` percent, in cents:
// the basis (without its sign) times the rate, rounded to the cent with a
// half going up, as the official rules compute it.
// A tax too large for 64 bits is never within rounding of a stored one.
qint64 expectedTaxCents(Amount basis, Amount rate) {
    // Integer division truncates the basis toward zero cents, and the sign is dropped. For
    // example, a basis of 10.05 at 19 % gives 1005 × 19 % = 190.95 cents, which rounds half away
    // to 191.
    const qint64 cents = basis.units() / UnitsPerCent;
    const std::optional<CheckedInt128> product = // millionths of a cent
        checkedMultiply(CheckedInt128(cents < 0 ? -cents : cents), CheckedInt128(rate.units()));
    const std::optional<qint64> expected =
        product ? product->dividedRoundingHalfAway(1'000'000).toInt64() : std::nullopt;
    // On overflow the result is the largest qint64, which no stored tax comes within a unit of.
    return expected.value_or(std::numeric_limits<qint64>::max());
}

// Whether a tax passes the rules that compare it with basis x rate: within
// one unit of currency of the expected tax, and below half a unit when the
// rate itself rounds to 0 (a rate below 0.5 %).
bool taxWithinRounding(Amount tax, Amount basis, Amount rate) {
    const qint64 taxCents = tax.units() / UnitsPerCent;
    const qint64 expected = expectedTaxCents(basis, rate);
    // Below a rate of 0.5 %, a tax of 50 cents or more fails whatever the basis.
    if (rate.units() < Amount::UnitsPerWhole / 2 && taxCents >= 50)
        return false;
    const qint64 difference = taxCents > expected ? taxCents - expected : expected - taxCents;
    // The tax must lie less than 100 cents from the expected tax either way: with 1900 cents
    // expected, 19.99 passes and 20.00 fails.
    return difference < 100;
}

// The name of a territory's country in English, by its ISO code, for the
// codes of the standard's list.
const QHash<QString, QString>& countryByName() {
    // Built once on first use. It is keyed by Qt's English territory name, case-folded so that
    // "FRANCE" and "france" match. Codes from the list that Qt cannot resolve are left out.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byName;
        for (const QString& code : CountryCodes()) {
            const QLocale::Territory territory = QLocale::codeToTerritory(code);
            if (territory != QLocale::AnyTerritory)
                byName.insert(QLocale::territoryToString(territory).toCaseFolded(), code);
        }
        return byName;
    }();
    return names;
}

// The country a contact line names: an ISO code ("FR") or the country's
// English name ("France"), nothing else around it.
QString countryOfLine(const QString& line) {
    const QString text = line.trimmed();
    // Only an upper-case pair is taken as a code; a line such as "fr" is looked up only as a name.
    // Anything else around the name makes the lookup fail and yields an empty text.
    if (text.size() == 2 && text == text.toUpper() && IsCountryCode(text))
        return text;
    return countryByName().value(text.toCaseFolded());
}

// Holds references to the parts of the source without copying them. It collects the document, the
// refusal and the running values that later steps read, so one Mapper serves exactly one run.
class Mapper {
public:
    explicit Mapper(const EInvoiceSource& source)
        : m_source(source), m_record(source.record), m_business(source.business),
          m_settings(source.settings) {}

    EInvoiceMapping run() {
        EInvoiceMapping result;
        // The document is moved out only when every step succeeded; otherwise only the refusal is
        // returned.
        if (mapAll())
            result.document = std::move(m_document);
        else
            result.refusal = m_refusal;
        return result;
    }

private:
    // Always returns false, so each step can end with `return refuse(...)`.
    bool refuse(const QString& field, const QString& reason) {
        m_refusal = {field, reason};
        return false;
    }

    bool mapAll() {
        // The order carries data. mapLines sets the rate and the line sum that mapTotals checks,
        // mapTotals sets the discount, shipping and tax that mapTaxes uses, and checkSettings runs
        // first so later steps can take settings entries as valid.
        return checkSettings() && mapHeader() && mapSeller() && mapBuyer() && mapLines() &&
               mapTotals() && mapTaxes() && mapPayment();
    }

    bool checkSettings() {
        const QList<EInvoiceSettingProblem> problems = CheckEInvoiceSettings(m_settings);
        // Only the first problem, in dialog order, reaches the refusal.
        if (!problems.isEmpty())
            return refuse(QStringLiteral("E-invoice settings: ") + problems.first().label,
                          QStringLiteral("The e-invoice settings are not complete: ") +
                              problems.first().text);
        if (TrimmedBlanks(m_business.Company).isEmpty())
            return refuse(QStringLiteral("Your Business Name"),
                          QStringLiteral("The business name in the settings is empty."));
        return true;
    }

    bool mapHeader() {
        m_document.number = m_source.number;
        const QString date = TrimmedBlanks(m_record.Inv_Date);
        // The date is read with the source's regional settings, so its expected form depends on
        // the region.
        const std::optional<QDate> issued = m_source.regional.readDate(QStringView(date));
        if (!issued)
            return refuse(QStringLiteral("Date"), QStringLiteral("The invoice date ") +
                                                      quoted(date) +
                                                      QStringLiteral(" is not a date."));
        m_document.issueDate = *issued;
        m_document.currency = m_settings.Currency;
        m_document.buyerOrderReference = TrimmedBlanks(m_record.Purchase_Order_No);
        const QString terms = TrimmedBlanks(TermsAsPrinted(m_record.TermsOfPurchase));
        // A separator row of the terms list says nothing.
        if (std::any_of(terms.begin(), terms.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            m_document.paymentTerms = terms;
        return true;
    }

    bool mapSeller() {
        EInvoiceParty& seller = m_document.seller;
        seller.name = TrimmedBlanks(m_business.Company);
        seller.phone = TrimmedBlanks(m_business.Phone);
        seller.address.lineOne = TrimmedBlanks(m_business.Address);
        seller.address.city = TrimmedBlanks(m_business.City);
        seller.address.postcode = TrimmedBlanks(m_business.ZipCode);
        seller.address.subdivision = TrimmedBlanks(m_business.State);
        seller.address.country = m_settings.Country;
        seller.email = m_settings.Email;
        seller.vatId = CompactCode(m_settings.VatId);
        seller.taxNumber = m_settings.TaxNumber;
        // Without a VAT identifier the tax number also identifies the seller
        // to the buyer.
        if (seller.vatId.isEmpty())
            seller.id = seller.taxNumber;
        return true;
    }

    bool mapBuyer() {
        EInvoiceParty& buyer = m_document.buyer;
        // The first address line is the buyer's name; the next three are the contact lines.
        buyer.name = TrimmedBlanks(m_record.Address[0]);
        if (buyer.name.isEmpty())
            return refuse(QStringLiteral("Customer name"),
                          QStringLiteral("The customer name is empty: an e-invoice must name "
                                         "the buyer."));
        // The contact lines in order; a last line that names a country is
        // the buyer's country, the last of the others the city line.
        QStringList lines;
        // Empty contact lines are skipped. For example, "12 Rue Blanche", "75009 Paris", "France"
        // give the country FR, the city "75009 Paris" and line one "12 Rue Blanche". Two lines
        // without a country give line one and the city. A single line gives only line one.
        for (int i = 1; i <= 3; ++i) {
            const QString line = TrimmedBlanks(m_record.Address[std::size_t(i)]);
            if (!line.isEmpty())
                lines.append(line);
        }
        // This default country applies whenever the last line names no country.
        buyer.address.country = EffectiveBuyerCountry(m_settings);
        if (!lines.isEmpty()) {
            const QString country = countryOfLine(lines.last());
            if (!country.isEmpty()) {
                buyer.address.country = country;
                lines.removeLast();
            }
        }
        if (lines.size() >= 2)
            buyer.address.city = lines.takeLast();
        if (!lines.isEmpty())
            buyer.address.lineOne = lines.takeFirst();
        if (!lines.isEmpty())
            buyer.address.lineTwo = lines.takeFirst();
        const QString email = m_record.Email.trimmed();
        // An invalid buyer e-mail is left out rather than refused.
        if (IsValidEmail(email))
            buyer.email = email;
        return true;
    }

    // An amount of the totals column: a number of at most two decimals.
    std::optional<Amount> readTotal(const QString& text, const QString& label, bool emptyIsZero) {
        const QString trimmed = TrimmedBlanks(text);
        // When emptyIsZero is false, an empty text goes to ReadAmount like any other text.
        if (trimmed.isEmpty() && emptyIsZero)
            return Amount::zero();
        const std::optional<Amount> value = ReadAmount(trimmed);
        if (!value) {
            refuse(label, QStringLiteral("The ") + label + u' ' + quoted(trimmed) +
                              QStringLiteral(" is not an amount."));
            return std::nullopt;
        }
        // The decimals are counted without trailing zeros, so "12.500" passes and "12.505" is
        // refused.
        if (significantDecimals(trimmed) > 2) {
            refuse(label, QStringLiteral("The ") + label + u' ' + trimmed +
                              QStringLiteral(" has more than two decimals; an e-invoice allows "
                                             "two."));
            return std::nullopt;
        }
        return value;
    }

    bool mapLines() {
        // The rate is read before any line, because each taxed line carries it.
        const std::optional<Amount> rate = taxRate();
        if (!rate)
            return false;
        m_rate = *rate;
        // Every one of the record's lines is visited; a line that is not counted may still become
        // a note.
        for (int i = 0; i < InvoiceRecord::LineCount; ++i) {
            if (!mapLine(i))
                return false;
        }
        if (m_document.lines.isEmpty())
            return refuse(QStringLiteral("Item lines"),
                          QStringLiteral("The invoice has no item line with a quantity and a "
                                         "price: an e-invoice needs at least one."));
        // The message lines at the foot of the invoice.
        for (const QString& note : m_record.Notes) {
            const QString text = TrimmedBlanks(note);
            if (!text.isEmpty())
                m_document.notes.append(text);
        }
        return true;
    }

    // The tax rate of the settings; 0 when empty.
    std::optional<Amount> taxRate() {
        const QString text = TrimmedBlanks(m_business.Tax_Rate);
        if (text.isEmpty())
            return Amount::zero();
        const std::optional<Amount> rate = ReadAmount(text);
        if (!rate) {
            refuse(QStringLiteral("Tax rate"), QStringLiteral("The tax rate ") + quoted(text) +
                                                   QStringLiteral(" in the settings is not a "
                                                                  "number."));
            return std::nullopt;
        }
        // A zero or negative rate becomes 0, which makes taxed lines zero-rated.
        return rate->units() > 0 ? *rate : Amount::zero();
    }

    bool mapLine(int index) {
        const InvoiceLine& line = m_record.Lines[std::size_t(index)];
        const QString lineLabel = QStringLiteral("Line ") + QString::number(index + 1);
        const QStringView quantityText = TrimBlanks(line.Qty);
        const QStringView priceText = TrimBlanks(line.Price);
        // The price as a plain value beside whether it was read, so that no
        // use of it reads an empty optional.
        Amount price = Amount::zero();
        bool priceRead = false;
        if (!priceText.isEmpty()) {
            if (const std::optional<Amount> read = ReadAmount(priceText)) {
                price = *read;
                priceRead = true;
            }
        }
        // The lines the totals count: a quantity and a readable price, neither
        // starting with a minus sign.
        const bool counted = !quantityText.isEmpty() && priceRead &&
                             LeadingNumber(quantityText) >= 0 && LeadingNumber(priceText) >= 0;
        const QString productNumber = TrimmedBlanks(line.Part_No);
        const QString description = TrimmedBlanks(line.Desc);
        if (!counted) {
            // A line of text alone still says something to the buyer.
            const QString text = (productNumber + u' ' + description).trimmed();
            if (!text.isEmpty())
                m_document.notes.append(text);
            return true;
        }
        // The printed amount is not recomputed. Instead, quantity times price, formatted and read
        // back, must equal the line's amount exactly: "2" at 4.99 needs 9.98. A product that
        // cannot be formed is refused in the same way.
        const std::optional<DecimalProduct> product =
            MultiplyDecimal(LeadingNumber(quantityText), price);
        const std::optional<Amount> extended =
            readTotal(line.Extended, lineLabel + QStringLiteral(" amount"), false);
        if (!extended)
            return false;
        if (!product || ReadAmount(product->formatted) != extended)
            return refuse(lineLabel + QStringLiteral(" amount"),
                          QStringLiteral("The amount ") + TrimmedBlanks(line.Extended) +
                              QStringLiteral(" of line ") + QString::number(index + 1) +
                              QStringLiteral(" is not its quantity times its price."));
        if (description.isEmpty() && productNumber.isEmpty())
            return refuse(lineLabel + QStringLiteral(" description"),
                          QStringLiteral("Line ") + QString::number(index + 1) +
                              QStringLiteral(" has neither a description nor a product number: "
                                             "an e-invoice must name every item."));
        EInvoiceLine item;
        // Ids count only the lines written, so they run 1, 2, 3 without gaps even when record
        // lines are skipped.
        item.id = int(m_document.lines.size()) + 1;
        item.sellerItemId = productNumber;
        item.name = description.isEmpty() ? productNumber : description;
        // A negative price (a credit) is a negative quantity at the price
        // without its sign: a net price is never negative.
        const bool credit = price.units() < 0;
        // For example, " 2.50" at a price of -4.00 becomes quantity "-2.5", net price 4.00 and the
        // printed amount. A zero quantity stays "0" rather than "-0".
        item.quantity = leadingNumberText(quantityText);
        if (credit && item.quantity != QLatin1String("0"))
            item.quantity.prepend(u'-');
        item.netPrice = credit ? price.negated() : price;
        item.unit = EffectiveUnit(m_settings);
        item.amount = *extended;
        // An exempt line leaves its rate untouched; only taxed lines take the business rate.
        if (IsTaxExempt(line)) {
            item.category = VatCategory::Exempt;
        } else {
            item.category = taxedCategory();
            item.rate = m_rate;
        }
        // An overflowing sum shows up later as an empty result, which mapTotals refuses.
        m_lineSum.add(item.amount);
        m_document.lines.append(item);
        return true;
    }

    VatCategory taxedCategory() const {
        return m_rate.units() > 0 ? VatCategory::Standard : VatCategory::ZeroRated;
    }

    bool mapTotals() {
        const QString taxLabel = m_business.derived.TaxLabel;
        const QString shippingLabel = m_business.ShippingWord();
        // Both subtotals carry the label "Subtotal", so a refusal on either names the same field.
        const auto subtotal = readTotal(m_record.Subtotal1, QStringLiteral("Subtotal"), false);
        if (!subtotal)
            return false;
        const auto discount = readTotal(m_record.Discount, QStringLiteral("Discount"), true);
        if (!discount)
            return false;
        const auto subtotal2 = readTotal(m_record.Subtotal2, QStringLiteral("Subtotal"), false);
        if (!subtotal2)
            return false;
        const auto shipping = readTotal(m_record.Shipping, shippingLabel, true);
        if (!shipping)
            return false;
        const auto tax = readTotal(m_record.Salestax, taxLabel, false);
        if (!tax)
            return false;
        const auto total = readTotal(m_record.Total, QStringLiteral("Total"), false);
        if (!total)
            return false;
        const std::optional<Amount> lineSum = m_lineSum.result();
        // The subtotal must equal the sum of the counted line amounts exactly.
        if (!lineSum || *lineSum != *subtotal)
            return refuse(QStringLiteral("Subtotal"),
                          QStringLiteral("The subtotal ") + FormatAmount(*subtotal) +
                              QStringLiteral(" is not the sum of the line amounts as printed (") +
                              (lineSum ? FormatAmount(*lineSum) : QStringLiteral("too large")) +
                              QStringLiteral("): an e-invoice needs the two to agree."));
        // If the subtraction overflows, the result never equals the second subtotal, so it is
        // refused as a mismatch.
        if (checkedSubtract(*subtotal, *discount) != *subtotal2)
            return refuse(QStringLiteral("Subtotal"),
                          QStringLiteral("The subtotal after the discount, ") +
                              FormatAmount(*subtotal2) +
                              QStringLiteral(", is not the subtotal less the discount."));
        // A negative tax is refused before the total is checked.
        if (tax->units() < 0)
            return refuse(taxLabel, QStringLiteral("The tax (") + taxLabel +
                                        QStringLiteral(") is negative: ") + FormatAmount(*tax) +
                                        u'.');
        AmountSum sum;
        sum.add(*subtotal2);
        sum.add(*shipping);
        sum.add(*tax);
        // The total must be exactly the subtotal after the discount, plus shipping, plus tax.
        if (sum.result() != *total)
            return refuse(QStringLiteral("Total"),
                          QStringLiteral("The total ") + FormatAmount(*total) +
                              QStringLiteral(" is not the subtotal, ") + shippingLabel.toLower() +
                              QStringLiteral(" and tax added up."));
        m_discount = *discount;
        m_shipping = *shipping;
        m_tax = *tax;

        EInvoiceTotals& totals = m_document.totals;
        totals.lineTotal = *subtotal;
        // The allowance and charge totals stay absent when their amounts are zero.
        if (m_discount.units() != 0)
            totals.allowanceTotal = m_discount;
        if (m_shipping.units() != 0)
            totals.chargeTotal = m_shipping;
        // The tax basis covers every category: for example, 90.00 after the discount plus 5.00
        // shipping gives 95.00, whether the shipping is taxed or not.
        const std::optional<Amount> taxBasis = checkedAdd(*subtotal2, m_shipping);
        if (!taxBasis)
            return refuse(QStringLiteral("Total"), QStringLiteral("The amounts are too large."));
        totals.taxBasisTotal = *taxBasis;
        totals.taxTotal = m_tax;
        totals.grandTotal = *total;
        // A paid invoice (a sales receipt) asks for no further payment.
        if (IsPaid(m_record)) {
            totals.prepaid = *total;
            totals.duePayable = Amount::zero();
        } else {
            totals.duePayable = *total;
        }
        return true;
    }

    bool mapTaxes() {
        const QString taxLabel = m_business.derived.TaxLabel;
        const VatCategory taxed = taxedCategory();
        // Shipping shares the lines' taxed category when the business taxes shipping; otherwise it
        // is exempt.
        const VatCategory shippingCategory = m_business.TaxShipping ? taxed : VatCategory::Exempt;
        if (m_discount.units() != 0)
            m_document.allowancesCharges.append(
                {false, m_discount, QStringLiteral("Discount"), taxed, rateOf(taxed)});
        if (m_shipping.units() != 0)
            m_document.allowancesCharges.append({true, m_shipping, m_business.ShippingWord(),
                                                 shippingCategory, rateOf(shippingCategory)});

        // The breakdown: one entry for each category in use.
        for (VatCategory category : {taxed, VatCategory::Exempt}) {
            bool used = false;
            AmountSum basis;
            for (const EInvoiceLine& line : std::as_const(m_document.lines)) {
                if (line.category == category) {
                    used = true;
                    basis.add(line.amount);
                }
            }
            for (const EInvoiceAllowanceCharge& entry :
                 std::as_const(m_document.allowancesCharges)) {
                if (entry.category == category) {
                    used = true;
                    basis.add(entry.isCharge ? entry.amount : entry.amount.negated());
                }
            }
            if (!used)
                continue;
            EInvoiceVatBreakdown breakdown;
            breakdown.category = category;
            breakdown.rate = rateOf(category);
            // An empty sum means the basis overflowed.
            if (!basis.result())
                return refuse(taxLabel, QStringLiteral("The amounts are too large."));
            breakdown.basis = *basis.result();
            if (category == VatCategory::Exempt)
                breakdown.exemptionReason = ExemptionReason();
            // Only a Standard entry carries the tax; zero-rated and exempt entries leave it
            // untouched.
            if (category == VatCategory::Standard)
                breakdown.tax = m_tax;
            m_document.vatBreakdown.append(breakdown);
        }

        const auto standard =
            std::find_if(m_document.vatBreakdown.begin(), m_document.vatBreakdown.end(),
                         [](const auto& b) { return b.category == VatCategory::Standard; });
        // With no Standard entry, any tax at all is refused, and the message depends on whether
        // the rate is above 0.
        if (standard == m_document.vatBreakdown.end()) {
            if (m_tax.units() != 0)
                return refuse(taxLabel, QStringLiteral("The tax (") + taxLabel +
                                            QStringLiteral(") is ") + FormatAmount(m_tax) +
                                            (m_rate.units() > 0
                                                 ? QStringLiteral(
                                                       " although nothing on the invoice is taxed.")
                                                 : QStringLiteral(" although the tax rate is 0.")));
            return true;
        }
        // The tax is compared with the Standard basis only, at the business rate.
        if (!taxWithinRounding(m_tax, standard->basis, m_rate))
            return refuse(taxLabel,
                          QStringLiteral("The tax (") + taxLabel + QStringLiteral(") ") +
                              FormatAmount(m_tax) + QStringLiteral(" differs from ") +
                              TrimmedBlanks(m_business.Tax_Rate) + QStringLiteral("% of ") +
                              FormatAmount(standard->basis) + QStringLiteral(" (") +
                              FormatAmount(*Amount::fromUnits(
                                  expectedTaxCents(standard->basis, m_rate) * UnitsPerCent)) +
                              QStringLiteral(") by more than the standard's rounding allows."));
        return true;
    }

    // Only the Standard category carries a rate; zero-rated and exempt come out as 0.
    Amount rateOf(VatCategory category) const {
        return category == VatCategory::Standard ? m_rate : Amount::zero();
    }

    QString ExemptionReason() const {
        // The words of the printed invoice's note.
        const QString& word = m_business.TaxWord();
        // "VAT" and "GST" name themselves; any other tax word gives the sales-tax text.
        if (word == QLatin1String("VAT") || word == QLatin1String("GST"))
            return QStringLiteral("Exempt from ") + word;
        return QStringLiteral("Exempt from Sales Tax");
    }

    bool mapPayment() {
        // The invoice number also serves as the payment reference.
        m_document.paymentReference = m_source.number;
        const QString iban = CompactCode(m_settings.Iban);
        // Payment means are written only when an IBAN is set. The BIC may then be empty.
        if (!iban.isEmpty())
            m_document.paymentMeans = EInvoicePaymentMeans{
                QStringLiteral("30"), iban, m_settings.AccountName, CompactCode(m_settings.Bic)};
        return true;
    }

    const EInvoiceSource& m_source;
    const InvoiceRecord& m_record;
    const BusinessSettings& m_business;
    const EInvoiceSettings& m_settings;
    EInvoiceDocument m_document;
    EInvoiceRefusal m_refusal;
    Amount m_rate;
    AmountSum m_lineSum;
    Amount m_discount;
    Amount m_shipping;
    Amount m_tax;
};

} // namespace

QString VatCategoryCode(VatCategory category) {
    switch (category) {
    case VatCategory::Standard:
        return QStringLiteral("S");
    case VatCategory::ZeroRated:
        return QStringLiteral("Z");
    case VatCategory::Exempt:
        break;
    }
    // Exempt, or any value the switch does not name, gives "E".
    return QStringLiteral("E");
}

EInvoiceMapping MapInvoice(const EInvoiceSource& source) {
    // Each call builds a fresh Mapper, so no state carries over from one invoice to the next.
    return Mapper(source).run();
}
