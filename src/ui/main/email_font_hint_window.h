#pragma once

#include <QDialog>

class HelpViewer;
class InvoiceOutputHost;
class QCheckBox;
class QPushButton;
class WindowSystem;
struct Platform;

// frmEmailFontHint: tells the user that the invoice is on the clipboard,
// ready to paste into the new message, and that a fixed font keeps its
// columns lined up. Its link opens the help topic on e-mailing invoices.
// Placed near the screen's top-left corner and kept above other windows.
class EmailFontHintWindow : public QDialog {
    Q_OBJECT
public:
    EmailFontHintWindow(WindowSystem& windows, HelpViewer& help, QWidget* owner = nullptr);

    // "Do not show this message again." is ticked.
    bool doNotShowAgain() const;

    QCheckBox* doNotShowAgainBox() const { return m_doNotShowAgain; }
    QPushButton* helpLink() const { return m_helpLink; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* m_doNotShowAgain = nullptr;
    QPushButton* m_helpLink = nullptr;
    QPushButton* m_ok = nullptr;
};

// Shows the hint window modally; when it closes, however it is closed,
// ShowEmailFontHint becomes "not ticked" and is written at once ("YES" or
// "NO" under "Show Email Font Hint" in section "General" of the preferences
// file). A write that fails is reported; the choice then holds until the
// program ends.
void RunEmailFontHint(Platform& platform, InvoiceOutputHost& host);
