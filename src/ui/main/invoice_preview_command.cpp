/*
 * Previews the invoices of an output run one at a time in a modal preview window. After the output
 * prologue yields a run, each index the run lets show is put into the window. The dialog's answer
 * then asks to print, closes the preview or moves on to the next invoice; running past the last
 * invoice returns false.
 */
#include "ui/main/invoice_preview_command.h"

#include "platform/platform.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"
#include "ui/main/preview_window.h"

namespace {

// Only a single stored invoice is asked about; the counting still shows
// every selected invoice in turn.
const IncompleteQuestion PreviewIncomplete{
    QStringLiteral("This invoice does not appear to be complete.  Preview anyway?"), QString(),
    false};

} // namespace

bool RunPreviewCommand(Platform& platform, InvoiceOutputHost& host, PreviewWindow& window) {
    std::optional<OutputRun> run = RunOutputPrologue(platform, host, {PreviewIncomplete, {}});
    if (!run)
        return false;
    const int count = run->count();
    window.prepareRun(count);
    for (int index = 0; index < count; ++index) {
        if (!run->show(index))
            continue;
        // The position counts from 1 and is shown only for runs of several: index 1 of 3 is passed
        // as 2 and 3.
        if (count > 1)
            window.showPosition(index + 1, count);
        window.showInvoice(
            platform.prompter, host.headerDocument(),
            [&host](bool withBusinessBlock) { return host.InvoiceText(withBusinessBlock); });
        switch (platform.modal.runDialog(window)) {
        case PreviewWindow::PrintRequested:
            return true;
        case PreviewWindow::ClosePreview:
            return false;
        default:
            break;
        }
    }
    return false;
}
