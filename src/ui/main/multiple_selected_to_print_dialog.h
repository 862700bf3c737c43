#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class WindowSystem;

// MultiPrintChoice: how several selected invoices are printed.
enum class MultiPrintChoice {
    PrintMultiple,     // one job, each invoice starting a new page
    PrintIndividually, // one job per invoice (one file each when printing to a file)
    Cancel,            // nothing is printed
};

// frmMultipleSelectedToPrint: asks how several selected invoices are
// printed. Escape chooses to print them individually; Cancel (or closing
// the window) prints nothing. It opens 100 twips right of and below the
// main window's top-left corner and keeps itself above other windows.
class MultipleSelectedToPrintDialog : public QDialog {
    Q_OBJECT
public:
    MultipleSelectedToPrintDialog(WindowSystem& windows, QWidget& mainWindow, int count);

    MultiPrintChoice choice() const { return m_choice; }

    QLabel* numberOfInvoicesLabel() const { return m_numberOfInvoices; }
    QPushButton* printIndividuallyButton() const { return m_individually; }
    QPushButton* printMultipleButton() const { return m_multiple; }
    QPushButton* cancelButton() const { return m_cancel; }

    // "Invoices Selected: " and the count.
    static QString NumberOfInvoicesText(int count);

public Q_SLOTS:
    // Cancel, also when the window is closed.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(MultiPrintChoice choice);

    MultiPrintChoice m_choice = MultiPrintChoice::PrintMultiple;
    QLabel* m_numberOfInvoices = nullptr;
    QPushButton* m_individually = nullptr;
    QPushButton* m_multiple = nullptr;
    QPushButton* m_cancel = nullptr;
};
