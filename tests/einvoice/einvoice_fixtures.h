#pragma once

#include "store/business_settings.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_record.h"

#include <QString>
#include <QStringList>

// A German hardware shop with a VAT identifier, a bank account and a rate
// of 19 %, shipping taxed, VAT wording.
BusinessSettings TestBusiness();
// E-invoice settings with every entry set and right.
EInvoiceSettings CompleteEInvoiceSettings();

// An invoice of a customer with street and city lines, dated 3/14/2024
// (United States conventions), its lines given as "qty|price|description"
// with "|exempt" appended for a tax-exempt line, totals computed as the
// window computes them with `business`.
InvoiceRecord TestInvoice(const QStringList& lines, const BusinessSettings& business,
                          const QString& discount = {}, const QString& shipping = {});

// The official validation of an e-invoice file (XML or PDF): the script
// of the EN 16931 validation artefacts beside the source tree.
struct Validation {
    bool valid = false;
    QString output; // what the validator printed
};
// Fails the test (QFAIL in the caller through `error`) when the validator
// or the packages it needs are missing: `error` then says which.
Validation Validate(const QString& file, QString* error);
