#pragma once

class InvoiceOutputHost;
struct Platform;

// "E-mail Invoice as PDF...": with the e-mail command's checks and
// questions, writes the invoice shown, or each selected invoice, as a PDF
// (the printout's pages) into a private folder of its own and opens a new
// message for each through xdg-email: the customer's address, the subject
// "Invoice_#" and the number, the PDF attached. When no message could be
// opened, or the desktop did not answer in time, the user is told so and
// offered the folder holding the PDFs; the run ends there.
void RunEmailPdfCommand(Platform& platform, InvoiceOutputHost& host);
