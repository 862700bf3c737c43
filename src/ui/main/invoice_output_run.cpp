/*
 * Builds OutputRuns and shows their invoices one at a time. A stored-invoice run releases the
 * host's loaded invoices in its destructor, and the move constructor hands that duty over by
 * nulling the source's host pointer, so the invoices are released once.
 */
#include "ui/main/invoice_output_run.h"

#include "ui/main/invoice_output_host.h"
#include "ui/main/let_window_repaint.h"

OutputRun OutputRun::NewInvoice(InvoiceOutputHost& host) {
    return OutputRun(host, true, {});
}

OutputRun OutputRun::StoredInvoices(InvoiceOutputHost& host, QList<qint64> numbers) {
    return OutputRun(host, false, std::move(numbers));
}

OutputRun::OutputRun(InvoiceOutputHost& host, bool newInvoice, QList<qint64> numbers)
    : m_host(&host), m_newInvoice(newInvoice), m_numbers(std::move(numbers)) {}

OutputRun::OutputRun(OutputRun&& other) noexcept
    : m_host(std::exchange(other.m_host, nullptr)), m_newInvoice(other.m_newInvoice),
      m_numbers(std::move(other.m_numbers)) {}

OutputRun::~OutputRun() {
    if (m_host && !m_newInvoice)
        m_host->ReleaseLoadedInvoices();
}

bool OutputRun::show(int index) {
    LetWindowRepaint();
    // A new-invoice run has one invoice, which is already shown, so only index 0 succeeds.
    if (m_newInvoice)
        return index == 0;
    if (index < 0 || index >= m_numbers.size())
        return false;
    return m_host->GoToInvoice(m_numbers[index]);
}
