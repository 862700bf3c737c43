/*
 * Tests ConvertOldDataFiles on scratch folders. Version-3 invoice files go through INVOICES.v4 to
 * INVOICES.v5, version-4 files go straight to .v5, and each old file is kept as a backup. Customer
 * and product lists convert along with them. The tests also cover the helpers MergedCityLine,
 * MapInvoiceV4ToRecord and MapInvoiceV3ToV4, and the error paths: files holding only DELETED
 * lines, a lock that cannot be taken, binary input and existing newer files. Returned messages are
 * compared as ordered lists, so the order they are reported in matters.
 */
#include "store/conversion.h"
#include "store/data_folder_lock.h"
#include "store/invoice_record.h"
#include "store/invoice_store.h"
#include "store_test_support.h"

#include <QTest>

namespace {

// Reported before V4Converted when a run starts from a version-3 file.
const ConversionMessage V3Converted{
    QStringLiteral("Invoice Data Converted"),
    QStringLiteral("Your Velloran Invoice Version 3.x (or previous) invoice data was converted "
                   "to the latest format.  A backup of your old data was saved as "
                   "'INVOICES.v3'."),
    ConversionMessage::Icon::Information};
const ConversionMessage V4Converted{
    QStringLiteral("Invoice Data Converted"),
    QStringLiteral("Your Velloran Invoice version 4.x data was converted to the latest format.  "
                   "A backup of your old data was saved as 'invoices.v4'."),
    ConversionMessage::Icon::Information};

// The expected error has a Critical icon, and its text is the scratch folder path followed
// directly by INVOICES.DAT.
ConversionMessage conversionError(const ScratchFolder& scratch) {
    return {QStringLiteral("Conversion Error"),
            QStringLiteral("Error trying to convert ") + scratch.path() + "INVOICES.DAT",
            ConversionMessage::Icon::Critical};
}

// Concatenates count copies. A count of 0 gives an empty array.
QByteArray repeated(const QByteArray& line, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += line;
    return out;
}

} // namespace

class TestConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The original is kept byte for byte as INVOICES.v3, INVOICES.DAT is removed and no .tmp files
    // remain. A store starting at 1000 reads 1001 and 1003 as PAID and finds no invoice at 1002.
    void version3ConvertsInTwoStages() {
        ScratchFolder scratch;
        scratch.copyFixture(QStringLiteral("conversion/v3_basic"));
        const QByteArray original = scratch.read("INVOICES.DAT");
        const QList<ConversionMessage> messages = ConvertOldDataFiles(scratch.folder());
        QCOMPARE(messages, (QList<ConversionMessage>{V3Converted, V4Converted}));
        QCOMPARE(scratch.read("INVOICES.v3"), original);
        QCOMPARE(scratch.read("INVOICES.v4"),
                 fixtureBytes(QStringLiteral("conversion/v3_basic/expected/INVOICES.v4")));
        QCOMPARE(scratch.read("INVOICES.v5"),
                 fixtureBytes(QStringLiteral("conversion/v3_basic/expected/INVOICES.v5")));
        QVERIFY(!scratch.exists("INVOICES.DAT"));
        QCOMPARE(scratch.entries().filter(QStringLiteral(".tmp")), QStringList());
        const InvoiceStore store(scratch.folder(), 1000);
        QCOMPARE(store.ReadInvoice(1001)->Paid, QStringLiteral("PAID"));
        QCOMPARE(store.ReadInvoice(1003)->Paid, QStringLiteral("PAID"));
        QVERIFY(!store.ReadInvoice(1002).has_value());
        // Conversion runs once.
        QVERIFY(ConvertOldDataFiles(scratch.folder()).isEmpty());
    }

    // Only the version-4 message is expected. All three backups must match their inputs, and the
    // folder must end with exactly six files, so every .DAT input is gone.
    void version4WithCustomersAndProducts() {
        ScratchFolder scratch;
        scratch.copyFixture(QStringLiteral("conversion/v4_full"));
        const QByteArray invoices = scratch.read("INVOICES.DAT");
        const QByteArray customers = scratch.read("CUSTOMER.DAT");
        const QByteArray products = scratch.read("PRODUCTS.DAT");
        QCOMPARE(ConvertOldDataFiles(scratch.folder()), QList<ConversionMessage>{V4Converted});
        QCOMPARE(scratch.read("INVOICES.v4"), invoices);
        QCOMPARE(scratch.read("CUSTOMER.v4"), customers);
        QCOMPARE(scratch.read("PRODUCTS.v4"), products);
        for (const QString name : {"INVOICES.v5", "CUSTOMER.v5", "PRODUCTS.v5"})
            QCOMPARE(scratch.read(name),
                     fixtureBytes(QStringLiteral("conversion/v4_full/expected/") + name));
        QCOMPARE(scratch.entries(), (QStringList{"CUSTOMER.v4", "CUSTOMER.v5", "INVOICES.v4",
                                                 "INVOICES.v5", "PRODUCTS.v4", "PRODUCTS.v5"}));
    }

    // City is joined to state by a comma and space, and two spaces come before the zip. Separators
    // next to an empty part are dropped, as in "Boise  83702" and "ID  1".
    void mergedCityLine_data() {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("line");
        QTest::newRow("all") << "Boise"
                             << "ID"
                             << "83702"
                             << "Boise, ID  83702";
        QTest::newRow("no state") << "Boise"
                                  << ""
                                  << "83702"
                                  << "Boise  83702";
        QTest::newRow("only zip") << ""
                                  << ""
                                  << "83702"
                                  << "83702";
        QTest::newRow("no zip") << "Boise"
                                << "ID"
                                << ""
                                << "Boise, ID";
        QTest::newRow("only state") << ""
                                    << "ID"
                                    << "1"
                                    << "ID  1";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void mergedCityLine() {
        QFETCH(QString, city);
        QFETCH(QString, state);
        QFETCH(QString, zip);
        QFETCH(QString, line);
        QCOMPARE(MergedCityLine(city, state, zip), line);
    }

    // Only the exact text "NOT PAID" is kept. Any other value, including lower-case "not paid",
    // becomes PAID.
    void paidMapping_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("paid");
        QTest::newRow("NOT PAID") << "NOT PAID"
                                  << "NOT PAID";
        QTest::newRow("PAID") << "PAID"
                              << "PAID";
        QTest::newRow("other case") << "paid"
                                    << "PAID";
        QTest::newRow("not paid lower case") << "not paid"
                                             << "PAID";
        QTest::newRow("anything") << "?"
                                  << "PAID";
    }
    void paidMapping() {
        QFETCH(QString, old);
        QFETCH(QString, paid);
        // A one-field list: every other field is missing, and every line's TaxExempt still comes
        // out as "N".
        const InvoiceRecord record = MapInvoiceV4ToRecord({old});
        QCOMPARE(record.Paid, paid);
        for (const InvoiceLine& line : record.Lines)
            QCOMPARE(line.TaxExempt, QStringLiteral("N"));
    }

    // A three-field version-3 line maps to 97 fields. Index 0 becomes "PAID" because "x" is not
    // "NOT PAID", the name lands at index 2, and everything from index 3 on is empty.
    void shortVersion3LineBorrowsNothing() {
        const QStringList v4 = MapInvoiceV3ToV4({"x", "e@x", "Name"});
        QCOMPARE(v4.size(), 97);
        QCOMPARE(v4[0], QStringLiteral("PAID"));
        QCOMPARE(v4[2], QStringLiteral("Name"));
        for (int i = 3; i < 97; ++i)
            QCOMPARE(v4[i], QString());
    }

    // Old customer and product files are read line by line: a line shorter
    // than its layout gets empty values, never those of the next line.
    void shortListLineBeforeTheLastBorrowsNothing_data() {
        // For customers, seven old fields become five, with city, state and zip merged. For
        // products, unquoted values are trimmed, a whitespace-only line is dropped, and a trailing
        // "N" field is added.
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QByteArray>("converted");
        QTest::newRow("customers")
            << "CUSTOMER.DAT"
            << QByteArray(
                   "\"Cut\",\"short\"\r\n"
                   "\"Ann Lee\",\"1 Main\",\"\",\"Boise\",\"ID\",\"83702\",\"ann@x.com\"\r\n")
            << "CUSTOMER.v5"
            << QByteArray("\"Cut\",\"short\",\"\",\"\",\"\"\r\n"
                          "\"Ann Lee\",\"1 Main\",\"\",\"Boise, ID  83702\",\"ann@x.com\"\r\n");
        QTest::newRow("products, blank line and unquoted values")
            << "PRODUCTS.DAT"
            << QByteArray("P1 , Hammer\r\n   \r\n"
                          "\"P2\",\"Nails, box\",\"1.00\",\"2.50\",\"\"\r\n")
            << "PRODUCTS.v5"
            << QByteArray("\"P1\",\"Hammer\",\"\",\"\",\"\",\"N\"\r\n"
                          "\"P2\",\"Nails, box\",\"1.00\",\"2.50\",\"\",\"N\"\r\n");
    }
    void shortListLineBeforeTheLastBorrowsNothing() {
        QFETCH(QString, oldName);
        QFETCH(QByteArray, old);
        QFETCH(QString, newName);
        QFETCH(QByteArray, converted);
        ScratchFolder scratch;
        // An empty INVOICES.v4 is present, so the run reports V4Converted alone while the list
        // file converts.
        scratch.write(QStringLiteral("INVOICES.v4"), QByteArray());
        scratch.write(oldName, old);
        QCOMPARE(ConvertOldDataFiles(scratch.folder()), QList<ConversionMessage>{V4Converted});
        QCOMPARE(scratch.read(newName), converted);
    }

    // The DELETED-only content replaces the older error file. Afterwards INVOICES.ERR is the only
    // entry: no DAT, v4 or v5 remains.
    void onlyDeletedLinesIsAnError() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.DAT"), "DELETED\r\nDELETED\r\n");
        scratch.write(QStringLiteral("INVOICES.ERR"), "older error file");
        QCOMPARE(ConvertOldDataFiles(scratch.folder()),
                 QList<ConversionMessage>{conversionError(scratch)});
        QCOMPARE(scratch.read("INVOICES.ERR"), QByteArray("DELETED\r\nDELETED\r\n"));
        QCOMPARE(scratch.entries(), QStringList{"INVOICES.ERR"});
    }

    // The two rows sit either side of the point where the invoice after the DELETED lines is no
    // longer reached: one more leading DELETED line turns success into an error.
    void firstFieldsExamined_data() {
        QTest::addColumn<int>("deletedLines");
        QTest::addColumn<bool>("error");
        QTest::newRow("9,997 DELETED then an invoice") << 9997 << false;
        QTest::newRow("9,998 DELETED then an invoice") << 9998 << true;
    }
    void firstFieldsExamined() {
        QFETCH(int, deletedLines);
        QFETCH(bool, error);
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.DAT"),
                      repeated("DELETED\r\n", deletedLines) + "\"PAID\",\"\",\"X\"\r\n");
        const QList<ConversionMessage> messages = ConvertOldDataFiles(scratch.folder());
        if (error) {
            QCOMPARE(messages, QList<ConversionMessage>{conversionError(scratch)});
        } else {
            QCOMPARE(messages, QList<ConversionMessage>{V4Converted});
            // Starting at 0, invoice numbers equal line positions. The last line is deletedLines +
            // 1, and its third field "X" becomes Address[0].
            const InvoiceStore store(scratch.folder(), 0);
            QCOMPARE(store.LineCount(), qint64(deletedLines + 1));
            QCOMPARE(store.ReadInvoice(deletedLines + 1)->Address[0], QStringLiteral("X"));
        }
    }

    // The error for INVOICES.DAT comes first, and the INVOICES.v4 already present is still
    // converted after it.
    void errorStillConvertsAnExistingVersion4File() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.DAT"), "DELETED\r\n");
        scratch.write(QStringLiteral("INVOICES.v4"), "\"NOT PAID\",\"\",\"Y\"\r\n");
        QCOMPARE(ConvertOldDataFiles(scratch.folder()),
                 (QList<ConversionMessage>{conversionError(scratch), V4Converted}));
        QCOMPARE(InvoiceStore(scratch.folder(), 0).ReadInvoice(1)->Paid,
                 QStringLiteral("NOT PAID"));
    }

    // An empty INVOICES.DAT is treated as version 3: both messages are returned and both outputs
    // are empty.
    void emptyFileCountsAsVersion3() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.DAT"), QByteArray());
        QCOMPARE(ConvertOldDataFiles(scratch.folder()),
                 (QList<ConversionMessage>{V3Converted, V4Converted}));
        QCOMPARE(scratch.read("INVOICES.v4"), QByteArray());
        QCOMPARE(scratch.read("INVOICES.v5"), QByteArray());
    }

    // An existing INVOICES.v5 stops the whole run. It returns no messages and also leaves the
    // customer file unconverted.
    void existingVersion5BlocksCustomerConversion() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.v4"), "DELETED\r\n");
        scratch.write(QStringLiteral("INVOICES.v5"), "current\r\n");
        scratch.write(QStringLiteral("CUSTOMER.DAT"), "\"A\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
        QVERIFY(ConvertOldDataFiles(scratch.folder()).isEmpty());
        QCOMPARE(scratch.read("INVOICES.v5"), QByteArray("current\r\n"));
        QVERIFY(scratch.exists("CUSTOMER.DAT"));
        QVERIFY(!scratch.exists("CUSTOMER.v5"));
    }

    // With INVOICES.v5 present, neither INVOICES.DAT nor the earlier INVOICES.v4 backup is
    // touched.
    void existingVersion4BackupIsNotOverwritten() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.DAT"), "\"PAID\",\"\",\"New\"\r\n");
        scratch.write(QStringLiteral("INVOICES.v4"), "\"PAID\",\"\",\"Old\"\r\n");
        scratch.write(QStringLiteral("INVOICES.v5"), "x\r\n");
        QVERIFY(ConvertOldDataFiles(scratch.folder()).isEmpty());
        QCOMPARE(scratch.read("INVOICES.DAT"), QByteArray("\"PAID\",\"\",\"New\"\r\n"));
        QCOMPARE(scratch.read("INVOICES.v4"), QByteArray("\"PAID\",\"\",\"Old\"\r\n"));
    }

    // Lower-case input names are found, while the outputs use the upper-case names.
    void lowerCaseOldFileNames() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("invoices.dat"), "\"NOT PAID\",\"\",\"Z\"\r\n");
        scratch.write(QStringLiteral("products.dat"), "\"P\",\"N\",\"1\",\"2\",\"C\"\r\n");
        QCOMPARE(ConvertOldDataFiles(scratch.folder()), QList<ConversionMessage>{V4Converted});
        QCOMPARE(scratch.read("PRODUCTS.v5"),
                 QByteArray("\"P\",\"N\",\"1\",\"2\",\"C\",\"N\"\r\n"));
        QVERIFY(scratch.exists("INVOICES.v4"));
        QVERIFY(scratch.exists("PRODUCTS.v4"));
    }

    void unwritableOutputIsReportedAndInputKept() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("INVOICES.v4"), "\"PAID\",\"\",\"Y\"\r\n");
        // A directory at the lock file's name blocks every write, so conversion must report one
        // Critical error, keep its input and create no INVOICES.v5.
        scratch.makeFolder(DataFolderLock::FileName); // no write can take the lock
        const QList<ConversionMessage> messages = ConvertOldDataFiles(scratch.folder());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("Conversion Error"));
        QCOMPARE(messages[0].icon, ConversionMessage::Icon::Critical);
        QCOMPARE(scratch.read("INVOICES.v4"), QByteArray("\"PAID\",\"\",\"Y\"\r\n"));
        QVERIFY(!scratch.exists("INVOICES.v5"));
    }

    // A fixed pattern of non-text bytes. The test asks only that some message is returned and that
    // either INVOICES.v5 or INVOICES.ERR exists.
    void binaryOldFileDoesNotCrash() {
        ScratchFolder scratch;
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 131) % 256));
        scratch.write(QStringLiteral("INVOICES.DAT"), junk);
        const QList<ConversionMessage> messages = ConvertOldDataFiles(scratch.folder());
        QVERIFY(!messages.isEmpty());
        QVERIFY(scratch.exists("INVOICES.v5") || scratch.exists("INVOICES.ERR"));
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestConversion)
#include "test_conversion.moc"
