/*
 * Keeps the item lines in order and fills them from products. Blank lines are closed up by moving
 * content upward, a deleted line is emptied and closed up the same way, and a product goes into
 * the first line without a quantity.
 */
#include "invoice/line_rules.h"

#include "invoice/amount.h"
#include "invoice/invoice_rules.h"
#include "invoice/text_helpers.h"
#include "store/line_reader.h"
#include "store/product_store.h"

namespace {

// The product number an item line takes: the first 15 characters, the
// columns by which the product list shows the number and the profit
// analysis finds the product again.
constexpr qsizetype ProductNumberWidth = 15;

} // namespace

bool IsBlankLine(const InvoiceLine& line) {
    return line.Part_No.isEmpty() && line.Desc.isEmpty() && line.Qty.isEmpty() &&
           line.Price.isEmpty();
}

void CheckToShiftLines(InvoiceRecord& record) {
    auto& lines = record.Lines;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!IsBlankLine(lines[i]))
            continue;
        // The whole line is copied, so a blank line's leftover extended amount and tick are lost.
        // For example, A, blank, blank, B becomes A, blank, B, blank.
        lines[i] = lines[i + 1];
        lines[i + 1] = InvoiceLine{};
    }
}

void DeleteLine(InvoiceRecord& record, int index) {
    // index must lie from 0 to LineCount - 1.
    record.Lines[std::size_t(index)] = InvoiceLine{};
    CheckToShiftLines(record);
}

ProductForLine ProductForLineOf(const ProductRecord& record) {
    const QStringView flag = TrimBlanks(QStringView(record.TaxExempt));
    // The 15 characters are taken before trimming, so leading blanks count among them. A flag of
    // "yes" is not exempt: its last character is "s".
    return {TrimBlanks(QStringView(record.ProductNo).left(ProductNumberWidth)).toString(),
            TrimmedBlanks(record.Name), TrimmedBlanks(record.Price),
            !flag.isEmpty() && flag.back().toUpper() == u'Y'};
}

int FirstFreeLine(const InvoiceRecord& record) {
    const int last = InvoiceRecord::LineCount - 1;
    for (int i = 0; i < last; ++i) {
        if (LeadingNumber(record.Lines[std::size_t(i)].Qty) == 0)
            return i;
    }
    return last;
}

int InsertProduct(InvoiceRecord& record, const ProductForLine& product) {
    const int index = FirstFreeLine(record);
    InvoiceLine& line = record.Lines[std::size_t(index)];
    line.Part_No = product.Part_No;
    line.Desc = product.Desc;
    line.Price = product.Price;
    line.Qty = QStringLiteral("1");
    line.TaxExempt = TaxExemptField(product.TaxExempt);
    // When every line holds a quantity, the last line is overwritten and keeps its old extended
    // amount until recalculation.
    return index;
}
