#pragma once

#include "invoice/amount.h"
#include "store/data_folder.h"
#include "store/invoice_record.h"

#include <QString>
#include <QStringList>

#include <optional>

class RegionalSettings;

// The working product table: the ProductListLine (without the tax flag) of
// every product in PRODUCTS.v5, in file order. A product is found by the
// first 15 characters of its line; its cost stands in columns 55-64.
//
// The file is read as it stands, not compacted. Lines of the file that hold
// nothing but blanks are passed over: read as values they would shift every
// later product by one value, and each later cost would be taken from
// another column of another product. Products whose list line is empty are
// left out. A missing file gives an empty table.
QStringList ProfitProductTable(const DataFolder& folder);

struct ProfitFigures {
    std::optional<Amount> charged; // nothing when Subtotal2 does not read
    std::optional<Amount> cost;    // nothing only when beyond the Amount range
    std::optional<Amount> profit;  // charged (or zero) minus cost
    QString margin;                // "35%", "-13%", or "%" when there is none
};

// A line that cannot be costed stops the analysis.
struct ProfitFailure {
    int lineNumber = 0; // 1 to 15
    QString message;
};

struct ProfitResult {
    std::optional<ProfitFailure> failure;
    ProfitFigures figures; // valid when there is no failure
};

inline const QString ProfitAnalysisTitle = QStringLiteral("Profit Analysis");
inline const QString ProfitFailureTitle = QStringLiteral("Unable to Calculate Profit Analysis");
inline const QString ProfitNeedsCompletedInvoice =
    QStringLiteral("You must be viewing a completed invoice for the Profit Analysis to work. ");

// The analysis runs only for an invoice whose Total reads above zero.
bool ProfitAnalysisAvailable(const QString& totalText);

// Costs every item line of the invoice shown from the product table (cost
// times quantity, each product taken to four decimals) and derives profit
// and gross margin from its Subtotal2. A line with a description but no
// product number, or a product number not in the table (letter case
// counts), fails with the message that names it. A cost that does not read
// as an amount adds nothing.
ProfitResult AnalyseProfit(const QStringList& productTable, const InvoiceRecord& invoice);

// The four value labels: amounts in the user's currency form (empty when
// there is no amount), the margin as it is.
struct ProfitCaptions {
    QString charged;
    QString cost;
    QString profit;
    QString margin;
};
ProfitCaptions ProfitCaptionsOf(const ProfitFigures& figures, const RegionalSettings& regional);
