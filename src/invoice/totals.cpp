#include "invoice/totals.h"

#include "invoice/checked_int128.h"
#include "invoice/decimal_product.h"
#include "invoice/invoice_rules.h"
#include "invoice/text_helpers.h"

#include <algorithm>

namespace {

const QString ZeroAmountText = QStringLiteral("0.00");

int extendedField(int line) {
    return InvoiceRecord::FirstLineField + line * InvoiceRecord::FieldsPerLine + 4;
}

// The outputs of one recalculation, with the report of what could not be
// computed.
class Outputs {
public:
    explicit Outputs(InvoiceRecord& invoice) : m_invoice(invoice) {}

    void set(int field, const std::optional<Amount>& value) {
        if (value)
            m_invoice.field(field) = FormatAmount(*value);
        else
            notComputable(field);
    }
    void notComputable(int field) {
        m_invoice.field(field) = NotComputableText;
        m_report.NotComputable.append(field);
    }
    TotalsReport report() {
        std::sort(m_report.NotComputable.begin(), m_report.NotComputable.end());
        return m_report;
    }

private:
    InvoiceRecord& m_invoice;
    TotalsReport m_report;
};

// The tax on `base` (ten-thousandths) at `rate` percent (ten-thousandths of a
// percent), rounded to the cent once, a half going away from zero.
//
// The tax is computed exactly: base x rate is an integer count of
// 10^-10 currency units held in 128 bits, and it is rounded a single time, to
// cents. No intermediate four-decimal step is taken, so 0.01497 shows as
// 0.01, and a rate with more than two decimals loses nothing when divided
// by 100. Nothing when the result does not fit an Amount.
std::optional<Amount> taxOf(CheckedInt128 base, Amount rate) {
    const auto product = checkedMultiply(base, CheckedInt128(rate.units()));
    if (!product)
        return std::nullopt;
    // The product counts 10^-10 currency units (10^-4 x 10^-4 percent, / 100):
    // 10^8 of them make a cent.
    constexpr qint64 perCent = Amount::UnitsPerWhole * Amount::UnitsPerWhole;
    const auto units = checkedMultiply(product->dividedRoundingHalfAway(perCent),
                                       CheckedInt128(Amount::UnitsPerWhole / 100));
    const auto narrowed = units ? units->toInt64() : std::nullopt;
    if (!narrowed)
        return std::nullopt;
    return Amount::fromUnits(*narrowed);
}

// The item lines: each counted line's extended amount, and the sums of all
// counted lines (S) and of the counted lines that are not tax exempt (T). A
// line is counted when its quantity and price are given, neither reads as
// negative and the price reads as an amount.
void recalculateLines(InvoiceRecord& invoice, Outputs& out, AmountSum& all, AmountSum& taxable) {
    for (int i = 0; i < InvoiceRecord::LineCount; ++i) {
        InvoiceLine& line = invoice.Lines[std::size_t(i)];
        const QStringView quantityText = TrimBlanks(line.Qty);
        const QStringView priceText = TrimBlanks(line.Price);
        const auto notCounted = [&line] {
            // The amount a marker stood for is no longer computed at all.
            if (line.Extended == NotComputableText)
                line.Extended.clear();
        };
        if (quantityText.isEmpty() || priceText.isEmpty()) {
            notCounted();
            continue;
        }
        const double quantity = LeadingNumber(quantityText);
        if (quantity < 0 || LeadingNumber(priceText) < 0) {
            notCounted();
            continue;
        }
        const auto price = ReadAmount(priceText);
        if (!price && !IsAmountText(priceText)) {
            notCounted(); // not a number: the line is simply left out
            continue;
        }
        const auto product = price ? MultiplyDecimal(quantity, *price) : std::nullopt;
        if (!product || !product->fourDecimals) {
            // A price beyond the Amount range, an infinite quantity or a
            // product too large to hold: neither the line nor the sums can
            // be formed.
            out.notComputable(extendedField(i));
            all.markFailed();
            taxable.markFailed();
            continue;
        }
        line.Extended = product->formatted;
        all.add(*product->fourDecimals);
        if (!IsTaxExempt(line))
            taxable.add(*product->fourDecimals);
    }
}

// The tax, when the rate reads above zero: the tax on the taxed sum less the
// whole discount (even when some lines are exempt), plus the tax on shipping
// when shipping is taxed. A negative tax is shown as "0.00", though it still
// reduces the shipping tax. Without a rate the tax is "0.00".
void recalculateTax(InvoiceRecord& invoice, Outputs& out, const std::optional<Amount>& taxableSum,
                    const std::optional<Amount>& discount, const TaxSettings& settings) {
    const auto rate = ReadAmount(settings.Tax_Rate);
    if (!rate || rate->units() <= 0) {
        invoice.Salestax = ZeroAmountText;
        return;
    }
    const auto shipping = ReadAmount(invoice.Shipping);
    if (!taxableSum || !discount || (settings.TaxShipping && !shipping)) {
        out.notComputable(InvoiceRecord::SalestaxField);
        return;
    }
    // Three 64-bit amounts always fit 128 bits.
    auto base =
        checkedSubtract(CheckedInt128(taxableSum->units()), CheckedInt128(discount->units()));
    if (base && settings.TaxShipping)
        base = checkedAdd(*base, CheckedInt128(shipping->units()));
    if (!base) {
        out.notComputable(InvoiceRecord::SalestaxField);
        return;
    }
    if (*base <= CheckedInt128(0)) {
        invoice.Salestax = ZeroAmountText;
        return;
    }
    out.set(InvoiceRecord::SalestaxField, taxOf(*base, *rate));
}

// The total: Subtotal2 + Shipping + Salestax as the texts now stand, so that
// it agrees to the cent with the figures shown above it.
void recalculateTotal(InvoiceRecord& invoice, Outputs& out) {
    const auto subtotal = ReadAmount(invoice.Subtotal2);
    const auto shipping = ReadAmount(invoice.Shipping);
    const auto tax = ReadAmount(invoice.Salestax);
    if (!subtotal || !shipping || !tax) {
        out.notComputable(InvoiceRecord::TotalField);
        return;
    }
    AmountSum total;
    total.add(*subtotal);
    total.add(*shipping);
    total.add(*tax);
    out.set(InvoiceRecord::TotalField, total.result());
}

} // namespace

TotalsReport RecalculateTotals(InvoiceRecord& invoice, const TaxSettings& settings) {
    Outputs out(invoice);
    if (invoice.Discount.isEmpty())
        invoice.Discount = ZeroAmountText;
    if (invoice.Shipping.isEmpty())
        invoice.Shipping = ZeroAmountText;

    AmountSum all;     // S: every counted line
    AmountSum taxable; // T: counted lines that are not tax exempt
    recalculateLines(invoice, out, all, taxable);
    const auto subtotal = all.result();
    out.set(InvoiceRecord::Subtotal1Field, subtotal);

    const auto discount = ReadAmount(invoice.Discount);
    out.set(InvoiceRecord::Subtotal2Field,
            subtotal && discount ? checkedSubtract(*subtotal, *discount) : std::nullopt);

    recalculateTax(invoice, out, taxable.result(), discount, settings);
    recalculateTotal(invoice, out);
    return out.report();
}

TotalsReport RecalculateTotalFromTax(InvoiceRecord& invoice) {
    Outputs out(invoice);
    recalculateTotal(invoice, out);
    return out.report();
}

bool HasNotComputableAmount(const InvoiceRecord& invoice) {
    for (const InvoiceLine& line : invoice.Lines) {
        if (line.Extended == NotComputableText)
            return true;
    }
    for (const QString* text :
         {&invoice.Subtotal1, &invoice.Subtotal2, &invoice.Salestax, &invoice.Total}) {
        if (*text == NotComputableText)
            return true;
    }
    return false;
}
