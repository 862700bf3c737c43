#pragma once

#include "invoice/amount.h"
#include "store/invoice_record.h"

#include <QList>
#include <QString>

// The two business settings the totals depend on, read at each call.
struct TaxSettings {
    QString Tax_Rate; // percent, as typed
    bool TaxShipping = false;
};

// Stands in a computed field (an extended amount, a subtotal, the tax or the
// total) whose amount cannot be computed: a product or sum beyond the Amount
// range, or a figure built on a discount, shipping or tax text that is not
// a number. It never reads as a number, so no stale figure is shown, added
// up or saved in its place.
inline const QString NotComputableText = QStringLiteral("#####");

// What a recalculation could not compute.
struct TotalsReport {
    // Stored positions (InvoiceRecord::field) of the computed amounts that
    // now hold NotComputableText, in ascending order.
    QList<int> NotComputable;

    bool computable() const { return NotComputable.isEmpty(); }
};

// RecalculateTotals: derives the extended amounts, both subtotals, the tax
// and the total of `invoice` from its quantities, prices, tax-exempt ticks,
// discount and shipping, and writes them back into it. An empty discount or
// shipping becomes "0.00"; typed texts are otherwise never reformatted. A
// line without a quantity or a readable price is not counted and keeps its
// extended amount (a NotComputableText left from an earlier call excepted).
// Nothing but the texts and the settings is read: no memory between calls.
TotalsReport RecalculateTotals(InvoiceRecord& invoice, const TaxSettings& settings);

// After the user types over the tax: only Total is recomputed, from the
// Subtotal2, Shipping and Salestax texts as they stand.
TotalsReport RecalculateTotalFromTax(InvoiceRecord& invoice);

// Whether an extended amount, a subtotal, the tax or the total of the
// invoice holds NotComputableText.
bool HasNotComputableAmount(const InvoiceRecord& invoice);

// The message that refuses to save an invoice with such an amount.
inline const QString NotComputableSaveTitle = QStringLiteral("Invoice Not Saved");
inline const QString NotComputableSaveText =
    QStringLiteral("An amount of this invoice cannot be computed and shows ") + NotComputableText +
    QStringLiteral(": a quantity, price or sum is too large, or the discount, shipping or tax is "
                   "not a number.  Correct it, then save the invoice again.");
