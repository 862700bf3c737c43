/*
 * Carries out the command-line e-invoice, from the parsed request to the written file, without
 * asking anyone anything. RunEInvoiceCommand stops at the first failure in a fixed order (request
 * error, data folder, settings file, stored invoice, XML refusal, then the write), and each
 * failure becomes exit status 1 with a reason. The XML goes to disk through QSaveFile, or is
 * handed to the Factur-X writer together with the printed header and invoice text. That writer's
 * prompter declines every question and keeps the last message, which is added to the reason.
 */
#include "app/einvoice_command.h"

#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "invoice/invoice_text.h"
#include "platform/prompter.h"
#include "platform/rtf/rich_text_control.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "ui/common/invoice_header.h"
#include "ui/main/facturx_file.h"

#include <QDir>
#include <QSaveFile>

namespace {

EInvoiceCommandResult failure(const QString& reason) {
    return {1, reason};
}

// Writes the whole file in one step: an existing file is replaced only once
// the new content is complete.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A failed open, a short write or a failed commit returns the error text; without a commit the
    // temporary file is discarded, so an existing file at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    // An empty string means success, since callers test with isEmpty.
    return {};
}

// Nobody answers on the command line: a printing error ends the run, and
// its text is kept for standard error.
class CommandLinePrompter : public Prompter {
public:
    // The text is kept. An abort/retry/ignore question is answered Abort, so a printing error ends
    // the run instead of repeating; any other question gets No.
    MessageAnswer message(const QString& text, const QString&, MessageButtons buttons, MessageIcon,
                          MessageAnswer) override {
        m_said = text;
        return buttons == MessageButtons::AbortRetryIgnore ? MessageAnswer::Abort
                                                           : MessageAnswer::No;
    }
    MessageAnswer messageAt(const QString& text, MessageButtons, MessageIcon, const QString&, int,
                            int) override {
        m_said = text;
        // Positioned messages are cancelled.
        return MessageAnswer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        // Nothing can be typed in, so every request for input returns nothing.
        return std::nullopt;
    }
    void beep() override {}

    // The last message text, or empty when none was shown.
    const QString& said() const { return m_said; }

private:
    QString m_said;
};

// The Factur-X PDF: the invoice printed as "Save Invoice as PDF" prints it
// (the printed header above the invoice text), with the XML attached.
QString writeFacturX(const DataFolder& folder, const QString& programFolder, const QString& target,
                     const QString& number, const InvoiceRecord& record,
                     const BusinessSettings& business, const RegionalSettings& regional,
                     const QByteArray& xml) {
    RichTextControl header;
    // The header control is filled from the data and program folders before the writer draws it
    // above the invoice text.
    LoadInvoiceHeader(header, folder, programFolder, business);
    CommandLinePrompter prompter;
    const QString problem = WriteFacturXFile(
        target, QStringLiteral("Invoice ") + number, header,
        [&](bool withBusinessBlock) {
            // The writer chooses whether the business block goes in; the captured references stay
            // valid because the writer returns before this function does.
            return BuildInvoiceText(record, number, withBusinessBlock, business, regional);
        },
        xml, business.Company, prompter);
    // The prompter's text is added only to a failure, so a problem "X" with the message "Y" reads
    // "X (Y)", and a message shown on success is dropped.
    if (problem.isEmpty() || prompter.said().isEmpty())
        return problem;
    return problem + QStringLiteral(" (") + prompter.said() + u')';
}

} // namespace

EInvoiceCommandResult RunEInvoiceCommand(const EInvoiceRequest& request,
                                         const StartUpInputs& inputs) {
    // A faulty request ends the command before any folder or file is looked at.
    if (!request.error.isEmpty())
        return failure(request.error);
    // Folders are found as at start-up, but nothing is created: a missing data folder is reported
    // instead.
    const QString programFolder =
        ResolveProgramFolder(inputs.executableFolder, inputs.installedDataFolder);
    const QString dataFolder =
        ResolveDataFolder(inputs.specialFolderPath,
                          FindSourceFile(inputs.executableFolder, programFolder), programFolder);
    // An empty result counts as missing.
    if (dataFolder.isEmpty() || !QDir(dataFolder).exists())
        return failure(QStringLiteral("the data folder ") + QDir::toNativeSeparators(dataFolder) +
                       QStringLiteral(" does not exist"));
    const DataFolder folder(dataFolder);
    // Without SETTINGS.DAT there are no business details to put into the invoice.
    if (!folder.exists(SettingsFileName))
        return failure(QStringLiteral("the data folder ") + QDir::toNativeSeparators(dataFolder) +
                       QStringLiteral(" holds no business settings (SETTINGS.DAT): start "
                                      "Velloran once to set them up"));
    BusinessSettings business;
    ReadBusinessSettings(folder, business);
    const InvoiceStore store(folder, business.BeginningInvoiceNbr());
    const std::optional<InvoiceRecord> record = store.ReadInvoice(request.number);
    // A number that is not in the store is reported together with the store's file path.
    if (!record)
        return failure(QStringLiteral("invoice ") + QString::number(request.number) +
                       QStringLiteral(" is not stored in ") +
                       QDir::toNativeSeparators(store.filePath()));
    const EInvoiceSettings settings = ReadEInvoiceSettings(folder);
    // The regional settings in force when the command runs; the same value goes into both the XML
    // and the PDF text.
    const RegionalSettings regional = RegionalSettings::current();
    const QString number = QString::number(request.number);
    const EInvoiceXml xml = MakeEInvoiceXml({*record, number, business, settings, regional});
    // A refused invoice stops here, before the output file is opened, so nothing is written.
    if (!xml.ok())
        return failure(EInvoiceRefusalText(number, *xml.refusal));
    // The PDF also needs the record and the settings to print the invoice, while XML is written as
    // the bytes stand.
    const QString problem = request.pdf ? writeFacturX(folder, programFolder, request.output,
                                                       number, *record, business, regional, xml.xml)
                                        : writeFile(request.output, xml.xml);
    // The reason names the output path in native form, followed by the writer's problem.
    if (!problem.isEmpty())
        return failure(QDir::toNativeSeparators(request.output) +
                       QStringLiteral(" could not be written: ") + problem);
    // The default result: exit status 0 and no error.
    return {};
}
