// Writes that keep the data files whole: own temporary files, read-only and
// unreadable files left alone, unfinished last lines set aside, the folder's
// lock, positions taken before writing, and reading many invoices in one
// pass.
#include "base/regional_settings.h"
#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/ini_file.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"
#include "store/list_file.h"
#include "store/product_store.h"
#include "store/settings_file.h"
#include "store/value_stream.h"
#include "store_test_support.h"
#include "support/lock_files.h"

#include <QDateTime>
#include <QTest>

#include <functional>
#include <map>
#include <unistd.h>

namespace {

// File names the stores are expected to write under. Tests compare whole folder listings against
// them, so any other name a write leaves behind shows up as an extra entry.
const QString Invoices = QStringLiteral("INVOICES.v5");
const QString Customers = QStringLiteral("CUSTOMER.v5");
const QString Products = QStringLiteral("PRODUCTS.v5");

// A record that tests tell apart by its first address line alone. Every other field is fixed, so
// two calls with the same name encode to the same bytes, and a name read back from the file
// identifies the line.
InvoiceRecord invoice(const QString& name) {
    InvoiceRecord record;
    record.Address = {name, QStringLiteral("1 Quay"), QString(), QStringLiteral("Port")};
    record.Inv_Date = QStringLiteral("3/4/2024");
    record.Total = QStringLiteral("10.00");
    return record;
}

// One stored invoice line, as on disk with its CR LF. Tests build expected file contents by
// joining these, so comparisons are byte for byte.
QByteArray lineOf(const QString& name) {
    return EncodeInvoiceLine(invoice(name)) + "\r\n";
}

// Fixed customer and product records. The encoding, read-only and unfinished-line tests take them
// as they are or change one field.
const CustomerRecord Customer{{"Ann Lee", "12 Oak Ave", "", "Madison, WI"}, "ann@x.com"};
const ProductRecord Product{"P-1", "Hammer", "5.00", "9.95", "Tools", "N"};

// The superuser passes every permission check, so a test that relies on an unreadable file skips
// when this is true.
bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Counts what a lock wait tells.
struct RecordingObserver : DataFolderLock::WaitObserver {
    // Number of waits begun. A lock taken at once leaves it at 0, and a refused lock in these
    // tests leaves it at 1.
    int started = 0;
    // Number of times a waiting lock looked again while still held. Only checked to be at least 1,
    // since the count depends on timing.
    int polls = 0;
    // Number of waits ended, whether the lock was got or refused. Tests expect it to match
    // started.
    int over = 0;
    void waitStarted() override { ++started; }
    void stillWaiting() override { ++polls; }
    void waitOver() override { ++over; }
};

// Installs an observer, and a short wait, for one test.
struct ObservedLockWaits {
    RecordingObserver observer;
    // Read in the member initializer, before the constructor body sets the new wait, so it holds
    // the wait that was in force before.
    const int oldWait = DataFolderLock::waitTime();
    // Sets a shorter wait and hooks the observer for the object's lifetime only. Tests that expect
    // a refusal then fail after waitMs instead of the suite's 2000 ms.
    explicit ObservedLockWaits(int waitMs) {
        DataFolderLock::setWaitTime(waitMs);
        DataFolderLock::setWaitObserver(&observer);
    }
    ~ObservedLockWaits() {
        // Unhooked first, so the lock code is never left pointing at the observer member, which is
        // destroyed right after this body runs.
        DataFolderLock::setWaitObserver(nullptr);
        DataFolderLock::setWaitTime(oldWait);
    }
};

// The side files that hold set-aside unfinished lines.
QStringList sideFiles(const ScratchFolder& scratch) {
    // Names containing ".unfinished-" are the side files holding cut-off last lines. Tests expect
    // exactly one after a write that found such a line, and none when the last line was whole.
    return scratch.entries().filter(QStringLiteral(".unfinished-"));
}

} // namespace

class TestStoreSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Fixes the default locale for every test, so the listings built with
        // RegionalSettings::current() do not vary with the machine running them.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Lock wait for tests that do not install their own through ObservedLockWaits.
        DataFolderLock::setWaitTime(2000);
    }

    // --- Line breaks -----------------------------------------------------------

    void lineBreaksInValuesBecomeBlanks_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored");
        // A lone LF becomes one blank, so "a\nb" is stored as "a b".
        QTest::newRow("LF") << QStringLiteral("a\nb") << QByteArray("a b");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QByteArray("a b");
        // CR and LF each become a blank: "a\r\nb", 4 characters, is stored as "a  b" with two
        // blanks, keeping the length.
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QByteArray("a  b");
        // Breaks at the ends are kept as blanks, not trimmed: "\na\r" becomes " a ".
        QTest::newRow("at both ends") << QStringLiteral("\na\r") << QByteArray(" a ");
    }
    void lineBreaksInValuesBecomeBlanks() {
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);
        InvoiceRecord record = invoice(value);
        // The same value also goes into a notes field, so a break in any field, not only the
        // address, is covered.
        record.Notes[3] = value;
        const QByteArray invoiceLine = EncodeInvoiceLine(record);
        CustomerRecord customer = Customer;
        customer.Email = value;
        ProductRecord product = Product;
        product.Name = value;
        // All three encoders are checked, and each must show the value quoted with blanks in place
        // of the breaks.
        for (const QByteArray& line :
             {invoiceLine, EncodeCustomerLine(customer), EncodeProductLine(product)}) {
            QVERIFY(!line.contains('\r'));
            QVERIFY(!line.contains('\n'));
            QVERIFY(line.contains("\"" + stored + "\""));
        }
        // Stored and read back, the invoice is one line.
        ScratchFolder scratch;
        // Beginning 1000 means the first stored line is invoice 1001. If the encoded breaks had
        // split the first record, 1002 would be its second half, not "Next".
        const InvoiceStore store(scratch.folder(), 1000);
        QVERIFY(store.AppendInvoice(record));
        QVERIFY(store.AppendInvoice(invoice(QStringLiteral("Next"))));
        // Two appends must give exactly two lines; a break that survived encoding would make the
        // count 3.
        QCOMPARE(store.LineCount(), qint64(2));
        QCOMPARE(store.ReadInvoice(1002)->Address[0], QStringLiteral("Next"));
    }

    // A process killed between making the lock file and writing its details
    // leaves an empty lock file; it must not block the folder until it grows
    // stale.
    void emptyLockFileOfADeadProcessIsTakenOver() {
        ScratchFolder scratch;
        // An empty lock file stands for one whose writer died before filling it in.
        scratch.write(DataFolderLock::FileName, QByteArray());
        QFile lockFile(scratch.file(DataFolderLock::FileName));
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        // Dated 10 seconds back. In lockFileOfAnotherHolder an empty file aged 0 is waited for and
        // refused, so this age is what lets it count as abandoned.
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                     QFileDevice::FileModificationTime));
        lockFile.close();
        const DataFolderLock lock(scratch.folder());
        // The failure message is shown only if the lock was not got, to explain why.
        QVERIFY2(lock, qPrintable(lock.failure(scratch.path()).message));
    }

    // --- Temporary files ---------------------------------------------------------

    // Leftovers of interrupted writes, of this program or an older one, never
    // block a rewrite; the older program's files may hold data and are kept.
    void staleTemporaryFilesDoNotBlock_data() {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("asFolder");
        // An old-style leftover with a fixed name. It may hold data, so every write must leave it
        // in place.
        QTest::newRow("DATA.TMP file") << QStringLiteral("DATA.TMP") << false;
        // The same name as a folder, which a write that tried to create or reuse that name would
        // trip over.
        QTest::newRow("DATA.TMP folder") << QStringLiteral("DATA.TMP") << true;
        QTest::newRow("TEMPFILE.TMP file") << QStringLiteral("TEMPFILE.TMP") << false;
        // This program's own temporary name pattern, made just now. Unlike the day-old one in the
        // next test, it is kept.
        QTest::newRow("recent own temporary file")
            << QStringLiteral("INVOICES.v5.abcd1234.tmp") << false;
    }
    void staleTemporaryFilesDoNotBlock() {
        QFETCH(QString, leftover);
        QFETCH(bool, asFolder);
        ScratchFolder scratch;
        scratch.write(Invoices, lineOf(QStringLiteral("Ada")));
        if (asFolder)
            scratch.makeFolder(leftover);
        else
            scratch.write(leftover, "left by a killed process");
        const InvoiceStore store(scratch.folder(), 1000);
        // Both a store rewrite and a plain data-file write must succeed beside the leftover.
        QVERIFY(store.ReplaceInvoice(1001, invoice(QStringLiteral("Bo"))));
        QVERIFY(WriteDataFile(scratch.folder(), SettingsFileName, "x\r\n"));
        QCOMPARE(scratch.read(Invoices), lineOf(QStringLiteral("Bo")));
        // Afterwards the folder holds the two data files and the leftover, nothing more or less.
        // Sorted, because scratch.entries() is compared as a sorted list.
        QStringList expected{Invoices, SettingsFileName, leftover};
        expected.sort();
        QCOMPARE(scratch.entries(), expected);
    }

    void abandonedOwnTemporaryFilesAreRemovedLater() {
        ScratchFolder scratch;
        scratch.write(Invoices, lineOf(QStringLiteral("Ada")));
        // Same pattern as the kept leftover above; only its age, set below, differs.
        const QString old = QStringLiteral("INVOICES.v5.zzzz9999.tmp");
        scratch.write(old, "half a file");
        QFile file(scratch.file(old));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Backdated one day. Together with the recent file kept above, this shows that age decides
        // whether an own temporary file is removed.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
        file.close();
        // A deletion rewrites the one-line file; the folder must then hold only the invoices file.
        QVERIFY(InvoiceStore(scratch.folder(), 1000).MarkInvoiceDeleted(1001));
        QCOMPARE(scratch.entries(), QStringList{Invoices});
    }

    // --- Read-only and unreadable files ---------------------------------------------

    void readOnlyFilesAreNotChanged_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("write");
        // Each row pairs a write with the file it changes; that file alone is made read-only.
        QTest::newRow("replace an invoice") << Invoices << "replace";
        QTest::newRow("delete an invoice") << Invoices << "delete";
        QTest::newRow("append an invoice") << Invoices << "append";
        QTest::newRow("write the settings") << SettingsFileName << "settings";
        QTest::newRow("add a customer") << Customers << "customer-add";
        QTest::newRow("delete a customer") << Customers << "customer-delete";
        // A list is written as a whole file, through the path rather than the folder.
        QTest::newRow("save a list") << TermsFileName << "list";
        QTest::newRow("write a preference") << PreferencesFileName << "ini";
    }
    // Every write must refuse, name the read-only file, give a message, keep the bytes, and leave
    // no temporary or lock file behind.
    void readOnlyFilesAreNotChanged() {
        QFETCH(QString, file);
        QFETCH(QString, write);
        ScratchFolder scratch;
        // Content suited to the file's kind: an invoice line, a customer line, an ini section, or
        // two plain lines for the settings and list files.
        const QByteArray before = file == Invoices    ? lineOf(QStringLiteral("Ada"))
                                  : file == Customers ? EncodeCustomerLine(Customer) + "\r\n"
                                  : file == PreferencesFileName
                                      ? QByteArray("[General]\r\nKey=1\r\n")
                                      : QByteArray("Line 1\r\nLine 2\r\n");
        scratch.write(file, before);
        // Read bits only: neither owner nor group may write.
        QVERIFY(QFile::setPermissions(scratch.file(file),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const DataFolder folder = scratch.folder();
        const InvoiceStore store(folder, 1000);
        BusinessSettings settings = ExampleBusinessSettings();
        // std::map::at throws for a key not in the map, so a row naming an unknown write ends the
        // test with an exception rather than passing.
        const std::map<QString, std::function<FileResult()>> writes{
            {"replace", [&] { return store.ReplaceInvoice(1001, invoice(QStringLiteral("Bo"))); }},
            {"delete", [&] { return store.MarkInvoiceDeleted(1001); }},
            {"append", [&] { return store.AppendInvoice(invoice(QStringLiteral("Bo"))); }},
            {"settings", [&] { return WriteBusinessSettings(folder, settings); }},
            {"customer-add",
             [&] {
                 // A customer with only the first address line set; the remaining fields are left
                 // empty.
                 return CustomerStore(folder).AppendCustomer({{"B"}, ""});
             }},
            {"customer-delete", [&] { return CustomerStore(folder).DeleteCustomerLine(1); }},
            {"list", [&] { return WriteFileAtomically(scratch.file(file), "New\r\n"); }},
            {"ini",
             [&] {
                 // A preference write to a file that already holds Key=1. The file must keep that
                 // value.
                 return WriteIniValue(QStringLiteral("General"), QStringLiteral("Key"),
                                      QStringLiteral("2"), scratch.file(file));
             }},
        };
        const FileResult result = writes.at(write)();
        QVERIFY(!result.ok);
        QCOMPARE(result.file, scratch.file(file));
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(scratch.read(file), before);
        QCOMPARE(scratch.entries(), QStringList{file});
    }

    // A preferences file that is there but cannot be read is never replaced
    // by one holding a single key.
    void unreadablePreferencesAreNotOverwritten_data() {
        QTest::addColumn<bool>("noPermission");
        // The file exists but only its owner may write it.
        QTest::newRow("no read permission") << true;
        // The name is a symbolic link to a folder, so it exists but cannot be read as a file.
        QTest::newRow("a link to a folder") << false;
    }
    void unreadablePreferencesAreNotOverwritten() {
        QFETCH(bool, noPermission);
        if (noPermission && runningAsRoot())
            QSKIP("the superuser reads every file");
        ScratchFolder scratch;
        const QString ini = scratch.file(PreferencesFileName);
        if (noPermission) {
            scratch.write(PreferencesFileName, "[General]\r\nA=1\r\nB=2\r\n");
            // Write permission only: an existing file that cannot be read.
            QVERIFY(QFile::setPermissions(ini, QFileDevice::WriteOwner));
        } else {
            scratch.makeFolder(QStringLiteral("elsewhere"));
            // The link is created under the preferences file's name.
            QVERIFY(QFile::link(scratch.file("elsewhere"), ini));
        }
        // Writing key C must not produce a file holding C alone, which would lose A and B.
        const FileResult result =
            WriteIniValue(QStringLiteral("General"), QStringLiteral("C"), QStringLiteral("3"), ini);
        QVERIFY(!result.ok);
        QVERIFY(!result.message.isEmpty());
        if (noPermission) {
            // Read permission is given back only so the test can compare the unchanged content.
            QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(scratch.read(PreferencesFileName), QByteArray("[General]\r\nA=1\r\nB=2\r\n"));
        } else {
            // The link is still a link; no regular file was written in its place.
            QVERIFY(QFileInfo(ini).isSymLink());
        }
    }

    // --- Unfinished last lines ----------------------------------------------------------

    // An append cut off by a crash leaves part of a line without its line
    // end. It is no record for any reader, so the number shown for the next
    // invoice is the one it is stored under.
    void readersLeaveOutAnUnfinishedLastLine() {
        ScratchFolder scratch;
        // Two whole lines, invoice 1001 and a DELETED marker as 1002.
        const QByteArray whole = lineOf(QStringLiteral("Ada")) + "DELETED\r\n";
        // A third line cut to its first 120 bytes, with no line end.
        scratch.write(Invoices, whole + lineOf(QStringLiteral("Cut")).left(120));
        // One whole customer followed by the start of a second one, with no line end.
        scratch.write(Customers, EncodeCustomerLine(Customer) + "\r\n\"Cut\",\"1 Ro");
        const InvoiceStore store(scratch.folder(), 1000);
        const InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        // The listing shows one invoice, since the DELETED line is not listed, yet counts two
        // lines; the cut line is counted by neither.
        QCOMPARE(listing.size(), 1);
        QCOMPARE(listing.lineCount(), qint64(2));
        QCOMPARE(store.LineCount(), qint64(2));
        QCOMPARE(store.FileState().lineCount, qint64(2));
        qint64 scanned = 0;
        store.ScanInvoices([&](const ScannedInvoice&) {
            ++scanned;
            return true;
        });
        // Scanning visits the deleted line too, giving 2, but never the cut one.
        QCOMPARE(scanned, qint64(2));
        // 1003 would be the cut line, so single reads, batch reads and replaces all treat it as
        // absent.
        QVERIFY(!store.ReadInvoice(1003).has_value());
        QVERIFY(store.ReadInvoiceLines({1003}).isEmpty());
        QVERIFY(!store.ReplaceInvoice(1003, invoice(QStringLiteral("X"))).ok);
        // Reading customers compacts the file, which sets the line aside.
        FileResult compaction;
        // Compaction must succeed and report the customer file in its notice, while only the whole
        // customer is returned.
        const CustomerList customers = CustomerStore(scratch.folder()).ReadCustomers(&compaction);
        QCOMPARE(customers.toList(), QList<CustomerRecord>{Customer});
        QVERIFY(compaction.notice.contains(QStringLiteral("CUSTOMER.v5")));
    }

    void unfinishedLastLineIsSetAside_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("after");
        const QByteArray invoices = lineOf(QStringLiteral("Ada")) + "DELETED\r\n";
        // The cut line is the start of an encoded invoice without its line end.
        const QByteArray cutInvoice = lineOf(QStringLiteral("Cut")).left(300);
        QTest::newRow("invoice append") << Invoices << invoices << cutInvoice << "append"
                                        << invoices + lineOf(QStringLiteral("New"));
        QTest::newRow("invoice replace") << Invoices << invoices << cutInvoice << "replace"
                                         << lineOf(QStringLiteral("New")) + "DELETED\r\n";
        // Even part of a DELETED marker counts as unfinished and is moved aside.
        QTest::newRow("cut inside DELETED") << Invoices << invoices << QByteArray("DELE")
                                            << "append" << invoices + lineOf(QStringLiteral("New"));
        const QByteArray customers = EncodeCustomerLine(Customer) + "\r\n";
        const QByteArray newCustomer = EncodeCustomerLine({{"New", "1 Rd", "", "Town"}, ""});
        QTest::newRow("customer add") << Customers << customers << QByteArray("\"Cut\",\"\",\"")
                                      << "customer-add" << customers + newCustomer + "\r\n";
        QTest::newRow("customer delete") << Customers << customers + customers
                                         << QByteArray("\"Cut\"") << "customer-delete" << customers;
        const QByteArray products = EncodeProductLine(Product) + "\r\n";
        // The product is appended a second time after the one already stored.
        QTest::newRow("product add")
            << Products << products << QByteArray("\"P-2\",\"Saw\",\"5\"") << "product-add"
            << products + EncodeProductLine(Product) + "\r\n";
    }
    void unfinishedLastLineIsSetAside() {
        QFETCH(QString, file);
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, cut);
        QFETCH(QString, write);
        QFETCH(QByteArray, after);
        ScratchFolder scratch;
        // The file holds whole lines followed by the cut bytes with no line end.
        scratch.write(file, whole + cut);
        const DataFolder folder = scratch.folder();
        const InvoiceStore store(folder, 1000);
        qint64 number = 0;
        FileResult result;
        if (write == u"append")
            result = store.AppendInvoice(invoice(QStringLiteral("New")), &number);
        else if (write == u"replace")
            result = store.ReplaceInvoice(1001, invoice(QStringLiteral("New")));
        else if (write == u"customer-add")
            result = AddCustomerFromInvoice(folder, QStringLiteral("New"), QStringLiteral("1 Rd"),
                                            QString(), QStringLiteral("Town"), QString());
        else if (write == u"customer-delete")
            result = CustomerStore(folder).DeleteCustomerLine(2);
        else
            result = ProductStore(folder).AppendProduct(Product);
        // The write itself succeeds; moving the cut line aside does not make it fail.
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(scratch.read(file), after);
        // Exactly one side file, named after the data file, holds exactly the cut bytes. The
        // result's notice names it so the user can find them.
        const QStringList side = sideFiles(scratch);
        QCOMPARE(side.size(), 1);
        QVERIFY(side[0].startsWith(file + QStringLiteral(".unfinished-")));
        QCOMPARE(scratch.read(side[0]), cut);
        QVERIFY2(result.notice.contains(side[0]), qPrintable(result.notice));
        // The whole part has two lines, 1001 and 1002, so the new invoice is stored third as 1003;
        // the cut line does not take a number.
        if (write == u"append")
            QCOMPARE(number, qint64(1003));
    }

    // A last line that is a whole record, or that a hand-edited file ends
    // otherwise, only lacks its line end: it is completed, not moved.
    void wholeLastLineIsCompleted_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<qint64>("number");
        const QByteArray ada = EncodeInvoiceLine(invoice(QStringLiteral("Ada")));
        QTest::newRow("invoice without line end") << ada << qint64(1002);
        // A lone DELETED marker without its line end is a whole line as well.
        QTest::newRow("DELETED without line end") << QByteArray("DELETED") << qint64(1002);
        // A lone LF is not taken as a line end: the line is completed with CR LF after it.
        QTest::newRow("ends with a lone LF") << ada + "\n" << qint64(1002);
        // Only CR LF ends a line, so two LF-ended records count as one line. The next number is
        // still 1002, and CR LF is added after the final LF.
        QTest::newRow("lines ended by LF alone") << ada + "\n" + ada + "\n" << qint64(1002);
    }
    void wholeLastLineIsCompleted() {
        QFETCH(QByteArray, before);
        QFETCH(qint64, number);
        ScratchFolder scratch;
        scratch.write(Invoices, before);
        const InvoiceStore store(scratch.folder(), 1000);
        // Lines counted before the append are number - 1001, which is 1 in every row.
        QCOMPARE(LoadInvoiceListing(store, RegionalSettings::current()).lineCount(), number - 1001);
        qint64 stored = 0;
        const FileResult result = store.AppendInvoice(invoice(QStringLiteral("New")), &stored);
        QVERIFY(result.ok);
        // No notice, because nothing was set aside.
        QVERIFY(result.notice.isEmpty());
        QCOMPARE(stored, number);
        // The existing bytes stay as they were, and only the missing CR LF and the new line are
        // added.
        QCOMPARE(scratch.read(Invoices), before + "\r\n" + lineOf(QStringLiteral("New")));
        QCOMPARE(store.ReadInvoice(number)->Address[0], QStringLiteral("New"));
        QCOMPARE(sideFiles(scratch), QStringList());
    }

    // --- The folder's lock --------------------------------------------------------------

    void lockNestsWithinAProcess() {
        ScratchFolder scratch;
        {
            // The outer lock holds the folder for this whole block.
            const DataFolderLock outer(scratch.folder());
            QVERIFY(outer.isLocked());
            QVERIFY(scratch.exists(DataFolderLock::FileName));
            // Saving an invoice adds its customer: a write inside a write.
            QVERIFY(InvoiceStore(scratch.folder(), 1000).AppendInvoice(invoice("Ada")));
            QVERIFY(AddCustomerFromInvoice(scratch.folder(), QStringLiteral("Ada"),
                                           QStringLiteral("1 Quay"), QString(),
                                           QStringLiteral("Port"), QString()));
            // A second lock object in the same process is also granted.
            const DataFolderLock inner(scratch.folder());
            QVERIFY(inner.isLocked());
        }
        // Once both locks go out of scope the lock file is gone, leaving only the two data files
        // the writes made.
        QCOMPARE(scratch.entries(), (QStringList{Customers, Invoices}));
    }

    void lockThatCannotBeMadeFailsClearly() {
        ScratchFolder scratch;
        scratch.write(Invoices, lineOf(QStringLiteral("Ada")));
        // A folder in the lock file's place, so the lock file cannot be made.
        scratch.makeFolder(DataFolderLock::FileName);
        const FileResult result =
            InvoiceStore(scratch.folder(), 1000).AppendInvoice(invoice(QStringLiteral("Bo")));
        QVERIFY(!result.ok);
        // The result names the data file the write was for, while its message names the lock file
        // that stopped it.
        QCOMPARE(result.file, scratch.file(Invoices));
        QVERIFY2(result.message.contains(DataFolderLock::FileName), qPrintable(result.message));
        QCOMPARE(scratch.read(Invoices), lineOf(QStringLiteral("Ada")));
        // A lock on a folder that does not exist is refused, and its message says so.
        const DataFolderLock missing(DataFolder(scratch.file("no such folder")));
        QVERIFY(!missing.isLocked());
        QVERIFY(missing.failure(QStringLiteral("x")).message.contains(QStringLiteral("exist")));
    }

    // Whom a lock file names decides whether it is waited for or taken over
    // at once: a holder that is gone gives it up, a live one (on this
    // computer or another) keeps it for two minutes.
    void lockFileOfAnotherHolder_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("ageSecs");
        QTest::addColumn<bool>("takenOver");
        // The holder's id belongs to no running process, so its file is taken over at once.
        QTest::newRow("a process that has ended") << "ended" << 0 << true;
        // A live holder with a fresh file keeps the folder, and the wait ends in a refusal.
        QTest::newRow("a process that runs") << "running" << 0 << false;
        // Three minutes is past the two-minute hold, so even a live holder's file is taken over.
        QTest::newRow("a process that runs, 3 minutes old") << "running" << 180 << true;
        // The id belongs to a running process whose program differs from the one the file names.
        QTest::newRow("its id now runs another program") << "reused id" << 0 << true;
        // The boot identity in the file is not this boot's, so its holder cannot be running.
        QTest::newRow("made before the computer started again") << "other boot" << 0 << true;
        // A holder on another computer cannot be checked from here, so only its age frees the
        // lock.
        QTest::newRow("another computer's copy") << "other computer" << 0 << false;
        QTest::newRow("another computer's copy, 3 minutes old") << "other computer" << 180 << true;
        // An empty file with age 0 may still be being written, so it is waited for, unlike the
        // 10-second-old one above.
        QTest::newRow("empty, being made") << "empty" << 0 << false;
        // Only an id and nothing else, 10 seconds old: taken over.
        QTest::newRow("lines cut short, 10 seconds old") << "cut short" << 10 << true;
    }
    void lockFileOfAnotherHolder() {
        QFETCH(QString, holder);
        QFETCH(int, ageSecs);
        QFETCH(bool, takenOver);
        ScratchFolder scratch;
        // A live process whose id and lock lines several rows use as a holder that is still
        // running.
        LockFiles::RunningProcess running;
        QByteArray content;
        if (holder == u"ended")
            content = LockFiles::HolderLines(LockFiles::EndedProcessId(), QStringLiteral("x"));
        else if (holder == u"running")
            content = running.lockLines();
        else if (holder == u"reused id")
            content = LockFiles::HolderLines(running.pid(), QStringLiteral("velloran"));
        else if (holder == u"other boot")
            content = running.lockLines().replace(QSysInfo::bootUniqueId(), "an earlier boot");
        else if (holder == u"other computer")
            content =
                LockFiles::HolderLines(LockFiles::EndedProcessId(), QStringLiteral("velloran"),
                                       QStringLiteral("another-computer.example"));
        else if (holder == u"cut short")
            content = QByteArray::number(LockFiles::EndedProcessId());
        const QString lockPath = scratch.file(DataFolderLock::FileName);
        LockFiles::Place(lockPath, content, 0644, ageSecs);

        // 300 ms is enough for at least one poll before a refusal.
        const ObservedLockWaits waits(300);
        const DataFolderLock lock(scratch.folder());
        QCOMPARE(lock.isLocked(), takenOver);
        if (takenOver) {
            const QByteArray ours = scratch.read(DataFolderLock::FileName);
            // A taken-over file now starts with this process's id and a newline.
            QVERIFY2(ours.startsWith(QByteArray::number(::getpid()) + '\n'), ours.constData());
            return;
        }
        const QString message = lock.failure(scratch.path()).message;
        QVERIFY2(message.contains(QStringLiteral("another copy of Velloran")), qPrintable(message));
        QVERIFY2(message.contains(lockPath), qPrintable(message));
        // A refusal leaves the other holder's file byte for byte.
        QCOMPARE(scratch.read(DataFolderLock::FileName), content);
        // One wait begun, polled at least once, and ended once.
        QCOMPARE(waits.observer.started, 1);
        QVERIFY(waits.observer.polls >= 1);
        QCOMPARE(waits.observer.over, 1);
    }

    // QLockFile, which earlier versions used, leaves Velloran.lock.rmlock
    // (and chains of them) when killed while removing a stale lock. They
    // never block a write; those whose holder is gone are removed.
    void rmlockFilesOfEarlierVersions_data() {
        QTest::addColumn<QStringList>("holders"); // of .rmlock, .rmlock.rmlock, ...
        QTest::addColumn<QStringList>("kept");
        // A single empty file, 5 seconds old, is removed.
        QTest::newRow("empty, 5 seconds old") << QStringList{"empty"} << QStringList{};
        QTest::newRow("of an ended process") << QStringList{"ended"} << QStringList{};
        // A chain of three nested names is removed entirely.
        QTest::newRow("a chain of three")
            << QStringList{"empty", "ended", "empty"} << QStringList{};
        // A live holder's file stays, yet the lock is still got, as the check below shows.
        QTest::newRow("of a process that runs")
            << QStringList{"running"} << QStringList{DataFolderLock::FileName + ".rmlock"};
    }
    void rmlockFilesOfEarlierVersions() {
        QFETCH(QStringList, holders);
        QFETCH(QStringList, kept);
        ScratchFolder scratch;
        LockFiles::RunningProcess running;
        const qint64 ended = LockFiles::EndedProcessId();
        // The lock file itself belongs to an ended process, so it is taken over whatever the
        // rmlock files hold.
        LockFiles::Place(scratch.file(DataFolderLock::FileName),
                         LockFiles::HolderLines(ended, QStringLiteral("velloran")), 0644, 0);
        // Each holder adds one more ".rmlock" suffix, so the third row makes three nested names.
        QString name = DataFolderLock::FileName;
        for (const QString& holder : holders) {
            name += QStringLiteral(".rmlock");
            const QByteArray content =
                holder == u"running" ? running.lockLines()
                : holder == u"ended" ? LockFiles::HolderLines(ended, QStringLiteral("velloran"))
                                     : QByteArray();
            LockFiles::Place(scratch.file(name), content, 0644, 5);
        }
        const ObservedLockWaits waits(2000);
        {
            // The lock lives only in this block, so it is given back before the folder is listed.
            const DataFolderLock lock(scratch.folder());
            QVERIFY2(lock, qPrintable(lock.failure(scratch.path()).message));
        }
        // Only the files of a live holder remain; the lock file and every other rmlock file are
        // gone.
        QCOMPARE(scratch.entries(), kept);
    }

    // Giving the lock back removes only the file this process made: one
    // that another copy made in its place (after taking over a lock held
    // too long) stays.
    void givingBackLeavesAnotherHoldersFile() {
        ScratchFolder scratch;
        LockFiles::RunningProcess running;
        {
            const DataFolderLock lock(scratch.folder());
            QVERIFY(lock);
            // Stands for another copy taking over: our file is removed and a file with the other
            // holder's lines is written in its place.
            QVERIFY(QFile::remove(scratch.file(DataFolderLock::FileName)));
            scratch.write(DataFolderLock::FileName, running.lockLines());
        }
        // Giving back our lock leaves the other holder's file as written.
        QCOMPARE(scratch.read(DataFolderLock::FileName), running.lockLines());
    }

    // A list file without blank lines is read while another copy holds the
    // lock, without waiting for it; one with blank lines waits, and then
    // says that the lock was the reason.
    void listsAreReadWithoutWaitingForTheLock() {
        ScratchFolder scratch;
        const QByteArray customers = EncodeCustomerLine(Customer) + "\r\n";
        // Two customers with no blank line between them, so compaction has nothing to write.
        scratch.write(Customers, customers + customers);
        scratch.write(SalesPersonFileName, "Ardo\r\nMirel\r\n");
        LockFiles::RunningProcess running;
        // A fresh lock of a live process, which a writer would wait for and then be refused.
        LockFiles::Place(scratch.file(DataFolderLock::FileName), running.lockLines(), 0644, 0);
        const ObservedLockWaits waits(200);

        FileResult compaction;
        QCOMPARE(CustomerStore(scratch.folder()).ReadCustomers(&compaction).size(), 2);
        QVERIFY2(compaction, qPrintable(compaction.message));
        const ListLoadResult people = LoadSalesPersonList(scratch.folder());
        QVERIFY2(people.result, qPrintable(people.result.message));
        QCOMPARE(people.entries, (QStringList{"Ardo", "Mirel"}));
        QVERIFY(CompactListFile(scratch.folder(), Customers));
        // None of the reads, nor a compaction that needed no write, began a wait for the lock.
        QCOMPARE(waits.observer.started, 0);

        // A blank line between the two customers means compaction has to write, and so needs the
        // lock.
        scratch.write(Customers, customers + "\r\n" + customers);
        // The two customers are still returned; only the compaction fails, and its message gives
        // the lock as the reason.
        QCOMPARE(CustomerStore(scratch.folder()).ReadCustomers(&compaction).size(), 2);
        QVERIFY(!compaction);
        QVERIFY2(compaction.message.contains(QStringLiteral("another copy of Velloran")),
                 qPrintable(compaction.message));
        // Exactly one wait, by the compaction, begun and ended.
        QCOMPARE(waits.observer.started, 1);
        QCOMPARE(waits.observer.over, 1);
    }

    // --- Positions before writing -----------------------------------------------------

    void appendTakesThePositionFromTheFile() {
        ScratchFolder scratch;
        // Two lines, so the next number before any other write is 1003.
        scratch.write(Invoices, lineOf(QStringLiteral("Ada")) + "DELETED\r\n");
        const InvoiceStore store(scratch.folder(), 1000);
        InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        InvoiceFileState known = listing.fileState();
        QVERIFY(known.stamp.valid);
        QVERIFY(store.IsUnchanged(known));
        QCOMPARE(known.lineCount, qint64(2));

        // Another process appends meanwhile: the stamp no longer matches, so
        // the file is counted and the number is the stored position.
        QFile other(scratch.file(Invoices));
        // A third line appended outside the store, which changes the file's stamp.
        QVERIFY(other.open(QIODevice::Append));
        other.write(lineOf(QStringLiteral("Other")));
        other.close();
        QVERIFY(!store.IsUnchanged(known));
        qint64 number = 0;
        // The stale state is dropped and the file counted: 3 lines, so "Mine" becomes 1000 + 3 + 1
        // = 1004.
        QVERIFY(store.AppendInvoice(invoice(QStringLiteral("Mine")), &number, &known));
        QCOMPARE(number, qint64(1004));
        QCOMPARE(store.ReadInvoice(1004)->Address[0], QStringLiteral("Mine"));
        // The state after the append is known without reading the file again.
        QCOMPARE(known.lineCount, qint64(4));
        QVERIFY(store.IsUnchanged(known));
        QVERIFY(known.stamp.matches(store.FileState().stamp));

        // While the stamp matches, the count is trusted as it is.
        InvoiceFileState trusted = known;
        // The stamp still matches, so this made-up count of 9 is used as it is: 1000 + 9 + 1 =
        // 1010.
        trusted.lineCount = 9;
        QVERIFY(store.AppendInvoice(invoice(QStringLiteral("Next")), &number, &trusted));
        QCOMPARE(number, qint64(1010));

        // A failed append leaves nothing to trust.
        scratch.makeFolder(DataFolderLock::FileName);
        QVERIFY(!store.AppendInvoice(invoice(QStringLiteral("Lost")), &number, &known).ok);
        // The state is invalidated, so a later append counts the file again instead of trusting
        // it.
        QVERIFY(!known.stamp.valid);
    }

    void rewritesReportTheFileStateAfter() {
        ScratchFolder scratch;
        scratch.write(Invoices, lineOf(QStringLiteral("Ada")) + lineOf(QStringLiteral("Bo")));
        const InvoiceStore store(scratch.folder(), 1000);
        InvoiceFileState after;
        // A replace keeps the line count at 2 and reports a stamp that matches the file.
        QVERIFY(store.ReplaceInvoice(1002, invoice(QStringLiteral("Cy")), &after));
        QCOMPARE(after.lineCount, qint64(2));
        QVERIFY(store.IsUnchanged(after));
        QVERIFY(store.MarkInvoiceDeleted(1001, &after));
        QVERIFY(store.IsUnchanged(after));
        // 1003 is beyond the two lines; the failure clears the reported state.
        QVERIFY(!store.MarkInvoiceDeleted(1003, &after).ok);
        QVERIFY(!after.stamp.valid);
    }

    void listingEntriesCanBeRemovedOneByOne() {
        InvoiceListing listing;
        // Four entries, each a number, a tab and some text.
        for (const char* text : {"1001\tA", "1002\tBb", "1003\tCcc", "1004\tD"})
            listing.append(text);
        // Index 1 drops 1002, leaving 1001, 1003, 1004; index 2 then drops 1004.
        listing.removeAt(1);
        listing.removeAt(2);
        // Index 7 is out of range, and the listing is unchanged.
        listing.removeAt(7);
        QCOMPARE(listing.size(), 2);
        QCOMPARE(listing.entry(0), QStringLiteral("1001\tA"));
        QCOMPARE(listing.entry(1), QStringLiteral("1003\tCcc"));
        QCOMPARE(listing.indexOfNumber(1003), 1);
        // Text of the remaining entries: "1001\tA" is 6 bytes and "1003\tCcc" is 8, giving 14.
        QCOMPARE(listing.textBytes(), qsizetype(14));
    }

    // --- Many invoices in one pass ------------------------------------------------------

    void readInvoiceLinesInOnePass_data() {
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("every line")
            << QList<qint64>{1001, 1002, 1003, 1004} << QList<qint64>{1001, 1003, 1004};
        // 999 and 1000 lie before the first number, 1005 is the cut line, and 1006 and 5000 lie
        // beyond the file.
        QTest::newRow("before, beyond and cut off")
            << QList<qint64>{999, 1000, 1005, 1006, 5000} << QList<qint64>{};
        // Results come back in ascending order, each once, whatever the order and repeats asked
        // for.
        QTest::newRow("unsorted with repeats")
            << QList<qint64>{1004, 1001, 1004, 1003} << QList<qint64>{1001, 1003, 1004};
        QTest::newRow("none") << QList<qint64>{} << QList<qint64>{};
    }
    void readInvoiceLinesInOnePass() {
        QFETCH(QList<qint64>, numbers);
        QFETCH(QList<qint64>, found);
        ScratchFolder scratch;
        // 1001 A, 1002 DELETED, 1003 C, 1004 D, then a cut line that would be 1005.
        scratch.write(Invoices, lineOf("A") + "DELETED\r\n" + lineOf("C") + lineOf("D") +
                                    lineOf("E").left(40));
        const InvoiceStore store(scratch.folder(), 1000);
        QList<qint64> got;
        for (const StoredInvoiceLine& line : store.ReadInvoiceLines(numbers)) {
            got.append(line.number);
            // bytes holds the line without its CR LF and must match the stored line exactly.
            QCOMPARE(line.bytes + "\r\n", lineOf(store.ReadInvoice(line.number)->Address[0]));
            // Decoding the batch-read bytes gives the same record as a single read.
            QCOMPARE(line.record(), *store.ReadInvoice(line.number));
        }
        QCOMPARE(got, found);
    }

    void readInvoiceLinesOfAnAbsentFile() {
        ScratchFolder scratch;
        const InvoiceStore store(scratch.folder(), 1000);
        // The callback form reports a missing file as Absent instead of returning nothing.
        QCOMPARE(store.ReadInvoiceLines(
                     {1001}, [](qint64, const InvoiceLineView&, QByteArrayView) { return true; }),
                 ScanStatus::Absent);
    }

    // --- Compact customer and product lists ---------------------------------------------

    void customerListMatchesTheValueStream() {
        ScratchFolder scratch;
        QByteArray bytes;
        // 20000 records, enough for the memory check below to reflect the compact storage.
        for (int i = 0; i < 20000; ++i) {
            bytes += EncodeCustomerLine({{QStringLiteral("Name %1").arg(i), "Street", "",
                                          QStringLiteral("Town %1").arg(i % 7)},
                                         "n@example.com"}) +
                     "\r\n";
        }
        // A record whose values run over two lines, then a record with a single value. Both must
        // be read as the value stream reads them.
        bytes += "\"Split\",\"over\"\r\n\"two\",\"lines\",\"x\"\r\n\"Short\"\r\n";
        scratch.write(Customers, bytes);
        const CustomerList list = CustomerStore(scratch.folder()).ReadCustomers();
        // The reference: the same bytes split into groups of five values.
        const QList<QStringList> groups = ReadValueGroups(bytes, 5);
        QCOMPARE(list.size(), groups.size());
        // Every 997th record is compared with its group.
        for (qsizetype i = 0; i < list.size(); i += 997) {
            const CustomerRecord record = list.at(i);
            QCOMPARE((QStringList{record.Address[0], record.Address[1], record.Address[2],
                                  record.Address[3], record.Email}),
                     groups[i]);
        }
        // The split record's fourth value comes from its second line: Split, over, two, lines,
        // with x as the email.
        QCOMPARE(list.at(list.size() - 2).Address[3], QStringLiteral("lines"));
        // A record with one value gets blank values for the rest.
        QCOMPARE(list.at(list.size() - 1), (CustomerRecord{{"Short", "", "", ""}, ""}));
        // The records must take less memory than twice the file's size.
        QVERIFY2(list.records().memoryBytes() < 2 * bytes.size(),
                 qPrintable(QString::number(list.records().memoryBytes())));
    }
};

QTEST_GUILESS_MAIN(TestStoreSafety)
#include "test_store_safety.moc"
