/*
 * Tests the data folder's lookup of file names and wildcards, and the functions that rewrite,
 * append to and copy files. Each test builds its layout in a fresh ScratchFolder, then checks both
 * the call's result and the folder's entries, so no temporary file may be left behind. FileReplace
 * streams the old file line by line to a callback that writes through a LineWriter, and an
 * optional end callback can abandon the rewrite. The failure cases block the folder's lock or put
 * a folder where a file belongs, and check that the old content survives.
 */
#include "store/data_folder.h"
#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store_test_support.h"

#include <QTest>

// The data folder's case-insensitive names and the safe rewrite of files.
class TestStoreFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesIgnoreLetterCase() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("terms.dat"), "x\r\n");
        const DataFolder folder = scratch.folder();
        // filePath returns the spelling found on disk, so asking for TERMS.DAT yields the
        // lowercase file.
        QCOMPARE(folder.filePath(QStringLiteral("TERMS.DAT")), scratch.file("terms.dat"));
        QVERIFY(folder.exists(QStringLiteral("Terms.Dat")));
        // A file that does not exist yet gets the spelling asked for.
        QCOMPARE(folder.filePath(QStringLiteral("SALESPERSON.DAT")),
                 scratch.file("SALESPERSON.DAT"));
        QVERIFY(!folder.exists(QStringLiteral("SALESPERSON.DAT")));
    }

    void folderPathEndsWithSlash() {
        // path() appends a slash only when one is missing, so both spellings end with exactly one
        // slash.
        QCOMPARE(DataFolder(QStringLiteral("/tmp/x")).path(), QStringLiteral("/tmp/x/"));
        QCOMPARE(DataFolder(QStringLiteral("/tmp/x/")).path(), QStringLiteral("/tmp/x/"));
    }

    void wildcardsIgnoreCase() {
        ScratchFolder scratch;
        const DataFolder folder = scratch.folder();
        // Matching ignores letter case, so "*.dat" finds Settings.DaT, and only files count toward
        // a match.
        QVERIFY(!folder.containsMatching(QStringLiteral("*.dat")));
        scratch.write(QStringLiteral("Settings.DaT"), "");
        QVERIFY(folder.containsMatching(QStringLiteral("*.dat")));
        QVERIFY(!folder.containsMatching(QStringLiteral("*.ini")));
        scratch.makeFolder(QStringLiteral("x.ini")); // folders do not count
        QVERIFY(!folder.containsMatching(QStringLiteral("*.ini")));
    }

    void fileReplaceRewritesLines() {
        ScratchFolder scratch;
        // The second line ends with a lone CR and the third with nothing at all. The callback
        // numbers lines from 1, so skipping number 2 drops "two", and every kept line is rewritten
        // with CRLF.
        scratch.write(QStringLiteral("LIST.DAT"), "one\r\ntwo\rthree");
        const FileResult result =
            FileReplace(scratch.folder(), QStringLiteral("LIST.DAT"),
                        [](qint64 number, QByteArrayView line, LineWriter& out) {
                            if (number != 2)
                                out.writeLine(line);
                        });
        QVERIFY(result.ok);
        QCOMPARE(scratch.read("LIST.DAT"), QByteArray("one\r\nthree\r\n"));
        // Only the rewritten file remains, with no temporary file beside it.
        QCOMPARE(scratch.entries(), QStringList{"LIST.DAT"});
    }

    void abandonedRewriteChangesNothing() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("LIST.DAT"), "one\r\n");
        // The fourth argument is null. The fifth runs after the last line with the count of lines
        // read, here 1, and abandon() makes the whole call fail with its message, leaving no extra
        // file.
        const FileResult result = FileReplace(
            scratch.folder(), QStringLiteral("LIST.DAT"),
            [](qint64, QByteArrayView line, LineWriter& out) { out.writeLine(line); }, nullptr,
            [](qint64 lines, LineWriter& out) {
                QCOMPARE(lines, qint64(1));
                out.abandon(QStringLiteral("no such line"));
            });
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("no such line"));
        QCOMPARE(scratch.entries(), QStringList{"LIST.DAT"});
    }

    // A rewrite that cannot complete leaves the old file whole: no write
    // can take the folder's lock, or the data file's name is a folder the
    // new file cannot replace.
    void failedRewriteKeepsOldFile_data() {
        QTest::addColumn<bool>("lockBlocked");
        QTest::newRow("lock cannot be taken") << true;
        QTest::newRow("folder in the data file's place") << false;
    }
    void failedRewriteKeepsOldFile() {
        QFETCH(bool, lockBlocked);
        ScratchFolder scratch;
        const QByteArray old("keep me\r\n");
        QString target = QStringLiteral("LIST.DAT");
        // Without the lock block, the target name is a folder with something inside, which a file
        // cannot replace. In that case there is no old file, so its content is checked only in the
        // lock case.
        if (!lockBlocked) {
            target = QStringLiteral("FOLDER.DAT");
            scratch.makeFolder(target + "/inner");
        } else {
            scratch.write(target, old);
            scratch.makeFolder(DataFolderLock::FileName);
        }
        const FileResult result = WriteDataFile(scratch.folder(), target, "new\r\n");
        QVERIFY(!result.ok);
        QCOMPARE(result.file, scratch.file(target));
        QVERIFY(!result.message.isEmpty());
        if (lockBlocked)
            QCOMPARE(scratch.read(target), old);
        // No entry with .tmp in its name may remain after either failure.
        QCOMPARE(scratch.entries().filter(QStringLiteral(".tmp")), QStringList());
    }

    void unwritableFolderReportsFailure() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("notafolder"), "file in the folder's place");
        // The folder path names a file, so the write fails and that file's content stays
        // untouched.
        const DataFolder folder(scratch.file("notafolder"));
        const FileResult result = WriteDataFile(folder, QStringLiteral("SETTINGS.DAT"), "x\r\n");
        QVERIFY(!result.ok);
        QCOMPARE(scratch.read("notafolder"), QByteArray("file in the folder's place"));
    }

    void rewriteKeepsPermissions() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("P.DAT"), "old\r\n");
        // The permissions are owner-only. The rewrite replaces the file, yet it must carry these
        // bits over to the new file.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(scratch.file("P.DAT"), permissions));
        QVERIFY(WriteDataFile(scratch.folder(), QStringLiteral("P.DAT"), "new"));
        QCOMPARE(scratch.read("P.DAT"), QByteArray("new"));
        QCOMPARE(QFile::permissions(scratch.file("P.DAT")) & 0x7077,
                 permissions); // owner, group, others
    }

    void appendStartsANewLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("mended");
        // Each row gives the bytes before the append, where "<absent>" means no file, then the
        // bytes after it and whether a CRLF had to be added first. A lone CR counts as a line end,
        // so only text with no ending at all is mended.
        QTest::newRow("absent") << QByteArray("<absent>") << QByteArray("new\r\n") << false;
        QTest::newRow("empty") << QByteArray() << QByteArray("new\r\n") << false;
        QTest::newRow("ended") << QByteArray("old\r\n") << QByteArray("old\r\nnew\r\n") << false;
        QTest::newRow("lone cr") << QByteArray("old\r") << QByteArray("old\rnew\r\n") << false;
        QTest::newRow("unended last line")
            << QByteArray("old") << QByteArray("old\r\nnew\r\n") << true;
    }
    void appendStartsANewLine() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, mended);
        ScratchFolder scratch;
        if (before != "<absent>")
            scratch.write(QStringLiteral("F.DAT"), before);
        // wasMended starts opposite to the expected value, so the comparison passes only if
        // AppendToFile sets the flag itself.
        bool wasMended = !mended;
        QVERIFY(AppendToFile(scratch.file("F.DAT"), "new\r\n", nullptr, &wasMended));
        QCOMPARE(wasMended, mended);
        QCOMPARE(scratch.read("F.DAT"), after);
    }

    void appendToFolderFails() {
        ScratchFolder scratch;
        scratch.makeFolder(QStringLiteral("F.DAT"));
        // A folder in the file's place makes the append fail.
        QVERIFY(!AppendToFile(scratch.file("F.DAT"), "x\r\n").ok);
    }

    void copyIsWhole() {
        ScratchFolder scratch;
        QByteArray bytes;
        // The 300000 bytes cycle through every byte value, zero included, so a copy cut short or
        // stopped at a zero byte would not match.
        for (int i = 0; i < 300000; ++i)
            bytes.append(char(i * 7));
        scratch.write(QStringLiteral("src"), bytes);
        QVERIFY(CopyFileAtomically(scratch.file("src"), scratch.file("dst")));
        QCOMPARE(scratch.read("dst"), bytes);
        // Copying a missing source fails and creates no destination. The entries then list only
        // the source and the first copy, with no temporary file.
        QVERIFY(!CopyFileAtomically(scratch.file("missing"), scratch.file("dst2")).ok);
        QCOMPARE(scratch.entries(), (QStringList{"dst", "src"}));
    }
};

QTEST_GUILESS_MAIN(TestStoreFiles)
#include "test_store_files.moc"
