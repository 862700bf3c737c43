#pragma once

class InvoiceOutputHost;
struct Platform;

// "Copy Entire Invoice to Clipboard" (Ctrl+I): after the save suggestion
// and, for an invoice that does not look complete, a question, the invoice
// shown goes on the clipboard as text (with the business block, CR LF line
// breaks). No confirmation follows.
void RunCopyInvoiceCommand(Platform& platform, InvoiceOutputHost& host);
