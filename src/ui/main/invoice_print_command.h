#pragma once

class InvoiceOutputHost;
struct Platform;

// The print command ("&Print Invoice", Ctrl+P, the toolbar's print picture
// and the preview's Print button): the invoice shown, or every selected
// invoice in list order, after the output prologue and, for several
// invoices, the choice of one job or one job each. Each invoice starts a
// page with the header above its text. Abort in the "Error Printing"
// question abandons the job and stops the run.
void RunPrintCommand(Platform& platform, InvoiceOutputHost& host);
