#pragma once

#include <QString>

#include <array>

struct BusinessSettings;
class RegionalSettings;

// One item line of the invoice shown, as its fields read.
struct InvoiceTextLine {
    QString Part_No;
    QString Desc;
    QString Qty;
    QString Price;
    QString Extended;
    bool TaxExempt = false;
};

// The texts of the invoice shown in the main window that its page image uses.
struct InvoiceTextInput {
    QString Inv_Date;
    QString Inv_No;
    QString SalesPerson; // the salesperson box text
    QString Purchase_Order_No;
    std::array<QString, 4> Address; // customer name and three contact lines
    std::array<InvoiceTextLine, 15> Lines;
    QString Subtotal1;
    QString Discount;
    QString Subtotal2;
    QString Shipping;
    QString Salestax;
    QString Total;
    QString TermsOfPurchase; // the terms box text
    std::array<QString, 4> Notes;
};

// The plain-text page image of an invoice for a fixed-pitch font, lines
// separated (and ended) by LineSeparator. With `withBusinessBlock` it starts
// with the business name and address from the live settings. Amounts are
// re-formatted for the page; nothing is recomputed, and nothing is ever cut:
// a value longer than its column moves the rest of its line to the right.
QString BuildInvoiceText(const InvoiceTextInput& input, bool withBusinessBlock,
                         const BusinessSettings& settings, const RegionalSettings& regional);
