#pragma once

#include <QDialog>

#include <functional>

class PrintedPageView;
class Prompter;
class QLabel;
class QPushButton;
class RichTextControl;

// frmPreview, "Print Preview": the invoice's pages as they print, the
// header and the body on one page, overlapping where they overlap on
// paper; above them a notice when the header is taller than its room. For
// a run of several invoices it shows the position ("2 of 3"), "&Next" and
// "&Close Preview". Escape acts as the Close/Next button. White, near the
// screen's top-left corner, as tall as the screen allows. Created once and
// reused: it is only hidden between previews. exec() returns the button the
// user chose (Result).
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum Result {
        Closed = 1,     // btnClose: "&Close", or "&Next" in a run
        ClosePreview,   // btnAbort "&Close Preview" (or the window closed): the run ends
        PrintRequested, // btnPrint: the run ends and the print command follows
    };

    explicit PreviewWindow(QWidget* owner = nullptr);

    // Shows the invoice whose InvoiceText `invoiceText` gives below the
    // header, as it prints.
    void showInvoice(Prompter& prompter, RichTextControl& header,
                     const std::function<QString(bool withBusinessBlock)>& invoiceText);
    // Prepares the buttons for `count` invoices: for one, "&Close" alone;
    // for several, "&Next", "&Close Preview" and the position. Fits the
    // window to the screen it is on.
    void prepareRun(int count);
    // Shows position n (from 1) of the run; at the last, "&Close" and no
    // "&Close Preview".
    void showPosition(int n, int count);

    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* abortButton() const { return m_abort; }
    QLabel* positionLabel() const { return m_position; }
    PrintedPageView* page() const { return m_page; }
    // lblHeaderRoom: shown while the header is taller than its room.
    QLabel* headerRoomNotice() const { return m_notice; }

public Q_SLOTS:
    // Escape: as the Close/Next button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeOnScreen();
    void layOutPage();

    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_abort = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_notice = nullptr;
    PrintedPageView* m_page = nullptr;
    int m_heightTwips = 0; // of the window's client area
};
