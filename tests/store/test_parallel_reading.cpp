// Reading INVOICES.v5 in ranges on several threads gives exactly what one
// pass gives: the same entries byte for byte, the same line count and the
// same file state, on files with DELETED lines, CR-only line ends, lone LFs
// inside lines, blank lines, a cut-off last line and a 10 MB line.

#include "base/regional_settings.h"
#include "store/field_splitter.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"
#include "store/line_ranges.h"
#include "store/line_reader.h"
#include "store_test_support.h"

#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

constexpr qint64 Beginning = 1000;

// Builds one encoded invoice: the address carries blanks to trim and a non-ASCII letter, and every
// seventh index has no number; the month is 1 + i/40%12 and the day 1 + i/9%28, so i = 50 gives
// "2/6/2024", while every eleventh index gets "soon".
QByteArray invoiceLine(int i, const QByteArray& description = {}) {
    InvoiceRecord record;
    record.field(InvoiceRecord::AddressField) =
        QStringLiteral("  Customer %1 & Söhne ").arg(i % 7 == 0 ? QString() : QString::number(i));
    // Runs of one day, some dates that do not read as dates.
    record.field(InvoiceRecord::DateField) =
        i % 11 == 0 ? QStringLiteral("soon")
                    : QStringLiteral("%1/%2/2024").arg(1 + i / 40 % 12).arg(1 + i / 9 % 28);
    // The optional description goes into the third line field, which is how the huge lines are
    // made; the total is i * 3.
    record.field(InvoiceRecord::FirstLineField + 2) = QString::fromLatin1(description);
    record.field(InvoiceRecord::TotalField) = QString::number(i * 3);
    return EncodeInvoiceLine(record);
}

// `count` lines, every fifth DELETED, ended by `end`.
QByteArray lines(int count, const QByteArray& end, int firstIndex = 0) {
    QByteArray bytes;
    for (int i = firstIndex; i < firstIndex + count; ++i) {
        // Indices 3, 8, 13 and so on are DELETED; because the index starts at firstIndex, a second
        // run that starts at 41 continues the same pattern.
        bytes += i % 5 == 3 ? QByteArray("DELETED") : invoiceLine(i);
        bytes += end;
    }
    return bytes;
}

QByteArray mixedEnds() {
    QByteArray bytes;
    const QByteArray ends[] = {"\r\n", "\r", "\r\n\r\n", "\r\r"};
    for (int i = 0; i < 120; ++i) {
        bytes += i % 9 == 4 ? QByteArray("DELETED") : invoiceLine(i);
        // A lone LF is part of the line.
        if (i % 13 == 0)
            bytes += "\n";
        bytes += ends[i % 4];
    }
    return bytes;
}

// Entries are compared as hex, so any byte difference shows up exactly in the QCOMPARE output,
// whatever the encoding.
QStringList entries(const InvoiceListing& listing) {
    QStringList out;
    for (qsizetype i = 0; i < listing.size(); ++i)
        out.append(QString::fromLatin1(listing.entryBytes(i).toByteArray().toHex()));
    return out;
}

// Where lines start in one pass (the reference for range cuts).
QList<qint64> lineStarts(const QByteArray& bytes) {
    // Only a CR ends a line, and a CR LF counts as one end, so an LF alone never starts a line;
    // for example, "a\r\nb\rc" gives {0, 3, 5}, and a file ending in a line end has its own size
    // as its last start.
    QList<qint64> starts{0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            continue;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        starts.append(i + 1);
    }
    return starts;
}

// Invoice files of every shape the readers meet, made once.
const QList<std::pair<const char*, QByteArray>>& shapes() {
    // The table is static, so the 10 MB and 1 MB lines are built only once for all four data
    // functions; the second half of the 10 MB file starts at index 41, so the line numbering runs
    // on past the big line at 40.
    static const QList<std::pair<const char*, QByteArray>> files{
        {"CR LF with DELETED lines", lines(150, "\r\n")},
        {"CR only", lines(150, "\r")},
        {"mixed ends, blank lines, lone LFs", mixedEnds()},
        {"cut-off last line", lines(80, "\r\n") + invoiceLine(80).left(300)},
        {"whole last line without its end", lines(80, "\r\n") + invoiceLine(80)},
        {"ends in a lone CR", lines(80, "\r\n") + invoiceLine(80) + '\r'},
        {"10 MB line in the middle", lines(40, "\r\n") +
                                         invoiceLine(40, QByteArray(10 << 20, 'x')) + "\r\n" +
                                         lines(40, "\r\n", 41)},
        {"1 MB line last, no end", lines(40, "\r\n") + invoiceLine(40, QByteArray(1 << 20, 'y'))},
        {"one line", invoiceLine(1) + "\r\n"},
        {"empty", QByteArray()}};
    return files;
}

void addFiles() {
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& [name, bytes] : shapes())
        QTest::newRow(name) << bytes;
}

} // namespace

class TestParallelReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fixed default locale keeps number and date text independent of the machine running the
    // tests.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void listingOnThreadsMatchesOnePass_data() { addFiles(); }
    void listingOnThreadsMatchesOnePass() {
        QFETCH(QByteArray, bytes);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, bytes);
        const InvoiceStore store(scratch.folder(), Beginning);
        const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
        // A single-thread load is the reference that the split loads must reproduce entry for
        // entry.
        const InvoiceListing onePass = LoadInvoiceListing(store, regional, 1);
        QVERIFY(onePass.fileExists());
        QVERIFY(onePass.fileState().stamp.valid);
        QCOMPARE(onePass.lineCount(), store.LineCount());
        const QStringList expected = entries(onePass);
        // Thread counts above the number of lines, as in the "one line" and "empty" files, give
        // ranges with nothing in them, and these must still add nothing.
        for (const int threads : {2, 3, 7}) {
            const InvoiceListing split = LoadInvoiceListing(store, regional, threads, 0);
            QVERIFY(split.fileExists());
            QCOMPARE(split.lineCount(), onePass.lineCount());
            // Split loads must record the same file state as one pass, not a state taken per
            // range.
            QVERIFY(split.fileState().stamp.matches(onePass.fileState().stamp));
            QCOMPARE(split.size(), onePass.size());
            QCOMPARE(entries(split), expected);
        }
    }

    // With no invoice file written, a threaded load must report the file as absent and hold no
    // entries and no lines.
    void absentFileOnThreads() {
        ScratchFolder scratch;
        const InvoiceStore store(scratch.folder(), Beginning);
        const InvoiceListing listing =
            LoadInvoiceListing(store, RegionalSettings(QLocale(QStringLiteral("en_US"))), 4, 0);
        QVERIFY(!listing.fileExists());
        QCOMPARE(listing.size(), 0);
        QCOMPARE(listing.lineCount(), 0);
    }

    void cutsFallWhereLinesStart_data() { addFiles(); }
    void cutsFallWhereLinesStart() {
        QFETCH(QByteArray, bytes);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, bytes);
        QFile file(scratch.file(InvoiceStore::FileName));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const QList<qint64> starts = lineStarts(bytes);
        // Part counts up to 40 exceed the line count of the small files, so cuts may repeat, which
        // is why the check allows equal neighbours; any inner cut must be the file size or a true
        // line start, never just after a lone LF.
        for (const int parts : {1, 2, 3, 5, 8, 13, 40}) {
            const QList<qint64> cuts = LineAlignedCuts(file, bytes.size(), parts);
            QCOMPARE(cuts.size(), parts + 1);
            QCOMPARE(cuts.first(), 0);
            QCOMPARE(cuts.last(), bytes.size());
            for (qsizetype k = 1; k < cuts.size(); ++k) {
                QVERIFY(cuts[k] >= cuts[k - 1]);
                QVERIFY2(cuts[k] == bytes.size() || starts.contains(cuts[k]),
                         qPrintable(QStringLiteral("cut %1 of %2").arg(k).arg(parts)));
            }
        }
    }

    // Range readers over one open file give the lines of one pass.
    void rangeReadersGiveTheLinesOfOnePass_data() { addFiles(); }
    void rangeReadersGiveTheLinesOfOnePass() {
        QFETCH(QByteArray, bytes);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, bytes);
        QList<QByteArray> expected;
        {
            // The whole-file reader lives in its own scope, so it is closed before the shared
            // reader opens the same file.
            LineReader reader(scratch.file(InvoiceStore::FileName));
            QByteArrayView line;
            while (reader.next(line))
                expected.append(line.toByteArray());
        }
        LineReader shared(scratch.file(InvoiceStore::FileName));
        const QList<qint64> cuts = LineAlignedCuts(shared.file(), bytes.size(), 3);
        QList<QByteArray> got;
        for (qsizetype k = 0; k + 1 < cuts.size(); ++k) {
            // Each range ends at the next cut except the last, which is given -1; reading the
            // ranges in order must give exactly the lines of one pass, with none split or repeated
            // at a cut.
            LineReader range(shared.file(), cuts[k], k + 2 == cuts.size() ? -1 : cuts[k + 1]);
            QVERIFY(range.isOpen());
            QByteArrayView line;
            while (range.next(line))
                got.append(line.toByteArray());
        }
        QCOMPARE(got, expected);
    }

    // A reader, of the whole file or of a range, tells where the lines it
    // has not returned yet start: after n lines, where line n + 1 starts
    // (the file's size after the last line).
    void offsetFollowsTheLines_data() { addFiles(); }
    void offsetFollowsTheLines() {
        QFETCH(QByteArray, bytes);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, bytes);
        const QList<qint64> starts = lineStarts(bytes);
        // For example, with starts {0, 3, 5} and a 6-byte file, startAfter(1) is 3 and
        // startAfter(3) is 6.
        const auto startAfter = [&](qsizetype lines) {
            return lines < starts.size() ? starts[lines] : qint64(bytes.size());
        };
        LineReader whole(scratch.file(InvoiceStore::FileName));
        QCOMPARE(whole.offset(), 0);
        QByteArrayView line;
        qsizetype read = 0;
        while (whole.next(line))
            QCOMPARE(whole.offset(), startAfter(++read));
        QCOMPARE(whole.offset(), qint64(bytes.size()));
        const QList<qint64> cuts = LineAlignedCuts(whole.file(), bytes.size(), 3);
        // The count carries on across ranges, so each range's offsets are checked against
        // positions in the whole file.
        read = 0;
        for (qsizetype k = 0; k + 1 < cuts.size(); ++k) {
            LineReader range(whole.file(), cuts[k], k + 2 == cuts.size() ? -1 : cuts[k + 1]);
            // A new range reader reports its cut as its offset before it has read anything.
            QCOMPARE(range.offset(), cuts[k]);
            while (range.next(line))
                QCOMPARE(range.offset(), startAfter(++read));
        }
    }

    // The listing reads the few fields its entries need by the rule every
    // other reader of the file uses: its entries are those made from the
    // fields of a whole-line scan, for regular lines and for odd ones.
    void listingReadsFieldsAsEveryScan_data() {
        QTest::addColumn<QByteArray>("bytes");
        for (const auto& [name, bytes] : shapes())
            QTest::newRow(name) << bytes;
        // The odd lines cover blanks and tabs around quotes, text after a closing quote, unquoted
        // fields, a comma inside quotes, too few fields, an unterminated quote, quoted and padded
        // DELETED markers, near-markers, empty and blank lines, a lone quote, a leap day and an
        // impossible date.
        const QList<QByteArray> odd{
            "  \"PAID\" ,\"a@b\",  \" Jo Smith \"  ,\"x\",\"\",\"y\",  \" 3/4/2024 \" ,\"z\"",
            "\"PAID\"trailing,\"\",\"After \"quote\" text\",,,,\"5/6/2024\"",
            "PAID, , Plain Name , , , ,7/8/2024,more",
            "\"PAID\",\"\",\"Comma, inside\",\"\",\"\",\"\",\"9/10/2024\"",
            "\"PAID\",\"\",\"No date at all\"",
            "\"PAID\",\"\",\"Unterminated name",
            "\"PAID\",\"\",\"Quote then nothing\"",
            "\"DELETED\",\"\",\"Quoted marker\"",
            "  DELETED  ,\"\",\"Blank marker\"",
            "DELETEDX,\"\",\"Not a marker\",,,,\"1/2/2024\"",
            "\"deleted\",\"\",\"Lower case\",,,,\"1/2/2024\"",
            "\t\"PAID\",\"\",\"\tTabbed\t\",,,,\"\t1/2/2024\"",
            "",
            " ",
            ",,,,,,,",
            "\"",
            "\"PAID\",\"\",\"Last date field\",,,,\"2/29/2024\"",
            "\"PAID\",\"\",\"Bad date\",,,,\"13/45/2024\"",
        };
        QByteArray oddFile;
        for (const QByteArray& line : odd)
            oddFile += line + "\r\n";
        QTest::newRow("odd lines") << oddFile;
    }
    void listingReadsFieldsAsEveryScan() {
        QFETCH(QByteArray, bytes);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, bytes);
        const InvoiceStore store(scratch.folder(), Beginning);
        const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
        const QByteArray separator = "/";
        QStringList expected;
        // The expected entries come from the store's own scan: deleted lines are skipped, and each
        // other line's number plus its raw date and address fields go through
        // AppendInvoiceListEntry, the same as the listing; the callback returns true for every
        // line.
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            if (invoice.line.isDeleted())
                return true;
            QByteArray entry;
            AppendInvoiceListEntry(
                entry, invoice.number, invoice.line.rawField(InvoiceRecord::DateField),
                invoice.line.rawField(InvoiceRecord::AddressField), regional, separator);
            expected.append(QString::fromLatin1(entry.toHex()));
            return true;
        });
        // Both the one-pass and the three-thread listing must equal the scan-built entries.
        QCOMPARE(entries(LoadInvoiceListing(store, regional, 1)), expected);
        QCOMPARE(entries(LoadInvoiceListing(store, regional, 3, 0)), expected);
    }

    // Fields asked for in any order read the same as in order.
    void fieldsReadTheSameInAnyOrder_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("trim");
        QTest::newRow("invoice") << invoiceLine(3) << true;
        QTest::newRow("invoice as stored") << invoiceLine(3) << false;
        QTest::newRow("blanks, unquoted and odd fields")
            << QByteArray(" \"a\" , b ,\"c\"x,,  \" d \",\"e") << true;
        // This line has fewer fields than FieldCount, so fields past its end must read the same in
        // either order.
        QTest::newRow("short line") << QByteArray("\"PAID\",\"x@y\"") << false;
    }
    void fieldsReadTheSameInAnyOrder() {
        QFETCH(QByteArray, line);
        QFETCH(bool, trim);
        QList<QByteArray> inOrder;
        const FieldSplitter forward(line, trim);
        for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
            inOrder.append(forward.rawField(i).toByteArray());
        // Asking for fields last first must give what forward reading gave, so no field's result
        // may depend on which fields were read before it.
        const FieldSplitter backward(line, trim);
        for (int i = InvoiceRecord::FieldCount - 1; i >= 0; --i)
            QCOMPARE(backward.rawField(i).toByteArray(), inOrder[i]);
        // A splitter reset onto a new line must not keep anything from the previous line, and
        // reading DateField before field 0 checks a jump ahead right after the reset.
        FieldSplitter reused;
        reused.reset("\"other\",\"line\"", trim);
        // Whether trimming is on or off, the quotes around a field are not part of its raw value
        // here.
        QCOMPARE(reused.rawField(1), QByteArrayView("line"));
        reused.reset(line, trim);
        QCOMPARE(reused.rawField(InvoiceRecord::DateField).toByteArray(),
                 inOrder[InvoiceRecord::DateField]);
        QCOMPARE(reused.rawField(0).toByteArray(), inOrder[0]);
    }
};

QTEST_GUILESS_MAIN(TestParallelReading)
#include "test_parallel_reading.moc"
