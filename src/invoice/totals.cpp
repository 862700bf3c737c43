#include "invoice/totals.h"

#include "invoice/decimal_product.h"
#include "invoice/text_helpers.h"

namespace {

__extension__ typedef __int128 Int128;

const QString ZeroAmountText = QStringLiteral("0.00");

InvoiceTotals startFrom(const TotalsInput& input) {
    InvoiceTotals out;
    out.Extended = input.Extended;
    out.Subtotal1 = input.Subtotal1;
    out.Discount = input.Discount;
    out.Subtotal2 = input.Subtotal2;
    out.Shipping = input.Shipping;
    out.Salestax = input.Salestax;
    out.Total = input.Total;
    return out;
}

// The tax on `base` (ten-thousandths) at `rate` percent (ten-thousandths of a
// percent), rounded to the cent once, a half going away from zero.
//
// The tax is computed exactly: base x rate is an integer count of
// 10^-10 currency units held in 128 bits, and it is rounded a single time, to
// cents. No intermediate four-decimal step is taken, so 0.01497 shows as
// 0.01, and a rate with more than two decimals loses nothing when divided
// by 100. Nothing when the result does not fit an Amount.
std::optional<Amount> taxOf(Int128 base, Amount rate) {
    Int128 product = 0;
    if (__builtin_mul_overflow(base, Int128(rate.units()), &product))
        return std::nullopt;
    // The product counts 10^-10 currency units (10^-4 x 10^-4 percent, / 100):
    // 10^8 of them make a cent.
    constexpr Int128 perCent = Int128(Amount::UnitsPerWhole) * Amount::UnitsPerWhole;
    const bool negative = product < 0;
    const Int128 magnitude = negative ? -product : product;
    const Int128 cents = (magnitude + perCent / 2) / perCent;
    const Int128 units = cents * (Amount::UnitsPerWhole / 100);
    if (units > Amount::MaxUnits)
        return std::nullopt;
    const auto amount = Amount::fromUnits(qint64(units));
    return negative ? amount->negated() : *amount;
}

// Step 10: Subtotal2 + Shipping + Salestax as the texts now stand.
void recalculateTotal(InvoiceTotals& out) {
    const auto subtotal = ReadAmount(out.Subtotal2);
    const auto shipping = ReadAmount(out.Shipping);
    const auto tax = ReadAmount(out.Salestax);
    if (!subtotal || !shipping || !tax)
        return;
    AmountSum total;
    total.add(*subtotal);
    total.add(*shipping);
    total.add(*tax);
    if (const auto value = total.result())
        out.Total = FormatAmount(*value);
}

} // namespace

InvoiceTotals RecalculateTotals(const TotalsInput& input, const TaxSettings& settings) {
    InvoiceTotals out = startFrom(input);

    if (out.Discount.isEmpty())
        out.Discount = ZeroAmountText;
    if (out.Shipping.isEmpty())
        out.Shipping = ZeroAmountText;

    const auto rate = ReadAmount(settings.Tax_Rate);
    const bool rateAboveZero = rate && rate->units() > 0;

    AmountSum all;     // S: every counted line
    AmountSum taxable; // T: counted lines that are not tax exempt
    for (int i = 0; i < TotalsInput::LineCount; ++i) {
        const QStringView quantityText = TrimBlanks(input.Qty[i]);
        const QStringView priceText = TrimBlanks(input.Price[i]);
        if (quantityText.isEmpty() || priceText.isEmpty())
            continue;
        const double quantity = LeadingNumber(quantityText);
        if (quantity < 0 || LeadingNumber(priceText) < 0)
            continue;
        const auto price = ReadAmount(priceText);
        if (!price)
            continue;
        const auto product = MultiplyDecimal(quantity, *price);
        if (!product)
            continue; // an infinite quantity: no number to show or add
        out.Extended[i] = product->formatted;
        if (!product->fourDecimals) {
            // A line beyond the Amount range: the sums cannot be formed.
            all.markFailed();
            taxable.markFailed();
            continue;
        }
        all.add(*product->fourDecimals);
        if (!input.TaxExempt[i])
            taxable.add(*product->fourDecimals);
    }
    const auto subtotal = all.result();
    if (subtotal)
        out.Subtotal1 = FormatAmount(*subtotal);

    const auto discount = ReadAmount(out.Discount);
    bool subtotal2Computed = false;
    if (subtotal && discount) {
        if (const auto afterDiscount = checkedSubtract(*subtotal, *discount)) {
            out.Subtotal2 = FormatAmount(*afterDiscount);
            subtotal2Computed = true;
        }
    }

    bool taxComputed = false;
    if (!rateAboveZero) {
        out.Salestax = ZeroAmountText;
        taxComputed = true;
    } else {
        const auto taxableSum = taxable.result();
        const auto shipping = ReadAmount(out.Shipping);
        if (taxableSum && discount && (shipping || !settings.TaxShipping)) {
            // The whole discount comes off the taxed sum, even when some lines
            // are exempt; a negative remainder still reduces the shipping tax.
            Int128 base = Int128(taxableSum->units()) - discount->units();
            if (settings.TaxShipping)
                base += shipping->units();
            if (const auto tax = taxOf(base, *rate)) {
                out.Salestax = tax->units() > 0 ? FormatAmount(*tax) : ZeroAmountText;
                taxComputed = true;
            } else if (base <= 0) {
                out.Salestax = ZeroAmountText;
                taxComputed = true;
            }
        }
    }

    for (QString* text : {&out.Subtotal1, &out.Subtotal2, &out.Salestax, &out.Total}) {
        if (text->isEmpty())
            *text = ZeroAmountText;
    }

    // A total built on a stale subtotal or tax would not agree with the
    // figures above it: leave it as it was until those can be computed.
    if (subtotal2Computed && taxComputed)
        recalculateTotal(out);
    return out;
}

InvoiceTotals RecalculateTotalFromTax(const TotalsInput& input) {
    InvoiceTotals out = startFrom(input);
    recalculateTotal(out);
    return out;
}
