/*
 * Turns the typed business profile into the values the program works with. ReadRoundedNumber
 * parses the invoice numbering start. A private table maps the tax terminology choice to its three
 * words, and the two derive methods fill `derived` from the live fields. deriveAtWrite reuses
 * deriveAtRead and only then replaces the shipping caption, so the two results differ only in that
 * caption. The first-run profile starts as a copy of the example profile and then has its business
 * lines emptied.
 */
#include "store/business_settings.h"

#include <limits>

namespace {

// The three tax texts that one terminology setting chooses together.
struct Terminology {
    QString taxWord;
    QString taxLabel;
    QString taxExemptHeading;
};

// Any choice other than 1 or 2, including an out-of-range stored value, falls back to the plain
// sales-tax words.
Terminology taxTerminology(int choice) {
    switch (choice) {
    case 1:
        return {QStringLiteral("VAT"), QStringLiteral("VAT"), QStringLiteral("  VAT Exempt")};
    case 2:
        return {QStringLiteral("GST"), QStringLiteral("GST"), QStringLiteral("  GST Exempt")};
    default:
        return {QStringLiteral("TAX"), QStringLiteral("Sales Tax"), QStringLiteral("  Tax Exempt")};
    }
}

} // namespace

qint64 ReadRoundedNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Whole part, saturating well beyond the 32-bit range.
    constexpr qint64 Limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 whole = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // Each step is capped at 2^31, one past the 32-bit maximum, so the multiplication never
        // overflows qint64 however many digits follow, and a value too large for 32 bits still
        // reaches the final clamp.
        whole = qMin(Limit, whole * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    // Fraction: only whether it is below, at or above one half matters.
    int half = -1; // -1 below, 0 exactly, 1 above
    // A point with no digit after it leaves `half` at -1, so "5." reads as 5 and ".5" reads as 0
    // with an exact half.
    if (i < text.size() && text[i] == u'.') {
        ++i;
        if (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            const int first = text[i].unicode() - u'0';
            ++i;
            bool restNonZero = false;
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                restNonZero = restNonZero || text[i] != u'0';
                ++i;
            }
            // Only the first fraction digit and whether any later digit is non-zero are needed:
            // "2.51" gives 1, "2.5" and "2.500" give 0, and "2.49" gives -1.
            if (first > 5 || (first == 5 && restNonZero))
                half = 1;
            else if (first == 5)
                half = 0;
        }
    }
    // Rounding works on the magnitude before the sign is applied: "2.5" stays 2, "3.5" becomes 4,
    // "2.51" becomes 3 and "-2.5" becomes -2, so halves go to the even neighbour on both sides of
    // zero.
    if (half > 0 || (half == 0 && whole % 2 == 1))
        ++whole;
    const qint64 value = negative ? -whole : whole;
    // A saturated 2^31 from a long text ends at the 32-bit maximum, and its negative ends at the
    // minimum, so "-2147483648" is kept exactly.
    return qBound(qint64(std::numeric_limits<qint32>::min()), value,
                  qint64(std::numeric_limits<qint32>::max()));
}

void BusinessSettings::deriveAtRead() {
    const Terminology tax = taxTerminology(TerminologyTax);
    derived.BeginningInvoiceNbr = ReadRoundedNumber(BeginningInvoiceNbrText);
    derived.TaxWord = tax.taxWord;
    derived.TaxLabel = tax.taxLabel;
    derived.TaxExemptHeading = tax.taxExemptHeading;
    // ShippingLabel starts out equal to the word; only deriveAtWrite gives the carriage choice a
    // caption of its own.
    derived.ShippingWord =
        TerminologyShipping == 1 ? QStringLiteral("Carriage") : QStringLiteral("Shipping");
    derived.ShippingLabel = derived.ShippingWord;
}

void BusinessSettings::deriveAtWrite() {
    // This must run first: it resets ShippingLabel to the plain word, which the carriage caption
    // then replaces.
    deriveAtRead();
    if (TerminologyShipping == 1)
        derived.ShippingLabel = QStringLiteral("+ Carriage");
}

BusinessSettings ExampleBusinessSettings() {
    BusinessSettings settings;
    settings.Company = QStringLiteral("Harbor Lane Supply Co.");
    settings.Address = QStringLiteral("1200 Harbor Lane");
    settings.City = QStringLiteral("Springfield");
    settings.State = QStringLiteral("IL");
    settings.ZipCode = QStringLiteral("62701");
    settings.Phone = QStringLiteral("(217) 555-0142");
    settings.Fax = QStringLiteral("(217) 555-0143");
    settings.Tax_Rate = QStringLiteral("5");
    settings.TaxShipping = false;
    settings.DefaultMessage = {QStringLiteral("Thank you for your business."),
                               QStringLiteral("Come back soon!"), QString(),
                               QStringLiteral("Visit us on the web at www.harborlanesupply.com")};
    settings.BeginningInvoiceNbrText = QStringLiteral("1000");
    settings.TerminologyTax = 0;
    settings.TerminologyShipping = 0;
    // Deriving here makes the example's derived values follow its own fields (numbering start
    // 1000, plain tax and shipping words) rather than the struct defaults.
    settings.deriveAtRead();
    return settings;
}

BusinessSettings FirstRunBusinessSettings() {
    BusinessSettings settings = ExampleBusinessSettings();
    for (QString* line : {&settings.Company, &settings.Address, &settings.City, &settings.State,
                          &settings.ZipCode, &settings.Phone, &settings.Fax})
        line->clear();
    settings.DefaultMessage[3].clear();
    return settings;
}
