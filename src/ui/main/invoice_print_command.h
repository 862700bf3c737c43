#pragma once

#include "ui/main/invoice_output_prologue.h"
#include "ui/main/multiple_selected_to_print_dialog.h"

#include <optional>

class InvoiceOutputHost;
class Prompter;
class TextPrinter;
struct Platform;

// The print command ("&Print Invoice", Ctrl+P, the toolbar's print picture
// and the preview's Print button): the invoice shown, or every selected
// invoice in list order, after the output prologue and, for several
// invoices, the choice of one job or one job each. Each invoice starts a
// page with the header above its text. Abort in the "Error Printing"
// question abandons the job and stops the run.
void RunPrintCommand(Platform& platform, InvoiceOutputHost& host);

// The prologue of the commands that print (on paper or into PDF files):
// the output prologue with the command's incomplete question, and for
// several invoices the choice of frmMultipleSelectedToPrint, left in
// `choice`. Nothing when the command stops.
std::optional<OutputRun> RunPrintPrologue(Platform& platform, InvoiceOutputHost& host,
                                          const IncompleteQuestion& incomplete,
                                          MultiPrintChoice& choice);

// How a run of `count` invoices goes onto paper or into files: asked with
// frmMultipleSelectedToPrint only when it holds several invoices.
MultiPrintChoice ChooseHowToPrint(Platform& platform, InvoiceOutputHost& host, int count);

// Prints every invoice of the run onto the printer's job (or a job each,
// as chosen), each starting a page with the header above its text, and
// ends the last job; an abort abandons the job being printed. False when
// the user aborted. The same pages go to a printer and into a PDF file.
bool PrintInvoicesOfRun(TextPrinter& printer, Prompter& prompter, InvoiceOutputHost& host,
                        OutputRun& run, MultiPrintChoice choice);
