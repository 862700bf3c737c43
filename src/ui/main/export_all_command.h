#pragma once

#include <QString>

class InvoiceStore;
class QWidget;
struct Platform;

// "Export All Invoices...": a file dialog proposes Invoices.csv in
// `documentsFolder` (the chosen folder is remembered in `preferencesFile`
// when one is given); every stored invoice is written as one CSV row with
// its number and every stored field, item lines included (see
// WriteAllInvoicesCsv), and the user is told how many were exported.
// Nothing stored changes.
void RunExportAllCommand(Platform& platform, QWidget& owner, const InvoiceStore& store,
                         const QString& documentsFolder,
                         const QString& preferencesFile = QString());
