#pragma once

#include <QString>

class InvoiceOutputHost;
struct Platform;

// "Save E-&Invoice (XML)...": the e-invoice (EN 16931 CII XML) of the
// invoice shown, or of each selected invoice, after the output prologue.
// The e-invoice settings must be complete; an invoice that cannot be a
// valid e-invoice is refused with its reason (with several, the user may
// go on with the others). A file dialog proposes Invoice_<number>.xml in
// `documentsFolder`; further invoices go beside the chosen file under
// their own numbers, an existing file replaced only when the user agrees.
// The folder chosen is remembered in `preferencesFile` (when given) for the
// next save dialog.
void RunSaveEInvoiceCommand(Platform& platform, InvoiceOutputHost& host,
                            const QString& documentsFolder, const QString& preferencesFile = {});

// "Save Invoice as &Factur-X PDF...": the same, each invoice written as a
// Factur-X PDF (Invoice_<number>.pdf): the pages of "Save Invoice as PDF"
// as PDF/A-3b with the e-invoice attached.
void RunSaveFacturXCommand(Platform& platform, InvoiceOutputHost& host,
                           const QString& documentsFolder, const QString& preferencesFile = {});
