/*
 * Tests the profit analysis. AnalyseProfit matches each invoice line's part number against a
 * product table, sums quantity times cost, and returns either figures or a failure that names the
 * first line it cannot match. ProfitCaptionsOf then turns the figures into US-formatted charged,
 * cost, profit and margin captions. The helpers build products that differ only in number and
 * cost, turn them into table lines or encoded file lines, and fill an invoice's lines from
 * "part|desc|qty" strings. Data-driven rows cover rounding, unreadable input, lookup rules and
 * failure messages, and one test reads the product table from a PRODUCTS.v5 file in a temporary
 * folder.
 */
#include "base/regional_settings.h"
#include "invoice/line_rules.h"
#include "reports/profit_analysis.h"
#include "store/product_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One en_US RegionalSettings is shared by every test, so captions come out as "$50.00" and
// "($5.00)" whatever the machine's locale.
const RegionalSettings& unitedStates() {
    static const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    return regional;
}

// Only the number and cost vary, and the price is fixed at 99.00, so the expected captions show
// that cost is taken from Cogs and not from Price.
ProductRecord product(const QString& number, const QString& cost) {
    ProductRecord record;
    record.ProductNo = number;
    record.Name = QStringLiteral("Name of ") + number;
    record.Cogs = cost;
    record.Price = QStringLiteral("99.00");
    record.Category = QStringLiteral("Parts");
    record.TaxExempt = QStringLiteral("N");
    return record;
}

QString productLine(const QString& number, const QString& cost) {
    // This is the table line form that ProfitProductTable hands over, as the comparison in
    // productTableSkipsBlankLinesOfTheFile shows.
    return ProductListLine(product(number, cost), false);
}

// Products A (cost 2.50) and B (cost 10.00).
QStringList productTable() {
    return {productLine("A", "2.50"), productLine("B", "10.00")};
}

// An invoice with lines "part|desc|qty".
InvoiceRecord invoiceWith(const QStringList& lines, const QString& subtotal2) {
    InvoiceRecord invoice;
    // Entry i of the list fills invoice line i, starting from the first. QStringList::value gives
    // an empty string for a missing part, so an entry of "A" alone leaves Desc and Qty empty.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u'|');
        InvoiceLine& line = invoice.Lines[std::size_t(i)];
        line.Part_No = parts.value(0);
        line.Desc = parts.value(1);
        line.Qty = parts.value(2);
    }
    // Subtotal2 is the charged side: in thirtyFivePercent the $50.00 caption comes from it.
    invoice.Subtotal2 = subtotal2;
    return invoice;
}

QByteArray productFileLine(const QString& number, const QString& cost) {
    // This is the encoded record form written to PRODUCTS.v5, ended by CR LF like each line of
    // that file.
    return EncodeProductLine(product(number, cost)) + "\r\n";
}

} // namespace

class TestProfitAnalysis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void needsACompletedInvoice_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("available");
        QTest::newRow("zero") << "0.00" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("negative") << "-5.00" << false;
        QTest::newRow("positive") << "12.50" << true;
        QTest::newRow("grouped reads its leading number") << "1,234.00" << true;
    }
    void needsACompletedInvoice() {
        QFETCH(QString, total);
        QFETCH(bool, available);
        // Only a leading number above zero makes the analysis available: "0.00", "-5.00" and "" do
        // not, while "1,234.00" does.
        QCOMPARE(ProfitAnalysisAvailable(total), available);
        // The text shown when no completed invoice is open is fixed, trailing blank included.
        QCOMPARE(ProfitNeedsCompletedInvoice,
                 QStringLiteral(
                     "You must be viewing a completed invoice for the Profit Analysis to work. "));
    }

    void thirtyFivePercent() {
        const auto result =
            AnalyseProfit(productTable(), invoiceWith({"A|Widget|1", "B|Gadget|3"}, "50.00"));
        QVERIFY(!result.failure);
        const ProfitCaptions captions = ProfitCaptionsOf(result.figures, unitedStates());
        QCOMPARE(captions.charged, QStringLiteral("$50.00"));
        QCOMPARE(captions.cost, QStringLiteral("$32.50"));
        QCOMPARE(captions.profit, QStringLiteral("$17.50"));
        QCOMPARE(captions.margin, QStringLiteral("35%"));
    }

    void figures_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("subtotal2");
        QTest::addColumn<QStringList>("captions"); // charged, cost, profit, margin
        // In the margin rows, 0.01 / 2.51 rounds to zero percent and shows as "%" alone. -1.12 /
        // 8.88 is about -12.6 and rounds to -13%. 0.0126 / 2.5126 is just over half a percent and
        // gives 1%, while the amounts still show as whole cents.
        QTest::newRow("margin of 0.3 percent shows only the sign")
            << QStringList{"A|x|1"} << "2.51" << QStringList{"$2.51", "$2.50", "$0.01", "%"};
        QTest::newRow("margin of -12.6 percent")
            << QStringList{"B|x|1"} << "8.88" << QStringList{"$8.88", "$10.00", "($1.12)", "-13%"};
        QTest::newRow("half a percent rounds away from zero")
            << QStringList{"A|x|1"} << "2.5126" << QStringList{"$2.51", "$2.50", "$0.01", "1%"};
        // When nothing is charged, or the subtotal cannot be read, the margin is "%" alone. Profit
        // is still -5.00, so the charged side counts as zero. An unreadable subtotal also leaves
        // the charged caption empty.
        QTest::newRow("nothing charged")
            << QStringList{"A|x|2"} << "0.00" << QStringList{"$0.00", "$5.00", "($5.00)", "%"};
        QTest::newRow("subtotal unreadable")
            << QStringList{"A|x|2"} << "1.2.3" << QStringList{"", "$5.00", "($5.00)", "%"};
        // The "||" entries are passed over and the part number is trimmed, so quantity 4 gives 4 ×
        // 2.50 = 10.00. "2 boxes" counts as 2. No lines at all gives zero cost and a 100% margin.
        QTest::newRow("blank lines skipped, blanks around the number")
            << QStringList{"||", "  A |x|4", "||"} << "20"
            << QStringList{"$20.00", "$10.00", "$10.00", "50%"};
        QTest::newRow("quantity read as a leading number")
            << QStringList{"A|x|2 boxes"} << "10" << QStringList{"$10.00", "$5.00", "$5.00", "50%"};
        QTest::newRow("no item lines")
            << QStringList{} << "10" << QStringList{"$10.00", "$0.00", "$10.00", "100%"};
    }
    void figures() {
        QFETCH(QStringList, lines);
        QFETCH(QString, subtotal2);
        QFETCH(QStringList, captions);
        const auto result = AnalyseProfit(productTable(), invoiceWith(lines, subtotal2));
        QVERIFY(!result.failure);
        const ProfitCaptions shown = ProfitCaptionsOf(result.figures, unitedStates());
        QCOMPARE((QStringList{shown.charged, shown.cost, shown.profit, shown.margin}), captions);
    }

    void costKeepsFourDecimals() {
        // C is added to the table after A and B, and two lines of 3 × 0.3333 sum to 1.9998.
        const auto result = AnalyseProfit(productTable() << productLine("C", "0.3333"),
                                          invoiceWith({"C|x|3", "C|x|3"}, "10"));
        QVERIFY(!result.failure);
        QCOMPARE(result.figures.cost->units(), qint64(19998)); // 1.9998, not 2 or 1
    }

    void lookup_data() {
        QTest::addColumn<QStringList>("products"); // "number=cost"
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<QString>("cost"); // empty when the line fails
        // The rows show the lookup rules. The first product with the number wins, and an invoice
        // number matches a longer product number on its first 15 characters. Letter case must
        // agree, a cost that is not an amount adds 0.00, a grouped cost is read whole, and an
        // empty table fails.
        QTest::newRow("first of two with the same number") << QStringList{"D=1.00", "D=7.00"} << "D"
                                                           << "$1.00";
        QTest::newRow("only the first 15 characters of a long number")
            << QStringList{"ABCDEFGHIJKLMNOP=4.00"} << "ABCDEFGHIJKLMNO"
            << "$4.00";
        QTest::newRow("letter case counts") << QStringList{"WIDGET=1.00"} << "widget"
                                            << "";
        QTest::newRow("cost that is not an amount adds nothing") << QStringList{"D=call us"} << "D"
                                                                 << "$0.00";
        QTest::newRow("cost with thousands separator") << QStringList{"D=1,347.95"} << "D"
                                                       << "$1,347.95";
        QTest::newRow("no product list") << QStringList{} << "D"
                                         << "";
    }
    void lookup() {
        QFETCH(QStringList, products);
        QFETCH(QString, partNo);
        QFETCH(QString, cost);
        QStringList table;
        for (const QString& product : products)
            table.append(productLine(product.section(u'=', 0, 0), product.section(u'=', 1)));
        const auto result =
            AnalyseProfit(table, invoiceWith({partNo + QStringLiteral("|Thing|1")}, "100.00"));
        QCOMPARE(bool(result.failure), cost.isEmpty());
        if (!cost.isEmpty())
            QCOMPARE(ProfitCaptionsOf(result.figures, unitedStates()).cost, cost);
        else
            QCOMPARE(result.failure->lineNumber, 1);
    }

    // A product inserted from the product list is found again by the
    // analysis, whatever the length of its number (a hand-edited or
    // converted PRODUCTS.v5 may hold longer numbers than the add dialog).
    void insertedProductIsFound_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("short number") << "P-1";
        QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO";
        QTest::newRow("20 characters") << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("blank in column 16") << "ABCDEFGHIJKLMNO XY";
    }
    void insertedProductIsFound() {
        QFETCH(QString, number);
        InvoiceRecord invoice;
        // The product goes in through InsertProduct, so the test checks that whatever it writes as
        // the line's part number is found again. A different product, Z, is placed first in the
        // table.
        InsertProduct(invoice, ProductForLineOf(product(number, QStringLiteral("4.00"))));
        invoice.Subtotal2 = QStringLiteral("10.00");
        const auto result = AnalyseProfit({productLine(QStringLiteral("Z"), QStringLiteral("1.00")),
                                           productLine(number, QStringLiteral("4.00"))},
                                          invoice);
        QVERIFY(!result.failure);
        QCOMPARE(ProfitCaptionsOf(result.figures, unitedStates()).cost, QStringLiteral("$4.00"));
    }

    void commentLineStopsTheAnalysis() {
        const auto result =
            AnalyseProfit(productTable(),
                          invoiceWith({"A|x|1", "B|y|1", "|Gift wrapping|", "Z|unknown|1"}, "50"));
        QVERIFY(result.failure);
        QCOMPARE(result.failure->lineNumber, 3);
        // The message uses bare \r breaks and shows the empty part number before " - ".
        QCOMPARE(result.failure->message,
                 QStringLiteral("Unable to calculate a Profit Analysis because there is no match "
                                "in the \"Product List\" for: \rLine #3:  - Gift wrapping\r\r"
                                "The Profit Analysis calculation must know your Cost of Goods "
                                "Sold (COGS) value, which is maintained in the \"Products "
                                "List\", to calculate profit."));
        QCOMPARE(ProfitFailureTitle, QStringLiteral("Unable to Calculate Profit Analysis"));
    }

    void unknownProductNamedUntrimmed() {
        const auto result =
            AnalyseProfit(productTable(), invoiceWith({"A|x|1", " Q-9 |Mystery|2"}, "50"));
        QVERIFY(result.failure);
        QCOMPARE(result.failure->lineNumber, 2);
        QVERIFY(result.failure->message.contains(u"\rLine #2:  Q-9  - Mystery\r\r"));
    }

    // Deliberately, the table passes over blank lines of PRODUCTS.v5 (read
    // as values they would shift every later product), without compacting
    // the file.
    void productTableSkipsBlankLinesOfTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Three products are separated by an empty line and a blank-only line, and reading must
        // give exactly A, B and C in that order.
        const QByteArray bytes = productFileLine("A", "2.50") + "\r\n  \r\n" +
                                 productFileLine("B", "10.00") + "\r\n" +
                                 productFileLine("C", "1.00");
        QFile file(dir.filePath(QStringLiteral("PRODUCTS.v5")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const DataFolder folder(dir.path());
        const QStringList table = ProfitProductTable(folder);
        QCOMPARE(table, (QStringList{productLine("A", "2.50"), productLine("B", "10.00"),
                                     productLine("C", "1.00")}));
        // The cost from the read table is 2.50 + 3 × 10.00 + 2 × 1.00 = 34.50, which would differ
        // if a blank line had shifted a product.
        const auto result = AnalyseProfit(table, invoiceWith({"A|x|1", "B|y|3", "C|z|2"}, "50.00"));
        QVERIFY(!result.failure);
        QCOMPARE(ProfitCaptionsOf(result.figures, unitedStates()).cost, QStringLiteral("$34.50"));
        // The file is reopened to check that reading left its bytes unchanged.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes); // not compacted

        // A folder with no products file gives an empty table rather than a failure.
        QVERIFY(ProfitProductTable(DataFolder(dir.filePath(QStringLiteral("absent")))).isEmpty());
    }

    void blankDescriptionIsStillADescription() {
        // "|  |" differs from "||": a description of blanks alone still counts, so with no part
        // number the line fails instead of being skipped.
        const auto result = AnalyseProfit(productTable(), invoiceWith({"|  |"}, "50"));
        QVERIFY(result.failure);
        QCOMPARE(result.failure->lineNumber, 1);
    }
};

QTEST_GUILESS_MAIN(TestProfitAnalysis)
#include "test_profit_analysis.moc"
