#pragma once

#include "platform/printing.h"
#include "platform/prompter.h"

#include <functional>

// How a printing step ended.
enum class PrintStepOutcome {
    Done,    // the step succeeded (perhaps after retries)
    Ignored, // it failed and the user chose Ignore: go on with the next step
    Aborted, // it failed and the user chose Abort: stop printing
    Closed,  // it failed and the question was closed without a choice
};

// The "Error Printing" question for a failed step: "<number> - <description>",
// Abort, Retry and Ignore, exclamation icon, Ignore as the default button.
MessageAnswer AskPrintingError(Prompter& prompter, const PrintError& error);

// Runs a printing step; when it fails, asks the "Error Printing" question
// and runs it again for as long as the user answers Retry.
PrintStepOutcome RunPrintStep(Prompter& prompter, const std::function<PrintStatus()>& step);
