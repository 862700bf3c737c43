#pragma once

#include "invoice/amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An electronic invoice by the terms of EN 16931, as the CII writer puts it
// into XML. Amounts of money have at most two decimals (net prices may
// have four); rates are percentages.

// The VAT categories Velloran's invoices use (UNCL 5305).
enum class VatCategory {
    Standard,  // S: taxed at the business's tax rate
    ZeroRated, // Z: taxed, at a rate of 0
    Exempt,    // E: tax exempt (a ticked tax-exempt line, untaxed shipping)
};

// The code of a category in the invoice ("S", "Z", "E").
QString VatCategoryCode(VatCategory category);

struct EInvoiceAddress {
    QString postcode;
    QString lineOne;
    QString lineTwo;
    QString city;
    QString country; // ISO 3166-1 alpha-2
    QString subdivision;
};

struct EInvoiceParty {
    QString id; // Seller identifier (BT-29), when the party has one
    QString name;
    QString phone; // the contact's telephone
    EInvoiceAddress address;
    QString email; // electronic address, scheme EM
    QString vatId;
    QString taxNumber;
};

struct EInvoiceLine {
    int id = 0;
    QString sellerItemId; // the product number
    QString name;
    QString quantity; // a decimal number
    QString unit;     // UN/ECE Recommendation 20 code
    Amount netPrice;  // not negative
    Amount amount;    // quantity x net price, as the invoice shows it
    VatCategory category = VatCategory::Standard;
    Amount rate;
};

// A document-level allowance (the discount) or charge (shipping).
struct EInvoiceAllowanceCharge {
    bool isCharge = false;
    Amount amount;
    QString reason;
    VatCategory category = VatCategory::Standard;
    Amount rate;
};

struct EInvoiceVatBreakdown {
    VatCategory category = VatCategory::Standard;
    Amount rate;
    Amount basis;
    Amount tax;
    QString exemptionReason; // for Exempt only
};

struct EInvoicePaymentMeans {
    QString typeCode; // UNTDID 4461
    QString iban;
    QString accountName;
    QString bic;
};

struct EInvoiceTotals {
    Amount lineTotal;
    std::optional<Amount> chargeTotal;
    std::optional<Amount> allowanceTotal;
    Amount taxBasisTotal;
    Amount taxTotal;
    Amount grandTotal;
    std::optional<Amount> prepaid;
    Amount duePayable;
};

struct EInvoiceDocument {
    QString number;
    QString typeCode = QStringLiteral("380"); // commercial invoice
    QDate issueDate;
    QStringList notes;
    EInvoiceParty seller;
    EInvoiceParty buyer;
    QString buyerOrderReference;
    QString currency; // ISO 4217
    QString paymentReference;
    std::optional<EInvoicePaymentMeans> paymentMeans;
    QString paymentTerms;
    QList<EInvoiceLine> lines;
    QList<EInvoiceAllowanceCharge> allowancesCharges;
    QList<EInvoiceVatBreakdown> vatBreakdown;
    EInvoiceTotals totals;
};
