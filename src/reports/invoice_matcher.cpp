/*
 * Prepares the query criteria once and tests each scanned invoice against them on its raw
 * Windows-1252 field bytes, without decoding to Unicode. Letter case goes through one 256-entry
 * table built on first use. The constructor upper-cases the criteria through it once, and the
 * tests look up each field byte, so both sides meet in the same case. Every criterion that can
 * never match is folded into m_nothing, which lineMatchesBesidesNumberAndDate checks first.
 */
#include "reports/invoice_matcher.h"

#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QChar>

namespace {

using CaseTable = std::array<unsigned char, 256>;

CaseTable makeUpperCaseTable() {
    CaseTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        // Each byte is decoded, upper-cased as Unicode and encoded back. fromUnicode gives 0 for a
        // capital the code page lacks, and then the byte keeps its own value.
        const char16_t upper = QChar(Windows1252::toUnicode(uchar(byte))).toUpper().unicode();
        const unsigned char encoded = Windows1252::fromUnicode(upper);
        table[std::size_t(byte)] = encoded != 0 ? encoded : uchar(byte);
    }
    return table;
}

const CaseTable& upperCaseTable() {
    static const CaseTable table = makeUpperCaseTable();
    return table;
}

bool equalsUpper(QByteArrayView field, const QByteArray& upperCriterion) {
    // The criterion is already upper case, so only the field goes through the table, and a
    // byte-for-byte match needs equal lengths.
    if (field.size() != upperCriterion.size())
        return false;
    const CaseTable& upper = upperCaseTable();
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (upper[uchar(field[i])] != uchar(upperCriterion[i]))
            return false;
    }
    return true;
}

} // namespace

void UpperCaseInPlace(QByteArray& bytes) {
    const CaseTable& upper = upperCaseTable();
    for (char& c : bytes)
        c = char(upper[uchar(c)]);
}

std::optional<QByteArray> UpperCaseCriterion(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const unsigned char byte = Windows1252::fromUnicode(c.unicode());
        // fromUnicode gives 0 both for a missing character and for U+0000 itself, so only a
        // nonzero character that gave 0 fails the criterion.
        if (byte == 0 && c.unicode() != 0)
            return std::nullopt;
        bytes.append(char(byte));
    }
    UpperCaseInPlace(bytes);
    return bytes;
}

InvoiceMatcher::InvoiceMatcher(const QueryCriteria& criteria, const RegionalSettings& regional)
    : m_regional(regional) {
    m_lowestNumber = LeadingNumber(criteria.Beginning_Invoice);
    m_highestNumber = LeadingNumber(criteria.Ending_Invoice);
    m_paid = criteria.optPaidStatus;

    m_anySalesperson = criteria.txtSalesperson == QueryCriteria::AnySalesperson;
    if (!m_anySalesperson) {
        const auto upper = UpperCaseCriterion(TrimBlanks(criteria.txtSalesperson));
        m_nothing = m_nothing || !upper;
        m_salesperson = upper.value_or(QByteArray());
    }
    m_anyCustomer = criteria.txtCustomerName == QueryCriteria::AnyCustomer;
    if (!m_anyCustomer) {
        const auto upper = UpperCaseCriterion(TrimBlanks(criteria.txtCustomerName));
        m_nothing = m_nothing || !upper;
        m_customer = upper.value_or(QByteArray());
        // An unencodable criterion stays not-any here, and m_nothing then excludes every invoice.
        m_anyCustomer = m_customer.isEmpty() && upper; // every name contains ""
    }

    const auto from = regional.readDate(QStringView(criteria.Beginning_Date));
    const auto to = regional.readDate(QStringView(criteria.Ending_Date));
    // If either bound does not read as a date, every invoice is excluded.
    m_nothing = m_nothing || !from || !to;
    m_from = from.value_or(QDate());
    m_to = to.value_or(QDate());
}

bool InvoiceMatcher::matches(const ScannedInvoice& invoice) const {
    // The number test runs first and the date is read last; && stops at the first failing test.
    return numberMatches(invoice.number) && lineMatchesBesidesNumberAndDate(invoice.line) &&
           dateMatches(m_regional.readDate(invoice.line.rawField(InvoiceRecord::DateField)));
}

bool InvoiceMatcher::numberMatches(qint64 number) const {
    const double value = double(number);
    // Because of the negation, a NaN bound, which compares false, excludes nothing.
    return !(m_lowestNumber > value || m_highestNumber < value);
}

bool InvoiceMatcher::numbersAllMatch(qint64 lowest, qint64 highest) const {
    // The number test is one interval, so when both ends pass, every number between them passes
    // too.
    return numberMatches(lowest) && numberMatches(highest);
}

bool InvoiceMatcher::lineMatchesBesidesNumberAndDate(const InvoiceLineView& line) const {
    if (m_nothing || line.isDeleted())
        return false;
    if (m_paid != PaidStatus::Both) {
        const QByteArrayView paid = line.rawField(InvoiceRecord::PaidField);
        // Only the exact opposite text excludes; a Paid field holding anything else passes either
        // choice.
        if (paid == (m_paid == PaidStatus::Paid ? "NOT PAID" : "PAID"))
            return false;
    }
    return salespersonMatches(line) && customerMatches(line);
}

bool InvoiceMatcher::salespersonMatches(const InvoiceLineView& line) const {
    return m_anySalesperson ||
           equalsUpper(line.rawField(InvoiceRecord::SalesPersonField), m_salesperson);
}

bool InvoiceMatcher::customerMatches(const InvoiceLineView& line) const {
    if (m_anyCustomer)
        return true;
    // Names are short (the window allows 100 characters): a direct search
    // through the case table, without copying the name.
    const QByteArrayView name = line.rawField(InvoiceRecord::AddressField);
    const qsizetype length = m_customer.size();
    const CaseTable& upper = upperCaseTable();
    const auto* pattern = reinterpret_cast<const unsigned char*>(m_customer.constData());
    const auto* text = reinterpret_cast<const unsigned char*>(name.data());
    // A name shorter than the criterion skips the loop and gives false. The criterion is never
    // empty here: an empty one sets m_anyCustomer, and an unencodable one stops at m_nothing, so
    // pattern[0] exists. Example: "ANN" against "Joanne" fails at starts 0 and 1 and matches at 2.
    for (qsizetype start = 0; start + length <= name.size(); ++start) {
        if (upper[text[start]] != pattern[0])
            continue;
        qsizetype matched = 1;
        while (matched < length && upper[text[start + matched]] == pattern[matched])
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}

bool InvoiceMatcher::dateMatches(const std::optional<QDate>& date) const {
    return date && *date >= m_from && *date <= m_to;
}
