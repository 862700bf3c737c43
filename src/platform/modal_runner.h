#pragma once

class QDialog;
class QWidget;

// Shows the program's own windows modally. Every modal window goes through
// here so that tests can act on the window once it is up.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;

    // Runs the dialog modally (exec) and returns its result code
    // (QDialog::Accepted or QDialog::Rejected, or what done() was given).
    virtual int runDialog(QDialog& dialog) = 0;

    // Shows the window application-modal and returns when it is hidden or
    // destroyed.
    virtual void runWindow(QWidget& window) = 0;
};
