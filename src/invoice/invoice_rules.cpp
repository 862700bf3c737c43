/*
 * Turns check-box states into stored field texts and back, puts a record in its stored form, and
 * runs the two completeness checks and the length check on list texts. The functions share no
 * state and read only what they are given.
 */
#include "invoice/invoice_rules.h"

#include <QLocale>

namespace {

// A customer line holding only blanks counts as filled: isEmpty is tested, not trimmed text.
bool anyOfFirstThreeCustomerLines(const InvoiceRecord& record) {
    return !record.Address[0].isEmpty() || !record.Address[1].isEmpty() ||
           !record.Address[2].isEmpty();
}

} // namespace

QString PaidField(bool paid) {
    return paid ? PaidText : NotPaidText;
}

bool IsPaid(const InvoiceRecord& record) {
    return IsPaidField(record.Paid);
}

bool IsPaidField(QStringView paid) {
    return paid == PaidText;
}

QString TaxExemptField(bool ticked) {
    return ticked ? QStringLiteral("Y") : QStringLiteral("N");
}

bool IsTaxExempt(const InvoiceLine& line) {
    return line.TaxExempt.compare(u"Y", Qt::CaseInsensitive) == 0;
}

// The record arrives by value, so the caller's shown record keeps its ticks; a stored "y" comes
// back as "Y".
InvoiceRecord RecordToStore(InvoiceRecord record) {
    for (InvoiceLine& line : record.Lines)
        line.TaxExempt = TaxExemptField(IsTaxExempt(line) && !line.Extended.isEmpty());
    return record;
}

bool InvoiceLooksComplete(const InvoiceRecord& record) {
    return !record.Total.isEmpty() && anyOfFirstThreeCustomerLines(record);
}

bool FirstLineOrCustomerMissing(const InvoiceRecord& record) {
    const InvoiceLine& first = record.Lines[0];
    const bool lineMissing = first.Desc.isEmpty() || first.Qty.isEmpty() || first.Price.isEmpty() ||
                             first.Extended.isEmpty();
    return lineMissing || !anyOfFirstThreeCustomerLines(record);
}

QString RefuseTooLongTexts(const QString& whose, const QList<IncomingText>& texts) {
    // US English groups thousands with a comma in any region, so 40000 reads "40,000". A text of
    // exactly 32767 characters passes.
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    for (const IncomingText& incoming : texts) {
        if (incoming.text.size() <= LongestFieldText)
            continue;
        return QStringLiteral("The %1's %2 is %3 characters long, but a field of the invoice "
                              "holds at most %4. Nothing was inserted: shorten it in the list "
                              "(File, Full Edit Mode ...), then insert it again.")
            .arg(whose, incoming.name, numbers.toString(incoming.text.size()),
                 numbers.toString(LongestFieldText));
    }
    return {};
}
