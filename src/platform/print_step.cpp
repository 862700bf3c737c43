/*
 * Runs one printing step and, on failure, lets the user choose Abort, Retry or Ignore in the
 * "Error Printing" box.
 */
#include "platform/print_step.h"

MessageAnswer AskPrintingError(Prompter& prompter, const PrintError& error) {
    return prompter.message(error.text(), QStringLiteral("Error Printing"),
                            MessageButtons::AbortRetryIgnore, MessageIcon::Exclamation,
                            MessageAnswer::Ignore);
}

// Retry repeats the step with no limit; any answer besides the three offered, such as a closed
// box, gives Closed.
PrintStepOutcome RunPrintStep(Prompter& prompter, const std::function<PrintStatus()>& step) {
    for (;;) {
        const PrintStatus status = step();
        if (!status)
            return PrintStepOutcome::Done;
        switch (AskPrintingError(prompter, *status)) {
        case MessageAnswer::Retry:
            continue;
        case MessageAnswer::Ignore:
            return PrintStepOutcome::Ignored;
        case MessageAnswer::Abort:
            return PrintStepOutcome::Aborted;
        default:
            return PrintStepOutcome::Closed;
        }
    }
}
