#pragma once

#include "store/data_folder.h"

#include <QString>

// EINVOICE.INI in the data folder: what an electronic invoice needs beyond
// the business settings of SETTINGS.DAT. An INI file like VLR.INI:
//
//   [Seller]   VatId, TaxNumber, Country, Email, Iban, Bic, AccountName, Currency
//   [Defaults] BuyerCountry, Unit
inline const QString EInvoiceSettingsFileName = QStringLiteral("EINVOICE.INI");

// The values as stored, blanks around them removed. An empty text means the
// entry is not set.
struct EInvoiceSettings {
    QString VatId;        // the seller's VAT identifier, with its country prefix
    QString TaxNumber;    // the seller's tax registration number
    QString Country;      // ISO 3166-1 alpha-2 code of the seller
    QString Email;        // the seller's electronic address
    QString Iban;         // the account for payment by credit transfer
    QString Bic;          // its bank
    QString AccountName;  // the account holder's name
    QString Currency;     // ISO 4217 code of the invoices' currency
    QString BuyerCountry; // a buyer's country when an invoice does not say (empty: the seller's)
    QString Unit;         // unit of measure of item lines (empty: C62, "one")

    bool operator==(const EInvoiceSettings&) const = default;
};

// The unit of measure used when none is set: C62, "one".
inline const QString DefaultEInvoiceUnit = QStringLiteral("C62");

// The buyer's country in force: BuyerCountry, or the seller's when empty.
QString EffectiveBuyerCountry(const EInvoiceSettings& settings);
// The unit in force: Unit, or C62 when empty.
QString EffectiveUnit(const EInvoiceSettings& settings);

// Reads EINVOICE.INI; an absent file or key reads as empty.
EInvoiceSettings ReadEInvoiceSettings(const DataFolder& folder);

// Writes every key of EINVOICE.INI in one atomic rewrite, keeping every
// other line of the file; creates the file when it is missing.
FileResult WriteEInvoiceSettings(const DataFolder& folder, const EInvoiceSettings& settings);
