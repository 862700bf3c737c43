#pragma once

#include "store/invoice_store.h"

class Prompter;

// What saving an invoice asks or tells when the invoice file changed under
// the invoice shown: another copy of the program on the same data folder
// saved, changed or deleted invoices meanwhile. Nothing is ever written
// over such a change without the user's word.

// The user's choice when the stored invoice being saved over changed.
enum class StaleInvoiceChoice {
    SaveAsNew,   // store the invoice shown as a new invoice
    Reload,      // drop the edits and show the file as it is
    KeepEditing, // save nothing; the edits stay on screen
};

// Asks what to do when the replace of stored invoice `number` was refused
// because its line changed, was deleted or is gone (`refusal`).
StaleInvoiceChoice AskAboutStaleInvoice(Prompter& prompter, qint64 number, LineRefusal refusal);

// Tells that a new invoice shown as number `shown` was stored as `saved`.
void TellNumberChanged(Prompter& prompter, qint64 shown, qint64 saved);
