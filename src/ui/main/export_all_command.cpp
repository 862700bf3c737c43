/*
 * Runs "Export All Invoices...": SaveFileWithDialog asks for the target, proposing Invoices.csv in
 * the documents folder, and calls the writer lambda with the opened device. The lambda writes
 * every stored invoice as CSV and keeps the row count, which becomes the closing message only when
 * the save went through.
 */
#include "ui/main/export_all_command.h"

#include "platform/platform.h"
#include "reports/csv_export.h"
#include "store/invoice_store.h"
#include "ui/common/save_file_questions.h"

#include <QDir>

void RunExportAllCommand(Platform& platform, QWidget& owner, const InvoiceStore& store,
                         const QString& documentsFolder, const QString& preferencesFile) {
    const QString title = QStringLiteral("Export All Invoices");
    qint64 rows = 0;
    const bool saved = SaveFileWithDialog(
        platform, owner, title, QDir(documentsFolder).filePath(QStringLiteral("Invoices.csv")),
        QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
        [&](QIODevice& out) {
            const CsvExportResult result = WriteAllInvoicesCsv(store, out);
            rows = result.rows;
            // An empty string tells SaveFileWithDialog the write succeeded; any other text is the
            // reason it failed.
            return result.ok ? QString() : result.error;
        },
        preferencesFile);
    // A cancelled or failed save shows no count; 1 gets the singular wording, every other count, 0
    // included, the plural.
    if (saved)
        platform.prompter.message(rows == 1
                                      ? QStringLiteral("1 invoice was exported.")
                                      : QStringLiteral("%1 invoices were exported.").arg(rows),
                                  title, MessageButtons::Ok, MessageIcon::Information);
}
