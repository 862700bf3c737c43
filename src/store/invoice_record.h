#pragma once

#include <QString>

#include <array>

// One item line of an invoice: six text fields as stored.
struct InvoiceLine {
    QString Qty;
    QString Part_No;
    QString Desc;
    QString Price;
    QString Extended;
    QString TaxExempt = QStringLiteral("N"); // "Y" or "N"

    bool operator==(const InvoiceLine&) const = default;
};

// The 110 text fields of one stored invoice, in the order of the stored line:
// 0 Paid, 1 Email, 2-5 Address, 6 Inv_Date, 7 SalesPerson,
// 8 Purchase_Order_No, 9 TermsOfPurchase, 10-99 the 15 lines (six fields
// each), 100 Subtotal1, 101 Discount, 102 Subtotal2, 103 Shipping,
// 104 Salestax, 105 Total, 106-109 Notes.
struct InvoiceRecord {
    static constexpr int FieldCount = 110;
    static constexpr int LineCount = 15;
    static constexpr int FirstLineField = 10;
    static constexpr int FieldsPerLine = 6;

    enum Field {
        PaidField = 0,
        EmailField = 1,
        AddressField = 2, // 2..5
        DateField = 6,
        SalesPersonField = 7,
        PurchaseOrderField = 8,
        TermsField = 9,
        Subtotal1Field = 100,
        DiscountField = 101,
        Subtotal2Field = 102,
        ShippingField = 103,
        SalestaxField = 104,
        TotalField = 105,
        NotesField = 106, // 106..109
    };

    QString Paid = QStringLiteral("NOT PAID"); // "PAID" or "NOT PAID"
    QString Email;
    std::array<QString, 4> Address;
    QString Inv_Date;
    QString SalesPerson;
    QString Purchase_Order_No;
    QString TermsOfPurchase;
    std::array<InvoiceLine, LineCount> Lines;
    QString Subtotal1;
    QString Discount;
    QString Subtotal2;
    QString Shipping;
    QString Salestax;
    QString Total;
    std::array<QString, 4> Notes;

    // Field access by stored position (0..109).
    const QString& field(int index) const;
    QString& field(int index);

    bool operator==(const InvoiceRecord&) const = default;
};
