// CSV export: the quoting of fields, amounts and dates in their portable
// forms, the sales journal's listed entries, and every stored invoice read
// back by Python's csv module as stored, with texts that a spreadsheet
// would run as formulas guarded.
#include "base/regional_settings.h"
#include "invoice/invoice_rules.h"
#include "reports/csv_export.h"
#include "store/business_settings.h"
#include "store/invoice_store.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests the CSV export in two layers. First it checks the pure functions for a row, an amount, a
// date and the formula guard. Then it runs the sales journal and the all-invoices export over an
// InvoiceStore in a temporary folder. StoreFixture appends four invoices and deletes the second,
// so both exports must skip that entry. The all-invoices file is parsed by read_csv.py under
// python3 and compared field by field with ReadInvoice. Only the journal converts amounts and
// dates; the full export keeps each field as stored, apart from the formula guard.
constexpr qint64 Beginning = 1000;

// One shared en_US settings object, built on first use, so dates are read month first.
const RegionalSettings& UnitedStates() {
    static const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    return regional;
}

// A file that cannot be opened gives empty bytes, so the before-and-after comparison of the store
// file still runs.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record full of awkward text: grouped amounts, a description with a comma and double quotes, a
// padded item code, accented text with a euro sign, and notes that start with an equals sign or
// contain a comma. Only the name, the date and the total vary between calls.
InvoiceRecord Invoice(const QString& name, const QString& date, const QString& total) {
    InvoiceRecord record;
    record.Paid = QStringLiteral("PAID");
    record.Email = QStringLiteral("buyer@example.com");
    record.Address = {name, QStringLiteral("12 Rue de l'Église"), QString(),
                      QStringLiteral("Montréal, QC H2X 1Y4")};
    record.Inv_Date = date;
    record.SalesPerson = QStringLiteral("Ardo");
    record.Purchase_Order_No = QStringLiteral("PO-7");
    record.TermsOfPurchase = QStringLiteral("NET 30 (SIGNATURE)");
    record.Lines[0] = {
        QStringLiteral("2"),        QStringLiteral("A-100"),    QStringLiteral("Widget, \"large\""),
        QStringLiteral("1,250.00"), QStringLiteral("2,500.00"), QStringLiteral("N")};
    record.Lines[1] = {
        QStringLiteral("1"),    QStringLiteral("  B-7  "), QStringLiteral("Crème brûlée € 5"),
        QStringLiteral("5.00"), QStringLiteral("5.00"),    QStringLiteral("Y")};
    record.Subtotal1 = QStringLiteral("2,505.00");
    record.Discount = QStringLiteral("5.00");
    record.Subtotal2 = QStringLiteral("2,500.00");
    record.Shipping = QStringLiteral("12.50");
    record.Salestax = QStringLiteral("206.25");
    record.Total = total;
    record.Notes = {QStringLiteral("Thank you!"), QStringLiteral("=1+1"), QString(),
                    QStringLiteral("Line with, comma")};
    return record;
}

// INVOICES.v5 in a temporary data folder: 1001 and 1003 stored, 1002
// deleted, 1004 stored.
struct StoreFixture {
    // Declared before store, and members are built in declaration order, so the folder exists when
    // store is built from dir.path().
    QTemporaryDir dir;
    InvoiceStore store{DataFolder(dir.path()), Beginning};

    StoreFixture() {
        append(Invoice(QStringLiteral("Smith, \"Ace\" Tools & Sons Ltd."),
                       QStringLiteral("03/14/2024"), QStringLiteral("2,718.75")));
        append(Invoice(QStringLiteral("Deleted Customer"), QStringLiteral("03/15/2024"),
                       QStringLiteral("1.00")));
        // A name padded with blanks, a date that cannot be read, and a negative total.
        append(Invoice(QStringLiteral("  Zoë Müller  "), QStringLiteral("not a date"),
                       QStringLiteral("-12.50")));
        // A name that a spreadsheet would run as a formula, and an empty total.
        append(
            Invoice(QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("12/31/2023"), QString()));
        // The second invoice, 1002, is marked deleted after all four are stored.
        QVERIFY(store.MarkInvoiceDeleted(Beginning + 2));
    }
    // On failure, QVERIFY returns from this void member early, and the test fails.
    void append(const InvoiceRecord& record) { QVERIFY(store.AppendInvoice(record)); }
};

// Runs Python's csv reader over the file: its rows.
QList<QStringList> ReadBackWithPython(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(VELLORAN_TESTS_SOURCE "/reports/read_csv.py"), path});
    // Waits at most 30 seconds. A timeout or a nonzero exit logs the script's errors and gives no
    // rows, which then fails the callers' row counts.
    if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    // Standard output is read as a JSON array of rows, each row an array of strings.
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields.append(field.toString());
        rows.append(fields);
    }
    return rows;
}

} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsQuoteEveryField_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("row");
        // Every field is quoted, even an empty one, and double quotes are doubled. Commas,
        // apostrophes, blanks and line breaks stay inside the quotes, and each row ends with a
        // carriage return and a line feed.
        QTest::newRow("plain") << QStringList{"a", "b"} << QStringLiteral("\"a\",\"b\"\r\n");
        QTest::newRow("empty fields") << QStringList{"", ""} << QStringLiteral("\"\",\"\"\r\n");
        QTest::newRow("comma") << QStringList{"Smith, Jones"}
                               << QStringLiteral("\"Smith, Jones\"\r\n");
        QTest::newRow("double quote doubled")
            << QStringList{"5\" pipe"} << QStringLiteral("\"5\"\" pipe\"\r\n");
        QTest::newRow("apostrophe untouched")
            << QStringList{"O'Neil"} << QStringLiteral("\"O'Neil\"\r\n");
        QTest::newRow("line break kept inside quotes")
            << QStringList{"a\r\nb"} << QStringLiteral("\"a\r\nb\"\r\n");
        QTest::newRow("blanks kept") << QStringList{"  x  "} << QStringLiteral("\"  x  \"\r\n");
    }
    void rowsQuoteEveryField() {
        QFETCH(QStringList, fields);
        QFETCH(QString, row);
        QCOMPARE(CsvRow(fields), row);
    }

    void amountsArePlainNumbersWithAPoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("csv");
        // Grouping commas and trailing zeros after the point are dropped, and so is a point with
        // nothing left after it: 2,500.00 becomes 2500. Text that is not an amount, and empty
        // text, pass through unchanged.
        QTest::newRow("grouped") << QStringLiteral("1,347.95") << QStringLiteral("1347.95");
        QTest::newRow("trailing zero dropped") << QStringLiteral("12.50") << QStringLiteral("12.5");
        QTest::newRow("whole") << QStringLiteral("2,500.00") << QStringLiteral("2500");
        QTest::newRow("negative") << QStringLiteral("-0.05") << QStringLiteral("-0.05");
        QTest::newRow("zero") << QStringLiteral("0.00") << QStringLiteral("0");
        QTest::newRow("four places") << QStringLiteral("0.1234") << QStringLiteral("0.1234");
        QTest::newRow("large") << QStringLiteral("123,456,789,012.34")
                               << QStringLiteral("123456789012.34");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("not an amount kept") << QStringLiteral("n/a") << QStringLiteral("n/a");
    }
    void amountsArePlainNumbersWithAPoint() {
        QFETCH(QString, text);
        QFETCH(QString, csv);
        QCOMPARE(CsvAmount(text), csv);
    }

    void datesAreIso_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("csv");
        // Text is read in the regional month/day/year order and written year-month-day with padded
        // parts. Text that is no date, or names a day its month does not have, stays as typed.
        QTest::newRow("regional form")
            << QStringLiteral("03/14/2024") << QStringLiteral("2024-03-14");
        QTest::newRow("short form") << QStringLiteral("3/4/2024") << QStringLiteral("2024-03-04");
        QTest::newRow("not a date kept") << QStringLiteral("soon") << QStringLiteral("soon");
        QTest::newRow("impossible date kept")
            << QStringLiteral("02/30/2024") << QStringLiteral("02/30/2024");
        QTest::newRow("empty") << QString() << QString();
    }
    void datesAreIso() {
        QFETCH(QString, text);
        QFETCH(QString, csv);
        QCOMPARE(CsvDate(text, UnitedStates()), csv);
    }

    void spreadsheetTextNeverBecomesAFormula_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        // An apostrophe goes before text that starts with =, +, -, @, a tab or a carriage return;
        // only the first character counts. A leading minus is left alone only when the rest reads
        // as a number with grouping and a point, not when anything else follows and not when no
        // digit follows.
        QTest::newRow("formula") << QStringLiteral("=SUM(A1)") << QStringLiteral("'=SUM(A1)");
        QTest::newRow("plus") << QStringLiteral("+1") << QStringLiteral("'+1");
        QTest::newRow("minus") << QStringLiteral("-Corp") << QStringLiteral("'-Corp");
        QTest::newRow("at") << QStringLiteral("@cmd") << QStringLiteral("'@cmd");
        QTest::newRow("ordinary name") << QStringLiteral("A=B Corp") << QStringLiteral("A=B Corp");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
        QTest::newRow("carriage return") << QStringLiteral("\r=1") << QStringLiteral("'\r=1");
        QTest::newRow("negative amount stays a number")
            << QStringLiteral("-1,347.95") << QStringLiteral("-1,347.95");
        QTest::newRow("negative quantity stays a number")
            << QStringLiteral("-2") << QStringLiteral("-2");
        QTest::newRow("minus and a sum") << QStringLiteral("-1+1") << QStringLiteral("'-1+1");
        QTest::newRow("minus alone") << QStringLiteral("-") << QStringLiteral("'-");
        QTest::newRow("minus and points") << QStringLiteral("-.,") << QStringLiteral("'-.,");
    }
    void spreadsheetTextNeverBecomesAFormula() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(CsvSpreadsheetText(text), cell);
    }

    void journalListsTheEntriesInListOrder() {
        // Rows follow the listed order, not the storage order; the deleted 1002 and the
        // never-stored 9999 are left out without an error.
        StoreFixture fixture;
        BusinessSettings settings;
        // In the journal's order; 1002 is deleted meanwhile, 9999 never was.
        const QList<qint64> listed{1004, 1001, 1002, 1003, 9999};
        const QByteArray csv = SalesJournalCsv(listed, fixture.store, settings, UnitedStates());
        // The export starts with the three bytes that CsvByteOrderMark gives, and mid(3) skips
        // them before the rows are split.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList rows =
            QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Subtotal is Subtotal2, amounts go through CsvAmount and dates through CsvDate. Names are
        // trimmed and guarded, and the stored name already holds apostrophes where double quotes
        // were typed. An empty total stays empty, and the unreadable date is kept.
        const QStringList expected{
            QStringLiteral("\"Invoice Number\",\"Date\",\"Customer Name\",\"Paid\","
                           "\"Subtotal\",\"Tax\",\"Shipping\",\"Total\""),
            QStringLiteral("\"1004\",\"2023-12-31\",\"'=HYPERLINK('x')\",\"PAID\",\"2500\","
                           "\"206.25\",\"12.5\",\"\""),
            QStringLiteral("\"1001\",\"2024-03-14\",\"Smith, 'Ace' Tools & Sons Ltd.\",\"PAID\","
                           "\"2500\",\"206.25\",\"12.5\",\"2718.75\""),
            QStringLiteral("\"1003\",\"not a date\",\"Zoë Müller\",\"PAID\",\"2500\","
                           "\"206.25\",\"12.5\",\"-12.5\"")};
        QCOMPARE(rows, expected);
    }

    // The journal's Paid column says what the main window shows for the
    // invoice, whatever a hand-edited file holds in the field.
    void journalWritesThePaidStateTheWindowShows_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("PAID") << "PAID"
                              << "PAID";
        QTest::newRow("NOT PAID") << "NOT PAID"
                                  << "NOT PAID";
        QTest::newRow("empty") << ""
                               << "NOT PAID";
        QTest::newRow("lower case") << "paid"
                                    << "NOT PAID";
        QTest::newRow("blanks around") << " PAID "
                                       << "NOT PAID";
        QTest::newRow("other text") << "Paid in full"
                                    << "NOT PAID";
    }
    void journalWritesThePaidStateTheWindowShows() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        InvoiceStore store{DataFolder(dir.path()), Beginning};
        InvoiceRecord record =
            Invoice(QStringLiteral("Ann"), QStringLiteral("03/14/2024"), QStringLiteral("10.00"));
        record.Paid = stored;
        QVERIFY(store.AppendInvoice(record));
        const std::optional<InvoiceRecord> shown = store.ReadInvoice(Beginning + 1);
        QVERIFY(shown);
        // The stored text is what IsPaid sees, and only an exact PAID counts as paid.
        QCOMPARE(IsPaid(*shown) ? QStringLiteral("PAID") : QStringLiteral("NOT PAID"), written);

        const QByteArray csv =
            SalesJournalCsv({Beginning + 1}, store, BusinessSettings(), UnitedStates());
        const QStringList rows =
            QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        // Splitting on commas works here because the number, the date and the name before Paid
        // contain none; field 3 is Paid, with its quotes.
        QCOMPARE(rows.at(1).section(u',', 3, 3), u'"' + written + u'"');
    }

    void journalHeaderUsesTheTaxAndShippingWords() {
        BusinessSettings settings;
        settings.derived.TaxWord = QStringLiteral("VAT");
        settings.derived.ShippingWord = QStringLiteral("Carriage");
        const QStringList header = SalesJournalCsvHeader(settings);
        // Columns 5 and 6 take the configured TaxWord and ShippingWord.
        QCOMPARE(header.at(5), QStringLiteral("VAT"));
        QCOMPARE(header.at(6), QStringLiteral("Carriage"));
    }

    void everyStoredInvoiceReadsBackExactlyAsStored() {
        StoreFixture fixture;
        // Kept to show, at the end of the test, that exporting leaves the invoice file untouched.
        const QByteArray storedBefore = ReadAll(fixture.store.filePath());
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("all.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const CsvExportResult result = WriteAllInvoicesCsv(fixture.store, file);
        file.close();
        QVERIFY2(result.ok, qPrintable(result.error));
        // Three rows are written, because the deleted invoice is skipped.
        QCOMPARE(result.rows, 3);
        QVERIFY(ReadAll(path).startsWith("\xEF\xBB\xBF\"Invoice Number\""));

        const QList<QStringList> rows = ReadBackWithPython(path);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0), AllInvoicesCsvHeader());
        // Each row holds the invoice number and then every stored field, in field order.
        QCOMPARE(rows.at(0).size(), 1 + InvoiceRecord::FieldCount);
        const QList<qint64> numbers{1001, 1003, 1004};
        for (qsizetype index = 0; index < numbers.size(); ++index) {
            const QStringList& row = rows.at(index + 1);
            QCOMPARE(row.size(), 1 + InvoiceRecord::FieldCount);
            QCOMPARE(row.at(0), QString::number(numbers.at(index)));
            const std::optional<InvoiceRecord> stored =
                fixture.store.ReadInvoice(numbers.at(index));
            QVERIFY(stored);
            // Texts a spreadsheet would run as formulas start with an
            // apostrophe; every other field is as stored.
            for (int field = 0; field < InvoiceRecord::FieldCount; ++field) {
                const QString value = stored->field(field);
                // Only values that start with = gain an apostrophe here, since no other fixture
                // field starts with a guarded character; the negative total counts as a number.
                QCOMPARE(row.at(field + 1), value.startsWith(u'=') ? u'\'' + value : value);
            }
        }
        QCOMPARE(rows.at(3).at(3), QStringLiteral("'=HYPERLINK('x')"));
        QCOMPARE(rows.at(1).at(AllInvoicesCsvHeader().indexOf(QStringLiteral("Message Line 2"))),
                 QStringLiteral("'=1+1"));
        QCOMPARE(rows.at(2).at(AllInvoicesCsvHeader().indexOf(QStringLiteral("Total"))),
                 QStringLiteral("-12.50"));
        // The 30-character name with its comma and the apostrophe that
        // replaced a double quote; blanks and accents kept.
        QCOMPARE(rows.at(1).at(3), QStringLiteral("Smith, 'Ace' Tools & Sons Ltd."));
        QCOMPARE(rows.at(1).at(3).size(), 30);
        QCOMPARE(rows.at(2).at(3), QStringLiteral("  Zoë Müller  "));
        QCOMPARE(rows.at(1).at(1 + 12 + 6), QStringLiteral("Crème brûlée € 5"));
        QCOMPARE(ReadAll(fixture.store.filePath()), storedBefore);
    }

    // A customer name or description that a spreadsheet would run as a
    // formula reaches the spreadsheet as text, guarded as in the journal;
    // negative amounts stay numbers. INVOICES.v5 keeps the text as typed.
    void exportAllGuardsFormulas_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("hyperlink formula")
            << QStringLiteral("=HYPERLINK('http://evil.example','Click')")
            << QStringLiteral("'=HYPERLINK('http://evil.example','Click')");
        QTest::newRow("plus") << QStringLiteral("+1 555 0100") << QStringLiteral("'+1 555 0100");
        QTest::newRow("minus") << QStringLiteral("-2+3+cmd|' /C calc'!A0")
                               << QStringLiteral("'-2+3+cmd|' /C calc'!A0");
        QTest::newRow("at") << QStringLiteral("@SUM(1+1)") << QStringLiteral("'@SUM(1+1)");
        QTest::newRow("tab") << QStringLiteral("\t=1+1") << QStringLiteral("'\t=1+1");
        QTest::newRow("negative amount") << QStringLiteral("-12.50") << QStringLiteral("-12.50");
        QTest::newRow("ordinary text")
            << QStringLiteral("Smith = Jones") << QStringLiteral("Smith = Jones");
    }
    void exportAllGuardsFormulas() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QTemporaryDir dir;
        const InvoiceStore store(DataFolder(dir.path()), Beginning);
        // The same text goes into the customer name, the total and the first line's description,
        // the three columns checked below.
        InvoiceRecord record = Invoice(text, QStringLiteral("03/14/2024"), text);
        record.Lines[0].Desc = text;
        QVERIFY(store.AppendInvoice(record));
        // The store keeps the text as typed; only the export adds the apostrophe.
        QCOMPARE(store.ReadInvoice(Beginning + 1)->Address[0], text);

        const QString path = dir.filePath(QStringLiteral("all.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(WriteAllInvoicesCsv(store, file).ok);
        file.close();
        const QList<QStringList> rows = ReadBackWithPython(path);
        QCOMPARE(rows.size(), 2);
        const QStringList header = AllInvoicesCsvHeader();
        for (const QString& column :
             {QStringLiteral("Customer Name"), QStringLiteral("Line 1 Description"),
              QStringLiteral("Total")})
            QCOMPARE(rows.at(1).at(header.indexOf(column)), cell);
    }

    void noInvoiceFileGivesTheHeaderAlone() {
        QTemporaryDir dir;
        const InvoiceStore store(DataFolder(dir.path()), Beginning);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // With no invoice file, the export writes the byte order mark and the header row, reports
        // zero rows, and does not create the store file.
        const CsvExportResult result = WriteAllInvoicesCsv(store, buffer);
        QVERIFY(result.ok);
        QCOMPARE(result.rows, 0);
        QCOMPARE(buffer.data(), CsvByteOrderMark() + CsvRow(AllInvoicesCsvHeader()).toUtf8());
        QVERIFY(!store.exists());
    }

    void aFailedWriteIsReported() {
        StoreFixture fixture;
        QBuffer readOnly;
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        // A buffer open only for reading makes every write fail, and the result reports the
        // failure with a message.
        const CsvExportResult result = WriteAllInvoicesCsv(fixture.store, readOnly);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }
};

// These tests need no GUI application object.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csv_export.moc"
