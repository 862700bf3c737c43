#pragma once

#include <QString>

class InvoiceOutputHost;
struct Platform;

// "Save Invoice as P&DF...": the invoice shown, or every selected invoice,
// after the print command's questions (the output prologue and, for
// several invoices, the choice of one file for all or one file each),
// written as PDF through the printout's page layout without the print
// dialog. A file dialog proposes Invoice_<number>.pdf in `documentsFolder`;
// an existing file is replaced only when the user agrees. With one file
// each, the further invoices go beside the chosen file as
// Invoice_<number>.pdf. Nothing is written until every page is ready, and a
// file that cannot be written is reported with its reason.
// With a preferences file, the chosen folder is remembered there.
void RunSavePdfCommand(Platform& platform, InvoiceOutputHost& host, const QString& documentsFolder,
                       const QString& preferencesFile = QString());
