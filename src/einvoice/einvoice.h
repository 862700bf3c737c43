#pragma once

#include "einvoice/einvoice_mapping.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The e-invoice of one invoice: its CII XML, or why there is none.
struct EInvoiceXml {
    QByteArray xml;
    std::optional<EInvoiceRefusal> refusal;

    bool ok() const { return !refusal; }
};

EInvoiceXml MakeEInvoiceXml(const EInvoiceSource& source);

// The name of an invoice's e-invoice file: "Invoice_1007.xml".
QString EInvoiceFileName(const QString& invoiceNumber);

// The name of the XML inside a Factur-X PDF.
inline const QString FacturXAttachmentName = QStringLiteral("factur-x.xml");

// "Invoice 1007 cannot be written as an e-invoice: " and the reason.
QString EInvoiceRefusalText(const QString& invoiceNumber, const EInvoiceRefusal& refusal);
