/*
 * Turns the invoices of an output run into e-invoices and sorts out the ones that cannot be made.
 * MapInvoicesOfRun() shows each invoice of the run in the host in turn and builds either its XML
 * or a refusal. KeepAcceptedEInvoices() and RefusalList() put the refusals to the user.
 * MailedEInvoices holds the accepted XML of a mail run, keyed by invoice number. prepare() must
 * run before place(), which makes a Factur-X PDF for those invoices and an ordinary PDF for the
 * rest.
 */
#include "ui/main/einvoice_run.h"

#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "einvoice/einvoice_checks.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "store/business_settings.h"
#include "ui/main/facturx_file.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/invoice_output_run.h"

QList<EInvoiceOfRun> MapInvoicesOfRun(InvoiceOutputHost& host, OutputRun& run) {
    QList<EInvoiceOfRun> invoices;
    // The e-invoice, regional and business settings are read once for the whole run.
    const EInvoiceSettings settings = host.eInvoiceSettings();
    const RegionalSettings regional = RegionalSettings::current();
    const BusinessSettings fallback;
    // When the host has no business settings, default ones are used.
    const BusinessSettings& business =
        host.businessSettings() ? *host.businessSettings() : fallback;
    for (int index = 0; index < run.count(); ++index) {
        // show(index) brings the invoice into the host, and the number and record below are read
        // from there. An invoice that cannot be shown is left out.
        if (!run.show(index))
            continue;
        EInvoiceOfRun invoice;
        invoice.number = host.invoiceNumberText();
        // An unsaved new invoice gets a refusal and no XML.
        if (run.isNewInvoice()) {
            invoice.refusal = EInvoiceRefusal{
                QStringLiteral("Invoice"),
                QStringLiteral("The invoice is not saved yet: an e-invoice is made from a stored "
                               "invoice, so save it first.")};
        } else {
            const InvoiceRecord record = host.shownInvoiceRecord();
            EInvoiceXml xml =
                MakeEInvoiceXml({record, invoice.number, business, settings, regional});
            invoice.xml = std::move(xml.xml);
            invoice.refusal = xml.refusal;
        }
        invoices.append(invoice);
    }
    return invoices;
}

QString RefusalList(const QList<EInvoiceOfRun>& invoices, int shown) {
    QStringList lines;
    int more = 0;
    for (const EInvoiceOfRun& invoice : invoices) {
        if (!invoice.refusal)
            continue;
        // Seven refusals with `shown` at 5 give five lines and "... and 2 more."; accepted
        // invoices take no line.
        if (lines.size() < shown)
            lines.append(QStringLiteral("Invoice ") + invoice.number + QStringLiteral(": ") +
                         invoice.refusal->reason);
        else
            ++more;
    }
    if (more > 0)
        lines.append(QStringLiteral("... and %1 more.").arg(more));
    return lines.join(u'\n');
}

QString IncompleteSettingsText(const EInvoiceSettings& settings) {
    const QList<EInvoiceSettingProblem> problems = CheckEInvoiceSettings(settings);
    if (problems.isEmpty())
        return {};
    // Only the first problem is named.
    return QStringLiteral("The e-invoice settings are not complete: ") + problems.first().text +
           QStringLiteral("\n\nComplete them under File > Settings, \"E-Invoice...\".");
}

bool KeepAcceptedEInvoices(Prompter& prompter, const QString& title, const QString& goOnQuestion,
                           QList<EInvoiceOfRun>& invoices) {
    const qsizetype refused =
        std::count_if(invoices.begin(), invoices.end(),
                      [](const EInvoiceOfRun& i) { return i.refusal.has_value(); });
    // With no refusals the command goes on, unless there are no invoices at all.
    if (refused == 0)
        return !invoices.isEmpty();
    const qsizetype accepted = invoices.size() - refused;
    if (accepted == 0) {
        // A single invoice gets its own refusal text; several get the list.
        const QString text =
            invoices.size() == 1
                ? EInvoiceRefusalText(invoices.first().number, *invoices.first().refusal)
                : QStringLiteral("None of the invoices can be written as an "
                                 "e-invoice:\n\n") +
                      RefusalList(invoices);
        prompter.message(text + QStringLiteral("\n\nNothing was written."), title,
                         MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    const QString text = QStringLiteral("These invoices cannot be written as e-invoices:\n\n") +
                         RefusalList(invoices) + QStringLiteral("\n\n") +
                         goOnQuestion.arg(accepted);
    if (prompter.message(text, title, MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return false;
    // After Yes, only the accepted invoices stay, in their order.
    invoices.removeIf([](const EInvoiceOfRun& invoice) { return invoice.refusal.has_value(); });
    return true;
}

MailedEInvoices::MailedEInvoices(Platform& platform, InvoiceOutputHost& host)
    : m_platform(platform), m_host(host),
      m_enabled(EInvoiceSettingsComplete(host.eInvoiceSettings())) {}

bool MailedEInvoices::prepare(OutputRun& run, const QString& title) {
    // With incomplete settings the mail goes on as ordinary PDFs, without a question.
    if (!m_enabled)
        return true;
    QList<EInvoiceOfRun> invoices;
    {
        BusyPointer busy;
        invoices = MapInvoicesOfRun(m_host, run);
    }
    // Any refusal asks first, and No returns false. After Yes the accepted invoices still get
    // their XML, and the refused ones go as ordinary PDFs.
    if (std::any_of(invoices.begin(), invoices.end(),
                    [](const EInvoiceOfRun& i) { return i.refusal.has_value(); })) {
        const QString text =
            QStringLiteral("These invoices cannot be sent as e-invoices:\n\n") +
            RefusalList(invoices) +
            QStringLiteral("\n\nSend them as ordinary PDFs, without the e-invoice?");
        if (m_platform.prompter.message(text, title, MessageButtons::YesNo,
                                        MessageIcon::Question) != MessageAnswer::Yes)
            return false;
    }
    for (const EInvoiceOfRun& invoice : std::as_const(invoices))
        if (!invoice.refusal)
            m_xml.insert(invoice.number, invoice.xml);
    return true;
}

QString MailedEInvoices::place(const PdfFiles& files, const PdfFiles::Job& job,
                               const QString& number) const {
    // An invoice with no stored XML, whether refused or because prepare() was disabled, is placed
    // as an ordinary PDF.
    const auto xml = m_xml.constFind(number);
    if (xml == m_xml.cend())
        return files.place(job);
    return PlaceFacturX(job, *xml, m_host.businessName());
}
