#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The business profile and invoice rules. One instance lives for the whole
// program; the settings window edits its live fields in place, so a change
// typed there takes effect at once for totals, invoice text and printing.
// The derived values (numeric numbering start, tax and shipping words and
// the main window's captions) change only when the settings file is read or
// written: see deriveAtRead() and deriveAtWrite().
struct BusinessSettings {
    // Live fields, read at the moment of use.
    QString Company;
    QString Address;
    QString City;
    QString State;
    QString ZipCode;
    QString Phone;
    QString Fax;
    QString Tax_Rate;         // percent, exactly as typed
    bool TaxShipping = false; // shipping is taxed
    std::array<QString, 4> DefaultMessage;
    QString BeginningInvoiceNbrText;
    int TerminologyTax = 0;      // 0 tax, 1 VAT, 2 GST
    int TerminologyShipping = 0; // 0 shipping, 1 carriage

    // Values derived when the file is read or written, not while typing.
    struct Derived {
        qint64 BeginningInvoiceNbr = 0;
        QString TaxWord = QStringLiteral("TAX");           // "TAX", "VAT", "GST"
        QString ShippingWord = QStringLiteral("Shipping"); // "Shipping", "Carriage"
        QString TaxLabel = QStringLiteral("Sales Tax");    // main window lblTax
        QString TaxExemptHeading = QStringLiteral("  Tax Exempt");
        QString ShippingLabel = QStringLiteral("Shipping"); // main window lblShipping
    };
    Derived derived;

    // Recomputes `derived` from the live fields, with the captions used
    // after start-up ("Carriage") or after OK in the settings window
    // ("+ Carriage").
    void deriveAtRead();
    void deriveAtWrite();

    qint64 BeginningInvoiceNbr() const { return derived.BeginningInvoiceNbr; }
    const QString& TaxWord() const { return derived.TaxWord; }
    const QString& ShippingWord() const { return derived.ShippingWord; }
};

// The numeric reading of a text: leading blanks skipped, an optional sign,
// digits and one decimal point, stopping at the first other character (no
// number gives 0), rounded to the nearest whole number with halves going
// to the even neighbour, kept within the 32-bit range.
qint64 ReadRoundedNumber(QStringView text);

// The example business: what the settings window shows in grey in its
// empty fields, and the business of the factory letterhead.
BusinessSettings ExampleBusinessSettings();

// What a fresh settings window holds on the first run: the example's tax
// rate, terminology, numbering start and first message lines, with the
// business lines and the web-site message line left empty for the user's
// own (the window shows the example's there only as a hint).
BusinessSettings FirstRunBusinessSettings();
