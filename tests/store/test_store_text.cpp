/*
 * Tests the Windows-1252 codec and the line splitting used on store data files. Every byte must
 * round-trip, and characters outside the code page must encode as '?'. SplitLines over a buffer
 * and LineReader over a file must give the same lines for each line-end mode. The file cases first
 * write their bytes into a ScratchFolder and then read them back.
 */
#include "store/line_reader.h"
#include "store/windows1252.h"
#include "store_test_support.h"

#include <QTest>

// The code page of the data files and the way their lines are read.
class TestStoreText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyByteReadsBackUnchanged() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Getting 256 characters back shows that each byte decodes to exactly one UTF-16 unit,
        // including the bytes the code page leaves undefined.
        const QString text = Windows1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Windows1252::encode(text), all);
    }

    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Invoice 1001") << QStringLiteral("Invoice 1001");
        // Bytes 0x80 to 0x9F are where the code page differs from Latin-1, and these rows cover
        // that range.
        QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("\u20AC");
        QTest::newRow("curly quotes")
            << QByteArray("\x93Hi\x94") << QStringLiteral("\u201CHi\u201D");
        QTest::newRow("dashes") << QByteArray("\x96\x97") << QStringLiteral("\u2013\u2014");
        QTest::newRow("y diaeresis") << QByteArray("\x9F") << QStringLiteral("\u0178");
        QTest::newRow("latin-1 part")
            << QByteArray("caf\xE9 \xA9\xFF") << QStringLiteral("caf\u00E9 \u00A9\u00FF");
        // Bytes with no character here decode to the C1 control with the same value, so encoding
        // them gives the same byte back.
        QTest::newRow("undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                         << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Windows1252::decode(bytes), text);
        QCOMPARE(Windows1252::encode(text), bytes);
    }

    void unencodableCharactersBecomeQuestionMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cyrillic") << QStringLiteral("\u0416a") << QByteArray("?a");
        // U+0080 still has no byte, since 0x80 is the euro sign.
        QTest::newRow("c1 control the code page lacks")
            << QStringLiteral("\u0080") << QByteArray("?");
        // U+1F600 is a surrogate pair in QString but still yields a single '?'.
        QTest::newRow("emoji is one character")
            << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    }
    void unencodableCharactersBecomeQuestionMarks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Windows1252::encode(text), bytes);
    }

    void splitLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ends");
        QTest::addColumn<QStringList>("lines");
        // CrOrCrLf ends lines only at CR or CR LF, so a lone LF stays inside the line as data.
        const int cr = int(LineEnds::CrOrCrLf);
        const int lf = int(LineEnds::CrLfOrLf);
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << cr << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb") << cr << QStringList{"a", "b"};
        QTest::newRow("lf stays inside") << QByteArray("a\nb\r\n") << cr << QStringList{"a\nb"};
        QTest::newRow("lf ends where asked")
            << QByteArray("a\nb\r\n") << lf << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx") << cr << QStringList{"", "", "x"};
        // The first CR ends "a" on its own, and the CR LF that follows then ends an empty line.
        QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << cr << QStringList{"a", "", "b"};
        // A missing final end still yields the last line, and empty input yields no lines.
        QTest::newRow("no end") << QByteArray("last") << cr << QStringList{"last"};
        QTest::newRow("empty") << QByteArray() << cr << QStringList{};
    }
    void splitLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, ends);
        QFETCH(QStringList, lines);
        QStringList got;
        for (QByteArrayView line : SplitLines(bytes, LineEnds(ends)))
            got.append(QString::fromLatin1(line));
        QCOMPARE(got, lines);

        // The file reader splits the same way.
        ScratchFolder scratch;
        scratch.write(QStringLiteral("f"), bytes);
        LineReader reader(scratch.file(QStringLiteral("f")), LineEnds(ends));
        QStringList read;
        QByteArrayView line;
        while (reader.next(line))
            read.append(QString::fromLatin1(line));
        QCOMPARE(read, lines);
    }

    // Line ends that fall on the reader's block boundaries, and a line
    // much longer than a block.
    void readerHandlesBlockBoundaries() {
        ScratchFolder scratch;
        QByteArray bytes;
        QList<QByteArray> expected;
        const int block = 1 << 20;
        expected.append(QByteArray(block - 1, 'a')); // its CR is the block's last byte
        // This line covers more than ten whole 1 MiB blocks.
        expected.append(QByteArray(10 * block + 7, 'b'));
        expected.append(QByteArray("short"));
        // The empty final line is still returned because a CR LF follows it.
        expected.append(QByteArray());
        for (const QByteArray& line : expected)
            bytes += line + "\r\n";
        scratch.write(QStringLiteral("big"), bytes);
        LineReader reader(scratch.file(QStringLiteral("big")));
        QByteArrayView line;
        for (const QByteArray& want : expected) {
            QVERIFY(reader.next(line));
            QCOMPARE(line.size(), want.size());
            QVERIFY(line == QByteArrayView(want));
        }
        QVERIFY(!reader.next(line));
    }

    void readerOfMissingFileReadsNothing() {
        // A file that cannot be opened reports closed, yields no lines and skips nothing.
        LineReader reader(QStringLiteral("/nonexistent/velloran/file"));
        QVERIFY(!reader.isOpen());
        QByteArrayView line;
        QVERIFY(!reader.next(line));
        QCOMPARE(reader.skip(10), qint64(0));
    }

    void binaryBytesAreJustText() {
        // The explicit length keeps the NUL bytes, and NUL and 0xFF split like any other byte,
        // giving lines of 3 and 1.
        QByteArray bytes("\0\x01\xFF\r\n\0", 6);
        const auto lines = SplitLines(bytes);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].size(), 3);
        QCOMPARE(lines[1].size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStoreText)
#include "test_store_text.moc"
