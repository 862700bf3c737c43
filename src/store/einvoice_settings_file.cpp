/*
 * Maps the keys of EINVOICE.INI to EInvoiceSettings fields through one table, Keys(), which
 * reading and writing both walk, so a key added there is read and written alike. Reading looks
 * each key up in the file on its own. Writing hands every key to WriteIniValues in a single call.
 */
#include "store/einvoice_settings_file.h"

#include "store/ini_file.h"

#include <QList>

#include <utility>

namespace {

const QString SellerSection = QStringLiteral("Seller");
const QString DefaultsSection = QStringLiteral("Defaults");

// Every key of the file with the field that holds it.
struct Key {
    // Refers to the section constants above, which live for the whole program, so the references
    // in the table never dangle.
    const QString& section;
    QString name;
    // Pointer to member: settings.*field picks the same QString in any EInvoiceSettings object,
    // for example &EInvoiceSettings::Iban.
    QString EInvoiceSettings::*field;
};

QList<Key> Keys() {
    return {
        {SellerSection, QStringLiteral("VatId"), &EInvoiceSettings::VatId},
        {SellerSection, QStringLiteral("TaxNumber"), &EInvoiceSettings::TaxNumber},
        {SellerSection, QStringLiteral("Country"), &EInvoiceSettings::Country},
        {SellerSection, QStringLiteral("Email"), &EInvoiceSettings::Email},
        {SellerSection, QStringLiteral("Iban"), &EInvoiceSettings::Iban},
        {SellerSection, QStringLiteral("Bic"), &EInvoiceSettings::Bic},
        {SellerSection, QStringLiteral("AccountName"), &EInvoiceSettings::AccountName},
        {SellerSection, QStringLiteral("Currency"), &EInvoiceSettings::Currency},
        {DefaultsSection, QStringLiteral("BuyerCountry"), &EInvoiceSettings::BuyerCountry},
        {DefaultsSection, QStringLiteral("Unit"), &EInvoiceSettings::Unit},
    };
}

} // namespace

QString EffectiveBuyerCountry(const EInvoiceSettings& settings) {
    // Example: with BuyerCountry empty and Country "DE", this gives "DE". A BuyerCountry of only
    // blanks, once read through ReadEInvoiceSettings, is already trimmed to empty and so also
    // falls back.
    return settings.BuyerCountry.isEmpty() ? settings.Country : settings.BuyerCountry;
}

QString EffectiveUnit(const EInvoiceSettings& settings) {
    return settings.Unit.isEmpty() ? DefaultEInvoiceUnit : settings.Unit;
}

EInvoiceSettings ReadEInvoiceSettings(const DataFolder& folder) {
    const QString file = folder.filePath(EInvoiceSettingsFileName);
    EInvoiceSettings settings;
    for (const Key& key : Keys())
        settings.*key.field = ReadIniValue(key.section, key.name, {}, file).trimmed();
    return settings;
}

FileResult WriteEInvoiceSettings(const DataFolder& folder, const EInvoiceSettings& settings) {
    QList<IniEntry> entries;
    // Each key is passed, empty ones included, and trimmed the same way reading trims, so a value
    // that is written and read back compares equal.
    for (const Key& key : Keys())
        entries.append({key.section, key.name, (settings.*key.field).trimmed()});
    return WriteIniValues(entries, folder.filePath(EInvoiceSettingsFileName));
}
