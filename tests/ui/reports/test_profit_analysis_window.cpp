// The profit analysis of the invoice in the real main window: Ctrl+A, its
// four figures for the worked example, the line that cannot be costed and
// the invoice that is not complete.
#include "report_fixture.h"

#include "store/product_store.h"
#include "ui/reports/profit_analysis_window.h"

#include <QLabel>
#include <QListView>
#include <QTest>

namespace {

// Only the product number and Cogs vary between lines. Each record is encoded and ended with CR
// LF.
QByteArray ProductLine(const QString& number, const QString& cost) {
    ProductRecord record;
    record.ProductNo = number;
    record.Name = QStringLiteral("Name of ") + number;
    record.Cogs = cost;
    record.Price = QStringLiteral("99.00");
    record.Category = QStringLiteral("Parts");
    record.TaxExempt = QStringLiteral("N");
    return EncodeProductLine(record) + "\r\n";
}

// An invoice with item lines "part|desc|qty", Subtotal2 and a total.
QByteArray InvoiceWithLines(const QStringList& lines, const QString& subtotal2) {
    // Subtotal2 and total get the same value. The item lines are then written into the record
    // slots in order.
    StoredInvoice stored = Invoice(QStringLiteral("Ada"));
    stored.subtotal2 = subtotal2;
    stored.total = subtotal2;
    InvoiceRecord record = stored.record();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A missing field comes back from value() as an empty string, so "|Note|" gives a line
        // with no part number and no quantity.
        const QStringList parts = lines[i].split(u'|');
        InvoiceLine& line = record.Lines[std::size_t(i)];
        line.Part_No = parts.value(0);
        line.Desc = parts.value(1);
        line.Qty = parts.value(2);
    }
    return EncodeInvoiceLine(record);
}

// Starts on stored invoice 1001, shown as a click on its entry shows it.
void ShowInvoice(MainWindowFixture& f, const QByteArray& invoice, const QByteArray& products,
                 bool withProducts = true) {
    // Without products the file is never written, which lineThatCannotBeCosted checks afterwards.
    if (withProducts)
        f.writeFile(QStringLiteral("PRODUCTS.v5"), products);
    StartWith(f, {invoice});
    // The invoice is brought into view before any analysis runs on it.
    QVERIFY(f.window().GoToInvoiceNumber(1001));
}

// Product A costs 2.50 and B costs 10.00.
const QByteArray TwoProducts = ProductLine("A", "2.50") + ProductLine("B", "10.00");

// Lines of the message are separated by a bare \r. The named line appears between "Line #" and the
// blank line.
QString FailureText(const QString& line) {
    return QStringLiteral("Unable to calculate a Profit Analysis because there is no match in "
                          "the \"Product List\" for: \rLine #") +
           line +
           QStringLiteral("\r\rThe Profit Analysis calculation must know your Cost of Goods Sold "
                          "(COGS) value, which is maintained in the \"Products List\", to "
                          "calculate profit.");
}

} // namespace

class TestProfitAnalysisWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figuresOfTheWorkedExample_data() {
        QTest::addColumn<QByteArray>("products");
        QTest::newRow("plain list") << TwoProducts;
        // Blank and broken lines of the product file do not shift the costs.
        QTest::newRow("blank and broken lines")
            << QByteArray("\r\n   \r\n" + TwoProducts + "\"unfinished\r\n");
    }
    void figuresOfTheWorkedExample() {
        QFETCH(QByteArray, products);
        MainWindowFixture f;
        // Worked numbers: cost is 1 × 2.50 + 3 × 10.00 = 32.50, and selling is 50.00. Profit is
        // 50.00 − 32.50 = 17.50, and margin is 17.50 / 50.00 = 35%.
        ShowInvoice(f, InvoiceWithLines({"A|Widget|1", "B|Gadget|3"}, "50.00"), products);
        const QByteArray productsBefore = f.readFile(QStringLiteral("PRODUCTS.v5"));
        QStringList figures;
        QString title;
        f.test().modal.whenShown([&](QWidget& window) {
            title = window.windowTitle();
            for (const char* name : {"QC_Sell", "QC_Cost", "QC_Profit", "QC_Margin"})
                figures.append(window.findChild<QLabel*>(QLatin1String(name))->text());
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        QTest::keyClick(f.list(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("Profit Analysis"));
        QCOMPARE(figures, (QStringList{"$50.00", "$32.50", "$17.50", "35%"}));
        QCOMPARE(f.test().modal.shown(), QStringList{"ProfitAnalysis"});
        // Running the analysis leaves the product file byte for byte as it was.
        QCOMPARE(f.readFile(QStringLiteral("PRODUCTS.v5")), productsBefore);
        QVERIFY(f.prompter().asked().isEmpty());
    }

    void lineThatCannotBeCosted_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("withProducts");
        QTest::addColumn<QString>("named");
        QTest::newRow("comment line")
            << QStringList{"A|Widget|1", "B|Gadget|3", "|Note|"} << true << "3:  - Note";
        QTest::newRow("lower-case number")
            << QStringList{"A|Widget|1", "b|Gadget|3"} << true << "2: b - Gadget";
        // With no product file, the very first line cannot be costed.
        QTest::newRow("no product file") << QStringList{"A|Widget|1"} << false << "1: A - Widget";
    }
    void lineThatCannotBeCosted() {
        QFETCH(QStringList, lines);
        QFETCH(bool, withProducts);
        QFETCH(QString, named);
        MainWindowFixture f;
        ShowInvoice(f, InvoiceWithLines(lines, "50.00"), TwoProducts, withProducts);
        f.prompter().answer(MessageAnswer::Ok);
        f.actions().profitAnalysis->trigger();
        const AskedQuestion& asked = f.prompter().asked().last();
        QCOMPARE(asked.text, FailureText(named));
        QCOMPARE(asked.title, QStringLiteral("Unable to Calculate Profit Analysis"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        QVERIFY(f.test().modal.shown().isEmpty());
        // The product file exists afterwards only if it was written before, so the analysis never
        // creates it.
        QCOMPARE(f.fileExists(QStringLiteral("PRODUCTS.v5")), withProducts);
    }

    // The new invoice has no total: the analysis explains that it needs a
    // completed invoice, from the menu and from the toolbar picture alike.
    void needsACompletedInvoice() {
        MainWindowFixture f;
        f.writeFile(QStringLiteral("PRODUCTS.v5"), TwoProducts);
        StartWith(f, {InvoiceWithLines({"A|Widget|1"}, "2.50")});
        // One Ok is queued for each of the two attempts below.
        f.prompter().answer(MessageAnswer::Ok);
        f.prompter().answer(MessageAnswer::Ok);
        f.actions().profitAnalysis->trigger();
        Click(f.window().findChild<QWidget*>(QStringLiteral("imgProfitAnalysis")));
        // Menu and toolbar picture each ask once, with the same message.
        QCOMPARE(f.prompter().asked().size(), 2);
        for (const AskedQuestion& asked : f.prompter().asked()) {
            QCOMPARE(asked.text, QStringLiteral("You must be viewing a completed invoice for the "
                                                "Profit Analysis to work. "));
            QCOMPARE(asked.title, QStringLiteral("Profit Analysis"));
            QCOMPARE(asked.icon, MessageIcon::Critical);
        }
        QVERIFY(f.test().modal.shown().isEmpty());
    }
};

QTEST_MAIN(TestProfitAnalysisWindow)
#include "test_profit_analysis_window.moc"
