/*
 * Maps a flat field index onto the members of an InvoiceRecord, so callers can read or write any
 * field by number. One template, fieldOf, serves both field() overloads. Record is deduced with
 * its constness, so the const overload gets a const reference. Named indexes map to single
 * members, and the address cases to the Address array. The remaining indexes go to Notes from
 * NotesField upward, and to the line items below that.
 */
#include "store/invoice_record.h"

#include <QtGlobal>

namespace {

template <typename Record> auto& fieldOf(Record& record, int index) {
    Q_ASSERT(index >= 0 && index < InvoiceRecord::FieldCount);
    switch (index) {
    case InvoiceRecord::PaidField:
        return record.Paid;
    case InvoiceRecord::EmailField:
        return record.Email;
    // The four cases 2 to 5 each take Address[index - AddressField].
    case 2:
    case 3:
    case 4:
    case 5:
        return record.Address[index - InvoiceRecord::AddressField];
    case InvoiceRecord::DateField:
        return record.Inv_Date;
    case InvoiceRecord::SalesPersonField:
        return record.SalesPerson;
    case InvoiceRecord::PurchaseOrderField:
        return record.Purchase_Order_No;
    case InvoiceRecord::TermsField:
        return record.TermsOfPurchase;
    case InvoiceRecord::Subtotal1Field:
        return record.Subtotal1;
    case InvoiceRecord::DiscountField:
        return record.Discount;
    case InvoiceRecord::Subtotal2Field:
        return record.Subtotal2;
    case InvoiceRecord::ShippingField:
        return record.Shipping;
    case InvoiceRecord::SalestaxField:
        return record.Salestax;
    case InvoiceRecord::TotalField:
        return record.Total;
    default:
        break;
    }
    // Every index from NotesField up to the asserted FieldCount bound is a note.
    if (index >= InvoiceRecord::NotesField)
        return record.Notes[index - InvoiceRecord::NotesField];
    const int offset = index - InvoiceRecord::FirstLineField;
    auto& line = record.Lines[offset / InvoiceRecord::FieldsPerLine];
    switch (offset % InvoiceRecord::FieldsPerLine) {
    case 0:
        return line.Qty;
    case 1:
        return line.Part_No;
    case 2:
        return line.Desc;
    case 3:
        return line.Price;
    case 4:
        return line.Extended;
    default:
        return line.TaxExempt;
    }
}

} // namespace

// The returned reference is into this record and stays valid only while the record does.
const QString& InvoiceRecord::field(int index) const {
    return fieldOf(*this, index);
}

QString& InvoiceRecord::field(int index) {
    return fieldOf(*this, index);
}
