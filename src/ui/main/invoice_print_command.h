#pragma once

#include "ui/main/multiple_selected_to_print_dialog.h"

class InvoiceOutputHost;
class OutputRun;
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

// How a run of `count` invoices goes onto paper or into files: asked with
// frmMultipleSelectedToPrint only when it holds several invoices.
MultiPrintChoice ChooseHowToPrint(Platform& platform, InvoiceOutputHost& host, int count);

// Prints every invoice of the run onto the printer's job (or a job each,
// as chosen), each starting a page with the header above its text, and
// ends the last job; an abort abandons the job being printed. False when
// the user aborted. The same pages go to a printer and into a PDF file.
bool PrintInvoicesOfRun(TextPrinter& printer, Prompter& prompter, InvoiceOutputHost& host,
                        OutputRun& run, MultiPrintChoice choice);
