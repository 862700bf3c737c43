#pragma once

#include "reports/query_criteria.h"

#include <QByteArray>
#include <QDate>
#include <QStringView>

#include <array>
#include <optional>

class InvoiceLineView;
class RegionalSettings;
struct ScannedInvoice;

// The criteria of one query pass, prepared once and tested against each
// stored invoice from its raw, trimmed field bytes.
//
// An invoice matches unless a criterion excludes it:
// - its date lies before Beginning_Date or after Ending_Date (calendar days);
//   a date on either side that does not read as a date excludes it;
// - LeadingNumber(Beginning_Invoice) is greater, or LeadingNumber(
//   Ending_Invoice) less, than its number;
// - txtSalesperson is not exactly "ANYONE" and, upper-cased and trimmed, is
//   not equal to its salesperson upper-cased;
// - txtCustomerName is not exactly "ANYTHING" and its customer name,
//   upper-cased, does not contain the criterion trimmed and upper-cased;
// - "Paid" is chosen and its Paid field is exactly "NOT PAID", or
//   "Not Paid" is chosen and it is exactly "PAID".
// Since every criterion only excludes, the tests run cheapest first and stop
// at the first exclusion; the result is the same as running them all.
//
// Letter case: texts are upper-cased character by character in the data
// files' code page (Windows-1252), the criteria as well as the fields. A
// criterion holding a character the code page lacks matches no invoice.
class InvoiceMatcher {
public:
    InvoiceMatcher(const QueryCriteria& criteria, const RegionalSettings& regional);

    bool matches(const ScannedInvoice& invoice) const;

    // The tests of matches() one by one, for callers that read the date
    // once for several uses, or learn the number only later. An invoice
    // matches when all three pass.
    bool numberMatches(qint64 number) const;
    bool lineMatchesBesidesNumberAndDate(const InvoiceLineView& line) const;
    bool dateMatches(const std::optional<QDate>& date) const;

    // Whether every invoice number from `lowest` to `highest` passes.
    bool numbersAllMatch(qint64 lowest, qint64 highest) const;

private:
    bool salespersonMatches(const InvoiceLineView& line) const;
    bool customerMatches(const InvoiceLineView& line) const;

    const RegionalSettings& m_regional;
    bool m_nothing = false;
    double m_lowestNumber = 0;
    double m_highestNumber = 0;
    PaidStatus m_paid = PaidStatus::Both;
    bool m_anySalesperson = true;
    QByteArray m_salesperson; // upper case, Windows-1252
    bool m_anyCustomer = true;
    QByteArray m_customer; // upper case, Windows-1252
    QDate m_from;
    QDate m_to;
};

// Upper case of Windows-1252 text, character by character within the code
// page (a character whose capital the code page lacks stays as it is).
void UpperCaseInPlace(QByteArray& bytes);

// The criterion text in Windows-1252 upper case; nothing when it holds a
// character the code page lacks.
std::optional<QByteArray> UpperCaseCriterion(QStringView text);
