#pragma once

#include "ui/main/invoice_output_run.h"

#include <QString>

#include <functional>
#include <optional>

class InvoiceOutputHost;
class Prompter;
struct Platform;

// The question an output command asks when invoices look incomplete
// ("... Print anyway?").
struct IncompleteQuestion {
    QString single;            // for a run of one invoice
    QString several;           // for a run of several; empty: not asked
    bool forNewInvoice = true; // also asked for the unsaved new invoice
};

// The steps that print, preview and e-mail begin with.
struct OutputPrologue {
    IncompleteQuestion incomplete;
    // The command's own step once the invoices are known and before the
    // incomplete question (the print-several dialog, the address checks).
    // False stops the command.
    std::function<bool(OutputRun& run)> beforeIncompleteCheck;
};

// Runs the prologue in the order every output command takes it:
//  0. a new invoice with an amount that cannot be computed is refused;
//  1. the save suggestion for a complete new invoice;
//  2. a new invoice still unsaved is the run; otherwise AskSaveInvoice
//     (cancelled: stop), then the selected invoices, loaded in one pass; a
//     selected invoice no longer stored is reported and left out;
//  3. the command's own step;
//  4. IncompleteCount and, when it finds any, the incomplete question.
// Nothing when the command stops (or there is nothing to output).
std::optional<OutputRun> RunOutputPrologue(Platform& platform, InvoiceOutputHost& host,
                                           const OutputPrologue& prologue);

// Step 1 alone: when the invoice shown is new and looks complete, "Save
// Invoice" asks whether to save it now; Yes saves it as the creating-new
// banner's Save button does.
void OfferToSaveNewInvoice(Prompter& prompter, InvoiceOutputHost& host);

// Refuses, with a message, to output the invoice shown when one of its
// amounts cannot be computed (it could not be saved either); true when it
// may be output.
bool AmountsCanBeOutput(Prompter& prompter, const InvoiceOutputHost& host);

// The "Incomplete Invoice" question; true when the user answers Yes.
bool AskToGoOnWhenIncomplete(Prompter& prompter, const QString& text);
