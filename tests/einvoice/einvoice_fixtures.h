#pragma once

#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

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

// What is wrong with a Factur-X PDF, checked with the tools of qpdf and
// poppler-utils; empty when nothing is: "qpdf --check" finds no error, the
// only attachment is factur-x.xml and holds `xml` byte for byte, relation
// Alternative, named in the catalog's /AF; the catalog's XMP declares
// PDF/A-3b and the four Factur-X keys with the extension schema; every font
// is embedded.
QString FacturXProblems(const QString& pdfPath, const QByteArray& xml);

// A data folder under a temporary XDG_DATA_HOME, as a start finds it:
// SETTINGS.DAT of TestBusiness numbering after 1000, a complete
// EINVOICE.INI and INVOICES.v5 with the given invoices (nothing stands for
// a deleted line).
class TestDataHome {
public:
    explicit TestDataHome(const QList<std::optional<InvoiceRecord>>& invoices);

    QString path(const QString& name) const { return m_home.filePath(name); }
    const DataFolder& folder() const { return m_folder; }
    // The business as the program reads it back.
    const BusinessSettings& business() const { return m_business; }

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // The program, without a display, over this data home.
    Run runProgram(const QStringList& arguments) const;

private:
    QTemporaryDir m_home;
    DataFolder m_folder;
    BusinessSettings m_business;
};
