#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class RichTextControl;

// frmPreview, "Print Preview": the invoice header above the invoice text,
// shown in the printed body's font. For a run of several invoices it shows
// the position ("2 of 3"), "&Next" and "&Close Preview". Escape acts as the
// Close/Next button. White, near the screen's top-left corner, as tall as
// the screen allows. Created once and reused: it is only hidden between
// previews. exec() returns the button the user chose (Result).
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum Result {
        Closed = 1,     // btnClose: "&Close", or "&Next" in a run
        ClosePreview,   // btnAbort "&Close Preview" (or the window closed): the run ends
        PrintRequested, // btnPrint: the run ends and the print command follows
    };

    explicit PreviewWindow(QWidget* owner = nullptr);

    // The header document as Rich Text Format.
    void setHeader(const QByteArray& rtf);
    // The invoice text as plain text (line breaks CR LF).
    void setInvoiceText(const QString& text);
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
    RichTextControl* header() const { return m_header; }
    QPlainTextEdit* invoiceText() const { return m_text; }

public Q_SLOTS:
    // Escape: as the Close/Next button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeOnScreen();

    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_abort = nullptr;
    QLabel* m_position = nullptr;
    RichTextControl* m_header = nullptr;
    QPlainTextEdit* m_text = nullptr;
};
