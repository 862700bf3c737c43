#pragma once

#include "einvoice/einvoice_document.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_record.h"

#include <QString>

#include <optional>

struct BusinessSettings;
class RegionalSettings;

// Why an invoice cannot be a valid e-invoice: the field concerned, as the
// window or the settings name it, and a sentence that says what is wrong.
struct EInvoiceRefusal {
    QString field;
    QString reason;
};

// What an e-invoice is made from: a stored invoice with its number, the
// business settings, the e-invoice settings and the regional conventions
// that read its date.
struct EInvoiceSource {
    const InvoiceRecord& record;
    QString number;
    const BusinessSettings& business;
    const EInvoiceSettings& settings;
    const RegionalSettings& regional;
};

struct EInvoiceMapping {
    std::optional<EInvoiceDocument> document;
    EInvoiceRefusal refusal; // when there is no document
};

// Maps an invoice to an e-invoice whose figures are the printed ones, to
// the cent: the counted item lines (a quantity and a price) become the
// invoice lines, the discount a document-level allowance and shipping a
// document-level charge; taxed lines, the discount and taxed shipping fall
// in the taxed category (S at the tax rate, or Z when the rate is 0),
// tax-exempt lines and untaxed shipping in E. Nothing is recomputed over
// the invoice's own texts; they are checked against each other and
// against the rules of the standard instead, and an invoice that does not
// pass is refused with the first reason found.
EInvoiceMapping MapInvoice(const EInvoiceSource& source);
