#pragma once

#include "store/invoice_record.h"

#include <QList>
#include <QString>
#include <QStringView>

// What the texts of an invoice mean: the paid and tax-exempt fields, the
// form a record takes when it is stored, and the completeness checks. Every
// window and every writer decides these questions here.

inline const QString PaidText = QStringLiteral("PAID");
inline const QString NotPaidText = QStringLiteral("NOT PAID");

// The Paid field of a record: "PAID" when the PAID box is ticked.
QString PaidField(bool paid);
// Whether a record shows the PAID box ticked: its Paid reads "PAID" exactly
// (letter case significant, no blanks around it).
bool IsPaid(const InvoiceRecord& record);
// The same rule for a stored Paid field on its own.
bool IsPaidField(QStringView paid);

// The TaxExempt field of a line whose tax-exempt box shows `ticked`.
QString TaxExemptField(bool ticked);
// Whether a line's tax-exempt box is ticked: TaxExempt reads "Y" in either
// letter case.
bool IsTaxExempt(const InvoiceLine& line);

// The record as it is written to INVOICES.v5. While an invoice is being
// edited, a line keeps its tick even before it has an extended amount (tick
// first, then type quantity and price: the line is exempt at the first
// recalculation). The stored line says "Y" only when the box is ticked and
// the line's Extended text is not empty.
InvoiceRecord RecordToStore(InvoiceRecord record);

// The two completeness rules differ on purpose; neither is the other's
// negation.
//
// InvoiceLooksComplete, asked before saving and before output offers to
// save: Total is not empty and at least one of the first three customer
// lines is filled; the third contact line, the e-mail address and the item
// lines play no part.
bool InvoiceLooksComplete(const InvoiceRecord& record);

// The rule IncompleteCount applies to each invoice about to be output: the
// first item line misses its description, quantity, price or extended
// amount, or the first three customer lines are all empty. The total plays
// no part.
bool FirstLineOrCustomerMissing(const InvoiceRecord& record);

// The most characters one field of the invoice holds (the ceiling of the
// window's text fields): a longer text could not be shown, or saved, whole.
constexpr qsizetype LongestFieldText = 32767;

// A text about to go into a field of the invoice, with the words that name
// it ("name", "e-mail address").
struct IncomingText {
    QString name;
    QString text;
};

// Whether texts of a customer or product (`whose`: "customer", "product")
// fit into the invoice. Empty when they do; otherwise the message that
// refuses the first one too long, since a cut text would be saved as
// another customer or product.
QString RefuseTooLongTexts(const QString& whose, const QList<IncomingText>& texts);
