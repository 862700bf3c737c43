/*
 * Prints a double with 15 significant digits, places the decimal point from the printed exponent,
 * and hands the whole and fraction digits to DecimalDigits twice: once for the two-decimal display
 * text, once for the four-decimal Amount. MultiplyDecimal only forms the double product and sends
 * it down the same path.
 */
#include "invoice/decimal_product.h"

#include "invoice/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<DecimalProduct> DecimalOf(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // d.dddddddddddddde[+-]x: 15 significant digits, correctly rounded.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string text(buffer, written.ptr);
    const bool negative = text[0] == '-';
    const auto mantissaBegin = negative ? 1u : 0u;
    const auto e = text.find('e');
    std::string digits;
    for (auto i = mantissaBegin; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    const int exponent = std::stoi(text.substr(e + 1));

    // Place the decimal point: the first digit stands for 10^exponent.
    std::string whole, fraction;
    // With 1.005 the text is "1.00500000000000e+00": exponent 0 gives whole "1" and fraction
    // "00500000000000". Exponent -2 puts one zero in front of the fraction; exponent 20 pads the
    // 15 digits with six zeros and leaves the fraction empty.
    const int wholeDigits = exponent + 1;
    if (wholeDigits <= 0) {
        whole = "0";
        fraction = std::string(std::size_t(-wholeDigits), '0') + digits;
    } else if (std::size_t(wholeDigits) >= digits.size()) {
        whole = digits + std::string(std::size_t(wholeDigits) - digits.size(), '0');
    } else {
        whole = digits.substr(0, std::size_t(wholeDigits));
        fraction = digits.substr(std::size_t(wholeDigits));
    }
    const auto wholeLength = qsizetype(whole.size());
    const auto fractionLength = qsizetype(fraction.size());
    DecimalProduct product;
    product.formatted = DecimalDigits::formatTwoDecimals(negative, whole.data(), wholeLength,
                                                         fraction.data(), fractionLength);
    // This can be empty while formatted is still set, since a whole part such as that of 1e20 is
    // beyond the Amount range.
    product.fourDecimals = DecimalDigits::toAmount(negative, whole.data(), wholeLength,
                                                   fraction.data(), fractionLength);
    return product;
}

std::optional<DecimalProduct> MultiplyDecimal(double quantity, Amount price) {
    return DecimalOf(quantity * price.toDouble());
}
