#pragma once

#include "reports/profit_analysis.h"

#include <QDialog>

class AppContext;
struct InvoiceRecord;

// ProfitAnalysis: what the invoice shown was charged, what its goods cost,
// the profit and the gross margin. Computed before it is shown; it keeps
// nothing between analyses.
class ProfitAnalysisWindow : public QDialog {
    Q_OBJECT
public:
    ProfitAnalysisWindow(const ProfitCaptions& captions, QWidget* mainWindow);
};

// The profit analysis command for the invoice as the main window's fields
// hold it: the message for an invoice without a total above zero, the
// message naming the first line that cannot be costed, or else the window,
// modally.
void RunProfitAnalysis(AppContext& context, const InvoiceRecord& shown, QWidget* mainWindow);
