/*
 * Sends journal pages that are already laid out to a TextPrinter, one printer call per step, and
 * wraps each step in RunPrintStep so that a failing step reaches the prompter's question.
 * PrintJournalPages walks the pages and then their lines. For each line, printOp makes a font
 * change if one is needed, then prints either a blank line or the column texts followed by
 * endLine. A fresh PagePitch for each page pulls the print position back up whenever a line ends
 * below its planned place. Every outcome other than Printed calls abortJob, and endJob runs only
 * once all pages are done.
 */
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
    // Done and Ignored both let printing go on, so an ignored step leaves its text unprinted but
    // the next step still runs; any other outcome stops the job.
    const PrintStepOutcome outcome = RunPrintStep(prompter, step);
    return outcome == PrintStepOutcome::Done || outcome == PrintStepOutcome::Ignored;
}

bool printOp(TextPrinter& printer, Prompter& prompter, const JournalPrintOp& op) {
    const PrintFont font = printFontOf(op.font);
    // The font is set only when it differs from the printer's current one, so a run of lines in
    // one font makes no font calls; a font change that fails and is not ignored stops the job
    // before the line prints.
    if (!sameFont(printer.font(), font) && !run(prompter, [&] { return printer.setFont(font); }))
        return false;
    // A blank line is a single printLine step: no column texts and no endLine.
    if (op.kind == JournalPrintOp::Kind::BlankLine)
        return run(prompter, [&] { return printer.printLine(); });
    // Each column text is its own step, so Retry repeats only the text that failed.
    for (const ColumnText& text : op.texts) {
        if (!run(prompter, [&] { return printer.printAtColumn(text.column, text.text); }))
            return false;
    }
    return run(prompter, [&] { return printer.endLine(); });
}

// The lines of a page are laid out for the page: where the printer's line
// height would run them past its printable area, they are drawn closer
// together, so a page never continues onto a page of its own.
class PagePitch {
public:
    // The space below the current y is split into lines + 1 slots. With top 100, printable height
    // 1000 and 8 lines, the pitch is 900 / 9 = 100; with zero lines the division is by 1.
    PagePitch(TextPrinter& printer, qsizetype lines)
        : m_printer(printer), m_top(printer.position().y()),
          m_pitch((printer.printableSize().height() - m_top) / double(lines + 1)) {}

    void afterLine(qsizetype index) {
        const double planned = m_top + double(index + 1) * m_pitch;
        if (m_pitch > 0 && m_printer.position().y() > planned)
            m_printer.setPosition(QPointF(0, planned));
    }

private:
    TextPrinter& m_printer;
    double m_top;
    double m_pitch;
};

} // namespace

JournalPrintOutcome PrintJournalPages(TextPrinter& printer, Prompter& prompter,
                                      const QList<JournalPage>& pages,
                                      const std::function<bool(qsizetype pagesDone)>& pageStarts) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // pageStarts is asked before every page, the first included, with the count of pages
        // already printed.
        if (pageStarts && !pageStarts(p)) {
            printer.abortJob();
            return JournalPrintOutcome::Cancelled;
        }
        // The first page needs no newPage call; the printer begins the job on one.
        if (p > 0 && !run(prompter, [&] { return printer.newPage(); })) {
            printer.abortJob();
            return JournalPrintOutcome::Aborted;
        }
        const JournalPage& page = pages[p];
        // The pitch is measured from wherever the page's first line starts.
        PagePitch pitch(printer, page.size());
        for (qsizetype line = 0; line < page.size(); ++line) {
            LetWindowRepaint();
            if (!printOp(printer, prompter, page[line])) {
                printer.abortJob();
                return JournalPrintOutcome::Aborted;
            }
            pitch.afterLine(line);
        }
    }
    // An endJob step that ends in Abort also abandons the job.
    if (!run(prompter, [&] { return printer.endJob(); })) {
        printer.abortJob();
        return JournalPrintOutcome::Aborted;
    }
    return JournalPrintOutcome::Printed;
}
