#pragma once

#include "invoice/amount.h"

#include <QString>

#include <optional>

// A quantity times a price, formed in double precision and taken as the
// decimal number of 15 significant digits nearest to it (so 3 x 0.335 is
// exactly 1.005, not the binary value just above or below).
struct DecimalProduct {
    QString formatted;                  // FormatAmount form: two decimals, halves away from zero
    std::optional<Amount> fourDecimals; // halves to even; nothing outside the Amount range
};

// Nothing when the product is not a finite number.
std::optional<DecimalProduct> MultiplyDecimal(double quantity, Amount price);
std::optional<DecimalProduct> DecimalOf(double value);
