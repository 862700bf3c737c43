// What an invoice's texts mean: paid and tax-exempt fields, the stored form
// of a record, the completeness checks and the rules of the item lines.
#include "invoice/invoice_rules.h"
#include "invoice/line_rules.h"
#include "store/product_store.h"

#include <QTest>

namespace {

// Builds a complete line. In InvoiceLine order its fields are quantity "1", the part number, "Item
// " plus that number, price and extended amount 2.50, and tax flag "N".
InvoiceLine filled(const QString& part) {
    return {QStringLiteral("1"),
            part,
            QStringLiteral("Item ") + part,
            QStringLiteral("2.50"),
            QStringLiteral("2.50"),
            QStringLiteral("N")};
}

// Lines given as a pattern: a letter fills the line with that product,
// "." leaves it blank.
InvoiceRecord withLines(const QString& pattern) {
    // Characters past LineCount are ignored. "A.C" fills Lines[0] and Lines[2] with parts A and C
    // and leaves every other line default.
    InvoiceRecord record;
    for (int i = 0; i < pattern.size() && i < InvoiceRecord::LineCount; ++i)
        if (pattern[i] != u'.')
            record.Lines[std::size_t(i)] = filled(pattern[i]);
    return record;
}

QString shape(const InvoiceRecord& record) {
    // The inverse of withLines for one-letter parts: a blank line shows as '.' and any other line
    // as its part number. Because a part number may be longer than one letter, the text can be
    // longer than LineCount.
    QString text;
    for (const InvoiceLine& line : record.Lines)
        text += IsBlankLine(line) ? QStringLiteral(".") : line.Part_No;
    return text;
}

} // namespace

class TestInvoiceRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paid_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("paid");
        // Only the exact text "PAID" reads as paid. PaidField writes "PAID" and "NOT PAID", so
        // both values round-trip through IsPaid.
        QTest::newRow("PAID") << "PAID" << true;
        QTest::newRow("NOT PAID") << "NOT PAID" << false;
        QTest::newRow("letter case counts") << "Paid" << false;
        QTest::newRow("empty") << "" << false;
    }
    void paid() {
        QFETCH(QString, stored);
        QFETCH(bool, paid);
        InvoiceRecord record;
        record.Paid = stored;
        QCOMPARE(IsPaid(record), paid);
        QCOMPARE(PaidField(true), QStringLiteral("PAID"));
        QCOMPARE(PaidField(false), QStringLiteral("NOT PAID"));
    }

    void taxExemptReadsYInEitherCase_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("y") << "y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
        // Only a single 'Y', in either case, counts as ticked; "Yes" does not.
        QTest::newRow("Yes") << "Yes" << false;
    }
    void taxExemptReadsYInEitherCase() {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        InvoiceLine line;
        line.TaxExempt = stored;
        QCOMPARE(IsTaxExempt(line), ticked);
    }

    // While the invoice is edited a tick stays a tick; the stored line says
    // "Y" only when it also has an extended amount.
    void storedRecordKeepsATickOnlyWithAnAmount() {
        InvoiceRecord shown;
        shown.Lines[0] = filled(QStringLiteral("A"));
        shown.Lines[0].TaxExempt = TaxExemptField(true);
        // The rows expect a tick with no extended amount to be stored as "N". The lower-case "y"
        // of Lines[3] is stored as "Y", and an untouched empty flag is stored as "N".
        shown.Lines[1].TaxExempt = TaxExemptField(true); // ticked first, nothing typed yet
        shown.Lines[2] = filled(QStringLiteral("C"));
        shown.Lines[3] = filled(QStringLiteral("D"));
        shown.Lines[3].TaxExempt = QStringLiteral("y");
        const InvoiceRecord stored = RecordToStore(shown);
        QCOMPARE(stored.Lines[0].TaxExempt, QStringLiteral("Y"));
        QCOMPARE(stored.Lines[1].TaxExempt, QStringLiteral("N"));
        QCOMPARE(stored.Lines[2].TaxExempt, QStringLiteral("N"));
        QCOMPARE(stored.Lines[3].TaxExempt, QStringLiteral("Y"));
        QCOMPARE(stored.Lines[4].TaxExempt, QStringLiteral("N"));
        // Nothing else changes.
        InvoiceRecord expected = shown;
        for (std::size_t i = 0; i < expected.Lines.size(); ++i)
            expected.Lines[i].TaxExempt = stored.Lines[i].TaxExempt;
        QCOMPARE(stored, expected);
    }

    void looksComplete_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("customerLine"); // -1: none filled
        QTest::addColumn<bool>("complete");
        // The rows expect a non-empty total, "0.00" included, and a customer in Address[0] to
        // Address[2]; Address[3] does not count. Every row gets the same e-mail, so the e-mail
        // never decides the result.
        QTest::newRow("total and name") << "1.00" << 0 << true;
        QTest::newRow("total and second contact line") << "0.00" << 2 << true;
        QTest::newRow("third contact line does not count") << "1.00" << 3 << false;
        QTest::newRow("no total") << "" << 0 << false;
        QTest::newRow("no customer") << "5.00" << -1 << false;
    }
    void looksComplete() {
        QFETCH(QString, total);
        QFETCH(int, customerLine);
        QFETCH(bool, complete);
        InvoiceRecord record;
        record.Total = total;
        record.Email = QStringLiteral("a@b.example");
        if (customerLine >= 0)
            record.Address[std::size_t(customerLine)] = QStringLiteral("x");
        QCOMPARE(InvoiceLooksComplete(record), complete);
    }

    void incomplete_data() {
        QTest::addColumn<QString>("emptied"); // field of the first line left empty
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("incomplete");
        QTest::newRow("complete") << "" << true << false;
        // Only the first line is checked. A missing description, quantity, price or extended
        // amount makes the invoice incomplete, a missing part number does not, and an invoice with
        // no customer is incomplete as well.
        QTest::newRow("no product number is fine") << "Part_No" << true << false;
        QTest::newRow("no description") << "Desc" << true << true;
        QTest::newRow("no quantity") << "Qty" << true << true;
        QTest::newRow("no price") << "Price" << true << true;
        QTest::newRow("no extended amount") << "Extended" << true << true;
        QTest::newRow("no customer") << "" << false << true;
    }
    void incomplete() {
        QFETCH(QString, emptied);
        QFETCH(bool, customer);
        QFETCH(bool, incomplete);
        InvoiceRecord record = withLines(QStringLiteral("A"));
        InvoiceLine& first = record.Lines[0];
        if (emptied == u"Part_No")
            first.Part_No.clear();
        if (emptied == u"Desc")
            first.Desc.clear();
        if (emptied == u"Qty")
            first.Qty.clear();
        if (emptied == u"Price")
            first.Price.clear();
        if (emptied == u"Extended")
            first.Extended.clear();
        if (customer)
            record.Address[1] = QStringLiteral("14 Tide Lane");
        QCOMPARE(FirstLineOrCustomerMissing(record), incomplete);
    }

    // Being blank ignores Extended and the tax flag, but any price typed into the line makes it
    // not blank.
    void blankIgnoresExtendedAndTick() {
        InvoiceLine line;
        line.Extended = QStringLiteral("12.00");
        line.TaxExempt = QStringLiteral("Y");
        QVERIFY(IsBlankLine(line));
        line.Price = QStringLiteral("1");
        QVERIFY(!IsBlankLine(line));
    }

    void closeUp_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Each call closes one gap: the lines below the first blank line move up one place, so
        // "A..D" keeps one blank and ".BC" becomes "BC.".
        QTest::newRow("one gap closes") << "A.CD..........."
                                        << "ACD............";
        QTest::newRow("two gaps become one") << "A..D..........."
                                             << "A.D............";
        QTest::newRow("gap at the top") << ".BC............"
                                        << "BC.............";
        QTest::newRow("nothing to close") << "ABC............"
                                          << "ABC............";
        QTest::newRow("last line moves up") << ".............O"
                                            << "............O..";
        QTest::newRow("all filled") << "ABCDEFGHIJKLMNO"
                                    << "ABCDEFGHIJKLMNO";
    }
    void closeUp() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        InvoiceRecord record = withLines(before);
        CheckToShiftLines(record);
        // The expected pattern is padded with '.' to LineCount so that it matches shape, which
        // writes one character for every line.
        QCOMPARE(shape(record), after.leftJustified(InvoiceRecord::LineCount, u'.'));
    }

    void closeUpCarriesTickAndExtended() {
        InvoiceRecord record;
        record.Lines[1] = filled(QStringLiteral("B"));
        record.Lines[1].TaxExempt = QStringLiteral("Y");
        record.Lines[0].Extended = QStringLiteral("9.99"); // stale amount of a blank line
        CheckToShiftLines(record);
        // The moved line brings its tick and its own 2.50 amount, which replace the stale 9.99.
        // The line it left is reset to a default InvoiceLine.
        QCOMPARE(record.Lines[0].Part_No, QStringLiteral("B"));
        QVERIFY(IsTaxExempt(record.Lines[0]));
        QCOMPARE(record.Lines[0].Extended, QStringLiteral("2.50"));
        QCOMPARE(record.Lines[1], InvoiceLine{});
    }

    // The deleted line's texts and tick go; the lines below move up.
    void deleteLineEmptiesItAndClosesUp() {
        InvoiceRecord record = withLines(QStringLiteral("ABC"));
        record.Lines[1].TaxExempt = QStringLiteral("Y");
        // DeleteLine takes a zero-based index. Removing B leaves C in Lines[1] without B's tick,
        // and Lines[2] becomes default.
        DeleteLine(record, 1);
        QCOMPARE(shape(record), QStringLiteral("AC").leftJustified(InvoiceRecord::LineCount, u'.'));
        QVERIFY(!IsTaxExempt(record.Lines[1]));
        QCOMPARE(record.Lines[2], InvoiceLine{});
    }

    // The record's own texts go into the line, so what the list's columns
    // would cut arrives whole; only the product number keeps its first 15
    // characters, by which the profit analysis finds the product.
    void productForLineOfRecord_data() {
        // The record's columns are part number, description, cost, price, category and tax flag,
        // and the line takes the price from the fourth. The part number is cut to 15 characters
        // and then trimmed, so "ABCDEFGHIJKLMN XYZ" becomes "ABCDEFGHIJKLMN".
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("product");
        QTest::newRow("plain product")
            << QStringList{"SVC", "Installation", "80.00", "100.00", "Labour", "N"}
            << QStringList{"SVC", "Installation", "100.00", "no"};
        QTest::newRow("39-character name arrives whole")
            << QStringList{"P1", QString(39, u'n'), "1.00", "2.00", "", "N"}
            << QStringList{"P1", QString(39, u'n'), "2.00", "no"};
        QTest::newRow("nine-character price and ten-character cost")
            << QStringList{"P2", "Boat", "123,456.78", "12,345.67", "", "Y"}
            << QStringList{"P2", "Boat", "12,345.67", "yes"};
        QTest::newRow("number beyond 15 characters: its first 15")
            << QStringList{"ABCDEFGHIJKLMNOPQRST", "Widget", "", "1.00", "", "N"}
            << QStringList{"ABCDEFGHIJKLMNO", "Widget", "1.00", "no"};
        QTest::newRow("blanks at the cut removed")
            << QStringList{"ABCDEFGHIJKLMN XYZ", "Widget", "", "1.00", "", "N"}
            << QStringList{"ABCDEFGHIJKLMN", "Widget", "1.00", "no"};
        // Blanks around every text are trimmed. A lower-case "y" flag reads as exempt, and an
        // empty flag never does.
        QTest::newRow("blanks around the texts removed")
            << QStringList{"  A1 ", " Bolt  ", "", " 0.10 ", "", " y "}
            << QStringList{"A1", "Bolt", "0.10", "yes"};
        QTest::newRow("empty flag is not exempt, whatever the category")
            << QStringList{"T1", "Toy", "", "3.00", "TOY", ""}
            << QStringList{"T1", "Toy", "3.00", "no"};
    }
    void productForLineOfRecord() {
        QFETCH(QStringList, record);
        QFETCH(QStringList, product);
        const ProductForLine read = ProductForLineOf(
            ProductRecord{record[0], record[1], record[2], record[3], record[4], record[5]});
        QCOMPARE((QStringList{read.Part_No, read.Desc, read.Price,
                              read.TaxExempt ? QStringLiteral("yes") : QStringLiteral("no")}),
                 product);
    }

    void firstFreeLine_data() {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<int>("line");
        QTest::newRow("empty invoice") << QStringList{} << 0;
        QTest::newRow("after two lines") << QStringList{"1", "3"} << 2;
        // A line is free when the leading number of its quantity is zero. "abc" reads as 0 and is
        // free, while "2abc" reads as 2 and ".5" as 0.5, so both are taken. A negative quantity is
        // taken as well.
        QTest::newRow("quantity 0 is free") << QStringList{"1", "0", "2"} << 1;
        QTest::newRow("non-numeric quantity is free") << QStringList{"1", "abc"} << 1;
        QTest::newRow("leading number counts") << QStringList{"2abc", ".5"} << 2;
        QTest::newRow("negative quantity is taken") << QStringList{"-1"} << 1;
        // When no line is free, the result is 14, the last line, whether 14 lines or all 15 are
        // taken.
        QStringList fourteen(14, QStringLiteral("1"));
        QTest::newRow("fourteen lines: the last") << fourteen << 14;
        QTest::newRow("all fifteen: the last") << (fourteen << QStringLiteral("7")) << 14;
    }
    void firstFreeLine() {
        QFETCH(QStringList, quantities);
        QFETCH(int, line);
        InvoiceRecord record;
        for (int i = 0; i < quantities.size(); ++i)
            record.Lines[std::size_t(i)].Qty = quantities[i];
        QCOMPARE(FirstFreeLine(record), line);
    }

    void insertProductFillsTheFreeLine() {
        InvoiceRecord record = withLines(QStringLiteral("AB"));
        // Lines[2] has text but no quantity, so it is the first free line. InsertProduct puts
        // quantity "1", part number, description, price and flag there, keeps its 3.00 extended
        // amount, and returns the line's index.
        record.Lines[2].Desc = QStringLiteral("a comment line");
        record.Lines[2].Extended = QStringLiteral("3.00");
        const int line = InsertProduct(
            record, ProductForLineOf({"SVC", "Installation", "1.25", "1,250.00", "Parts", "Y"}));
        QCOMPARE(line, 2);
        const InvoiceLine expected{
            QStringLiteral("1"),        QStringLiteral("SVC"),  QStringLiteral("Installation"),
            QStringLiteral("1,250.00"), QStringLiteral("3.00"), QStringLiteral("Y")};
        QCOMPARE(record.Lines[2], expected);
        // Lines[0] and Lines[1] keep their parts, and left(3) sees only the first letter of "SVC"
        // in Lines[2].
        QCOMPARE(shape(record).left(3), QStringLiteral("ABS"));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceRules)
#include "test_invoice_rules.moc"
