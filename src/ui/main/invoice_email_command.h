#pragma once

#include "ui/main/invoice_output_prologue.h"

class InvoiceOutputHost;
struct Platform;

// The e-mail command ("&E-mail Invoice", Ctrl+E, the toolbar's e-mail
// picture): after the output prologue, checks the address of every invoice
// of the run (stopping at the first invalid one, shown with the focus in
// its address field), then hides the main window and prepares one message
// per invoice. With the hint window switched off it asks "E-mail Another?"
// between invoices. A failed start of the e-mail program ends the run;
// when the desktop did not answer in time, the user is told and chooses
// whether to go on with the invoices that remain.
void RunEmailCommand(Platform& platform, InvoiceOutputHost& host);

// The e-mail command's checks and questions, for every command that sends
// invoices: the output prologue with the e-mail questions (a single
// invoice's address first, several invoices confirmed), and the address
// check of every invoice of the run (stopping at the first invalid one,
// shown with the focus in its address field).
OutputPrologue EmailPrologue(Platform& platform, InvoiceOutputHost& host);
bool CheckEmailAddresses(Platform& platform, InvoiceOutputHost& host, OutputRun& run);
