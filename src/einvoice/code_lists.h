#pragma once

#include <QString>
#include <QStringList>

// The code lists an electronic invoice's codes must come from, exactly as
// the official EN 16931 validation checks them. Codes are compared as
// given: upper case, no blanks.

// ISO 3166-1 alpha-2 country codes ("DE", "FR", ...).
bool IsCountryCode(const QString& code);
// ISO 4217 alpha-3 currency codes ("EUR", "USD", ...).
bool IsCurrencyCode(const QString& code);
// UN/ECE Recommendation 20 and 21 units of measure ("C62", "HUR", ...).
bool IsUnitCode(const QString& code);

// The whole lists, in ascending order.
QStringList CountryCodes();
QStringList CurrencyCodes();
