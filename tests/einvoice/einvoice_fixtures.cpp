#include "einvoice_fixtures.h"

#include "invoice/totals.h"

#include <QFileInfo>
#include <QProcess>

BusinessSettings TestBusiness() {
    BusinessSettings business;
    business.Company = QStringLiteral("Müller Eisenwaren GmbH");
    business.Address = QStringLiteral("Hauptstraße 5");
    business.City = QStringLiteral("Köln");
    business.State = QStringLiteral("NW");
    business.ZipCode = QStringLiteral("50667");
    business.Phone = QStringLiteral("0221 555 0100");
    business.Tax_Rate = QStringLiteral("19");
    business.TaxShipping = true;
    business.TerminologyTax = 1;
    business.deriveAtRead();
    return business;
}

EInvoiceSettings CompleteEInvoiceSettings() {
    EInvoiceSettings settings;
    settings.VatId = QStringLiteral("DE123456789");
    settings.TaxNumber = QStringLiteral("214/5678/0123");
    settings.Country = QStringLiteral("DE");
    settings.Email = QStringLiteral("rechnung@mueller-eisen.example");
    settings.Iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    settings.Bic = QStringLiteral("COBADEFFXXX");
    settings.AccountName = QStringLiteral("Müller Eisenwaren GmbH");
    settings.Currency = QStringLiteral("EUR");
    return settings;
}

InvoiceRecord TestInvoice(const QStringList& lines, const BusinessSettings& business,
                          const QString& discount, const QString& shipping) {
    InvoiceRecord record;
    record.Email = QStringLiteral("einkauf@kunde.example");
    record.Address = {QStringLiteral("Kunde AG"), QStringLiteral("Ringstraße 12"), QString(),
                      QStringLiteral("80331 München")};
    record.Inv_Date = QStringLiteral("3/14/2024");
    record.TermsOfPurchase = QStringLiteral("NET 30 (SIGNATURE)");
    record.Notes = {QStringLiteral("Thank you for your business."), QString(), QString(),
                    QString()};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(u'|');
        InvoiceLine& line = record.Lines[std::size_t(i)];
        line.Qty = parts.value(0);
        line.Price = parts.value(1);
        line.Desc = parts.value(2);
        line.Part_No = QStringLiteral("P-%1").arg(i + 1);
        line.TaxExempt = parts.value(3) == u"exempt" ? QStringLiteral("Y") : QStringLiteral("N");
    }
    record.Discount = discount;
    record.Shipping = shipping;
    RecalculateTotals(record, {business.Tax_Rate, business.TaxShipping});
    return record;
}

Validation Validate(const QString& file, QString* error) {
    const QString script = QStringLiteral(VELLORAN_EINVOICE_VALIDATOR);
    if (!QFileInfo::exists(script)) {
        *error = QStringLiteral("The EN 16931 validator is missing: ") + script +
                 QStringLiteral(" (the shared/einvoice folder must stand beside the source "
                                "tree, or set VELLORAN_EINVOICE_VALIDATOR)");
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("sh"), {script, file});
    if (!process.waitForFinished(300'000)) {
        *error = QStringLiteral("The EN 16931 validator did not finish: ") + process.errorString();
        return {};
    }
    const QString output = QString::fromUtf8(process.readAll());
    // Exit status 2: it could not run (a package is missing).
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() == 2) {
        *error = QStringLiteral("The EN 16931 validator could not run (install libxml2-utils, "
                                "default-jre-headless, libsaxonhe-java and qpdf): ") +
                 output.trimmed();
        return {};
    }
    return {process.exitCode() == 0, output};
}
