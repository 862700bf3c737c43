#pragma once

#include "einvoice/einvoice_document.h"

#include <QByteArray>
#include <QString>

// The guideline identifier every written invoice names: the EN 16931
// core invoice without extensions.
inline const QString EInvoiceGuideline = QStringLiteral("urn:cen.eu:en16931:2017");

// The invoice as UN/CEFACT Cross Industry Invoice (CII D16B) XML, UTF-8,
// its elements in the order of the schema. The same document always gives
// the same bytes.
QByteArray WriteCiiXml(const EInvoiceDocument& document);

// A decimal number as the XML holds it: "." as decimal point, no grouping,
// "-" in front when negative, between `minimumDecimals` and four decimals
// (trailing zeros beyond the minimum dropped).
QString EInvoiceDecimalText(Amount value, int minimumDecimals);
// An amount of money: exactly two decimals ("1234.50").
QString EInvoiceAmountText(Amount value);
