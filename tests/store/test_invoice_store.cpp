/*
 * Qt Test cases for the invoice file: how an InvoiceRecord is encoded to one line, how
 * FieldSplitter reads a line's fields, and how InvoiceStore numbers, scans, reads, appends,
 * replaces and marks invoices deleted. An invoice's number is the numbering start given to the
 * store plus its 1-based line number, so DELETED lines still take a number and later invoices keep
 * theirs. FieldSplitter is checked against fieldsByTheRule, a plain byte-by-byte reading of the
 * same rule, on built and random lines. Other cases cover the listing built from a scan, customers
 * added from an invoice, damaged input and a file of a million lines.
 */
#include "base/regional_settings.h"
#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/field_splitter.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"
#include "store/windows1252.h"
#include "store_test_support.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QString Invoices = QStringLiteral("INVOICES.v5");

// Builds a filled invoice with one item line and one note; name sets the first address line so
// that cases can vary it.
InvoiceRecord sampleRecord(const QString& name = QStringLiteral("Ann Lee")) {
    InvoiceRecord record;
    record.Paid = QStringLiteral("PAID");
    record.Email = QStringLiteral("ann@example.com");
    record.Address = {name, QStringLiteral("12 Oak Ave"), QString(),
                      QStringLiteral("Madison, WI  53703")};
    record.Inv_Date = QStringLiteral("3/4/2024");
    record.SalesPerson = QStringLiteral("Ardo");
    record.TermsOfPurchase = QStringLiteral("NET 30 (SIGNATURE)");
    record.Lines[0] = {QStringLiteral("2"),     QStringLiteral("HW-1"),  QStringLiteral("Hammer"),
                       QStringLiteral("14.95"), QStringLiteral("29.90"), QStringLiteral("N")};
    record.Subtotal1 = QStringLiteral("29.90");
    record.Subtotal2 = QStringLiteral("29.90");
    record.Salestax = QStringLiteral("1.50");
    record.Total = QStringLiteral("31.40");
    record.Notes = {QStringLiteral("Thank you for your business."), QString(), QString(),
                    QString()};
    return record;
}

// A record as the store writes it: the encoded fields followed by CR LF.
QByteArray lineOf(const InvoiceRecord& record) {
    return EncodeInvoiceLine(record) + "\r\n";
}

// Trims spaces only and keeps tabs, which matters for the random lines that contain them.
QByteArray trimmedBlanks(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.mid(begin, end - begin);
}

// The field rule read byte by byte, as the reader of record files states it.
QList<QByteArray> fieldsByTheRule(const QByteArray& line, bool trim) {
    // Reference reading of a line. Leading spaces are skipped. A field starting with a quote runs
    // to the next quote, or to the end of the line if there is none, commas included, and anything
    // after the closing quote up to the next comma is dropped. Other fields run to the next comma
    // and are always trimmed, while trim affects only quoted text. For "ab"cd,"e" this gives "ab"
    // and then "e".
    QList<QByteArray> fields;
    qsizetype pos = 0;
    for (;;) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        qsizetype comma = -1;
        if (pos < line.size() && line[pos] == '"') {
            qsizetype quote = line.indexOf('"', pos + 1);
            // With no closing quote the field takes the rest of the line, and with comma left at
            // -1 it becomes the last field.
            if (quote < 0)
                quote = line.size();
            const QByteArray text = line.mid(pos + 1, quote - pos - 1);
            fields.append(trim ? trimmedBlanks(text) : text);
            if (quote < line.size())
                comma = line.indexOf(',', quote + 1);
        } else {
            comma = line.indexOf(',', pos);
            fields.append(trimmedBlanks(line.mid(pos, (comma < 0 ? line.size() : comma) - pos)));
        }
        // No further comma means the current field was the last, so an empty line gives one empty
        // field.
        if (comma < 0)
            return fields;
        pos = comma + 1;
    }
}

// A line of `fields` quoted fields whose lengths make the quotes fall on
// every position of a 64-byte block.
QByteArray quotedLine(int shift, int fields) {
    // Field 0 holds shift copies of 'p', and each later field holds (field * 7 + shift) % 13
    // letters, between 0 and 12, so the quotes land at shifting offsets; with shift 0, field 1 is
    // seven 'b's.
    QByteArray line = "\"" + QByteArray(shift, 'p') + "\"";
    for (int field = 1; field < fields; ++field)
        line += ",\"" + QByteArray((field * 7 + shift) % 13, char('a' + field % 26)) + "\"";
    return line;
}

} // namespace

class TestInvoiceStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the default locale for the whole run, because the date expectations below are written
    // in US month/day order with "/".
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void encodedLineMatchesGoldenFile() {
        // A name with embedded quotes and a comma exercises both the quote replacement and a comma
        // inside a quoted field against the stored golden bytes.
        InvoiceRecord record = sampleRecord(QStringLiteral("Ann \"Big\" Lee, Jr."));
        QCOMPARE(EncodeInvoiceLine(record) + "\r\n",
                 fixtureBytes(QStringLiteral("invoices/encoded_line.golden")));
    }

    void blankRecordHasNForEveryTaxExempt() {
        const QByteArray line = EncodeInvoiceLine(InvoiceRecord{});
        // An empty record is written as NOT PAID with an empty e-mail.
        QVERIFY(line.startsWith("\"NOT PAID\",\"\","));
        // 109 separators between quoted values mean 110 values on the line.
        QCOMPARE(line.count("\",\""), 109);
        // The 15 "N" values are the tax-exempt flags left at their default.
        QCOMPARE(line.count("\"N\""), 15);
    }

    void fieldReadingRule_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("deleted");
        // Each row's last expected field lies past the end of the line and must read as empty.
        QTest::newRow("quoted") << QByteArray("\"a\",\"b c\"") << false
                                << QStringList{"a", "b c", ""} << false;
        QTest::newRow("blanks inside quotes kept")
            << QByteArray("\" a \",\"b\"") << false << QStringList{" a ", "b", ""} << false;
        QTest::newRow("blanks inside quotes trimmed")
            << QByteArray("\" a \",\"b\"") << true << QStringList{"a", "b", ""} << false;
        QTest::newRow("blanks outside quotes")
            << QByteArray("  \"a\"  ,  \"b\"") << false << QStringList{"a", "b", ""} << false;
        QTest::newRow("unquoted") << QByteArray(" x y ,z") << false << QStringList{"x y", "z", ""}
                                  << false;
        QTest::newRow("no quotes at all") << QByteArray("PAID,me@x.com,Bob") << false
                                          << QStringList{"PAID", "me@x.com", "Bob"} << false;
        // The text after a closing quote is skipped up to the comma.
        QTest::newRow("text after closing quote skipped")
            << QByteArray("\"ab\"cd,\"e\"") << false << QStringList{"ab", "e", ""} << false;
        // Without a closing quote the field takes in the comma and the rest of the line.
        QTest::newRow("unterminated quote")
            << QByteArray("\"abc,def") << false << QStringList{"abc,def", "", ""} << false;
        // A first field of DELETED, quoted or not, marks the line deleted, but the same word in a
        // later field does not.
        QTest::newRow("deleted") << QByteArray("DELETED") << false << QStringList{"DELETED", ""}
                                 << true;
        QTest::newRow("quoted deleted")
            << QByteArray("\"DELETED\",\"x\"") << false << QStringList{"DELETED", "x"} << true;
        QTest::newRow("deleted in a later field") << QByteArray("\"PAID\",\"DELETED\"") << false
                                                  << QStringList{"PAID", "DELETED"} << false;
        // An empty line has one empty field and is not deleted.
        QTest::newRow("empty line") << QByteArray() << false << QStringList{"", ""} << false;
    }
    void fieldReadingRule() {
        QFETCH(QByteArray, line);
        QFETCH(bool, trim);
        QFETCH(QStringList, fields);
        QFETCH(bool, deleted);
        const FieldSplitter splitter(line, trim);
        QCOMPARE(splitter.isDeleted(), deleted);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(splitter.field(i), fields[i]);
        // Field 109 is past every row's last field and gives an empty string.
        QCOMPARE(splitter.field(109), QString());
    }

    // Lines of every shape, long and short, read in order and out of order,
    // give the fields the byte-by-byte rule gives.
    void splitterFollowsTheRuleOnAnyLine_data() {
        // The rows are an encoded invoice, 70 shifted quoted lines of 120 fields, the same lines
        // with 40 fields and one quote turned into a comma, a long field, a lone quote at the end
        // and 400 random lines.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("invoice") << EncodeInvoiceLine(sampleRecord());
        for (int shift = 0; shift < 70; ++shift) {
            QTest::addRow("quoted, shifted by %d", shift) << quotedLine(shift, 120);
            QByteArray broken = quotedLine(shift, 40);
            // Replacing the first quote at or after byte shift + 60 with a comma changes how every
            // later quote pairs, so fields are read differently from there on.
            broken[broken.indexOf('"', shift + 60)] = ',';
            QTest::addRow("a quote lost after %d", shift + 60) << broken;
        }
        QTest::newRow("10,000-byte field")
            << "\"a\",\"" + QByteArray(10000, 'n') + "\",\"b\",\"" + QByteArray(63, ' ') + "\"";
        // 200 commas give 201 fields, the last of them opened by a quote that never closes.
        QTest::newRow("quote as the last byte of a long line") << QByteArray(200, ',') + "\"";
        // Random lines of the characters that matter to the rule.
        QRandomGenerator random(20261217);
        // Quote and comma appear twice, so each is drawn twice as often as the other characters;
        // tab is included because only spaces are trimmed.
        const char alphabet[] = {'"', '"', ',', ',', ' ', 'a', 'b', '\t'};
        for (int n = 0; n < 400; ++n) {
            // Random lengths run from 0 to 299 bytes.
            QByteArray line(random.bounded(300), Qt::Uninitialized);
            for (char& c : line)
                c = alphabet[random.bounded(int(sizeof alphabet))];
            QTest::addRow("random %d", n) << line;
        }
    }
    void splitterFollowsTheRuleOnAnyLine() {
        QFETCH(QByteArray, line);
        for (const bool trim : {false, true}) {
            // The expected fields come from the reference rule for this trim setting, and any
            // index past them expects an empty field.
            const QList<QByteArray> expected = fieldsByTheRule(line, trim);
            const auto expectedField = [&](int index) {
                return index < expected.size() ? expected[index] : QByteArray();
            };
            // In order, as a scan of every field reads them.
            const FieldSplitter inOrder(line, trim);
            // Reads three indexes past FieldCount, so the ends after the last field are checked
            // too.
            for (int i = 0; i < InvoiceRecord::FieldCount + 3; ++i)
                QCOMPARE(inOrder.rawField(i).toByteArray(), expectedField(i));
            // A later field first, then the earlier ones.
            const FieldSplitter later(line, trim);
            // Jumping to field 40 first and then back to 3 and 0 checks that earlier fields are
            // still answered correctly after the splitter has moved ahead.
            for (int i : {40, 3, 0, 90, 41, 200})
                QCOMPARE(later.rawField(i).toByteArray(), expectedField(i));
            // One splitter reused for the next line.
            FieldSplitter reused(QByteArrayView("\"x\",\"y\",\"z\""), trim);
            QCOMPARE(reused.rawField(2).toByteArray(), QByteArray("z"));
            // reset gives the same splitter a new line, and its reads must carry nothing over from
            // "x","y","z".
            reused.reset(line);
            for (int i = 0; i < expected.size() + 1; ++i)
                QCOMPARE(reused.rawField(i).toByteArray(), expectedField(i));
        }
    }

    void everyCodePageCharacterRoundTrips() {
        ScratchFolder scratch;
        InvoiceRecord record = sampleRecord();
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high.append(char(b));
        // Every high byte of the code page goes into the name, and the note uses the euro sign, an
        // en dash and é, which Windows-1252 can hold.
        record.Address[0] = Windows1252::decode(high);
        record.Notes[3] = QStringLiteral("\u20AC 5 \u2013 caf\u00E9");
        // With a numbering start of 1000, the first line is invoice 1001.
        const InvoiceStore store(scratch.folder(), 1000);
        QVERIFY(store.AppendInvoice(record));
        QCOMPARE(store.ReadInvoice(1001), std::optional<InvoiceRecord>(record));
        // The file holds the raw code page bytes.
        QVERIFY(scratch.read(Invoices).contains(high));
    }

    void numberingCountsDeletedLines() {
        ScratchFolder scratch;
        scratch.write(Invoices, "DELETED\r\n" + lineOf(sampleRecord()) + "DELETED\r\n");
        const InvoiceStore store(scratch.folder(), 1000);
        const InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        QVERIFY(listing.fileExists());
        QCOMPARE(listing.size(), 1);
        QCOMPARE(listing.number(0), qint64(1002));
        // The listing holds one invoice but counts all three lines.
        QCOMPARE(listing.lineCount(), qint64(3));
        // The caption puts two blanks before the bracketed count.
        QCOMPARE(PreviousInvoicesCaption(listing.size()), QStringLiteral("Previous Invoices  [1]"));
        qint64 newNumber = 0;
        QVERIFY(store.AppendInvoice(sampleRecord(), &newNumber));
        QCOMPARE(newNumber, qint64(1004));
        QCOMPARE(store.ReadInvoice(1002)->Address[0], QStringLiteral("Ann Lee"));
        QVERIFY(!store.ReadInvoice(1001).has_value()); // DELETED
        QVERIFY(!store.ReadInvoice(1000).has_value()); // before the first line
        QVERIFY(!store.ReadInvoice(1005).has_value()); // beyond the last
        // A higher numbering start renumbers every invoice at once.
        const InvoiceListing raised =
            LoadInvoiceListing(InvoiceStore(scratch.folder(), 2000), RegionalSettings::current());
        QCOMPARE(raised.number(0), qint64(2002));
        QCOMPARE(raised.indexOfNumber(2004), 1);
        QCOMPARE(raised.indexOfNumber(2003), -1);
    }

    void emptyAndAbsentFiles() {
        ScratchFolder scratch;
        const InvoiceStore store(scratch.folder(), 1000);
        // With no file, the listing reports it absent and the scan returns Absent rather than
        // Failed.
        const InvoiceListing absent = LoadInvoiceListing(store, RegionalSettings::current());
        QVERIFY(!absent.fileExists());
        QCOMPARE(store.ScanInvoices([](const ScannedInvoice&) { return true; }),
                 ScanStatus::Absent);
        scratch.write(Invoices, "");
        const InvoiceListing empty = LoadInvoiceListing(store, RegionalSettings::current());
        QVERIFY(empty.fileExists());
        QCOMPARE(empty.size(), 0);
        QCOMPARE(empty.lineCount(), qint64(0));
        QCOMPARE(PreviousInvoicesCaption(0), QStringLiteral("Previous Invoices  [0]"));
        qint64 number = 0;
        QVERIFY(store.AppendInvoice(sampleRecord(), &number));
        QCOMPARE(number, qint64(1001));
    }

    void unreadableFileIsReportedAsFailed() {
        ScratchFolder scratch;
        // A folder under the invoice file's name cannot be read as a file, so the scan reports
        // Failed and both append and read fail.
        scratch.makeFolder(Invoices);
        const InvoiceStore store(scratch.folder(), 1000);
        QCOMPARE(store.ScanInvoices([](const ScannedInvoice&) { return true; }),
                 ScanStatus::Failed);
        QVERIFY(!store.AppendInvoice(sampleRecord()).ok);
        QVERIFY(!store.ReadInvoice(1001).has_value());
    }

    void scanTrimsAndReadKeepsFields() {
        ScratchFolder scratch;
        // Blanks around the name and an item description of DELETED test the scan's trimming and
        // its deleted check.
        InvoiceRecord record = sampleRecord(QStringLiteral("  Spaced Name  "));
        record.Lines[1].Desc = QStringLiteral("DELETED");
        scratch.write(Invoices, lineOf(record));
        const InvoiceStore store(scratch.folder(), 1000);
        QString scanned;
        bool deleted = true;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            scanned = invoice.line.field(InvoiceRecord::AddressField);
            deleted = invoice.line.isDeleted();
            return true;
        });
        // The scan trims the field, and the DELETED in a later field does not mark the line
        // deleted.
        QCOMPARE(scanned, QStringLiteral("Spaced Name"));
        QVERIFY(!deleted);
        // ReadInvoice keeps the blanks and gives back the exact record.
        QCOMPARE(store.ReadInvoice(1001), std::optional<InvoiceRecord>(record));
    }

    void listEntry_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        // An entry is the number, a tab, the date padded to 13 characters and the trimmed name; a
        // date is rewritten with two-digit month and day and a four-digit year.
        QTest::newRow("date reformatted") << "3/4/2024"
                                          << "Ann Lee"
                                          << "1001\t03/04/2024   Ann Lee";
        // Text that is not a date is kept and padded, and the name's blanks are trimmed.
        QTest::newRow("not a date kept") << "soon"
                                         << " Bob "
                                         << "1001\tsoon         Bob";
        // Text longer than 13 characters gets no padding, so the name follows straight on.
        QTest::newRow("long text stays whole") << "sometime next week"
                                               << "C"
                                               << "1001\tsometime next weekC";
        QTest::newRow("empty date") << ""
                                    << "D"
                                    << "1001\t             D";
        // The two-digit year 99 is read as 1999.
        QTest::newRow("two-digit year") << "12/31/99"
                                        << "E"
                                        << "1001\t12/31/1999   E";
    }
    void listEntry() {
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, entry);
        const RegionalSettings regional = RegionalSettings::current();
        QCOMPARE(InvoiceListEntry(1001, date, name, regional), entry);
        QByteArray bytes;
        // The byte form must match the text form when it is given the same fields as code page
        // bytes together with the "/" separator.
        AppendInvoiceListEntry(bytes, 1001, Windows1252::encode(date), Windows1252::encode(name),
                               regional, "/");
        QCOMPARE(Windows1252::decode(bytes), entry);
    }

    void listEntryUsesTheDateSeparator() {
        const RegionalSettings german{QLocale(QStringLiteral("de_DE"))};
        // Under de_DE the separator becomes "." while the order stays month, day, year, so
        // "14.03.2024" becomes "03.14.2024".
        QCOMPARE(InvoiceListEntry(7, u"14.03.2024", u"X", german),
                 QStringLiteral("7\t03.14.2024   X"));
    }

    void replaceKeepsOtherLinesByteIdentical() {
        ScratchFolder scratch;
        QByteArray before;
        QList<QByteArray> lines;
        for (int i = 1; i <= 7; ++i) {
            // Hand-made lines with odd spacing must survive untouched.
            lines.append(i == 3 ? QByteArray("DELETED")
                                : QByteArray(" \"PAID\" , \"\",\"Customer ") +
                                      QByteArray::number(i) + "\"");
            before += lines.last() + "\r\n";
        }
        scratch.write(Invoices, before);
        const InvoiceStore store(scratch.folder(), 1000);
        const InvoiceRecord record = sampleRecord(QStringLiteral("New \"Name\""));
        QVERIFY(store.ReplaceInvoice(1005, record));
        lines[4] = EncodeInvoiceLine(record);
        // Every other line, the DELETED one included, keeps its exact bytes, and the line ends
        // stay CR LF.
        QCOMPARE(scratch.read(Invoices), lines.join("\r\n") + "\r\n");
        QCOMPARE(scratch.entries(), QStringList{Invoices});
        // The quotes in the new name come back as apostrophes.
        QCOMPARE(store.ReadInvoice(1005)->Address[0], QStringLiteral("New 'Name'"));
    }

    // Replacing or deleting an invoice the file does not hold changes
    // nothing and fails.
    void changeOutsideTheFileFails_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<bool>("deleting");
        for (const bool deleting : {false, true}) {
            const char* what = deleting ? "delete" : "replace";
            QTest::addRow("%s before the first", what) << qint64(1000) << deleting;
            QTest::addRow("%s after the last", what) << qint64(1003) << deleting;
            QTest::addRow("%s far beyond", what) << qint64(1) << deleting;
        }
    }
    void changeOutsideTheFileFails() {
        QFETCH(qint64, number);
        QFETCH(bool, deleting);
        ScratchFolder scratch;
        const QByteArray before = lineOf(sampleRecord()) + lineOf(sampleRecord());
        scratch.write(Invoices, before);
        const InvoiceStore store(scratch.folder(), 1000);
        const FileResult result = deleting ? store.MarkInvoiceDeleted(number)
                                           : store.ReplaceInvoice(number, sampleRecord());
        // Both operations fail, name the invoice file, put the requested number in the message and
        // leave the file untouched.
        QVERIFY(!result.ok);
        QCOMPARE(result.file, scratch.file(Invoices));
        QVERIFY(result.message.contains(QString::number(number)));
        QCOMPARE(scratch.read(Invoices), before);
        QCOMPARE(scratch.entries(), QStringList{Invoices});
    }

    // A replace blocked by the lock fails, names the invoice file and keeps the old bytes.
    void replaceFailureKeepsOldFile() {
        ScratchFolder scratch;
        const QByteArray before = lineOf(sampleRecord());
        scratch.write(Invoices, before);
        scratch.makeFolder(DataFolderLock::FileName); // no write can take the lock
        const FileResult result =
            InvoiceStore(scratch.folder(), 1000).ReplaceInvoice(1001, InvoiceRecord{});
        QVERIFY(!result.ok);
        QCOMPARE(result.file, scratch.file(Invoices));
        QCOMPARE(scratch.read(Invoices), before);
    }

    void markDeletedKeepsLineCount() {
        ScratchFolder scratch;
        scratch.write(Invoices, lineOf(sampleRecord()) + lineOf(sampleRecord()));
        const InvoiceStore store(scratch.folder(), 1000);
        QVERIFY(store.MarkInvoiceDeleted(1002));
        QCOMPARE(store.LineCount(), qint64(2));
        QCOMPARE(scratch.read(Invoices), lineOf(sampleRecord()) + "DELETED\r\n");
        const InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        QCOMPARE(listing.size(), 1);
        QCOMPARE(listing.lineCount(), qint64(2));
    }

    void markDeletedOfAbsentFileFailsAndCreatesNothing() {
        ScratchFolder scratch;
        // Marking an invoice in a missing file fails and creates no file.
        QVERIFY(!InvoiceStore(scratch.folder(), 1000).MarkInvoiceDeleted(1001).ok);
        QVERIFY(!scratch.exists(Invoices));
    }

    void caseVariantFileName() {
        ScratchFolder scratch;
        // The existing file differs from INVOICES.v5 only in letter case. The store appends to it
        // rather than creating a second file, as the line count of 2 and the absent INVOICES.v5
        // show.
        scratch.write(QStringLiteral("invoices.V5"), lineOf(sampleRecord()));
        const InvoiceStore store(scratch.folder(), 1000);
        QVERIFY(store.AppendInvoice(sampleRecord()));
        QCOMPARE(store.LineCount(), qint64(2));
        QVERIFY(!scratch.exists(Invoices));
    }

    void appendAfterUnendedLastLine() {
        ScratchFolder scratch;
        // The only line has no CR LF, yet the append must still start a new line, which gives
        // number 1002 and leaves 1001 readable.
        QByteArray first = EncodeInvoiceLine(sampleRecord());
        scratch.write(Invoices, first);
        const InvoiceStore store(scratch.folder(), 1000);
        qint64 number = 0;
        QVERIFY(store.AppendInvoice(sampleRecord(QStringLiteral("Second")), &number));
        QCOMPARE(number, qint64(1002));
        QCOMPARE(store.ReadInvoice(1002)->Address[0], QStringLiteral("Second"));
        QCOMPARE(store.ReadInvoice(1001)->Address[0], QStringLiteral("Ann Lee"));
    }

    void addCustomerFromInvoice_data() {
        // known holds a customer with an empty second contact line, and each row changes one field
        // of it.
        QTest::addColumn<QStringList>("block"); // name, contact 1..3, e-mail
        QTest::addColumn<int>("linesAfter");
        const QStringList known{"Ann Lee", "12 Oak Ave", "", "Madison, WI", "ann@x.com"};
        // The exact same five fields add nothing.
        QTest::newRow("same line again") << known << 1;
        QStringList otherMail = known;
        otherMail[4] = QStringLiteral("ann@y.com");
        QTest::newRow("other e-mail") << otherMail << 2;
        QStringList caseDiffers = known;
        caseDiffers[0] = QStringLiteral("ann lee");
        // Letter case counts, so a lower-case name makes a new customer.
        QTest::newRow("letter case differs") << caseDiffers << 2;
        QStringList noName = otherMail;
        noName[0].clear();
        // A block with no name, no first contact line or no third contact line is not added,
        // though the call still succeeds.
        QTest::newRow("no name") << noName << 1;
        QStringList noFirst = otherMail;
        noFirst[1].clear();
        QTest::newRow("no first contact line") << noFirst << 1;
        QStringList noThird = otherMail;
        noThird[3].clear();
        QTest::newRow("no third contact line") << noThird << 1;
    }
    void addCustomerFromInvoice() {
        QFETCH(QStringList, block);
        QFETCH(int, linesAfter);
        ScratchFolder scratch;
        const QByteArray known("\"Ann Lee\",\"12 Oak Ave\",\"\",\"Madison, WI\",\"ann@x.com\"\r\n");
        scratch.write(QStringLiteral("CUSTOMER.v5"), known);
        // The call succeeds in every row, and the existing line always stays at the start of the
        // file.
        QVERIFY(AddCustomerFromInvoice(scratch.folder(), block[0], block[1], block[2], block[3],
                                       block[4]));
        const QByteArray after = scratch.read("CUSTOMER.v5");
        QVERIFY(after.startsWith(known));
        QCOMPARE(after.count("\r\n"), linesAfter);
    }

    void customerWithQuoteIsStoredWithApostrophe() {
        ScratchFolder scratch;
        QVERIFY(AddCustomerFromInvoice(scratch.folder(), QStringLiteral("Bo \"B\" Co"),
                                       QStringLiteral("1 Rd"), QString(), QStringLiteral("Town"),
                                       QString()));
        // The quotes are stored as apostrophes.
        QCOMPARE(scratch.read("CUSTOMER.v5"),
                 QByteArray("\"Bo 'B' Co\",\"1 Rd\",\"\",\"Town\",\"\"\r\n"));
        // Saving the same invoice again adds nothing.
        QVERIFY(AddCustomerFromInvoice(scratch.folder(), QStringLiteral("Bo \"B\" Co"),
                                       QStringLiteral("1 Rd"), QString(), QStringLiteral("Town"),
                                       QString()));
        // The repeated save finds the stored record even though its text now has apostrophes, so
        // there is still one line.
        QCOMPARE(scratch.read("CUSTOMER.v5").count("\r\n"), 1);
    }

    void badInputIsReadAsFarAsPossible() {
        ScratchFolder scratch;
        QByteArray bytes;
        // The file holds binary bytes, a line without quotes, a name of 10 << 20 = 10,485,760
        // bytes, a line cut inside a quote, and a last line with neither a closing quote nor a
        // line end.
        bytes += QByteArray("\0\x01\xFF\xFE garbage", 12) + "\r\n";         // binary
        bytes += "PAID,a@b.c,Unquoted Name,x,y,z,1/2/2024\r\n";             // no quotes
        bytes += "\"PAID\",\"\",\"" + QByteArray(10 << 20, 'n') + "\"\r\n"; // 10 MB
        bytes += "\"NOT PAID\",\"\",\"Cut\r\n";                             // short
        bytes += "\"NOT PAID\",\"\",\"Cut";                                 // unfinished
        scratch.write(Invoices, bytes);
        // With a numbering start of 0, each invoice number equals its line number.
        const InvoiceStore store(scratch.folder(), 0);
        const InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        // The first four lines, the binary one included, each count as an invoice.
        QCOMPARE(listing.size(), 4);
        QCOMPARE(listing.lineCount(), qint64(4));
        // Without quotes the fields still split at commas, and the seventh field is the date.
        QCOMPARE(listing.entry(1), QStringLiteral("2\t01/02/2024   Unquoted Name"));
        // "3\t" is 2 bytes, the empty date is padded to 13, and the name adds 10,485,760 bytes.
        QCOMPARE(listing.entryBytes(2).size(), qsizetype(2 + 13 + (10 << 20)));
        // An open quote ends at the line end, so the name is "Cut".
        QCOMPARE(listing.entry(3), QStringLiteral("4\t             Cut"));
        QCOMPARE(store.ReadInvoice(3)->Address[0].size(), qsizetype(10 << 20));
        // The unfinished last line is no invoice.
        QVERIFY(!store.ReadInvoice(5).has_value());
        // The last line both lacks a line end and stops inside an open quote, and it is not
        // counted; appendAfterUnendedLastLine shows that a complete record without a line end is
        // counted.
        QCOMPARE(store.LineCount(), qint64(4));
    }

    void millionLines() {
        ScratchFolder scratch;
        {
            // The file is closed at the end of this block, before the store reads it. Each block
            // holds 10,000 lines with every tenth one DELETED, and it is written 100 times for a
            // million lines.
            QFile file(scratch.file(Invoices));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray line = "\"PAID\",\"\",\"Name\",\"\",\"\",\"\",\"1/2/2024\"\r\n";
            QByteArray block;
            for (int i = 0; i < 10000; ++i)
                block += (i % 10 == 9) ? QByteArray("DELETED\r\n") : line;
            for (int i = 0; i < 100; ++i)
                QCOMPARE(file.write(block), block.size());
        }
        const InvoiceStore store(scratch.folder(), 1000);
        QCOMPARE(store.LineCount(), qint64(1000000));
        const InvoiceListing listing = LoadInvoiceListing(store, RegionalSettings::current());
        // 900,000 invoices remain among 1,000,000 lines.
        QCOMPARE(listing.size(), 900000);
        QCOMPARE(listing.lineCount(), qint64(1000000));
        // Every tenth line is DELETED, the last one included.
        QCOMPARE(listing.number(listing.size() - 1), qint64(1000 + 999999));
        QVERIFY(store.ReadInvoice(1000 + 999999).has_value());
        QVERIFY(!store.ReadInvoice(1000 + 1000000).has_value());
        // One buffer plus offsets: well under twice the entries' text.
        QVERIFY2(listing.memoryBytes() < 2 * listing.textBytes(),
                 qPrintable(QString::number(listing.memoryBytes())));
        qint64 sawLast = 0;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            sawLast = invoice.number;
            return true;
        });
        // The scan's last callback carries the number of the final, DELETED line, so deleted lines
        // reach the callback too.
        QCOMPARE(sawLast, qint64(1000 + 1000000));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceStore)
#include "test_invoice_store.moc"
