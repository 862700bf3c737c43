// The query pass the windows run (over the store, its lines read in ranges
// on several threads, only the needed fields found) gives exactly what one
// pass over the store's scan gives: the same matches, History entries,
// journal entries, sums and status.

#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "reports/invoice_query.h"
#include "store/data_folder.h"
#include "store/field_splitter.h"
#include "store/invoice_record.h"
#include "store/invoice_store.h"
#include "store/selected_fields_line.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every InvoiceStore built here is given this value, so the threaded pass and the single scan read
// stores that are set up alike.
constexpr qint64 Beginning = 1000;

const RegionalSettings& unitedStates() {
    static const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    return regional;
}

// Amount text cycles through nine cases by (i + salt) % 9: empty, "n/a", a padded grouped "
// 1,234.5 ", or a plain number. The salt moves each of a line's four amounts to a different case,
// e.g. i = 0 gives an empty Subtotal2, "n/a" tax, " 1,234.5 " shipping and a Total of "3.0".
QString amountText(int i, int salt) {
    switch ((i + salt) % 9) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("n/a");
    case 2:
        return QStringLiteral(" 1,234.5 ");
    default:
        return QString::number((i * 37 + salt) % 5000) + QStringLiteral(".") +
               QString::number(i % 100);
    }
}

QByteArray invoiceLine(int i, const QByteArray& description = {}) {
    // Each field varies with i on its own cycle. For i = 100 the date has month 1 + 100/40 % 12 =
    // 3 and day 1 + 100/9 % 28 = 12, giving "3/12/2024", while every eleventh date is the
    // unreadable "soon".
    InvoiceRecord record;
    record.field(InvoiceRecord::PaidField) =
        i % 3 == 0 ? QStringLiteral("PAID") : (i % 3 == 1 ? QStringLiteral("NOT PAID") : QString());
    record.field(InvoiceRecord::AddressField) =
        i % 17 == 0 ? QStringLiteral("A customer name of forty characters, ok!")
                    : QStringLiteral(" Customer %1, Söhne ").arg(i % 23);
    record.field(InvoiceRecord::DateField) =
        i % 11 == 0 ? QStringLiteral("soon")
                    : QStringLiteral("%1/%2/2024").arg(1 + i / 40 % 12).arg(1 + i / 9 % 28);
    record.field(InvoiceRecord::SalesPersonField) =
        i % 4 == 0 ? QStringLiteral("Bob") : (i % 4 == 1 ? QStringLiteral(" ann ") : QString());
    // The optional description goes into a field of the first item line, and the 10 MB case passes
    // a huge one here.
    record.field(InvoiceRecord::FirstLineField + 2) = QString::fromLatin1(description);
    record.field(InvoiceRecord::Subtotal2Field) = amountText(i, 0);
    record.field(InvoiceRecord::SalestaxField) = amountText(i, 1);
    record.field(InvoiceRecord::ShippingField) = amountText(i, 2);
    record.field(InvoiceRecord::TotalField) = amountText(i, 3);
    // The notes hold a comma and quotes, so the encoder must quote and escape them, and a reader
    // must not split the field there.
    record.field(InvoiceRecord::NotesField) = QStringLiteral("note, with \"quotes\" %1").arg(i);
    return EncodeInvoiceLine(record);
}

// Lines in shapes no writer of ours makes, read by the field reading rule.
QByteArray oddLine(int i) {
    QByteArray line = invoiceLine(i);
    // The shape depends on i % 4. Since lines() calls this only when i % 7 == 6, a line may also
    // come out unchanged, as i = 41 does, because its paid field is empty and never "PAID".
    switch (i % 4) {
    case 0:
        return line.replace("\",\"", "\" , \""); // blanks between fields
    case 1:
        return line.replace("\"PAID\"", "PAID"); // an unquoted field
    case 2:
        // The line is cut just before the closing quote of the first field that ends at or after
        // byte 40, so the last kept field is left open and the rest is dropped.
        return line.left(line.indexOf("\",\"", 40)); // fields missing at the end
    default:
        // The first `,"",` (four bytes) becomes `,,`, an empty field written without its quotes.
        return line.replace(line.indexOf(",\"\","), 4, ",,"); // an empty field without quotes
    }
}

// `count` lines from `first` on, every fifth DELETED and every seventh in
// an odd shape, ended by `end`.
QByteArray lines(int count, const QByteArray& end, int first = 0) {
    QByteArray bytes;
    for (int i = first; i < first + count; ++i) {
        // DELETED is checked first, so a line that meets both tests, such as i = 13, comes out as
        // DELETED.
        bytes += i % 5 == 3 ? QByteArray("DELETED") : (i % 7 == 6 ? oddLine(i) : invoiceLine(i));
        bytes += end;
    }
    return bytes;
}

// Totals whose running sum leaves the amount range between the two halves
// of the file and comes back into it.
QByteArray sumLeavingTheRange() {
    // The record is reused, so only its date and total are set. Its four totals sit between two
    // runs of 60 generated lines, and they rise by twice 600000000000000 and fall back by the same
    // amount, so the final sum is unchanged.
    InvoiceRecord record;
    record.field(InvoiceRecord::DateField) = QStringLiteral("6/1/2024");
    QByteArray bytes = lines(60, "\r\n");
    for (const char* total :
         {"600000000000000", "600000000000000", "-600000000000000", "-600000000000000"}) {
        record.field(InvoiceRecord::TotalField) = QString::fromLatin1(total);
        bytes += EncodeInvoiceLine(record) + "\r\n";
    }
    return bytes + lines(60, "\r\n", 60);
}

QueryCriteria criteriaNamed(const QString& name) {
    // Each name changes one or two fields of the default criteria, and any name not listed here,
    // such as "defaults", leaves them all as they are.
    QueryCriteria criteria = DefaultQueryCriteria(unitedStates());
    if (name == u"dates") {
        criteria.Beginning_Date = QStringLiteral("3/1/2024");
        criteria.Ending_Date = QStringLiteral("6/30/2024");
    } else if (name == u"customer part") {
        // This text occurs inside the generated " Customer 1, Söhne " address and inside those of
        // customers 10 to 19.
        criteria.txtCustomerName = QStringLiteral("mer 1");
    } else if (name == u"paid") {
        criteria.optPaidStatus = PaidStatus::Paid;
    } else if (name == u"not paid, salesperson") {
        criteria.optPaidStatus = PaidStatus::NotPaid;
        // The text is in upper case with a trailing blank, set against the generated "Bob" and "
        // ann ".
        criteria.txtSalesperson = QStringLiteral("BOB ");
    } else if (name == u"numbers") {
        criteria.Beginning_Invoice = QStringLiteral("1020");
        criteria.Ending_Invoice = QStringLiteral("1090");
    } else if (name == u"nothing") {
        // This text occurs in none of the generated addresses.
        criteria.txtCustomerName = QStringLiteral("nobody at all");
    }
    return criteria;
}

// Everything a pass gives, in comparable form.
QStringList outcome(const QueryPassResult& result) {
    // Status, cancellation and match count come first, then History entries as hex bytes, then
    // journal numbers with their entries, then the four sums in units or "unavailable". A
    // difference anywhere shows up as one differing string.
    QStringList out{QStringLiteral("status %1 cancelled %2 matches %3")
                        .arg(int(result.status))
                        .arg(result.cancelled)
                        .arg(result.matches)};
    for (qsizetype i = 0; i < result.history.size(); ++i)
        out.append(QString::fromLatin1(result.history.entryBytes(i).toByteArray().toHex()));
    for (qsizetype i = 0; i < result.journalEntries.size(); ++i)
        out.append(QString::number(result.journalEntries.number(i)) + u' ' +
                   result.journalEntries.entry(i));
    for (const AmountSum* sum : {&result.sums.Subtotal2, &result.sums.Salestax,
                                 &result.sums.Shipping, &result.sums.Total}) {
        const auto value = sum->result();
        out.append(value ? QString::number(value->units()) : QStringLiteral("unavailable"));
    }
    return out;
}

// A store of `copies` times the 120 lines of lines(), ended by CR LF.
struct LargeStore {
    // Members are initialised in declaration order before this body runs, so store is built on
    // dir's path before the file is written. The passes then find the file written here.
    explicit LargeStore(int copies) {
        const QByteArray block = lines(120, "\r\n");
        QFile file(dir.filePath(InvoiceStore::FileName));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the invoices");
        for (int i = 0; i < copies; ++i)
            file.write(block);
        // The progress callback must report this size as the total in progressCountsTheFile.
        size = file.size();
    }
    QTemporaryDir dir;
    qint64 size = 0;
    InvoiceStore store{DataFolder(dir.path()), Beginning};
};

void compareLine(const QByteArray& line) {
    SelectedFieldsLine selected({InvoiceRecord::PaidField, InvoiceRecord::DateField,
                                 InvoiceRecord::TotalField, InvoiceRecord::AddressField});
    selected.reset(line);
    const FieldSplitter splitter(line, true);
    QCOMPARE(selected.isDeleted(), splitter.isDeleted());
    // After the deleted flag, every index up to two past FieldCount is compared, not only the four
    // selected fields.
    for (int i = 0; i < InvoiceRecord::FieldCount + 2; ++i)
        QCOMPARE(selected.rawField(i).toByteArray(), splitter.rawField(i).toByteArray());
}

} // namespace

class TestQueryOnThreads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Setting the default QLocale keeps anything formatted with it independent of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void storePassMatchesOnePass_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("criteria");
        // The files cover both line ends, a last line cut at 300 bytes with no end, one 10 MB line
        // (10 << 20 bytes) between two runs of 40, the sum leaving the range, and an empty file.
        const QList<std::pair<const char*, QByteArray>> files{
            {"CR LF", lines(150, "\r\n")},
            {"CR only", lines(150, "\r")},
            {"unfinished last line", lines(90, "\r\n") + invoiceLine(90).left(300)},
            {"10 MB line", lines(40, "\r\n") + invoiceLine(40, QByteArray(10 << 20, 'x')) + "\r\n" +
                               lines(40, "\r\n", 41)},
            {"sum leaving the range", sumLeavingTheRange()},
            {"empty", QByteArray()}};
        const QStringList criteria{QStringLiteral("defaults"),
                                   QStringLiteral("dates"),
                                   QStringLiteral("customer part"),
                                   QStringLiteral("paid"),
                                   QStringLiteral("not paid, salesperson"),
                                   QStringLiteral("numbers"),
                                   QStringLiteral("nothing")};
        for (const auto& [file, bytes] : files) {
            for (const QString& name : criteria) {
                // The large line once is enough.
                if (bytes.size() > (1 << 20) && name != u"defaults")
                    continue;
                QTest::addRow("%s, %s", file, qPrintable(name)) << bytes << name;
            }
        }
    }
    void storePassMatchesOnePass() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, criteria);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(InvoiceStore::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const InvoiceStore store(DataFolder(dir.path()), Beginning);
        const QueryCriteria chosen = criteriaNamed(criteria);
        for (const QueryMode mode : {QueryMode::History, QueryMode::SalesJournal}) {
            // The expected outcome comes from one pass over ScanSourceOf(store), and each thread
            // count below must give the same list in both modes.
            const QStringList expected =
                outcome(RunQueryPass(mode, chosen, ScanSourceOf(store), unitedStates()));
            for (const int threads : {1, 2, 3, 7}) {
                QueryPassOptions options;
                options.threads = threads;
                options.parallelFrom = 0;
                // This progress callback always says go on, so the pass runs to the end.
                options.progress = [](qint64, qint64) { return true; };
                const QStringList got =
                    outcome(RunQueryPass(mode, chosen, store, unitedStates(), options));
                // Sizes are compared first, then item by item, so a failure names the first entry
                // that differs.
                QCOMPARE(got.size(), expected.size());
                for (qsizetype i = 0; i < got.size(); ++i)
                    QCOMPARE(got[i], expected[i]);
            }
        }
    }

    // The progress call sees the bytes read grow up to the file's size; on
    // one thread the last call has read it all.
    void progressCountsTheFile_data() {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("three threads") << 3;
    }
    void progressCountsTheFile() {
        QFETCH(int, threads);
        // 100 copies of the 120-line block make the file large enough for more than two progress
        // calls.
        const LargeStore large(100);
        QueryPassOptions options;
        options.threads = threads;
        options.parallelFrom = 0;
        QList<qint64> reads;
        // QVERIFY returns from the enclosing function and cannot be used in a lambda that returns
        // bool, so a wrong size ends the test with qFatal instead.
        options.progress = [&](qint64 read, qint64 size) {
            if (size != large.size)
                qFatal("progress told of a size of %lld", size);
            reads.append(read);
            return true;
        };
        const QueryPassResult result =
            RunQueryPass(QueryMode::History, DefaultQueryCriteria(unitedStates()), large.store,
                         unitedStates(), options);
        QVERIFY(!result.cancelled);
        QCOMPARE(result.status, ScanStatus::Read);
        QVERIFY(reads.size() > 2);
        // The first call comes before anything is read, and later calls never go back. With three
        // threads the last value may stop short of the size.
        QCOMPARE(reads.first(), 0);
        for (qsizetype i = 1; i < reads.size(); ++i)
            QVERIFY(reads[i - 1] <= reads[i]);
        QVERIFY(reads.last() <= large.size);
        if (threads == 1)
            QCOMPARE(reads.last(), large.size);
    }

    // A progress call that says stop ends the pass, on every thread: no
    // further call follows, and the result is marked cancelled and holds
    // nothing.
    void stopsWhenAsked_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("stopAtCall");
        for (const auto& [name, mode] : {std::pair("History", QueryMode::History),
                                         std::pair("journal", QueryMode::SalesJournal)}) {
            for (const int threads : {1, 3}) {
                for (const int stopAt : {1, 2, 4})
                    QTest::addRow("%s, %d threads, call %d", name, threads, stopAt)
                        << int(mode) << threads << stopAt;
            }
        }
    }
    void stopsWhenAsked() {
        QFETCH(int, mode);
        QFETCH(int, threads);
        QFETCH(int, stopAtCall);
        const LargeStore large(100);
        QueryPassOptions options;
        options.threads = threads;
        options.parallelFrom = 0;
        int calls = 0;
        // For example, with stopAtCall 2 the first call gives 1 < 2 and goes on, and the second
        // gives 2 < 2 and stops. A final count equal to stopAtCall shows that no call came after
        // the stop.
        options.progress = [&](qint64, qint64) { return ++calls < stopAtCall; };
        const QueryPassResult result =
            RunQueryPass(QueryMode(mode), DefaultQueryCriteria(unitedStates()), large.store,
                         unitedStates(), options);
        QCOMPARE(calls, stopAtCall);
        QVERIFY(result.cancelled);
        QCOMPARE(result.matches, 0);
        QCOMPARE(result.history.size(), 0);
        QCOMPARE(result.journalEntries.size(), 0);
        // The same pass left alone finds what it finds.
        options.progress = [](qint64, qint64) { return true; };
        const QueryPassResult whole =
            RunQueryPass(QueryMode(mode), DefaultQueryCriteria(unitedStates()), large.store,
                         unitedStates(), options);
        QVERIFY(!whole.cancelled);
        QVERIFY(whole.matches > 0);
    }

    void absentFileOnThreads() {
        QTemporaryDir dir;
        // The temporary folder holds no invoices file, which must give Absent even with four
        // threads.
        const InvoiceStore store(DataFolder(dir.path()), Beginning);
        QueryPassOptions options;
        options.threads = 4;
        options.parallelFrom = 0;
        const QueryPassResult result =
            RunQueryPass(QueryMode::SalesJournal, DefaultQueryCriteria(unitedStates()), store,
                         unitedStates(), options);
        QCOMPARE(result.status, ScanStatus::Absent);
        QCOMPARE(result.matches, 0);
    }

    // The chosen fields read as the field reading rule gives them, whether
    // the line is in the usual quoted form or not.
    void selectedFieldsReadAsSplit_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("quotedForm");
        QTest::newRow("invoice") << invoiceLine(3) << true;
        QTest::newRow("blanks inside quotes") << QByteArray("\" PAID \",\"x\",\"  n  \"") << true;
        QTest::newRow("few fields") << QByteArray("\"PAID\",\"x@y\"") << true;
        QTest::newRow("one empty field") << QByteArray("\"\"") << true;
        QTest::newRow("DELETED") << QByteArray("DELETED") << false;
        QTest::newRow("quoted DELETED") << QByteArray("\"DELETED\",\"a\"") << true;
        QTest::newRow("blanks between fields") << oddLine(0) << false;
        QTest::newRow("unquoted field") << oddLine(1) << false;
        QTest::newRow("empty unquoted field") << oddLine(3) << false;
        QTest::newRow("two commas") << QByteArray("\"a\",,\"b\"") << false;
        QTest::newRow("no comma between") << QByteArray("\"a\"\"b\",\"c\"") << false;
        QTest::newRow("text after a quote") << QByteArray("\"a\"x,\"b\"") << false;
        QTest::newRow("unclosed last field") << QByteArray("\"a\",\"b") << false;
        QTest::newRow("comma at the end") << QByteArray("\"a\",\"b\",") << false;
        QTest::newRow("blank at the start") << QByteArray(" \"a\",\"b\"") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Field edges on every position of the 64-byte blocks the line is
        // read in.
        for (int shift = 0; shift < 70; ++shift) {
            // The first field has shift letters, then 39 fields of (field × 7 + shift) % 13
            // letters follow. As shift runs from 0 to 69, field edges fall at every offset of the
            // 64-byte blocks.
            QByteArray line = "\"" + QByteArray(shift, 'p') + "\"";
            for (int field = 1; field < 40; ++field)
                line += ",\"" + QByteArray((field * 7 + shift) % 13, char('a' + field % 26)) + "\"";
            QTest::addRow("quoted, shifted by %d", shift) << line << true;
            QByteArray broken = line;
            // The first quote at or after byte shift + 60 becomes a comma, which takes the line
            // out of the quoted form at a point that moves across the 64- and 128-byte block edges
            // as shift grows.
            broken[broken.indexOf('"', shift + 60)] = ',';
            QTest::addRow("a quote lost after %d", shift + 60) << broken << false;
        }
    }
    void selectedFieldsReadAsSplit() {
        QFETCH(QByteArray, line);
        QFETCH(bool, quotedForm);
        // Both ways of reading the blocks, where the processor has both.
        for (const bool wide : {false, true}) {
            // Each line is compared once with narrow blocks and once with wide ones.
            SelectedFieldsLine::useWideBlocks(wide);
            compareLine(line);
            // With one field selected, a line in the quoted form must be indexed. Lines outside
            // that form are only compared, not checked for indexing.
            SelectedFieldsLine selected({InvoiceRecord::DateField});
            selected.reset(line);
            if (quotedForm)
                QVERIFY(selected.wasIndexed());
        }
    }
};

QTEST_GUILESS_MAIN(TestQueryOnThreads)
#include "test_query_on_threads.moc"
