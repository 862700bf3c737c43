#include "ui/main/print_invoice.h"

#include "invoice/text_helpers.h"
#include "platform/print_step.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/let_window_repaint.h"

#include <QRect>
#include <QTextDocument>

namespace {

// Blank lines below the header's opening line, up to the body's first line.
constexpr int LinesBelowHeader = BodyStartLine - 1;

const QString Indent = QStringLiteral("     ");

// The text as printed: every line indented by five blanks and ended by a
// line break (no blanks after the last break, so nothing spills onto an
// otherwise empty page).
QString PrintedText(const QString& invoiceText) {
    QString text = Indent + ReplaceLineSeparators(invoiceText, PrintLineBreak);
    if (text.endsWith(PrintLineBreak))
        text.chop(Indent.size());
    return text;
}

} // namespace

void PrintRichHeader(TextPrinter& printer, RichTextControl& document, const PageMargins& margins) {
    printer.printLine(QStringLiteral(" "));
    const QSizeF printable = printer.printableSize();
    const QRect page(0, 0, qRound(printable.width()), qRound(printable.height()));
    const QRect draw = HeaderRectangle(margins, printer.paperSize(), printer.printableOffset());
    const int length = qMax(0, document.document()->characterCount() - 1);
    int from = 0;
    while (from < length) {
        LetWindowRepaint();
        if (printer.openPage())
            return; // no page to draw on: the header is skipped
        const int next = document.renderRange(printer.painter(), page, draw, from);
        if (next >= length || next <= from)
            return;
        printer.newPage();
        printer.printLine(QStringLiteral(" "));
        from = next;
    }
}

PrintInvoiceOutcome PrintInvoice(TextPrinter& printer, Prompter& prompter, RichTextControl& header,
                                 const std::function<QString(bool)>& invoiceText) {
    const PrintFont body = InvoiceBodyFont();
    const bool withBusinessBlock = IsBlankHeader(header);
    const std::function<PrintStatus()> steps[] = {
        [&] { return printer.setFont(body); },
        [&]() -> PrintStatus {
            // The header's own failures never ask; only the blank lines do.
            if (withBusinessBlock)
                return printer.printLine(QStringLiteral(" "));
            PrintRichHeader(printer, header, HeaderMargins);
            return std::nullopt;
        },
        [&]() -> PrintStatus {
            for (int line = 0; line < (withBusinessBlock ? 0 : LinesBelowHeader); ++line)
                if (PrintStatus status = printer.printLine(QStringLiteral(" ")))
                    return status;
            return std::nullopt;
        },
        [&] { return printer.setFont(body); },
        [&] { return printer.print(PrintedText(invoiceText(withBusinessBlock))); },
    };
    for (const auto& step : steps) {
        switch (RunPrintStep(prompter, step)) {
        case PrintStepOutcome::Done:
        case PrintStepOutcome::Ignored:
            break;
        case PrintStepOutcome::Aborted:
            return PrintInvoiceOutcome::Aborted;
        case PrintStepOutcome::Closed:
            return PrintInvoiceOutcome::Left;
        }
    }
    return PrintInvoiceOutcome::Printed;
}
