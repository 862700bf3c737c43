/*
 * Joins mapping and writing. An invoice source is first mapped, and only a mapped document is
 * written as CII XML; otherwise the XML stays empty and the mapping's refusal is passed on.
 */
#include "einvoice/einvoice.h"

#include "einvoice/cii_writer.h"

EInvoiceXml MakeEInvoiceXml(const EInvoiceSource& source) {
    const EInvoiceMapping mapping = MapInvoice(source);
    if (!mapping.document)
        return {{}, mapping.refusal};
    return {WriteCiiXml(*mapping.document), std::nullopt};
}

QString EInvoiceFileName(const QString& invoiceNumber) {
    return QStringLiteral("Invoice_") + invoiceNumber + QStringLiteral(".xml");
}

QString EInvoiceRefusalText(const QString& invoiceNumber, const EInvoiceRefusal& refusal) {
    return QStringLiteral("Invoice ") + invoiceNumber +
           QStringLiteral(" cannot be written as an e-invoice: ") + refusal.reason;
}
