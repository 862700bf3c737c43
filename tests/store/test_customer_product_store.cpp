/*
 * Qt Test cases for the customer and product record files and the functions that encode, read,
 * delete and list their records. Each case builds files in a ScratchFolder, calls a store or
 * encoding function, and checks the returned value and the bytes left on disk, often also the
 * folder's entries, so that no extra file is left behind. ReadValues is checked on its own as a
 * flat stream of values. The customer cases show that records are groups of values wherever lines
 * end, and the deletion cases rely on the same splitting of lines. The cases share nothing but the
 * two file name constants.
 */
#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/list_file.h"
#include "store/product_store.h"
#include "store/value_stream.h"
#include "store/windows1252.h"
#include "store_test_support.h"

#include <QTest>

namespace {
// Names of the record files inside a scratch folder; the stores are expected to find the files
// under exactly these names.
const QString Customers = QStringLiteral("CUSTOMER.v5");
const QString Products = QStringLiteral("PRODUCTS.v5");
} // namespace

class TestCustomerProductStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void customerLineFormat() {
        // Four address values and an empty e-mail; the comma in "Madison, WI" must stay inside its
        // quotes rather than split a value.
        const CustomerRecord record{{"Ann Lee", "12 Oak Ave", "", "Madison, WI"}, ""};
        const QByteArray line = EncodeCustomerLine(record);
        QCOMPARE(line, QByteArray("\"Ann Lee\",\"12 Oak Ave\",\"\",\"Madison, WI\",\"\""));
        // Five values, each in one pair of quotes, give 10 quote characters, so empty values are
        // still written as "" and nothing else adds quotes.
        QCOMPARE(line.count('"'), 10);
    }

    void valueStream_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        // A quoted value keeps its comma, and the trailing CR LF ends the value without adding an
        // empty one.
        QTest::newRow("quoted") << QByteArray("\"a\",\"b, c\"\r\n") << QStringList{"a", "b, c"};
        QTest::newRow("unquoted trimmed") << QByteArray("  a  , b\r\n") << QStringList{"a", "b"};
        // CR LF, a lone CR and a lone LF each close a value as a comma does, so "a\r\nb\rc\nd"
        // gives four values.
        QTest::newRow("line ends separate values")
            << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        // A value ends at its first closing quote, and the bytes from there to the next comma are
        // dropped, so "Bo "B" Co" yields only "Bo ".
        QTest::newRow("rest after quote skipped")
            << QByteArray("\"Bo \"B\" Co\",\"x\"") << QStringList{"Bo ", "x"};
        // Lines that are empty or hold only blanks add no empty values between "a" and "b".
        QTest::newRow("blank lines carry nothing")
            << QByteArray("\"a\"\r\n   \r\n\r\n\"b\"") << QStringList{"a", "b"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void valueStream() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QStringList got;
        // The rows are plain ASCII, so Latin-1 decoding is enough to compare the views as text.
        for (QByteArrayView value : ReadValues(bytes))
            got.append(QString::fromLatin1(value));
        QCOMPARE(got, values);
    }

    void recordsAreGroupsOfValuesWhereverLinesEnd() {
        ScratchFolder scratch;
        // One record spread over two lines, then one cut short by the file's end.
        scratch.write(Customers, "\"A\",\"1\"\r\n\"2\",\"3\",\"a@x\"\r\n\"B\",\"b1\"\r\n");
        const CustomerList records = CustomerStore(scratch.folder()).ReadCustomers();
        QCOMPARE(records.size(), 2);
        // Values 3 and 4 and the e-mail come from the second line, so a record is a run of five
        // values, not a line.
        QCOMPARE(records[0], (CustomerRecord{{"A", "1", "2", "3"}, "a@x"}));
        // The values missing at the end of the file become empty strings rather than dropping the
        // record.
        QCOMPARE(records[1], (CustomerRecord{{"B", "b1", "", ""}, ""}));
    }

    void readingCompactsBlankLines() {
        ScratchFolder scratch;
        scratch.write(Customers, "\"A\",\"\",\"\",\"\",\"\"\r\n\r\n  \r\n"
                                 "\"B\",\"\",\"\",\"\",\"\"\r\n\r\n\"C\",\"\",\"\",\"\",\"\"\r\n");
        const CustomerStore store(scratch.folder());
        // Passing a FileResult makes ReadCustomers rewrite the file without its blank lines and
        // report whether that rewrite worked.
        FileResult compaction;
        const CustomerList records = store.ReadCustomers(&compaction);
        QVERIFY(compaction.ok);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[2].Address[0], QStringLiteral("C"));
        // After compaction only the three record lines remain, each ending in CR LF.
        QCOMPARE(scratch.read(Customers).count("\r\n"), 3);
        // Nothing but the customer file is in the folder after the rewrite.
        QCOMPARE(scratch.entries(), QStringList{Customers});
        // Position 2 is now B.
        QVERIFY(store.DeleteCustomerLine(2));
        // C moves up to position 2 once B's line is removed, which leaves two records.
        const CustomerList after = store.ReadCustomers();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[1].Address[0], QStringLiteral("C"));
    }

    void deleteBeyondLastLineRemovesNothing() {
        ScratchFolder scratch;
        const QByteArray bytes("\"A\",\"\",\"\",\"\",\"\"\r\n\"B\",\"\",\"\",\"\",\"\"\r\n"
                               "\"C\",\"\",\"\",\"\",\"\"\r\n");
        scratch.write(Customers, bytes);
        // Positions count from 1, so position 5 of a three-line file is past the end. The delete
        // without an expected line still reports success and leaves every byte as it was.
        QVERIFY(CustomerStore(scratch.folder()).DeleteCustomerLine(5));
        QCOMPARE(scratch.read(Customers), bytes);
    }

    // The guarded delete removes a line only while it holds the bytes the
    // caller read there; lines end at CR LF or a lone CR, an LF stays inside.
    void deleteOnlyWhileTheLineIsUnchanged_data() {
        // Each row gives the file to write, the 1-based line to delete, the bytes the caller
        // expects on that line, whether the delete succeeds and the file content afterwards.
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QByteArray>("after");
        // Six quoted values per line, written as raw strings so the quotes need no escaping.
        const QByteArray a = R"("A","","","","","N")", b = R"("B","","","","","N")";
        const QByteArray ab = a + "\r\n" + b + "\r\n";
        QTest::newRow("unchanged line goes") << ab << qint64(2) << b << true << a + "\r\n";
        QTest::newRow("after a lone CR")
            << QByteArray(a + "\r" + b + "\r\n") << qint64(2) << b << true << a + "\r\n";
        QTest::newRow("an LF stays inside the line")
            << QByteArray(a + "\n" + b + "\r\n") << qint64(1) << QByteArray(a + "\n" + b) << true
            << QByteArray();
        QTest::newRow("other bytes there") << ab << qint64(1) << b << false << ab;
        QTest::newRow("the line is gone") << ab << qint64(3) << b << false << ab;
        // Without a file there is nothing to match, so the delete fails and must not create the
        // file.
        QTest::newRow("no file") << QByteArray() << qint64(1) << a << false << QByteArray();
    }
    void deleteOnlyWhileTheLineIsUnchanged() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, position);
        QFETCH(QByteArray, expected);
        QFETCH(bool, deleted);
        QFETCH(QByteArray, after);
        ScratchFolder scratch;
        // An empty file column stands for no file at all, so nothing is written.
        if (!file.isEmpty())
            scratch.write(Products, file);
        const FileResult result =
            ProductStore(scratch.folder()).DeleteProductLine(position, expected);
        QCOMPARE(result.ok, deleted);
        // Every failing row, the missing file included, reports the same changed-line message.
        if (!deleted)
            QCOMPARE(result.message, ChangedLineMessage());
        if (!file.isEmpty())
            QCOMPARE(scratch.read(Products), after);
        // The product file exists afterwards exactly when it existed before, and no other entry
        // appears.
        QCOMPARE(scratch.entries(), file.isEmpty() ? QStringList{} : QStringList{Products});
    }

    // A record's line is the line it begins on, split as rewrites split the
    // file (an LF inside a quoted value stays inside the line).
    void recordLineIsTheLineTheRecordBeginsOn() {
        // The blank line after A gives no record, the lone CR ends B's line, and the LF inside
        // "C\nD" stays in C's line, which gives three records.
        const RecordList records(QByteArray("\"A\"\r\n\r\n\"B\"\r\"C\nD\"\r\n"), 1);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.recordLine(0), QByteArrayView("\"A\""));
        QCOMPARE(records.recordLine(1), QByteArrayView("\"B\""));
        QCOMPARE(records.recordLine(2), QByteArrayView("\"C\nD\""));
        // An index past the last record gives an empty view rather than failing.
        QVERIFY(records.recordLine(3).isEmpty());
    }

    void missingFileGivesNoRecordsAndStaysMissing() {
        ScratchFolder scratch;
        // A missing file reads as no records for both stores.
        QVERIFY(ProductStore(scratch.folder()).ReadProducts().isEmpty());
        QVERIFY(CustomerStore(scratch.folder()).ReadCustomers().isEmpty());
        // The delete without an expected line succeeds on a missing file and, as the entries check
        // shows, does not create it.
        QVERIFY(ProductStore(scratch.folder()).DeleteProductLine(1));
        QCOMPARE(scratch.entries(), QStringList{});
    }

    void appendAndReadBackThroughTheCodePage() {
        ScratchFolder scratch;
        const ProductStore store(scratch.folder());
        QString name;
        // Decoding each byte from 0x80 to 0xFF through the code page puts every high character
        // into the name, so the append and the read must map each one back to the same byte.
        for (int b = 0x80; b <= 0xFF; ++b)
            name += Windows1252::toUnicode(uchar(b));
        // The price and category values contain commas, which must survive as part of their quoted
        // values.
        const ProductRecord record{"P-1", name, "1,347.95", "2,000.00", "Tools, hand", "Y"};
        QVERIFY(store.AppendProduct(record));
        QVERIFY(store.AppendProduct({"P-2", "Saw", "5", "9", "", "N"}));
        const ProductList records = store.ReadProducts();
        QCOMPARE(records.toList(),
                 (QList<ProductRecord>{record, {"P-2", "Saw", "5", "9", "", "N"}}));
        // Each appended product ends with CR LF, so two appends give two line ends.
        QCOMPARE(scratch.read(Products).count("\r\n"), 2);
    }

    void quoteInsideTextIsStoredAsApostrophe() {
        ScratchFolder scratch;
        const CustomerStore store(scratch.folder());
        // The embedded double quotes are written as apostrophes, while the comma stays inside the
        // value.
        QVERIFY(store.AppendCustomer({{"Bo \"B\", Co", "x", "", "y"}, ""}));
        QVERIFY(store.AppendCustomer({{"Next", "", "", ""}, ""}));
        QStringList names;
        for (const CustomerRecord& customer : store.ReadCustomers())
            names.append(customer.Address[0]);
        // "Next" is read as the second record's name, so the replaced quotes did not shift the
        // grouping of values.
        QCOMPARE(names, (QStringList{"Bo 'B', Co", "Next"}));
    }

    // The expected lines show the columns: the name at 0, the three contact lines at 30, 60 and
    // 90, and the e-mail at 121.
    void customerListLine_data() {
        QTest::addColumn<QStringList>("fields"); // name, contact 1..3, e-mail
        QTest::addColumn<QString>("line");
        const QString name35 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
        // A 35-character name overruns the 30-character name column; with nothing written after
        // it, the line ends at the name with no padding.
        QTest::newRow("35-character name, empty contact")
            << QStringList{name35, "", "", "", ""} << name35;
        // The contact is written over the name from column 30, replacing "567" and leaving the
        // name's last two characters "89".
        QTest::newRow("35-character name, 3-character contact")
            << QStringList{name35, "abc", "", "", ""}
            << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234abc89");
        QTest::newRow("columns") << QStringList{"N", "C1", "C2", "C3", "e@x"}
                                 << QStringLiteral("N") + QString(29, u' ') + "C1" +
                                        QString(28, u' ') + "C2" + QString(28, u' ') + "C3" +
                                        QString(29, u' ') + "e@x";
        // One character plus 120 blanks put the e-mail at column 121, and a 100-character e-mail
        // is cut to 79, so the line is 200 characters long.
        QTest::newRow("long e-mail cut to 79")
            << QStringList{"N", "", "", "", QString(100, u'm')}
            << QStringLiteral("N") + QString(120, u' ') + QString(79, u'm');
    }
    void customerListLine() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        const CustomerRecord record{{fields[0], fields[1], fields[2], fields[3]}, fields[4]};
        QCOMPARE(CustomerListLine(record), line);
    }

    void productListLine_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("withTaxFlag");
        QTest::addColumn<QString>("line");
        // The columns shown by base are the code at 0, the name at 16, the two prices at 54 and
        // 64, the category at 74 and, when requested, the tax flag at 89.
        const QStringList saw{"P-1", "Saw", "5.00", "9.00", "Tools", "Y"};
        const QString base = QStringLiteral("P-1") + QString(13, u' ') + "Saw" + QString(35, u' ') +
                             "5.00" + QString(6, u' ') + "9.00" + QString(6, u' ') + "Tools";
        QTest::newRow("with tax flag") << saw << true << base + QString(10, u' ') + "Y";
        QTest::newRow("without tax flag") << saw << false << base;
        QStringList empty = saw;
        empty[5].clear();
        // An empty tax flag writes nothing in the flag column, so the line ends at the category
        // with no trailing blanks.
        QTest::newRow("empty tax flag ends with category") << empty << true << base;
        QStringList longCategory = saw;
        longCategory[4] = QString(30, u'c');
        // Without the flag column, a 30-character category is still cut to 25 characters, which
        // ends the line at 99.
        QTest::newRow("category runs on without the flag")
            << longCategory << false << base.left(74) + QString(25, u'c');
    }
    void productListLine() {
        QFETCH(QStringList, fields);
        QFETCH(bool, withTaxFlag);
        QFETCH(QString, line);
        const ProductRecord record{fields[0], fields[1], fields[2],
                                   fields[3], fields[4], fields[5]};
        QCOMPARE(ProductListLine(record, withTaxFlag), line);
    }

    // A folder holds the data folder lock's name, so the compaction rewrite cannot run. The read
    // still returns its one record, reports the failure and leaves the file's bytes unchanged,
    // blank line included.
    void compactionFailureKeepsFile() {
        ScratchFolder scratch;
        const QByteArray bytes("\"A\",\"\",\"\",\"\",\"\"\r\n\r\n");
        scratch.write(Customers, bytes);
        scratch.makeFolder(DataFolderLock::FileName); // no write can take the lock
        FileResult compaction;
        const CustomerList records = CustomerStore(scratch.folder()).ReadCustomers(&compaction);
        QVERIFY(!compaction.ok);
        QCOMPARE(records.size(), 1);
        QCOMPARE(scratch.read(Customers), bytes);
    }
};

QTEST_GUILESS_MAIN(TestCustomerProductStore)
#include "test_customer_product_store.moc"
