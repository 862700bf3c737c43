#pragma once

#include "store/invoice_record.h"

#include <QString>

struct BusinessSettings;
class RegionalSettings;

// The plain-text page image of an invoice for a fixed-pitch font, lines
// separated (and ended) by LineSeparator, made from the record of the
// invoice shown (its tax-exempt ticks as the window shows them) and the
// number shown, which no record holds. With `withBusinessBlock` it starts
// with the business name and address from the live settings. Amounts are
// re-formatted for the page; nothing is recomputed, and nothing is ever cut:
// a value longer than its column moves the rest of its line to the right.
// The customer's e-mail address and the paid state do not appear.
QString BuildInvoiceText(const InvoiceRecord& invoice, const QString& invoiceNumber,
                         bool withBusinessBlock, const BusinessSettings& settings,
                         const RegionalSettings& regional);

// The terms of purchase as the invoice prints them: a term marked
// "(CREDIT CARD)" or "(SIGNATURE)" without its mark (and the blanks around
// it); any other term unchanged.
QString TermsAsPrinted(const QString& termsOfPurchase);
