/*
 * Copies the shown invoice to the clipboard as plain text once the output checks pass, an unsaved
 * new invoice has been offered for saving, and an incomplete-looking invoice has been confirmed.
 */
#include "ui/main/invoice_copy_command.h"

#include "invoice/text_helpers.h"
#include "platform/platform.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_prologue.h"

void RunCopyInvoiceCommand(Platform& platform, InvoiceOutputHost& host) {
    if (!AmountsCanBeOutput(platform.prompter, host))
        return;
    OfferToSaveNewInvoice(platform.prompter, host);
    if (!host.InvoiceLooksComplete() &&
        !AskToGoOnWhenIncomplete(
            platform.prompter,
            QStringLiteral("This invoice does not appear to be complete.  Copy to clipboard "
                           "anyway?")))
        return;
    const QString text = ReplaceLineSeparators(host.InvoiceText(true), PlainLineBreak);
    platform.clipboard.clear();
    platform.clipboard.setText(text);
}
