#include "ui/reports/journal_printout.h"

#include "platform/print_step.h"
#include "platform/printing.h"
#include "ui/main/let_window_repaint.h"

namespace {

PrintFont printFontOf(const JournalFont& font) {
    PrintFont printFont;
    printFont.name = font.family;
    printFont.pointSize = font.pointSize;
    printFont.bold = font.bold;
    printFont.italic = font.italic;
    return printFont;
}

bool sameFont(const PrintFont& a, const PrintFont& b) {
    return a.name == b.name && a.pointSize == b.pointSize && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}

// Runs one step; false when printing is to stop.
bool run(Prompter& prompter, const std::function<PrintStatus()>& step) {
    const PrintStepOutcome outcome = RunPrintStep(prompter, step);
    return outcome == PrintStepOutcome::Done || outcome == PrintStepOutcome::Ignored;
}

bool printOp(TextPrinter& printer, Prompter& prompter, const JournalPrintOp& op) {
    const PrintFont font = printFontOf(op.font);
    if (!sameFont(printer.font(), font) && !run(prompter, [&] { return printer.setFont(font); }))
        return false;
    if (op.kind == JournalPrintOp::Kind::BlankLine)
        return run(prompter, [&] { return printer.printLine(); });
    for (const ColumnText& text : op.texts) {
        if (!run(prompter, [&] { return printer.printAtColumn(text.column, text.text); }))
            return false;
    }
    return run(prompter, [&] { return printer.endLine(); });
}

} // namespace

JournalPrintOutcome PrintJournalPages(TextPrinter& printer, Prompter& prompter,
                                      const QList<JournalPage>& pages) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !run(prompter, [&] { return printer.newPage(); })) {
            printer.abortJob();
            return JournalPrintOutcome::Aborted;
        }
        for (const JournalPrintOp& op : pages[p]) {
            LetWindowRepaint();
            if (!printOp(printer, prompter, op)) {
                printer.abortJob();
                return JournalPrintOutcome::Aborted;
            }
        }
    }
    if (!run(prompter, [&] { return printer.endJob(); })) {
        printer.abortJob();
        return JournalPrintOutcome::Aborted;
    }
    return JournalPrintOutcome::Printed;
}
