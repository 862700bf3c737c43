/*
 * Estimates an invoice's profit from the costs in the product list. ProfitProductTable turns the
 * product file into fixed-width lines. AnalyseProfit finds each invoice line's product by the
 * leading characters of those lines, reads the unit cost from a fixed column, sums cost times
 * quantity, and sets the total against the invoice's Subtotal2. ProfitCaptionsOf formats the
 * figures for display. A failure returns early and leaves the figures unset.
 */
#include "reports/profit_analysis.h"

#include "base/regional_settings.h"
#include "invoice/decimal_product.h"
#include "invoice/text_helpers.h"
#include "store/list_file.h"
#include "store/product_store.h"

#include <cmath>

namespace {

constexpr qsizetype ProductNumberWidth = 15;
// This is a zero-based start for QStringView::mid, so 54 selects column 55.
constexpr qsizetype CostColumn = 54; // columns 55 to 64, counted from 1
constexpr qsizetype CostWidth = 10;

QString failureMessage(int lineNumber, const InvoiceLine& line) {
    return QStringLiteral("Unable to calculate a Profit Analysis because there is no match in "
                          "the \"Product List\" for: \r") +
           QStringLiteral("Line #") + QString::number(lineNumber) + QStringLiteral(": ") +
           line.Part_No + QStringLiteral(" - ") + line.Desc + QStringLiteral("\r\r") +
           QStringLiteral("The Profit Analysis calculation must know your Cost of Goods Sold "
                          "(COGS) value, which is maintained in the \"Products List\", to "
                          "calculate profit.");
}

const QString* findProduct(const QStringList& productLines, QStringView productNumber) {
    for (const QString& entry : productLines) {
        // The comparison is trimmed and case-sensitive, and the first matching line wins when
        // product numbers repeat.
        if (TrimBlanks(QStringView(entry).left(ProductNumberWidth)) == productNumber)
            return &entry;
    }
    return nullptr;
}

QString marginText(const std::optional<Amount>& charged, const std::optional<Amount>& profit) {
    // Guards against dividing by a zero charge. For example, charged 100.00 and profit -12.60 give
    // -12.6, which rounds to -13%. A result that rounds to 0 shows just "%".
    if (!charged || charged->units() == 0 || !profit)
        return QStringLiteral("%");
    const double percent = std::round(100.0 * profit->toDouble() / charged->toDouble());
    if (percent == 0 || !std::isfinite(percent))
        return QStringLiteral("%");
    return QString::number(percent, 'f', 0) + u'%';
}

} // namespace

QStringList ProfitProductTable(const DataFolder& folder) {
    QStringList table;
    for (const QStringList& v :
         ReadRecordGroups(folder, ProductStore::FileName, ProductRecord::ValueCount)) {
        const ProductRecord product{v[0], v[1], v[2], v[3], v[4], v[5]};
        if (QString line = ProductListLine(product, false); !line.isEmpty())
            table.append(std::move(line));
    }
    return table;
}

bool ProfitAnalysisAvailable(const QString& totalText) {
    return LeadingNumber(totalText) > 0;
}

ProfitResult AnalyseProfit(const QStringList& productTable, const InvoiceRecord& invoice) {
    ProfitResult result;
    AmountSum cost;
    for (int i = 0; i < InvoiceRecord::LineCount; ++i) {
        const InvoiceLine& line = invoice.Lines[std::size_t(i)];
        const QStringView productNumber = TrimBlanks(line.Part_No);
        if (productNumber.isEmpty()) {
            // Blank item lines are skipped. A description with no product number cannot be costed,
            // so it ends the analysis with its one-based line number.
            if (line.Desc.isEmpty())
                continue;
            result.failure = ProfitFailure{i + 1, failureMessage(i + 1, line)};
            return result;
        }
        const QString* product = findProduct(productTable, productNumber);
        if (!product) {
            result.failure = ProfitFailure{i + 1, failureMessage(i + 1, line)};
            return result;
        }
        const auto unitCost = ReadAmount(QStringView(*product).mid(CostColumn, CostWidth));
        // An unreadable cost adds nothing, and its line is not reported.
        if (!unitCost)
            continue;
        const auto lineCost = MultiplyDecimal(LeadingNumber(line.Qty), *unitCost);
        // A product that has no four-decimal result marks the whole cost sum failed instead of
        // being left out.
        if (lineCost && lineCost->fourDecimals)
            cost.add(*lineCost->fourDecimals);
        else
            cost.markFailed();
    }

    ProfitFigures& figures = result.figures;
    figures.charged = ReadAmount(invoice.Subtotal2);
    figures.cost = cost.result();
    if (figures.cost)
        figures.profit = checkedSubtract(figures.charged.value_or(Amount()), *figures.cost);
    figures.margin = marginText(figures.charged, figures.profit);
    return result;
}

ProfitCaptions ProfitCaptionsOf(const ProfitFigures& figures, const RegionalSettings& regional) {
    const auto currency = [&](const std::optional<Amount>& amount) {
        return amount ? regional.formatCurrency(amount->units()) : QString();
    };
    return {currency(figures.charged), currency(figures.cost), currency(figures.profit),
            figures.margin};
}
