/*
 * Builds the page image in one string, section by section: optional business block, heading with
 * date, number and customer lines, item rows, totals, terms with any card or signature lines, then
 * the notes. PageText only accumulates text and ends lines with LineSeparator, so the order of
 * calls in BuildInvoiceText is the order on the page. The item pass reports whether any row is
 * exempt, and the totals pass uses that to add the footnote.
 */
#include "invoice/invoice_text.h"

#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "invoice/invoice_rules.h"
#include "invoice/text_helpers.h"
#include "store/business_settings.h"

namespace {

// The marks of a term that ask for card or signature lines.
const QString CardMarker = QStringLiteral("(CREDIT CARD)");
const QString SignatureMarker = QStringLiteral("(SIGNATURE)");

// Column layout: the rules and the item heading are 84 characters wide;
// values after the heading labels start in column 58; totals end in
// column 83, under the extended amounts.
constexpr qsizetype RuleWidth = 84;
// The 13-character heading labels start at column 45, so their values start at 58. Each total is
// right-aligned in 14 characters. TermsWidth is both the longest term printed after its label and
// the wrap width.
constexpr qsizetype HeadingIndent = 45;
constexpr qsizetype TotalsValueWidth = 14;
constexpr qsizetype TermsWidth = 85;

const QString ItemHeading = QStringLiteral(
    "PROD #        DESCRIPTION                               QTY       PRICE     EXTENDED");

QString blanks(qsizetype count) {
    return QString(count, u' ');
}
QString underscores(qsizetype count) {
    return QString(count, u'_');
}

// The invoice text under construction.
class PageText {
public:
    // Appends text to the current line.
    void add(const QString& piece) { m_text += piece; }
    // Appends text and ends the line.
    void line(const QString& piece) {
        m_text += piece;
        m_text += LineSeparator;
    }
    // Ends the current line (and adds count - 1 empty lines).
    void endLine(int count = 1) {
        for (int i = 0; i < count; ++i)
            m_text += LineSeparator;
    }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

// Picks label and indent so every tax value ends with the other totals. "GST" or "VAT" plus five
// blanks is 8 characters at indent 62, like "Subtotal": 62 + 8 + 14 = 84. The 9-character "Sales
// Tax" starts at 61: 61 + 9 + 14 = 84. Any other tax word prints as "Sales Tax".
QString taxLabel(const QString& taxWord, qsizetype& indent) {
    indent = 62;
    if (taxWord == u"GST" || taxWord == u"VAT")
        return taxWord + QStringLiteral("     ");
    indent = 61;
    return QStringLiteral("Sales Tax");
}

QString exemptNote(const QString& taxWord) {
    if (taxWord == u"GST" || taxWord == u"VAT")
        return QStringLiteral("* Exempt from ") + taxWord;
    return QStringLiteral("* Exempt from Sales Tax");
}

// Each part is printed only when it holds more than blanks. The exception is the city line, which
// always takes a line, empty when city, state and zip code are all blank.
void appendBusinessBlock(PageText& page, const BusinessSettings& settings) {
    if (const auto company = TrimBlanks(settings.Company); !company.isEmpty())
        page.line(company.toString());
    if (const auto address = TrimBlanks(settings.Address); !address.isEmpty())
        page.line(address.toString());
    QString cityLine = TrimmedBlanks(settings.City) + QStringLiteral(", ") + settings.State +
                       QStringLiteral("  ") + settings.ZipCode;
    if (TrimBlanks(cityLine) == u",")
        cityLine.clear();
    page.line(cityLine);
    if (const auto phone = TrimBlanks(settings.Phone); !phone.isEmpty())
        page.line(QStringLiteral("PH: ") + phone.toString());
    if (const auto fax = TrimBlanks(settings.Fax); !fax.isEmpty())
        page.line(QStringLiteral("FAX: ") + fax.toString());
    // This rule is 83 underscores; the other sections' rules are 84.
    page.add(underscores(RuleWidth - 1));
    page.endLine(2);
}

void appendHeading(PageText& page, const InvoiceRecord& input, const QString& invoiceNumber) {
    page.line(blanks(HeadingIndent) + QStringLiteral("Date:        ") + input.Inv_Date);
    page.line(blanks(HeadingIndent) + QStringLiteral("Invoice #:   ") + invoiceNumber);
    if (!TrimBlanks(input.SalesPerson).isEmpty())
        page.line(blanks(HeadingIndent) + QStringLiteral("Salesperson: ") + input.SalesPerson);
    // The first customer line is padded to 45, so "PO #:" lines up with the labels above. A first
    // line of 45 or more characters pushes it right.
    page.add(Pad(input.Address[0], HeadingIndent));
    if (!TrimBlanks(input.Purchase_Order_No).isEmpty())
        page.add(QStringLiteral("PO #:        ") + input.Purchase_Order_No);
    page.endLine();
    page.line(input.Address[1]);
    // The second customer line is printed even when empty. The third and fourth are printed only
    // when they hold more than blanks.
    for (int i = 2; i < 4; ++i) {
        if (!TrimBlanks(input.Address[i]).isEmpty())
            page.line(input.Address[i]);
    }
    page.endLine();
    page.add(underscores(RuleWidth));
    page.endLine(2);
    page.line(ItemHeading);
    page.add(underscores(RuleWidth));
    page.endLine(2);
}

// Appends the item rows; returns whether any row is tax exempt.
bool appendItems(PageText& page, const InvoiceRecord& input) {
    bool anyExempt = false;
    for (const InvoiceLine& line : input.Lines) {
        const QString productNumber = TrimmedBlanks(line.Part_No);
        const QString quantity = TrimmedBlanks(line.Qty);
        QString price = FormatAmountText(line.Price);
        if (!price.isEmpty())
            price = Right(price, 9);
        QString extended = FormatAmountText(line.Extended);
        if (!extended.isEmpty())
            extended = Right(extended, 10);
        if (IsTaxExempt(line)) {
            // The star follows an 11-wide extended field. The extended text is then never empty,
            // so a ticked line prints even when its other columns are all empty.
            extended = Pad(extended, 11) + u'*';
            anyExempt = true;
        }
        if (productNumber.isEmpty() && line.Desc.isEmpty() && quantity.isEmpty() &&
            price.isEmpty() && extended.isEmpty())
            continue;
        // The pads 14 + 42 + 6 + 12 make 74, and the extended amount, right-aligned in 10, ends at
        // character 84 with ItemHeading.
        page.line(Pad(productNumber, 14) + Pad(line.Desc, 42) + Pad(quantity, 6) + Pad(price, 12) +
                  extended);
    }
    return anyExempt;
}

void appendTotalsRow(PageText& page, qsizetype indent, const QString& label, const QString& value) {
    page.line(blanks(indent) + label + Right(value, TotalsValueWidth));
}

void appendTotals(PageText& page, const InvoiceRecord& input, bool anyExempt,
                  const BusinessSettings& settings, const RegionalSettings& regional) {
    page.add(underscores(RuleWidth));
    page.endLine(2);
    appendTotalsRow(page, 62, QStringLiteral("Subtotal"), FormatAmountText(input.Subtotal1));
    const QString discount = FormatAmountText(input.Discount);
    // Discount, with the second subtotal, and shipping appear only when their formatted value is
    // neither empty nor exactly "0.00".
    if (!discount.isEmpty() && discount != u"0.00") {
        appendTotalsRow(page, 62, QStringLiteral("Discount"), discount);
        appendTotalsRow(page, 62, QStringLiteral("Subtotal"), FormatAmountText(input.Subtotal2));
    }
    const QString shipping = FormatAmountText(input.Shipping);
    if (!shipping.isEmpty() && shipping != u"0.00")
        appendTotalsRow(page, 62, settings.ShippingWord(), shipping);
    qsizetype taxIndent = 0;
    const QString label = taxLabel(settings.TaxWord(), taxIndent);
    appendTotalsRow(page, taxIndent, label, FormatAmountText(input.Salestax));
    page.add(blanks(60) + underscores(24));
    page.endLine(2);
    // Only the total is formatted with the region's currency.
    appendTotalsRow(page, 62, QStringLiteral("=> TOTAL"),
                    CurrencyAmountText(input.Total, regional));
    page.add(underscores(RuleWidth));
    page.endLine(2);
    if (anyExempt) {
        page.add(exemptNote(settings.TaxWord()));
        page.endLine(2);
    }
}

void appendTerms(PageText& page, const QString& termsOfPurchase) {
    // The card mark wins when a term holds both. Marks are found only as written, in capitals.
    const bool card = termsOfPurchase.contains(CardMarker);
    const bool signature = !card && termsOfPurchase.contains(SignatureMarker);
    const QString terms = TermsAsPrinted(termsOfPurchase);
    // A term of up to 85 characters follows its label, so the line may reach 104 characters. A
    // longer term gets a heading and is wrapped to lines of at most 83.
    if (terms.size() <= TermsWidth) {
        page.add(QStringLiteral("Terms of Purchase: ") + terms);
    } else {
        page.line(QStringLiteral("======= TERMS OF PURCHASE ======="));
        page.add(WrapText(terms, TermsWidth));
    }
    page.endLine(2);
    const QString signatureLine = QStringLiteral("Authorized Signature ") + underscores(35);
    // Card terms get a card-number line, then the signature line after one empty line. Signature
    // terms get two extra empty lines before the signature. Other terms get neither.
    if (card) {
        page.add(QStringLiteral("Credit Card # ") + underscores(34) +
                 QStringLiteral("  Expiration: ") + underscores(9));
        page.endLine(2);
        page.add(signatureLine);
    } else if (signature) {
        page.endLine(2);
        page.line(signatureLine);
    }
    page.endLine(2);
    page.add(underscores(RuleWidth));
    page.endLine(2);
}

} // namespace

QString TermsAsPrinted(const QString& termsOfPurchase) {
    if (termsOfPurchase.contains(CardMarker))
        return TrimmedBlanks(ReplaceAll(termsOfPurchase, CardMarker, QString()));
    if (termsOfPurchase.contains(SignatureMarker))
        return TrimmedBlanks(ReplaceAll(termsOfPurchase, SignatureMarker, QString()));
    return termsOfPurchase;
}

QString BuildInvoiceText(const InvoiceRecord& input, const QString& invoiceNumber,
                         bool withBusinessBlock, const BusinessSettings& settings,
                         const RegionalSettings& regional) {
    PageText page;
    if (withBusinessBlock)
        appendBusinessBlock(page, settings);
    appendHeading(page, input, invoiceNumber);
    // Items must come before totals, since their exempt flag decides the footnote.
    const bool anyExempt = appendItems(page, input);
    appendTotals(page, input, anyExempt, settings, regional);
    appendTerms(page, input.TermsOfPurchase);
    for (const QString& note : input.Notes)
        page.line(note);
    return page.take();
}
