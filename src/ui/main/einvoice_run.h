#pragma once

#include "einvoice/einvoice_mapping.h"
#include "ui/main/invoice_pdf_file.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class InvoiceOutputHost;
class OutputRun;
class Prompter;
struct Platform;

// The e-invoice of one invoice of a run: its XML, or why there is none.
struct EInvoiceOfRun {
    QString number;
    QByteArray xml;
    std::optional<EInvoiceRefusal> refusal;
};

// Maps every invoice of the run to its e-invoice, showing each in turn,
// with the host's business and e-invoice settings and the regional
// conventions in force. A new invoice not yet saved is refused: an
// e-invoice is made from a stored invoice only.
QList<EInvoiceOfRun> MapInvoicesOfRun(InvoiceOutputHost& host, OutputRun& run);

// The refused invoices among them, one line each ("Invoice 1003: The
// customer name is empty..."), at most `shown` of them and then how many
// more there are.
QString RefusalList(const QList<EInvoiceOfRun>& invoices, int shown = 10);

// The message that sends the user to the e-invoice settings, with the
// first thing they lack; empty when they are complete.
QString IncompleteSettingsText(const EInvoiceSettings& settings);

// Keeps the invoices that can be e-invoices: when every invoice is
// refused, says why (nothing is written); when some are, lists them and
// asks whether to go on with the others (`goOnQuestion`). False when the
// command stops.
bool KeepAcceptedEInvoices(Prompter& prompter, const QString& title, const QString& goOnQuestion,
                           QList<EInvoiceOfRun>& invoices);

// The e-invoices that go along with "E-mail Invoice as PDF...": when the
// e-invoice settings are complete, each PDF is a Factur-X PDF; an invoice
// that cannot be an e-invoice goes as a plain PDF once the user agrees.
class MailedEInvoices {
public:
    MailedEInvoices(Platform& platform, InvoiceOutputHost& host);

    // Whether the PDFs are Factur-X PDFs (the settings are complete).
    bool enabled() const { return m_enabled; }
    // Maps the invoices of the run; false when the user stops the command.
    bool prepare(OutputRun& run, const QString& title);
    // Puts a written job in place: a Factur-X PDF when invoice `number`
    // has an e-invoice, otherwise the plain PDF. Empty on success,
    // otherwise why it failed.
    QString place(const PdfFiles& files, const PdfFiles::Job& job, const QString& number) const;

private:
    Platform& m_platform;
    InvoiceOutputHost& m_host;
    bool m_enabled = false;
    QHash<QString, QByteArray> m_xml; // by invoice number
};
