#pragma once

#include "invoice/amount.h"

#include <QString>

#include <array>

// The texts of an invoice that the totals read, as the main window shows them.
struct TotalsInput {
    static constexpr int LineCount = 15;
    std::array<QString, LineCount> Qty;
    std::array<QString, LineCount> Price;
    std::array<QString, LineCount> Extended;
    std::array<bool, LineCount> TaxExempt{};
    QString Subtotal1;
    QString Discount;
    QString Subtotal2;
    QString Shipping;
    QString Salestax;
    QString Total;
};

// The two business settings the totals depend on, read at each call.
struct TaxSettings {
    QString Tax_Rate; // percent, as typed
    bool TaxShipping = false;
};

// The texts the window shows after a recalculation. Every field is filled:
// one that the computation leaves alone holds its input text.
struct InvoiceTotals {
    std::array<QString, TotalsInput::LineCount> Extended;
    QString Subtotal1;
    QString Discount;
    QString Subtotal2;
    QString Shipping;
    QString Salestax;
    QString Total;
};

// Derives the extended amounts, subtotals, tax and total from the typed
// quantities, prices, discount and shipping. A pure function of its inputs.
//
// While Discount, Shipping or Salestax holds a text that cannot be read as an
// amount (a lone "-" typed as the first character, a second decimal point),
// the outputs that depend on it keep their input texts; the next keystroke
// that leaves the fields readable recomputes everything. Sums that would not
// fit an Amount likewise leave their outputs unchanged.
InvoiceTotals RecalculateTotals(const TotalsInput& input, const TaxSettings& settings);

// After the user types over the tax: only Total is recomputed, from the
// Subtotal2, Shipping and Salestax texts as they stand.
InvoiceTotals RecalculateTotalFromTax(const TotalsInput& input);
