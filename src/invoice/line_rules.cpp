#include "invoice/line_rules.h"

#include "invoice/amount.h"
#include "invoice/invoice_rules.h"
#include "invoice/text_helpers.h"
#include "store/line_reader.h"
#include "store/product_store.h"

namespace {

// Columns (counted from 1) of a product list entry: each value is read from
// its own columns, so a product number longer than 15 characters does not
// run into the name and a price of 9 or 10 characters is read whole.
struct Columns {
    qsizetype first;
    qsizetype last;
};
constexpr Columns ProductNumberColumns{1, 15};
constexpr Columns NameColumns{17, 54};
constexpr Columns PriceColumns{65, 74};

QString piece(QStringView entry, Columns columns) {
    return TrimBlanks(entry.mid(columns.first - 1, columns.last - columns.first + 1)).toString();
}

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
        lines[i] = lines[i + 1];
        lines[i + 1] = InvoiceLine{};
    }
}

void DeleteLine(InvoiceRecord& record, int index) {
    record.Lines[std::size_t(index)] = InvoiceLine{};
    CheckToShiftLines(record);
}

ProductForLine ProductFromListEntry(QStringView entry) {
    ProductForLine product;
    product.Part_No = piece(entry, ProductNumberColumns);
    product.Desc = piece(entry, NameColumns);
    product.Price = piece(entry, PriceColumns);
    product.TaxExempt = !entry.isEmpty() && entry.back().toUpper() == u'Y';
    return product;
}

ProductForLine ProductForLineOf(const ProductRecord& record) {
    const QStringView flag = TrimBlanks(QStringView(record.TaxExempt));
    return {TrimmedBlanks(record.ProductNo), TrimmedBlanks(record.Name),
            TrimmedBlanks(record.Price), !flag.isEmpty() && flag.back().toUpper() == u'Y'};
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
    return index;
}
