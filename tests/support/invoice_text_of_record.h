#pragma once

#include "invoice/invoice_text.h"
#include "store/invoice_record.h"

// The invoice text's inputs taken from a stored record, numbered as shown:
// what the main window's fields hold once the record is loaded. Shared by
// the output tests' stand-in main window and the printing benchmark.
inline InvoiceTextInput InvoiceTextInputOf(const InvoiceRecord& record, const QString& number) {
    InvoiceTextInput input;
    input.Inv_Date = record.Inv_Date;
    input.Inv_No = number;
    input.SalesPerson = record.SalesPerson;
    input.Purchase_Order_No = record.Purchase_Order_No;
    input.Address = record.Address;
    for (int i = 0; i < InvoiceRecord::LineCount; ++i) {
        const InvoiceLine& line = record.Lines[size_t(i)];
        input.Lines[size_t(i)] = {line.Part_No, line.Desc,     line.Qty,
                                  line.Price,   line.Extended, line.TaxExempt == u"Y"};
    }
    input.Subtotal1 = record.Subtotal1;
    input.Discount = record.Discount;
    input.Subtotal2 = record.Subtotal2;
    input.Shipping = record.Shipping;
    input.Salestax = record.Salestax;
    input.Total = record.Total;
    input.TermsOfPurchase = record.TermsOfPurchase;
    input.Notes = record.Notes;
    return input;
}
