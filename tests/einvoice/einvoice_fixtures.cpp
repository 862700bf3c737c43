/*
 * Builds the fixtures of the e-invoice tests: fixed business and e-invoice settings, invoices
 * built from compact line strings with their totals recalculated, and a data home on disk that
 * holds both settings files and the invoice file. Validate and FacturXProblems run external tools
 * over produced files and turn their output into a verdict or a description of what is wrong.
 * runProgram starts the built program over the data home with the display variables removed. Each
 * external run waits only a bounded time.
 */
#include "einvoice_fixtures.h"

#include "invoice/totals.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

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
    // Called after every field is set, so whatever it derives sees the final values.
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
    // Each string splits on '|', and missing parts read as empty. For example,
    // "1|100|Installation|exempt" given as the second string yields Qty 1, Price 100, Desc
    // Installation, Part_No P-2 and TaxExempt Y. There must be no more strings than record.Lines
    // holds.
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
    // Totals use the business's rate and whether it taxes shipping.
    RecalculateTotals(record, {business.Tax_Rate, business.TaxShipping});
    return record;
}

// error must point somewhere: each failure writes to it and returns valid false with empty output,
// while success leaves it untouched.
Validation Validate(const QString& file, QString* error) {
    const QString script = QStringLiteral(VELLORAN_EINVOICE_VALIDATOR);
    if (!QFileInfo::exists(script)) {
        *error = QStringLiteral("The EN 16931 validator is missing: ") + script +
                 QStringLiteral(" (the shared/einvoice folder must stand beside the source "
                                "tree, or set VELLORAN_EINVOICE_VALIDATOR)");
        return {};
    }
    QProcess process;
    // Standard error is merged in, so output also holds the validator's messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("sh"), {script, file});
    // The wait lasts five minutes; a validator still running after that is a failure, with the
    // reason put in error.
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
    // Exit code 0 means valid. Any other normal exit, 1 for instance, gives valid false with the
    // validator's output for the test to show.
    return {process.exitCode() == 0, output};
}

namespace {

// A tool's standard output; `ok` tells whether it ran and ended with 0.
QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    // Waits up to a minute and returns whatever standard output appeared, even when the tool
    // failed or timed out. ok may be null when only the output matters.
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60'000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

// The object number that `key` of an object refers to ("/Root 1 0 R").
QString referenceIn(const QByteArray& object, const QString& key) {
    // The key is escaped, so "/AF [" matches literally. Only generation-0 references match, and no
    // match gives an empty string. For example, "/Root 1 0 R" gives "1", and "/AF [7 0 R 9 0 R]"
    // gives the first entry, "7".
    const QRegularExpression reference(QRegularExpression::escape(key) +
                                       QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    return reference.match(QString::fromLatin1(object)).captured(1);
}

} // namespace

QString FacturXProblems(const QString& pdfPath, const QByteArray& xml) {
    const QString qpdf = QStringLiteral("qpdf");
    bool ok = false;
    // The checks stop at the first problem, which is returned together with the tool's output for
    // the test message.
    const QByteArray check = runTool(qpdf, {QStringLiteral("--check"), pdfPath}, &ok);
    if (!ok || !check.contains("No syntax or stream encoding errors found"))
        return QStringLiteral("qpdf --check: ") + QString::fromUtf8(check);
    const QByteArray list = runTool(qpdf, {QStringLiteral("--list-attachments"), pdfPath});
    // Exactly one line of listing means factur-x.xml must be the only attachment.
    if (!list.startsWith("factur-x.xml ->") || list.count('\n') != 1)
        return QStringLiteral("attachments: ") + QString::fromUtf8(list);
    const QByteArray attached =
        runTool(qpdf, {QStringLiteral("--show-attachment=factur-x.xml"), pdfPath});
    if (attached != xml)
        return QStringLiteral("the attachment differs from the XML");

    // Follows the references from the trailer to the /Root catalog, then to the first entry of its
    // /AF, to reach the file specification.
    const QByteArray trailer = runTool(qpdf, {QStringLiteral("--show-object=trailer"), pdfPath});
    const QString root = referenceIn(trailer, QStringLiteral("/Root"));
    const QByteArray catalog = runTool(qpdf, {QStringLiteral("--show-object=") + root, pdfPath});
    const QString fileSpecReference = referenceIn(catalog, QStringLiteral("/AF ["));
    const QByteArray fileSpec = runTool(qpdf, {QStringLiteral("--show-object=") + fileSpecReference, pdfPath});
    if (!fileSpec.contains("/AFRelationship /Alternative") ||
        !fileSpec.contains("/F (factur-x.xml)") || !fileSpec.contains("/UF (factur-x.xml)"))
        return QStringLiteral("the catalog's /AF: ") + QString::fromLatin1(catalog + fileSpec);
    // The XMP stream is read decoded so its text can be searched.
    const QString metadata = referenceIn(catalog, QStringLiteral("/Metadata"));
    const QString xmp =
        QString::fromUtf8(runTool(qpdf, {QStringLiteral("--show-object=") + metadata,
                                         QStringLiteral("--filtered-stream-data"), pdfPath}));
    for (const char* expected :
         {"<pdfaid:part>3</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
          "<fx:DocumentType>INVOICE</fx:DocumentType>",
          "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>", "<fx:Version>1.0</fx:Version>",
          "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>",
          "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
          "</pdfaSchema:namespaceURI>",
          "<pdfaProperty:name>ConformanceLevel</pdfaProperty:name>"}) {
        if (!xmp.contains(QString::fromLatin1(expected)))
            return QStringLiteral("the XMP lacks ") + QString::fromLatin1(expected) + u'\n' + xmp;
    }

    // pdffonts: a heading, a rule, then one line per font with "yes" or
    // "no" in the column headed "emb".
    const QStringList fonts =
        QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdfPath})).split(u'\n');
    // The column of the heading "emb" is where each font line holds yes or no. Splitting leaves an
    // empty entry after the last newline, so a single font gives four entries, and fewer means no
    // font is listed.
    const qsizetype column = fonts.value(0).indexOf(QStringLiteral("emb"));
    if (column < 0 || fonts.size() < 4)
        return QStringLiteral("pdffonts: ") + fonts.join(u'\n');
    for (qsizetype i = 2; i < fonts.size(); ++i) {
        if (!fonts[i].isEmpty() && fonts[i].mid(column, 3) != QLatin1String("yes"))
            return QStringLiteral("a font is not embedded: ") + fonts[i];
    }
    return {};
}

TestDataHome::TestDataHome(const QList<std::optional<InvoiceRecord>>& invoices)
    : m_folder(m_home.filePath(QStringLiteral("Velloran"))) {
    QDir().mkpath(m_folder.path());
    m_business = TestBusiness();
    // Set after TestBusiness and written along with it, so the stored numbering starts after 1000.
    m_business.BeginningInvoiceNbrText = QStringLiteral("1000");
    WriteBusinessSettings(m_folder, m_business);
    WriteEInvoiceSettings(m_folder, CompleteEInvoiceSettings());
    QByteArray lines;
    for (const std::optional<InvoiceRecord>& invoice : invoices)
        lines += (invoice ? EncodeInvoiceLine(*invoice) : QByteArray("DELETED")) + "\r\n";
    QFile file(m_folder.filePath(InvoiceStore::FileName));
    // If the file cannot be opened, nothing is written and the constructor carries on.
    if (file.open(QIODevice::WriteOnly))
        file.write(lines);
    m_business.deriveAtRead();
}

TestDataHome::Run TestDataHome::runProgram(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves the program no display setting to start on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Points the data lookup at the temporary home and sets a fixed UTF-8 C locale.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELLORAN_PROGRAM), arguments);
    // A run not finished within two minutes gives the default Run: exit code -1 and empty output.
    if (!process.waitForFinished(120'000))
        return {};
    // A crash also reports -1, but its output is still returned.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
