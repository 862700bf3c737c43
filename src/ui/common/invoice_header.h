#pragma once

#include <QString>

class DataFolder;
class RichTextControl;
struct BusinessSettings;

// Loads the header printed above invoices into `header`: header.rtf as the
// user made it or, while that file is still the factory letterhead, the
// letterhead made of the business lines of `business` (see letterhead.h).
// A missing or unreadable header.rtf leaves `header` empty. Returns true
// when the letterhead was made of the business lines, which the caller
// then makes again whenever those lines change.
bool LoadInvoiceHeader(RichTextControl& header, const DataFolder& folder,
                       const QString& programFolder, const BusinessSettings& business);
