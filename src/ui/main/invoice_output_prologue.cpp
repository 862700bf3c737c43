/*
 * Gathers the invoices an output command works on and asks the questions that come before the
 * output. The helpers in the anonymous namespace each return std::nullopt when the command must
 * stop, and RunOutputPrologue passes that on at once. Once built, the OutputRun owns the host's
 * loaded invoices: each early return destroys it, and that releases them. Busy pointers cover only
 * the file reading and the counting, never a question.
 */
#include "ui/main/invoice_output_prologue.h"

#include "invoice/totals.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "ui/main/invoice_output_host.h"

#include <QStringList>

namespace {

const QString SaveSuggestion = QStringLiteral(
    "This may be a good point to save your new invoice, would you like to do that now?");

// "Invoice 1003 is no longer ..." for the selected invoices that are gone.
QString MissingInvoicesText(const QList<qint64>& missing, bool othersLeft) {
    // For missing {1003} and othersLeft true the text reads "Invoice 1003 is no longer in the
    // invoice file; it may have been deleted meanwhile.  It is left out."; for {1003, 1005} it
    // reads "Invoices 1003, 1005 are ...".
    QStringList numbers;
    for (qint64 number : missing)
        numbers.append(QString::number(number));
    const bool one = missing.size() == 1;
    QString text = (one ? QStringLiteral("Invoice ") : QStringLiteral("Invoices ")) +
                   numbers.join(QStringLiteral(", ")) +
                   (one ? QStringLiteral(" is") : QStringLiteral(" are")) +
                   QStringLiteral(" no longer in the invoice file; ") +
                   (one ? QStringLiteral("it") : QStringLiteral("they")) +
                   QStringLiteral(" may have been deleted meanwhile.");
    // The left-out sentence is added only when found invoices remain, because otherwise the
    // command stops after this message.
    if (othersLeft)
        text += one ? QStringLiteral("  It is left out.") : QStringLiteral("  They are left out.");
    return text;
}

// The selected stored invoices, loaded for the run in one pass.
std::optional<OutputRun> SelectedInvoices(Prompter& prompter, InvoiceOutputHost& host) {
    const QList<qint64> selected = host.SelectedInvoiceNumbers();
    if (selected.isEmpty())
        return std::nullopt;
    QList<qint64> found;
    {
        // This block ends before the missing-invoices message below, so the busy pointer is gone
        // while that message shows.
        BusyPointer busy;
        found = host.LoadInvoicesForOutput(selected);
    }
    // The run is made before any return so that its destructor releases the loaded lines even when
    // nothing is output. For selected {1003, 1004, 1005} and found {1003, 1005}, the missing list
    // is {1004} and the run covers two invoices.
    OutputRun run = OutputRun::StoredInvoices(host, found);
    if (found.size() < selected.size()) {
        QList<qint64> missing;
        for (qint64 number : selected)
            if (!found.contains(number))
                missing.append(number);
        prompter.message(MissingInvoicesText(missing, !found.isEmpty()),
                         QStringLiteral("Invoice Not Found"), MessageButtons::Ok,
                         MessageIcon::Exclamation);
    }
    // When every selected invoice is gone, run is destroyed here, and that releases what the host
    // kept.
    if (run.count() == 0)
        return std::nullopt;
    return run;
}

// A new invoice still unsaved, or else (once AskSaveInvoice lets the
// command go on) the selected stored invoices.
std::optional<OutputRun> GatherRun(Prompter& prompter, InvoiceOutputHost& host) {
    // An unsaved new invoice is output from the window's fields, so neither AskSaveInvoice nor the
    // list selection is consulted.
    if (host.isCreatingNew())
        return OutputRun::NewInvoice(host);
    if (!host.AskSaveInvoice())
        return std::nullopt;
    return SelectedInvoices(prompter, host);
}

bool ConfirmIncomplete(Prompter& prompter, InvoiceOutputHost& host, OutputRun& run,
                       const IncompleteQuestion& question) {
    // A command whose question leaves out the new invoice goes on without counting anything.
    if (run.isNewInvoice() && !question.forNewInvoice)
        return true;
    int incomplete = 0;
    {
        BusyPointer busy;
        // For a new invoice the numbers are empty and the host checks the invoice shown; for
        // stored ones it shows each in turn, so the window ends on the last of them.
        incomplete = host.IncompleteCount(run.numbers());
    }
    if (incomplete < 1)
        return true;
    // A run of one invoice gets the single text. An empty text lets the command go on without
    // asking, even though incomplete invoices were found.
    const QString& text = run.count() < 2 ? question.single : question.several;
    return text.isEmpty() || AskToGoOnWhenIncomplete(prompter, text);
}

} // namespace

bool AmountsCanBeOutput(Prompter& prompter, const InvoiceOutputHost& host) {
    if (!host.HasNotComputableAmount())
        return true;
    prompter.message(QStringLiteral("An amount of this invoice cannot be computed and shows ") +
                         NotComputableText +
                         QStringLiteral(": a quantity, price or sum is too large, or the "
                                        "discount, shipping or tax is not a number.  Correct it "
                                        "before you print, preview, e-mail or copy the invoice."),
                     QStringLiteral("Invoice Not Output"), MessageButtons::Ok,
                     MessageIcon::Exclamation);
    return false;
}

void OfferToSaveNewInvoice(Prompter& prompter, InvoiceOutputHost& host) {
    if (!host.isCreatingNew() || !host.InvoiceLooksComplete())
        return;
    if (prompter.message(SaveSuggestion, QStringLiteral("Save Invoice"), MessageButtons::YesNo,
                         MessageIcon::Question) == MessageAnswer::Yes)
        host.SaveNewInvoice();
}

bool AskToGoOnWhenIncomplete(Prompter& prompter, const QString& text) {
    return prompter.message(text, QStringLiteral("Incomplete Invoice"), MessageButtons::YesNo,
                            MessageIcon::Question) == MessageAnswer::Yes;
}

std::optional<OutputRun> RunOutputPrologue(Platform& platform, InvoiceOutputHost& host,
                                           const OutputPrologue& prologue) {
    Prompter& prompter = platform.prompter;
    // Stored invoices of the run come from the file; only a new invoice is
    // output from the window's fields as they stand.
    if (host.isCreatingNew() && !AmountsCanBeOutput(prompter, host))
        return std::nullopt;
    // The save offer comes before GatherRun: when the user saves, isCreatingNew() turns false, and
    // the run is then gathered from the stored invoices through AskSaveInvoice and the selection.
    OfferToSaveNewInvoice(prompter, host);
    std::optional<OutputRun> run = GatherRun(prompter, host);
    if (!run)
        return std::nullopt;
    // An empty beforeIncompleteCheck is skipped, so commands without a step of their own go
    // straight on to the incomplete check.
    if (prologue.beforeIncompleteCheck && !prologue.beforeIncompleteCheck(*run))
        return std::nullopt;
    if (!ConfirmIncomplete(prompter, host, *run, prologue.incomplete))
        return std::nullopt;
    return run;
}
