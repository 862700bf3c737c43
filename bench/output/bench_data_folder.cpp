/*
 * Builds the output benchmarks' data folder once per process. The function-local static runs its
 * initialiser on the first call only. That initialiser writes the generated invoice file, business
 * settings that number invoices from BenchBeginning, and an RTF header into a temporary folder
 * named after the line count. Failing to write the invoice file, or to open either settings file,
 * stops the process with qFatal.
 */
#include "bench_data_folder.h"

#include "invoice_generator.h"
#include "store/business_settings.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFile>

const QString& BenchDataFolderPath() {
    static const QString folder = [] {
        const QString path =
            QDir::temp().filePath(QStringLiteral("velloran-bench-%1").arg(BenchFileLines));
        // An existing folder is reused, and every file in it is truncated and rewritten on each
        // run.
        QDir().mkpath(path);
        const GeneratedInvoiceFile made =
            WriteInvoiceFile(path + QStringLiteral("/INVOICES.v5"), BenchFileLines);
        if (!made.ok)
            qFatal("cannot write the invoice file in %s", qPrintable(path));
        BusinessSettings settings = ExampleBusinessSettings();
        // The beginning number is stored as text in the settings.
        settings.BeginningInvoiceNbrText = QString::number(BenchBeginning);
        QFile settingsFile(path + u'/' + SettingsFileName);
        QFile header(path + QStringLiteral("/header.rtf"));
        if (!settingsFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !header.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings in %s", qPrintable(path));
        settingsFile.write(EncodeBusinessSettings(settings));
        header.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
                     "Roman;}}\\qc\\f1\\fs40\\b Harbour Lights Supply\\b0\\par"
                     "\\f0\\fs20 1 Quay Street, Portsmouth, NH 03801\\par}");
        return path;
    }();
    return folder;
}
