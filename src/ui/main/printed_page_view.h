#pragma once

#include "ui/common/printed_page.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Prompter;
class QGraphicsView;
class QPrintPreviewWidget;
class QPrinter;
class RichTextControl;

// The pages of one invoice as they print: drawn by the printing code itself
// (header, the room below it, the body, page breaks) onto the page a PDF
// file gets, and shown to fit the width, one page below the other. A header
// that is too tall overlaps the body here as it does on paper.
class PrintedPageView : public QWidget {
    Q_OBJECT
public:
    explicit PrintedPageView(QWidget* parent = nullptr);
    ~PrintedPageView() override;

    // Draws the invoice whose InvoiceText `invoiceText` gives (with or
    // without the business block) below `header`, as PrintInvoice prints
    // it. The texts are taken now; the header is measured now.
    void showInvoice(Prompter& prompter, RichTextControl& header,
                     const std::function<QString(bool withBusinessBlock)>& invoiceText);

    int pageCount() const;
    // How the header fits above the body on this page.
    const HeaderRoom& headerRoom() const { return m_room; }
    // What the pages hold as text: the header's (empty without a header),
    // then the invoice's, lines separated by "\n" (also what a screen
    // reader is given).
    const QString& headerText() const { return m_headerText; }
    const QString& invoiceText() const { return m_invoiceText; }

private:
    void draw(QPrinter* printer);

    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QGraphicsView* m_pages = nullptr; // inside m_view
    std::function<void(QPrinter*)> m_drawing;
    HeaderRoom m_room;
    QString m_headerText;
    QString m_invoiceText;
};
