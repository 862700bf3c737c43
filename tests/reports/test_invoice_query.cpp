/*
 * Checks the invoice query against fake invoice files and against a real store in a temporary
 * folder. RunQueryPass in History mode yields the matching invoice numbers in file order; in
 * SalesJournal mode it yields journal entries and running sums instead. Every check shares one
 * en_US RegionalSettings, and initTestCase pins the clock, so the default criteria and every
 * expected date and amount are fixed. A data-driven table covers each criterion on its own, and a
 * seeded random file checks the fast matcher against referenceMatch over thousands of criteria
 * sets. Journal rows are checked both as text and as Windows-1252 bytes appended to a buffer.
 */
#include "fake_invoice_lines.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "reports/invoice_matcher.h"
#include "reports/invoice_query.h"
#include "reports/journal_entry.h"
#include "store/data_folder.h"
#include "store/windows1252.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Built once on first call and shared by every check, so all expected dates read month first and
// all amounts use "$" and comma grouping.
const RegionalSettings& unitedStates() {
    static const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    return regional;
}

// Keeps the history's order, so each comparison checks both which invoices matched and the order
// in which they came.
QList<qint64> numbersOf(const QueryPassResult& result) {
    QList<qint64> numbers;
    for (qsizetype i = 0; i < result.history.size(); ++i)
        numbers.append(result.history.number(i));
    return numbers;
}

// One full History pass over the fake file's lines. Every call rescans from the start.
QList<qint64> historyNumbers(const FakeInvoiceFile& file, const QueryCriteria& criteria) {
    return numbersOf(RunQueryPass(QueryMode::History, criteria, file.source(), unitedStates()));
}

// The criterion tests as the table states them, on decoded and trimmed
// texts, each test run in order: the reference the fast matcher must agree
// with.
bool referenceMatch(const QueryCriteria& c, qint64 number, const InvoiceRecord& r) {
    const RegionalSettings& regional = unitedStates();
    // Each criterion only sets the flag and never returns early, so every test runs in table order
    // even after one has already failed; the matcher under test may stop at its cheapest failing
    // test.
    bool excluded = false;
    const auto date = regional.readDate(QStringView(r.Inv_Date));
    const auto from = regional.readDate(QStringView(c.Beginning_Date));
    const auto to = regional.readDate(QStringView(c.Ending_Date));
    // Dates are compared as parsed values, not as text, so "12/31/1999" falls before the
    // "01/01/2000" default. An invoice date or criterion date that cannot be read excludes the
    // invoice.
    if (!date || !from || *date < *from)
        excluded = true;
    if (!date || !to || *date > *to)
        excluded = true;
    // The criterion's leading number is compared as a double, so "1004abc" acts as 1004. The table
    // below shows that an empty first number sets no lower limit, while an empty last number
    // matches nothing.
    if (LeadingNumber(c.Beginning_Invoice) > double(number))
        excluded = true;
    if (LeadingNumber(c.Ending_Invoice) < double(number))
        excluded = true;
    // Only the exact upper-case keyword skips this test, so "anyone" or "Anyone" is treated as a
    // name. The criterion is upper-cased and trimmed; the record is only upper-cased, so a name
    // that matches must equal it exactly with no part match.
    if (c.txtSalesperson != u"ANYONE" &&
        c.txtSalesperson.toUpper().trimmed() != r.SalesPerson.toUpper())
        excluded = true;
    // A part match on the first address line, with both sides trimmed and upper-cased. A criterion
    // of blanks trims to empty, which every name contains, so it matches every invoice.
    if (c.txtCustomerName != u"ANYTHING" &&
        !r.Address[0].trimmed().toUpper().contains(c.txtCustomerName.trimmed().toUpper()))
        excluded = true;
    // Each paid filter excludes only the exact opposite word, so a record with an empty or
    // lower-case paid field passes both filters. Invoice 1004 in the table below shows this.
    if (c.optPaidStatus == PaidStatus::Paid && r.Paid == u"NOT PAID")
        excluded = true;
    if (c.optPaidStatus == PaidStatus::NotPaid && r.Paid == u"PAID")
        excluded = true;
    return !excluded;
}

} // namespace

// QtTest runs the private slots in declaration order, each pair of foo_data and foo once per data
// row, and calls initTestCase first and cleanupTestCase last.
class TestInvoiceQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins "now" to 15 June 2024, which becomes the default ending date "6/15/2024";
    // cleanupTestCase removes the pin again.
    void initTestCase() { Clock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0))); }
    void cleanupTestCase() { Clock::clearFixedNow(); }

    // The fixed beginning date keeps its leading zeros, but the ending date taken from the clock
    // does not.
    void defaultCriteria() {
        const QueryCriteria criteria = DefaultQueryCriteria(unitedStates());
        QCOMPARE(criteria.Beginning_Date, QStringLiteral("01/01/2000"));
        QCOMPARE(criteria.Ending_Date, QStringLiteral("6/15/2024"));
        QCOMPARE(criteria.Beginning_Invoice, QStringLiteral("1"));
        QCOMPARE(criteria.Ending_Invoice, QStringLiteral("999999999"));
        QCOMPARE(criteria.txtSalesperson, QStringLiteral("ANYONE"));
        QCOMPARE(criteria.txtCustomerName, QStringLiteral("ANYTHING"));
        QCOMPARE(criteria.optPaidStatus, PaidStatus::Both);
    }

    // The fake file numbers its lines from 1001 in the order they are added, as the trailing
    // comments show. Both ends of the date range are inclusive, and year-first text and text with
    // blanks around it still read as dates.
    void defaultsListEveryInvoiceDatedInTheRange() {
        FakeInvoiceFile file;
        file.add(invoiceRecord("12/31/1999", "Too early"));  // 1001
        file.add(invoiceRecord("1/1/2000", "First day"));    // 1002
        file.add(invoiceRecord("03/14/2024", "Ordinary"));   // 1003
        file.add(invoiceRecord("6/15/2024", "Today"));       // 1004
        file.add(invoiceRecord("6/16/2024", "Tomorrow"));    // 1005
        file.add(invoiceRecord("not a date", "Unreadable")); // 1006
        file.add(invoiceRecord("", "No date"));              // 1007
        file.add(invoiceRecord("2024-02-29", "Year first")); // 1008
        file.add(invoiceRecord("  5/5/2010 ", "Blanks"));    // 1009
        QCOMPARE(historyNumbers(file, DefaultQueryCriteria(unitedStates())),
                 (QList<qint64>{1002, 1003, 1004, 1008, 1009}));
    }

    // A real store in a temporary folder. Its five appended invoices become 1001 to 1005, and
    // deleting 1002 leaves a gap instead of renumbering the lines after it.
    void deletedLinesKeepTheirNumbers() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const InvoiceStore store(DataFolder(dir.path()), 1000);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(store.AppendInvoice(invoiceRecord("3/1/2024", QStringLiteral("C%1").arg(i))));
        }
        QVERIFY(store.MarkInvoiceDeleted(1002));
        const auto result = RunQueryPass(QueryMode::History, DefaultQueryCriteria(unitedStates()),
                                         ScanSourceOf(store), unitedStates());
        QCOMPARE(result.status, ScanStatus::Read);
        QCOMPARE(numbersOf(result), (QList<qint64>{1001, 1003, 1004, 1005}));
        // Entry 1 is the second match, 1003, which is customer C2 from i = 2. The entry holds the
        // number, a TAB, the date re-padded to 03/01/2024, three blanks, then the name.
        QCOMPARE(result.history.entry(1), QStringLiteral("1003\t03/01/2024   C2"));
    }

    // The folder is never written to, so the store's file does not exist. The pass reports Absent
    // with zero matches rather than failing.
    void absentFileIsReported() {
        QTemporaryDir dir;
        const InvoiceStore store(DataFolder(dir.path()), 1000);
        const auto result = RunQueryPass(QueryMode::History, DefaultQueryCriteria(unitedStates()),
                                         ScanSourceOf(store), unitedStates());
        QCOMPARE(result.status, ScanStatus::Absent);
        QCOMPARE(result.matches, 0);
    }

    // The deleted middle line still uses up 1002, so Bolt is 1003. The same criteria run twice
    // must give the same number, so no count may carry over from one pass to the next.
    void everyPassNumbersFromTheFirstLine() {
        FakeInvoiceFile file;
        file.add(invoiceRecord("3/1/2024", "Acme"));
        file.addDeleted();
        file.add(invoiceRecord("3/2/2024", "Bolt"));
        QueryCriteria criteria = DefaultQueryCriteria(unitedStates());
        criteria.txtCustomerName = QStringLiteral("zzz");
        QVERIFY(historyNumbers(file, criteria).isEmpty());
        criteria.txtCustomerName = QStringLiteral("bolt");
        QCOMPARE(historyNumbers(file, criteria), (QList<qint64>{1003}));
        QCOMPARE(historyNumbers(file, criteria), (QList<qint64>{1003}));
    }

    // Each row changes one field of the default criteria for the five invoices that criteria()
    // builds, and names the invoice numbers expected in file order.
    void criteria_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<qint64>>("numbers");
        // The file of invoices below: number, salesperson, customer, paid.
        QTest::newRow("salesperson exact") << "salesperson"
                                           << "Ardo" << QList<qint64>{1001, 1002};
        QTest::newRow("salesperson upper-cased and trimmed")
            << "salesperson"
            << " ardo " << QList<qint64>{1001, 1002};
        QTest::newRow("salesperson keyword in lower case is a name")
            << "salesperson"
            << "anyone" << QList<qint64>{1004};
        // An empty salesperson is not the keyword, so it only matches invoice 1005, whose
        // salesperson is empty.
        QTest::newRow("empty salesperson: invoices without one") << "salesperson"
                                                                 << "" << QList<qint64>{1005};
        QTest::newRow("salesperson is not a part match") << "salesperson"
                                                         << "Ard" << QList<qint64>{};
        QTest::newRow("customer part, any case") << "customer"
                                                 << "acme" << QList<qint64>{1001, 1003};
        QTest::newRow("customer trimmed") << "customer"
                                          << "  MEAL " << QList<qint64>{1003};
        QTest::newRow("customer keyword in lower case is a name") << "customer"
                                                                  << "anything" << QList<qint64>{};
        QTest::newRow("customer blanks: every invoice")
            << "customer"
            << "   " << QList<qint64>{1001, 1002, 1003, 1004, 1005};
        // Upper-casing works beyond ASCII, so "müller" finds "Müller GmbH". Omega has no
        // Windows-1252 code, so that row matches nothing.
        QTest::newRow("customer beyond Latin letters") << "customer"
                                                       << "müller" << QList<qint64>{1004};
        QTest::newRow("customer outside the code page") << "customer"
                                                        << "Ωmega" << QList<qint64>{};
        QTest::newRow("paid") << "paid"
                              << "Paid" << QList<qint64>{1002, 1004, 1005};
        QTest::newRow("not paid") << "paid"
                                  << "Not Paid" << QList<qint64>{1001, 1003, 1004};
        QTest::newRow("both") << "paid"
                              << "Both" << QList<qint64>{1001, 1002, 1003, 1004, 1005};
        // The first number is inclusive, so "1003" keeps 1003 onwards.
        QTest::newRow("first number") << "from"
                                      << "1003" << QList<qint64>{1003, 1004, 1005};
        QTest::newRow("first number read as a leading number")
            << "from"
            << "1004abc" << QList<qint64>{1004, 1005};
        QTest::newRow("empty first number: no lower limit")
            << "from"
            << "" << QList<qint64>{1001, 1002, 1003, 1004, 1005};
        QTest::newRow("last number") << "to"
                                     << "1002" << QList<qint64>{1001, 1002};
        QTest::newRow("empty last number: nothing") << "to"
                                                    << "" << QList<qint64>{};
        // Criterion dates accept both slashes and dashes, and each bound includes its own day: 3/3
        // keeps 1003, and 03-02 keeps 1002.
        QTest::newRow("from date, same day matches")
            << "fromDate"
            << "3/3/2024" << QList<qint64>{1003, 1004, 1005};
        QTest::newRow("to date, same day matches") << "toDate"
                                                   << "03-02-2024" << QList<qint64>{1001, 1002};
        // An unreadable criterion date excludes every invoice, which matches the check in
        // referenceMatch.
        QTest::newRow("criterion date not a date") << "fromDate"
                                                   << "13/45/2000" << QList<qint64>{};
    }
    // Five invoices dated 1 to 5 March 2024 become 1001 to 1005. Their salespeople and paid words
    // are chosen to hit each edge case in the table.
    void criteria() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QList<qint64>, numbers);
        FakeInvoiceFile file;
        file.add(invoiceRecord("3/1/2024", "ACME Tools", "Ardo", "NOT PAID"));
        file.add(invoiceRecord("3/2/2024", "Bolt & Co", "ardo", "PAID"));
        file.add(invoiceRecord("3/3/2024", "Macmeal Ltd", "Mirel", "NOT PAID"));
        file.add(invoiceRecord("3/4/2024", "Müller GmbH", "Anyone", ""));
        file.add(invoiceRecord("3/5/2024", "Zed", "", "PAID"));
        QueryCriteria criteria = DefaultQueryCriteria(unitedStates());
        // Any field not named in the chain sets the paid status, and any value other than "Paid"
        // or "Not Paid" gives Both.
        if (field == u"salesperson")
            criteria.txtSalesperson = value;
        else if (field == u"customer")
            criteria.txtCustomerName = value;
        else if (field == u"from")
            criteria.Beginning_Invoice = value;
        else if (field == u"to")
            criteria.Ending_Invoice = value;
        else if (field == u"fromDate")
            criteria.Beginning_Date = value;
        else if (field == u"toDate")
            criteria.Ending_Date = value;
        else
            criteria.optPaidStatus = value == u"Paid"       ? PaidStatus::Paid
                                     : value == u"Not Paid" ? PaidStatus::NotPaid
                                                            : PaidStatus::Both;
        QCOMPARE(historyNumbers(file, criteria), numbers);
    }

    // A reversed range is not swapped; since no value can be both at least the start and at most
    // the end, nothing matches.
    void reversedRangeMatchesNothing() {
        FakeInvoiceFile file;
        file.add(invoiceRecord("3/1/2024", "A"));
        QueryCriteria criteria = DefaultQueryCriteria(unitedStates());
        criteria.Beginning_Invoice = QStringLiteral("1005");
        criteria.Ending_Invoice = QStringLiteral("1001");
        QVERIFY(historyNumbers(file, criteria).isEmpty());
        criteria = DefaultQueryCriteria(unitedStates());
        criteria.Beginning_Date = QStringLiteral("1/1/2025");
        criteria.Ending_Date = QStringLiteral("1/1/2020");
        QVERIFY(historyNumbers(file, criteria).isEmpty());
    }

    // Cheapest-first testing gives the same answer as every test in order.
    void matcherAgreesWithTheTable() {
        // The fixed seed makes the 300 records the same on every run, so a failing combination can
        // be reproduced.
        QRandomGenerator random(7);
        // The pools mix good values with unreadable dates, a date with no year, empty fields and
        // keywords in other cases, so each short-circuit path is exercised.
        const QStringList dates{"1/5/2024", "12/31/1999", "2/29/2024", "13/1/2024", "", "7/4"};
        const QStringList names{"ACME Tools", "Macmeal Ltd", "acme", "", "Zoë Ämter", "X"};
        const QStringList people{"Ardo", "ARDO", "", "Mirel", "anyone"};
        const QStringList paid{"PAID", "NOT PAID", "", "paid"};
        FakeInvoiceFile file;
        QList<InvoiceRecord> records;
        for (int i = 0; i < 300; ++i) {
            const InvoiceRecord record = invoiceRecord(
                dates[random.bounded(int(dates.size()))], names[random.bounded(int(names.size()))],
                people[random.bounded(int(people.size()))], paid[random.bounded(int(paid.size()))]);
            records.append(record);
            file.add(record);
        }
        const QStringList fromDates{"01/01/2000", "2/1/2024", "x"};
        const QStringList toDates{"6/15/2024", "1/31/2024"};
        const QStringList firsts{"1", "1100", ""};
        const QStringList lasts{"999999999", "1200", "1150.5"};
        const QStringList salespeople{"ANYONE", "ardo", "", "Anyone"};
        const QStringList customers{"ANYTHING", "acme", "ämt", ""};
        // The loops give 3 × 2 × 3 × 3 × 4 × 4 × 3 = 2592 criteria sets, each checked against all
        // 300 records. The count check at the end confirms that the loops really ran.
        int combinations = 0;
        for (const QString& from : fromDates)
            for (const QString& to : toDates)
                for (const QString& first : firsts)
                    for (const QString& last : lasts)
                        for (const QString& person : salespeople)
                            for (const QString& customer : customers)
                                for (PaidStatus status :
                                     {PaidStatus::Both, PaidStatus::Paid, PaidStatus::NotPaid}) {
                                    const QueryCriteria criteria{from,   to,       first, last,
                                                                 person, customer, status};
                                    QList<qint64> expected;
                                    for (qsizetype i = 0; i < records.size(); ++i) {
                                        // The number 1001 + i holds only because the fake file has
                                        // no deleted lines and starts at 1001.
                                        if (referenceMatch(criteria, 1001 + i, records[i]))
                                            expected.append(1001 + i);
                                    }
                                    QCOMPARE(historyNumbers(file, criteria), expected);
                                    ++combinations;
                                }
        QVERIFY(combinations > 1000);
    }

    // An entry is the number, a TAB, the date in 10 columns, three blanks and the name padded to
    // 35. Then come subtotal, tax and shipping, each right-aligned in 10, and the total
    // right-aligned in 14. An empty amount leaves out its whole field, and text that cannot be
    // read as a number is kept as it stands.
    void journalEntryText_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("amounts"); // Subtotal2, Salestax, Shipping, Total
        QTest::addColumn<QString>("expected");
        const auto blanks = [](int n) { return QString(n, u' '); };
        QTest::newRow("ordinary") << "3/14/2024"
                                  << "Example Customer Ltd"
                                  << QStringList{"149.97", "4.69", "12.50", "167.16"}
                                  << "1007\t03/14/2024   Example Customer Ltd" + blanks(15) +
                                         blanks(4) + "149.97" + blanks(6) + "4.69" + blanks(5) +
                                         "12.50" + blanks(8) + "167.16";
        // Plain numbers are re-formatted with two decimals and comma grouping: "1,000" becomes
        // "1,000.00" and "1006" becomes "1,006.00".
        QTest::newRow("amounts re-formatted")
            << "3/14/2024"
            << "A" << QStringList{"5", "0", "1,000", "1006"}
            << "1007\t03/14/2024   A" + blanks(34) + blanks(6) + "5.00" + blanks(6) + "0.00" +
                   blanks(2) + "1,000.00" + blanks(6) + "1,006.00";
        // The empty shipping gives no 10-column field, so the 14-column total comes right after
        // the tax: 9 blanks plus "10.50".
        QTest::newRow("empty shipping: total follows the tax")
            << "3/14/2024"
            << "A" << QStringList{"10.00", "0.50", "", "10.50"}
            << "1007\t03/14/2024   A" + blanks(34) + blanks(5) + "10.00" + blanks(6) + "0.50" +
                   blanks(9) + "10.50";
        QTest::newRow("name of 40 characters")
            << "3/14/2024" << QString(40, u'N') << QStringList{"1.00", "0.00", "0.00", "1.00"}
            << "1007\t03/14/2024   " + QString(40, u'N') + blanks(6) + "1.00" + blanks(6) + "0.00" +
                   blanks(6) + "0.00" + blanks(10) + "1.00";
        // "€5" is not read as a number, so it stays as text right-aligned in 10, and "1" becomes
        // "1.00". Both the euro sign and the curly quote must survive encoding into Windows-1252
        // and decoding back.
        QTest::newRow("code-page characters") << "3/14/2024"
                                              << "Zoë’s Café" << QStringList{"€5", "", "", "1"}
                                              << "1007\t03/14/2024   Zoë’s Café" + blanks(25) +
                                                     blanks(8) + "€5" + blanks(10) + "1.00";
        // Entries longer than the room the query builds them in.
        QTest::newRow("name of 600 characters")
            << "3/14/2024" << QString(600, u'N') << QStringList{"1.00", "0.00", "0.00", "1.00"}
            << "1007\t03/14/2024   " + QString(600, u'N') + blanks(6) + "1.00" + blanks(6) +
                   "0.00" + blanks(6) + "0.00" + blanks(10) + "1.00";
        // 150 or 300 nines followed by ".995" round up to a 1 and one more digit, grouped as
        // ",000" repeated 50 or 100 times. The result is wider than 14 columns, so no blanks come
        // before it.
        for (const int groups : {50, 100}) {
            QTest::addRow("total of %d digits rounded up a digit", 3 * groups)
                << "3/14/2024"
                << "A" << QStringList{"1.00", "0.00", "0.00", QString(3 * groups, u'9') + ".995"}
                << "1007\t03/14/2024   A" + blanks(34) + blanks(6) + "1.00" + blanks(6) + "0.00" +
                       blanks(6) + "0.00" + "1" + QString(",000").repeated(groups) + ".00";
        }
        // Both the date and the subtotal are kept as text: "soon" plus 9 blanks fills the
        // 10-column date and its three blanks, and the unreadable "x" is right-aligned in 10.
        QTest::newRow("date that is not a date stays")
            << "soon"
            << "A" << QStringList{"x", "", "", ""}
            << "1007\tsoon" + blanks(9) + "A" + blanks(34) + blanks(9) + "x";
    }
    // The same row is checked twice. JournalEntry returns it as a string, and AppendJournalEntry
    // writes it as bytes after "left over", which must stay in place in front.
    void journalEntryText() {
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QStringList, amounts);
        QFETCH(QString, expected);
        QCOMPARE(JournalEntry(1007, date, name, amounts[0], amounts[1], amounts[2], amounts[3],
                              unitedStates()),
                 expected);
        // The query builds the same text from the stored bytes.
        InvoiceRecord record = invoiceRecord(date, name);
        record.Subtotal2 = amounts[0];
        record.Salestax = amounts[1];
        record.Shipping = amounts[2];
        record.Total = amounts[3];
        QByteArray bytes("left over");
        AppendJournalEntry(bytes, 1007, FakeInvoiceLine(record), unitedStates(), "/");
        QCOMPARE(Windows1252::decode(bytes), QStringLiteral("left over") + expected);
    }

    // The deleted line is skipped, but it still uses up 1002, so there are two matches and the
    // second is 1003. The sums count in ten-thousandths: 149.97 + 1,000.005 gives 11499750, 12.50
    // plus "5-" read as -5 gives 75000, and "n/a" adds nothing. Only the caption rounds, to
    // $1,149.98.
    void journalPass() {
        FakeInvoiceFile file;
        InvoiceRecord first = invoiceRecord("3/14/2024", "Example Customer Ltd");
        first.Subtotal2 = QStringLiteral("149.97");
        first.Salestax = QStringLiteral("4.69");
        first.Shipping = QStringLiteral("12.50");
        first.Total = QStringLiteral("167.16");
        file.add(first);
        file.addDeleted();
        InvoiceRecord second = invoiceRecord("3/15/2024", "Other");
        second.Subtotal2 = QStringLiteral("1,000.005");
        second.Salestax = QStringLiteral("n/a"); // adds nothing
        second.Shipping = QStringLiteral("5-");
        second.Total = QStringLiteral("995.01");
        file.add(second);
        const auto result =
            RunQueryPass(QueryMode::SalesJournal, DefaultQueryCriteria(unitedStates()),
                         file.source(), unitedStates());
        QCOMPARE(result.matches, 2);
        // Journal mode fills only journalEntries and leaves the history empty.
        QCOMPARE(result.history.size(), 0);
        QCOMPARE(result.journalEntries.size(), 2);
        QVERIFY(result.journalEntries.entry(1).startsWith(u"1003\t03/15/2024   Other"));
        QCOMPARE(result.journalEntries.number(1), 1003);
        QCOMPARE(result.sums.Subtotal2.result()->units(), qint64(11499750)); // 1,000.005 kept
        QCOMPARE(result.sums.Salestax.result()->units(), qint64(46900));
        QCOMPARE(result.sums.Shipping.result()->units(), qint64(75000));
        QCOMPARE(JournalSumCaption(result.sums.Subtotal2, unitedStates()),
                 QStringLiteral("$1,149.98"));
        QCOMPARE(JournalSumCaption(result.sums.Total, unitedStates()), QStringLiteral("$1,162.17"));
        QCOMPARE(TotalEntriesCaption(result.matches), QStringLiteral("Total Entries: 2"));
    }

    // Each total is 4e14, or 4e18 in ten-thousandths. Two of them fit in qint64, but the third
    // would pass 9.22e18, so the sum holds no result and its caption is empty. The three default
    // subtotals still add up to $30.00.
    void journalSumsNeverWrap() {
        FakeInvoiceFile file;
        for (int i = 0; i < 3; ++i) {
            InvoiceRecord record = invoiceRecord("3/14/2024", "Big");
            record.Total = QStringLiteral("400,000,000,000,000.00");
            file.add(record);
        }
        const auto result =
            RunQueryPass(QueryMode::SalesJournal, DefaultQueryCriteria(unitedStates()),
                         file.source(), unitedStates());
        QVERIFY(!result.sums.Total.result());
        QCOMPARE(JournalSumCaption(result.sums.Total, unitedStates()), QString());
        QCOMPARE(JournalSumCaption(result.sums.Subtotal2, unitedStates()),
                 QStringLiteral("$30.00"));
    }
};

// Runs the checks without a GUI application. The class declares Q_OBJECT inside this .cpp, so the
// moc output has to be included here.
QTEST_GUILESS_MAIN(TestInvoiceQuery)
#include "test_invoice_query.moc"
