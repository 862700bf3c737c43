#pragma once

#include "platform/printing.h"
#include "ui/common/printed_page.h"

#include <QString>

#include <functional>

class Prompter;
class RichTextControl;

// PrintRichHeader: renders the whole document within the margins. It opens
// the page by printing one blank line and goes on to new pages (each opened
// the same way) while the document does not fit; the last page stays open.
// A step that fails is skipped. The control keeps its rendering state for
// the next invoice: the caller releases it once the run is over.
void PrintRichHeader(TextPrinter& printer, RichTextControl& document, const PageMargins& margins);

// How PrintInvoice ended.
enum class PrintInvoiceOutcome {
    Printed, // every step done or ignored
    Left,    // the "Error Printing" question was closed without a choice
    Aborted, // the user chose Abort: no further invoice is printed
};

// PrintInvoice: prints the invoice shown onto the current job at the current
// position, without ending the page or the job. With a header that has
// visible content, the header and eleven blank lines come first and the
// text has no business block; with a blank header, one blank line and the
// text with the business block. Every line of the text is indented by five
// blanks, in the body font. A failed step asks "Error Printing".
// `invoiceText` gives the InvoiceText with or without the business block.
PrintInvoiceOutcome PrintInvoice(TextPrinter& printer, Prompter& prompter, RichTextControl& header,
                                 const std::function<QString(bool withBusinessBlock)>& invoiceText);
