#pragma once

#include "reports/journal_layout.h"

#include <functional>

class Prompter;
class TextPrinter;

// How printing a journal ended.
enum class JournalPrintOutcome {
    Printed,   // every step done or ignored
    Aborted,   // the user chose Abort, or closed the "Error Printing" question
    Cancelled, // `pageStarts` said to stop
};

// Prints the laid-out journal onto `printer` and ends the job. Every failing
// step asks "Error Printing": Retry runs it again, Ignore goes on with the
// next step, Abort abandons the job. Pending window events run before every
// entry line, so the window stays painted during long journals. Every page
// holds the lines laid out for it: when the font's line height would not let
// them fit the printable area, they are set closer together. `pageStarts`,
// when given, hears the number of pages done before each page; when it
// returns false the job is abandoned.
JournalPrintOutcome
PrintJournalPages(TextPrinter& printer, Prompter& prompter, const QList<JournalPage>& pages,
                  const std::function<bool(qsizetype pagesDone)>& pageStarts = {});
