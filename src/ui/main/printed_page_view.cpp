/*
 * Shows an invoice's printed pages in a print preview that draws onto its own printer.
 * showInvoice() records the header and body text for screen readers and measures the header's
 * room. It sets m_drawing only around updatePreview(), whose paintRequested signal reaches draw(),
 * and drawing runs PrintInvoice onto the preview printer.
 */
#include "ui/main/printed_page_view.h"

#include "invoice/text_helpers.h"
#include "platform/painter_text_printer.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/print_invoice.h"

#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QVBoxLayout>

PrintedPageView::PrintedPageView(QWidget* parent)
    : QWidget(parent), m_printer(NewInvoicePagePrinter()) {
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("pagePreview"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // One stop for the keyboard: the view of the pages, which scrolls with
    // the arrow and page keys.
    m_view->setFocusPolicy(Qt::NoFocus);
    // The preview widget's inner graphics view may not be found. In that case the focus and the
    // accessible text stay on this widget alone.
    m_pages = m_view->findChild<QGraphicsView*>();
    if (m_pages) {
        setFocusProxy(m_pages);
        m_pages->setAccessibleName(QStringLiteral("Printed pages"));
    }
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { draw(printer); });
}

PrintedPageView::~PrintedPageView() = default;

void PrintedPageView::showInvoice(Prompter& prompter, RichTextControl& header,
                                  const std::function<QString(bool)>& invoiceText) {
    // A blank header selects the text with the business block, as PrintInvoice does.
    const bool blank = IsBlankHeader(header);
    m_headerText = blank ? QString() : header.plainText();
    // The text printing will ask for, taken while this invoice is shown.
    const QString text = invoiceText(blank);
    m_invoiceText = ReplaceLineSeparators(text, u"\n");
    m_room = MeasureHeaderRoom(header, *m_printer);
    // The closure holds the prompter and the header by reference, so it is cleared as soon as
    // updatePreview() returns.
    m_drawing = [&prompter, &header, text](QPrinter* printer) {
        PainterTextPrinter page(*printer);
        // The guard releases the header's render state however PrintInvoice ends, a release that
        // PrintRichHeader leaves to its caller.
        const auto release = qScopeGuard([&header] { header.releaseRenderState(); });
        PrintInvoice(page, prompter, header, [&text](bool) { return text; });
        page.endJob();
    };
    m_view->updatePreview();
    m_drawing = nullptr;
    const QString description =
        m_headerText.isEmpty() ? m_invoiceText : m_headerText + u'\n' + m_invoiceText;
    setAccessibleDescription(description);
    if (m_pages) {
        m_pages->setAccessibleName(accessibleName());
        m_pages->setAccessibleDescription(description);
    }
}

int PrintedPageView::pageCount() const {
    return m_view->pageCount();
}

void PrintedPageView::draw(QPrinter* printer) {
    // The pictures of the pages are kept: they are drawn again only when an
    // invoice is shown.
    if (m_drawing)
        m_drawing(printer);
}
