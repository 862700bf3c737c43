#pragma once

#include "invoice/amount.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class RegionalSettings;

// One item line of the invoice shown, as its fields read.
struct ProfitLine {
    QString Part_No;
    QString Desc;
    QString Qty;
};

struct ProfitInput {
    // ProductListLine (without the tax flag) of every product in
    // PRODUCTS.v5, in file order, blank lines left out. A product is found by
    // the first 15 characters of its line; its cost stands in columns 55-64.
    QStringList productLines;
    std::array<ProfitLine, 15> lines;
    QString Subtotal2;
};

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

// Costs every item line from the product list (cost times quantity, each
// product taken to four decimals) and derives profit and gross margin from
// Subtotal2. A line with a description but no product number, or a product
// number not in the list (letter case counts), fails with the message that
// names it. A cost that does not read as an amount adds nothing.
ProfitResult AnalyseProfit(const ProfitInput& input);

// The four value labels: amounts in the user's currency form (empty when
// there is no amount), the margin as it is.
struct ProfitCaptions {
    QString charged;
    QString cost;
    QString profit;
    QString margin;
};
ProfitCaptions ProfitCaptionsOf(const ProfitFigures& figures, const RegionalSettings& regional);
