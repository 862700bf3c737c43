#include "app/einvoice_command.h"

#include "base/regional_settings.h"
#include "einvoice/einvoice.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"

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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

EInvoiceCommandResult RunEInvoiceCommand(const EInvoiceRequest& request,
                                         const StartUpInputs& inputs) {
    if (!request.error.isEmpty())
        return failure(request.error);
    const QString programFolder =
        ResolveProgramFolder(inputs.executableFolder, inputs.installedDataFolder);
    const QString dataFolder =
        ResolveDataFolder(inputs.specialFolderPath,
                          FindSourceFile(inputs.executableFolder, programFolder), programFolder);
    if (dataFolder.isEmpty() || !QDir(dataFolder).exists())
        return failure(QStringLiteral("the data folder ") + QDir::toNativeSeparators(dataFolder) +
                       QStringLiteral(" does not exist"));
    const DataFolder folder(dataFolder);
    if (!folder.exists(SettingsFileName))
        return failure(QStringLiteral("the data folder ") + QDir::toNativeSeparators(dataFolder) +
                       QStringLiteral(" holds no business settings (SETTINGS.DAT): start "
                                      "Velloran once to set them up"));
    BusinessSettings business;
    ReadBusinessSettings(folder, business);
    const InvoiceStore store(folder, business.BeginningInvoiceNbr());
    const std::optional<InvoiceRecord> record = store.ReadInvoice(request.number);
    if (!record)
        return failure(QStringLiteral("invoice ") + QString::number(request.number) +
                       QStringLiteral(" is not stored in ") +
                       QDir::toNativeSeparators(store.filePath()));
    const EInvoiceSettings settings = ReadEInvoiceSettings(folder);
    const RegionalSettings regional = RegionalSettings::current();
    const QString number = QString::number(request.number);
    const EInvoiceXml xml = MakeEInvoiceXml({*record, number, business, settings, regional});
    if (!xml.ok())
        return failure(EInvoiceRefusalText(number, *xml.refusal));
    if (request.pdf)
        return failure(QStringLiteral("Factur-X PDF output is not available yet"));
    const QString problem = writeFile(request.output, xml.xml);
    if (!problem.isEmpty())
        return failure(QDir::toNativeSeparators(request.output) +
                       QStringLiteral(" could not be written: ") + problem);
    return {};
}
