#pragma once

#include <QList>
#include <QtGlobal>

class InvoiceOutputHost;

// The invoices one output command goes over: either the new invoice shown
// in the main window, or stored invoices in list order, whose lines the
// host keeps for as long as the run lives.
class OutputRun {
public:
    // A run over the new, unsaved invoice shown.
    static OutputRun NewInvoice(InvoiceOutputHost& host);
    // A run over stored invoices the host has loaded for output.
    static OutputRun StoredInvoices(InvoiceOutputHost& host, QList<qint64> numbers);

    OutputRun(OutputRun&& other) noexcept;
    OutputRun& operator=(OutputRun&&) = delete;
    OutputRun(const OutputRun&) = delete;
    OutputRun& operator=(const OutputRun&) = delete;
    // Lets the host drop the invoices it kept.
    ~OutputRun();

    bool isNewInvoice() const { return m_newInvoice; }
    int count() const { return m_newInvoice ? 1 : int(m_numbers.size()); }
    // The stored invoices (empty for a new invoice).
    const QList<qint64>& numbers() const { return m_numbers; }

    // Lets the window repaint, then shows the index-th invoice of the run
    // in the main window (a stored one is loaded; the new one is shown
    // already). False when it could not be shown.
    bool show(int index);

private:
    OutputRun(InvoiceOutputHost& host, bool newInvoice, QList<qint64> numbers);

    InvoiceOutputHost* m_host;
    bool m_newInvoice;
    QList<qint64> m_numbers;
};
