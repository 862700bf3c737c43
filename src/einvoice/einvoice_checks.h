#pragma once

#include "store/einvoice_settings_file.h"

#include <QList>
#include <QLocale>
#include <QString>

// The checks of the e-invoice settings, as they are typed and before an
// e-invoice is written. Each entry check returns an empty text when the
// entry is fine (an empty entry is fine: whether it is needed is
// CheckEInvoiceSettings' question), otherwise a sentence saying what is
// wrong.

QString CheckVatId(const QString& text);
QString CheckCountry(const QString& text);
QString CheckEmailAddress(const QString& text);
QString CheckIban(const QString& text);
QString CheckBic(const QString& text);
QString CheckCurrency(const QString& text);
QString CheckUnit(const QString& text);

// An IBAN or VAT identifier as it goes into an invoice: blanks removed,
// letters in upper case.
QString CompactCode(const QString& text);

// Whether an IBAN (blanks allowed) has the form of one and its check
// digits are right (ISO 13616: the number modulo 97 is 1).
bool IbanChecksumIsValid(const QString& text);

// One problem of the settings: the key of EINVOICE.INI it concerns, the
// name the settings dialog gives that entry, and what is wrong.
struct EInvoiceSettingProblem {
    QString key;
    QString label;
    QString text;
};

// Every problem of the settings, in the order of the dialog: entries that
// fail their check, and the entries an e-invoice cannot do without (the
// country, the currency, and a VAT identifier or tax number).
QList<EInvoiceSettingProblem> CheckEInvoiceSettings(const EInvoiceSettings& settings);

// The settings are complete enough, and right, for writing e-invoices.
bool EInvoiceSettingsComplete(const EInvoiceSettings& settings);

// What the settings dialog proposes for an empty entry: the region's
// country and currency (nothing when the region has none, or one the code
// lists do not know).
QString ProposedCountry(const QLocale& locale);
QString ProposedCurrency(const QLocale& locale);
