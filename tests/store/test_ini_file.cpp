/*
 * Qt Test cases for reading and writing single values in an INI file and for the window placement
 * value helpers. ReadIniValue is checked for name matching, trimming, quoting, comments, duplicate
 * keys, length limits and falling back to the caller's default. WriteIniValue is checked for
 * creating, replacing and inserting a key while keeping the other lines, for code page bytes, and
 * for failing when the data folder lock cannot be taken. The placement cases cover a value of four
 * 8-character numbers, centring a window and deciding when a saved position is off the screen.
 */
#include "store/data_folder_lock.h"
#include "store/ini_file.h"
#include "store/window_placement_value.h"
#include "store/windows1252.h"
#include "store_test_support.h"

#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Most rows share this file: two sections with CR LF line ends, asked for under different
        // section and key names.
        const QByteArray ini("[General]\r\nShow Email Font Hint=No\r\nVelloran=00000120\r\n"
                             "[Other]\r\nKey=other\r\n");
        QTest::newRow("plain") << ini << "General"
                               << "Show Email Font Hint"
                               << "No";
        // Section and key names match whatever their letter case.
        QTest::newRow("case of names ignored") << ini << "GENERAL"
                                               << "show email font hint"
                                               << "No";
        // Key exists in Other but not in General, so the lookup stays within its section and
        // returns the default.
        QTest::newRow("missing key") << ini << "General"
                                     << "Key"
                                     << "dflt";
        QTest::newRow("other section") << ini << "Other"
                                       << "key"
                                       << "other";
        QTest::newRow("missing section") << ini << "Nope"
                                         << "Key"
                                         << "dflt";
        // Blanks around the brackets, the section name, the key and the value are dropped while
        // blanks inside the value are kept, and lone LF line ends are accepted.
        QTest::newRow("blanks around")
            << QByteArray(" [ General ] \n  Key  =  v a  \n") << "General"
            << "Key"
            << "v a";
        // The surrounding double quotes are removed, and the blanks they enclose survive.
        QTest::newRow("quoted value")
            << QByteArray("[General]\r\nKey=\" padded \"\r\n") << "General"
            << "Key"
            << " padded ";
        // A line starting with a semicolon is not a key, so the later Key=yes is found.
        QTest::newRow("comment skipped")
            << QByteArray("[General]\r\n;Key=no\r\nKey=yes\r\n") << "General"
            << "Key"
            << "yes";
        // Of two lines with the same key, the first is the one read.
        QTest::newRow("first key wins")
            << QByteArray("[General]\r\nKey=1\r\nKey=2\r\n") << "General"
            << "Key"
            << "1";
        // A 300-character value with no line end after it is read up to the end of the file and
        // cut to 254 characters.
        QTest::newRow("long value cut to 254")
            << QByteArray("[General]\r\nKey=") + QByteArray(300, 'x') << "General"
            << "Key" << QString(254, u'x');
        // A key present with nothing after "=" gives an empty string, not the default.
        QTest::newRow("empty value") << QByteArray("[General]\r\nKey=\r\n") << "General"
                                     << "Key"
                                     << "";
        // Five bytes including NUL and 0xFF hold no usable section, so the default comes back
        // without any failure.
        QTest::newRow("binary") << QByteArray("\0\xff[\x01=", 5) << "General"
                                << "Key"
                                << "dflt";
    }
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ScratchFolder scratch;
        scratch.write(QStringLiteral("VLR.INI"), content);
        // Every row passes the same default "dflt", so a row expecting it shows that the key was
        // not found.
        QCOMPARE(ReadIniValue(section, key, QStringLiteral("dflt"), scratch.file("VLR.INI")),
                 value);
    }

    void missingFileGivesDefault() {
        // A path that does not exist gives the default rather than an error.
        QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("Show Email Font Hint"),
                              QStringLiteral("YES"), QStringLiteral("/nonexistent/VLR.INI")),
                 QStringLiteral("YES"));
    }

    void write_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // "<absent>" marks the rows that start with no file, as opposed to an empty one; every row
        // writes Sales Journal=1 in General.
        QTest::newRow("creates file")
            << QByteArray("<absent>") << QByteArray("[General]\r\nSales Journal=1\r\n");
        // The existing key is rewritten where it stood, with the caller's spelling "Sales
        // Journal". The comment, the lower-case section header and the neighbouring keys stay as
        // they were.
        QTest::newRow("replaces in place")
            << QByteArray("; mine\r\n[general]\r\na=1\r\nsales journal=old\r\nb=2\r\n")
            << QByteArray("; mine\r\n[general]\r\na=1\r\nSales Journal=1\r\nb=2\r\n");
        // A new key goes after the section's last key, before the blank line that closes the
        // section.
        QTest::newRow("adds key at the end of its section")
            << QByteArray("[General]\r\na=1\r\n\r\n[Other]\r\nx=y\r\n")
            << QByteArray("[General]\r\na=1\r\nSales Journal=1\r\n\r\n[Other]\r\nx=y\r\n");
        // A missing section is appended at the end of the file together with its key.
        QTest::newRow("adds section")
            << QByteArray("[Other]\r\nx=y\r\n")
            << QByteArray("[Other]\r\nx=y\r\n[General]\r\nSales Journal=1\r\n");
        // A line that is not a key is kept and the 0xE9 bytes pass through unchanged, while the
        // lone LF after [General] becomes CR LF in the rewritten file.
        QTest::newRow("keeps unusual lines")
            << QByteArray("junk line\r\n[General]\n\xe9=\xe9\r\n")
            << QByteArray("junk line\r\n[General]\r\n\xe9=\xe9\r\nSales Journal=1\r\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        ScratchFolder scratch;
        if (before != "<absent>")
            scratch.write(QStringLiteral("VLR.INI"), before);
        QVERIFY(WriteIniValue(QStringLiteral("General"), QStringLiteral("Sales Journal"),
                              QStringLiteral("1"), scratch.file("VLR.INI")));
        QCOMPARE(scratch.read("VLR.INI"), after);
        // The written value is read back with an empty default, so a miss would show.
        QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("Sales Journal"), QString(),
                              scratch.file("VLR.INI")),
                 QStringLiteral("1"));
        // Only the INI file is in the folder afterwards.
        QCOMPARE(scratch.entries(), QStringList{"VLR.INI"});
    }

    void highBytesRoundTrip() {
        ScratchFolder scratch;
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high.append(char(b));
        // All high bytes decoded through Windows-1252 make one value that holds every upper
        // character.
        const QString value = Windows1252::decode(high);
        QVERIFY(WriteIniValue(QStringLiteral("General"), QStringLiteral("K"), value,
                              scratch.file("VLR.INI")));
        // The file holds the very bytes that were decoded, so writing encodes back to the code
        // page.
        QCOMPARE(scratch.read("VLR.INI"), "[General]\r\nK=" + high + "\r\n");
        QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("K"), QString(),
                              scratch.file("VLR.INI")),
                 value);
    }

    void unwritableFileKeepsOldContent() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("VLR.INI"), "[General]\r\na=1\r\n");
        scratch.makeFolder(DataFolderLock::FileName); // no write can take the lock
        // A write that cannot take the lock reports failure and leaves the old "a=1" in the file.
        QVERIFY(!WriteIniValue(QStringLiteral("General"), QStringLiteral("a"), QStringLiteral("2"),
                               scratch.file("VLR.INI"))
                     .ok);
        QCOMPARE(scratch.read("VLR.INI"), QByteArray("[General]\r\na=1\r\n"));
    }

    void placementFormat_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("value");
        // -45 is written as a minus sign and seven zero-padded digits, "-0000045"; 120, 11280 and
        // 10470 fill their 8 characters with leading zeros.
        QTest::newRow("negative left") << -45 << 120 << 11280 << 10470
                                       << "-00000450000012000011280"
                                          "00010470";
        QTest::newRow("zeros") << 0 << 0 << 0 << 0 << QString(32, u'0');
        // Values too wide for 8 characters are held at 99999999 and -9999999.
        QTest::newRow("too large kept to eight characters") << 123456789 << -12345678 << 1 << 2
                                                            << "99999999-9999999"
                                                               "0000000100000002";
    }
    void placementFormat() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, value);
        const QString formatted = FormatPlacementValue({left, top, width, height});
        QCOMPARE(formatted, value);
        QCOMPARE(formatted.size(), 32);
        // Clamped values cannot read back as the numbers that were formatted, so the round trip is
        // checked only for rows inside the limits.
        if (left < 99999999 && top > -9999999)
            QCOMPARE(ParsePlacementValue(formatted),
                     std::optional<WindowPlacementRect>({left, top, width, height}));
    }

    void placementParse_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("fields");
        // Each 8-character slice is read on its own. Blanks before the digits are skipped and the
        // characters after them ignored, a slice with no number gives 0, and "    -3.5" gives -4.
        QTest::newRow("blanks and junk") << "     120xxxxxxxx    -3.5   12abc"
                                            "00000001"
                                         << QList<int>{120, 0, -4, 12};
        // Characters past the first 32 are ignored.
        QTest::newRow("longer value")
            << "00000001000000020000000300000004ZZZ" << QList<int>{1, 2, 3, 4};
        // A 16-character value gives left 1, top 2 and width 0, while height is read from the
        // value's last 8 characters, which give 2 again.
        QTest::newRow("short value: height from its last 8")
            << "0000000100000002" << QList<int>{1, 2, 0, 2};
        // "    10.9" gives 10, so the fraction does not raise it.
        QTest::newRow("fraction") << "    10.9"
                                     "       0"
                                     "       0"
                                     "       0"
                                  << QList<int>{10, 0, 0, 0};
        // An empty value still parses, to four zeros.
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0};
    }
    void placementParse() {
        QFETCH(QString, value);
        QFETCH(QList<int>, fields);
        const auto parsed = ParsePlacementValue(value);
        QVERIFY(parsed.has_value());
        QCOMPARE((QList<int>{parsed->left, parsed->top, parsed->width, parsed->height}), fields);
    }

    void notPreviouslyLoadedMeansCentre() {
        // The NotPreviouslyLoaded value parses to no placement. A 6000 by 4000 window on a 19200
        // by 14400 screen is centred at ((19200 - 6000) / 2, (14400 - 4000) / 2) = (6600, 5200).
        QVERIFY(!ParsePlacementValue(NotPreviouslyLoaded).has_value());
        QCOMPARE(CenteredPlacement(6000, 4000, 19200, 14400),
                 (WindowPlacementRect{6600, 5200, 6000, 4000}));
    }

    void guards_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("offScreen");
        // Window 6000 x 4000 on a 19200 x 14400 screen.
        QTest::newRow("on screen") << 100 << 100 << false;
        // At -5400 only 600 twips of the 6000 width stay on screen, which counts as off, while
        // -5300 leaves 700 and keeps the window. The other edges use the same limit: a top of
        // -3400 or 13800 leaves 600 of the 4000 height showing, and a left of 18600 leaves 600 at
        // the right.
        QTest::newRow("beyond left") << -5400 << 100 << true;
        QTest::newRow("just showing on left") << -5300 << 100 << false;
        QTest::newRow("above top") << 100 << -3400 << true;
        QTest::newRow("600 twips at right edge") << 18600 << 100 << true;
        QTest::newRow("700 twips at right edge") << 18500 << 100 << false;
        QTest::newRow("below bottom") << 100 << 13800 << true;
    }
    void guards() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, offScreen);
        QCOMPARE(PlacementIsOffScreen({left, top, 6000, 4000}, 19200, 14400), offScreen);
    }

    void blankCaptionIsNotAKey() {
        // A caption of only blanks cannot serve as a placement key, but blanks around real text do
        // not stop a caption from being used.
        QVERIFY(!PlacementCaptionUsable(QStringLiteral("   ")));
        QVERIFY(PlacementCaptionUsable(QStringLiteral(" Customer List ")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
