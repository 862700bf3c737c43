/*
 * Prints an output run on a printer the user chooses. RunPrintPrologue runs the output prologue
 * with a hook that, for two or more invoices, asks whether they go into one job or a job each, and
 * stores the answer in the caller's `choice`. PrintInvoicesOfRun then prints each invoice the run
 * lets show, puts a new page or a new job between them, and ends the last job.
 */
#include "ui/main/invoice_print_command.h"

#include "platform/busy_pointer.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/print_step.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/help_key.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"
#include "ui/main/print_invoice.h"

#include <QScopeGuard>

namespace {

const IncompleteQuestion PrintIncomplete{
    QStringLiteral("This invoice does not appear to be complete.  Print anyway?"),
    QStringLiteral("One or more selected invoices do not appear to be complete.  Print anyway?"),
    true};

} // namespace

MultiPrintChoice ChooseHowToPrint(Platform& platform, InvoiceOutputHost& host, int count) {
    // A run of zero or one invoice asks nothing and counts as PrintMultiple.
    if (count < 2)
        return MultiPrintChoice::PrintMultiple;
    MultipleSelectedToPrintDialog dialog(platform.windows, host.window(), count);
    InstallHelpKey(dialog, platform.help, HelpTopic::QuickStart);
    platform.modal.runDialog(dialog);
    return dialog.choice();
}

bool PrintInvoicesOfRun(TextPrinter& printer, Prompter& prompter, InvoiceOutputHost& host,
                        OutputRun& run, MultiPrintChoice choice) {
    BusyPointer busy;
    RichTextControl& header = host.headerDocument();
    // The header's render state is released on every return, aborts included.
    const auto releaseHeader = qScopeGuard([&header] { header.releaseRenderState(); });
    const auto text = [&host](bool withBusinessBlock) {
        return host.InvoiceText(withBusinessBlock);
    };
    // Every abort restores the pointer, abandons the job and returns false.
    const auto abort = [&] {
        busy.restore();
        printer.abortJob();
        return false;
    };
    for (int index = 0; index < run.count(); ++index) {
        if (!run.show(index))
            continue;
        if (PrintInvoice(printer, prompter, header, text) == PrintInvoiceOutcome::Aborted)
            return abort();
        if (index + 1 == run.count())
            break;
        // The next invoice starts a new page, or a job of its own.
        const bool ownJob = choice == MultiPrintChoice::PrintIndividually;
        // Example: three invoices printed individually get endJob after the first and second and
        // once more after the loop, which makes three jobs; as PrintMultiple they get two newPage
        // calls and one endJob.
        if (RunPrintStep(prompter, [&] { return ownJob ? printer.endJob() : printer.newPage(); }) ==
            PrintStepOutcome::Aborted)
            return abort();
    }
    if (RunPrintStep(prompter, [&] { return printer.endJob(); }) == PrintStepOutcome::Aborted)
        return abort();
    return true;
}

std::optional<OutputRun> RunPrintPrologue(Platform& platform, InvoiceOutputHost& host,
                                          const IncompleteQuestion& incomplete,
                                          MultiPrintChoice& choice) {
    // Reset first, so that a stop before the question, or a run of one, leaves PrintMultiple.
    choice = MultiPrintChoice::PrintMultiple;
    OutputPrologue prologue{incomplete, [&](OutputRun& run) {
                                choice = ChooseHowToPrint(platform, host, run.count());
                                return choice != MultiPrintChoice::Cancel;
                            }};
    return RunOutputPrologue(platform, host, prologue);
}

void RunPrintCommand(Platform& platform, InvoiceOutputHost& host) {
    MultiPrintChoice choice = MultiPrintChoice::PrintMultiple;
    std::optional<OutputRun> run = RunPrintPrologue(platform, host, PrintIncomplete, choice);
    if (!run)
        return;
    // When no printer is chosen, the command ends without printing.
    std::unique_ptr<TextPrinter> printer = platform.printing.choosePrinter(&host.window());
    if (!printer)
        return;
    PrintInvoicesOfRun(*printer, platform.prompter, host, *run, choice);
}
