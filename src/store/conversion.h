#pragma once

#include "store/data_folder.h"

#include <QList>
#include <QString>
#include <QStringList>

struct InvoiceRecord;

// A message box the window shows after the conversion, in order.
struct ConversionMessage {
    enum class Icon { Information, Critical };
    QString title;
    QString text;
    Icon icon = Icon::Information;
    bool operator==(const ConversionMessage&) const = default;
};

// Finds invoice, customer and product files of versions 3 and 4 in the data
// folder and converts them into INVOICES.v5, CUSTOMER.v5 and PRODUCTS.v5,
// keeping the old files under backup names (INVOICES.v3, INVOICES.v4,
// CUSTOMER.v4, PRODUCTS.v4; INVOICES.ERR for a file that cannot be
// examined). Returns the messages to show. New files are written
// atomically; a conversion whose output cannot be written is reported
// with the "Conversion Error" box and leaves its input in place.
QList<ConversionMessage> ConvertOldDataFiles(const DataFolder& folder);

// The single steps, each adding its messages. They return false when a
// file could not be renamed or written.
bool ConvertInvoicesV3(const DataFolder& folder, QList<ConversionMessage>& messages);
bool ConvertDataV4(const DataFolder& folder, QList<ConversionMessage>& messages);

// City, state and ZIP code merged into one contact line.
QString MergedCityLine(const QString& city, const QString& state, const QString& zipCode);

// Field mappings of one invoice line (fields as read, missing ones empty).
QStringList MapInvoiceV3ToV4(const QStringList& v3Fields); // 75 -> 97 fields
InvoiceRecord MapInvoiceV4ToRecord(const QStringList& v4Fields);
