/*
 * Tests how business settings are written to and read back from the SETTINGS.DAT line file, and
 * how the terms and salesperson lists are loaded. Each test works in its own ScratchFolder: it
 * writes settings or raw bytes, reads them back through the store functions, and compares the
 * result with golden fixture files or with exampleLines() joined by CRLF. Reading and writing fill
 * the live fields of BusinessSettings, but the derived words, captions and beginning number change
 * only on a read or a write; several tests check that timing. A SettingsFileState filled by the
 * tracked write lets a later reread take only the settings that the file changed.
 */
#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/settings_file.h"
#include "store/settings_file_state.h"
#include "store/windows1252.h"
#include "store_test_support.h"

#include "support/crlf_lines.h"

#include <QTest>

namespace {

// The file name in the spelling the tests create. lowerCaseFileNameIsFound shows that a lowercase
// file on disk is also found and kept.
const QString Settings = QStringLiteral("SETTINGS.DAT");

QStringList exampleLines() {
    return {"Harbor Lane Supply Co.",
            "1200 Harbor Lane",
            "Springfield",
            "IL",
            "62701",
            "(217) 555-0142",
            "(217) 555-0143",
            "5",
            "1",
            "Arial",
            "10",
            "header.rtf",
            "Thank you for your business.",
            "Come back soon!",
            "",
            "Visit us on the web at www.harborlanesupply.com",
            " ",
            "1000",
            "0",
            "0"};
}

// Parses raw bytes by writing them to a fresh scratch folder and reading them into
// default-constructed settings, so any field the bytes do not set keeps its default. The folder is
// dropped when the function returns.
BusinessSettings readFrom(const QByteArray& bytes) {
    ScratchFolder scratch;
    scratch.write(Settings, bytes);
    BusinessSettings settings;
    ReadBusinessSettings(scratch.folder(), settings);
    return settings;
}

} // namespace

class TestSettingsFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The written file must match both the golden fixture and the example lines with CRLF endings,
    // which ties the two fixtures to each other. BeginningInvoiceNbr() reads 1000 right after the
    // write because the write refreshes the derived number.
    void exampleSettingsWriteTheExampleFile() {
        ScratchFolder scratch;
        BusinessSettings settings = ExampleBusinessSettings();
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        QCOMPARE(scratch.read(Settings), fixtureBytes(QStringLiteral("settings/example.golden")));
        QCOMPARE(scratch.read(Settings), CrLfLines(exampleLines()));
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(1000));
        BusinessSettings back;
        ReadBusinessSettings(scratch.folder(), back);
        QCOMPARE(back.Company, settings.Company);
        QCOMPARE(back.DefaultMessage, settings.DefaultMessage);
        QCOMPARE(back.TaxShipping, false);
        QCOMPARE(back.Tax_Rate, QStringLiteral("5"));
    }

    // A first run stores the user's own business lines: the example business
    // is only shown as a hint, so the lines stay empty until typed, as does
    // the message line that would name the example's web site.
    void firstRunSettingsWriteTheFirstRunFile() {
        ScratchFolder scratch;
        BusinessSettings settings = FirstRunBusinessSettings();
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        const QByteArray golden = fixtureBytes(QStringLiteral("settings/first_run.golden"));
        QCOMPARE(scratch.read(Settings), golden);
        QStringList lines = exampleLines();
        for (int line : {0, 1, 2, 3, 4, 5, 6, 15})
            lines[line].clear();
        QCOMPARE(golden, CrLfLines(lines));
        QVERIFY(!golden.contains("Harbor") && !golden.contains("www."));
        BusinessSettings back;
        ReadBusinessSettings(scratch.folder(), back);
        QCOMPARE(back.Company, QString());
        QCOMPARE(back.Tax_Rate, QStringLiteral("5"));
        QCOMPARE(back.DefaultMessage[0], QStringLiteral("Thank you for your business."));
        // The tax rate, first message and beginning number come from lines the first-run file
        // keeps, so they read the same as in the example.
        QCOMPARE(back.BeginningInvoiceNbr(), qint64(1000));
    }

    void everyCodePageCharacterRoundTrips() {
        ScratchFolder scratch;
        QString high;
        // Builds one string from the 128 characters that bytes 0x80 to 0xFF map to. The read and
        // write paths must then agree on every high byte of the code page.
        for (int b = 0x80; b <= 0xFF; ++b)
            high += Windows1252::toUnicode(uchar(b));
        BusinessSettings settings = ExampleBusinessSettings();
        settings.Company = high;
        settings.DefaultMessage[3] = high;
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        BusinessSettings back;
        ReadBusinessSettings(scratch.folder(), back);
        QCOMPARE(back.Company, high);
        QCOMPARE(back.DefaultMessage[3], high);

        // The terms list goes through its own loader. The final comparison shows that loading
        // leaves the file's bytes exactly as they were.
        scratch.write(QStringLiteral("TERMS.DAT"), Windows1252::encode(high) + "\r\n");
        QCOMPARE(LoadTermsList(scratch.folder()).entries, QStringList{high});
        QCOMPARE(scratch.read("TERMS.DAT"), Windows1252::encode(high) + "\r\n");
    }

    void seventeenLineFile() {
        const BusinessSettings settings = readFrom(CrLfLines(exampleLines().mid(0, 17)));
        QCOMPARE(settings.BeginningInvoiceNbrText, QStringLiteral("10000"));
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(10000));
        QCOMPARE(settings.TerminologyTax, 0);
        QCOMPARE(settings.TaxWord(), QStringLiteral("TAX"));
        QCOMPARE(settings.derived.TaxLabel, QStringLiteral("Sales Tax"));
        QCOMPARE(settings.TerminologyShipping, 0);
    }

    void missingLinesRepeatTheLastLineRead() {
        // Ends after line 18: lines 19 and 20 read "1" again.
        QStringList texts = exampleLines().mid(0, 17);
        texts << "1";
        const BusinessSettings settings = readFrom(CrLfLines(texts));
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(1));
        QCOMPARE(settings.TerminologyTax, 1);
        QCOMPARE(settings.TerminologyShipping, 1);
        QCOMPARE(settings.ShippingWord(), QStringLiteral("Carriage"));
        QCOMPARE(settings.derived.ShippingLabel, QStringLiteral("Carriage"));

        // A three-line file: every later field reads line 3.
        const BusinessSettings shortFile = readFrom(CrLfLines({"Co", "Street", "0"}));
        QCOMPARE(shortFile.Fax, QStringLiteral("0"));
        QVERIFY(shortFile.TaxShipping);
        QCOMPARE(shortFile.DefaultMessage[3], QStringLiteral("0"));
        QCOMPARE(shortFile.BeginningInvoiceNbrText, QStringLiteral("10000"));
    }

    void emptyOrAbsentFile() {
        // An empty file and a missing file give the same defaults: an empty company, shipping not
        // taxed, number 10000 and terminology 0.
        const BusinessSettings empty = readFrom(QByteArray());
        QCOMPARE(empty.Company, QString());
        QVERIFY(!empty.TaxShipping);
        QCOMPARE(empty.BeginningInvoiceNbr(), qint64(10000));
        QCOMPARE(empty.TerminologyTax, 0);
        ScratchFolder scratch;
        BusinessSettings absent;
        ReadBusinessSettings(scratch.folder(), absent);
        QCOMPARE(absent.BeginningInvoiceNbr(), qint64(10000));
    }

    // Each row replaces one file line, numbered from 1, in the example, and names which parsed
    // value to check along with its expected number.
    void fieldRules_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("9: 0 taxed") << 9 << "0"
                                    << "taxShipping" << qint64(1);
        QTest::newRow("9: 1 not taxed") << 9 << "1"
                                        << "taxShipping" << qint64(0);
        QTest::newRow("9: empty not taxed") << 9 << ""
                                            << "taxShipping" << qint64(0);
        QTest::newRow("9: 00 not taxed") << 9 << "00"
                                         << "taxShipping" << qint64(0);
        QTest::newRow("18: 2.5") << 18 << "2.5"
                                 << "number" << qint64(2);
        QTest::newRow("18: 3.5") << 18 << "3.5"
                                 << "number" << qint64(4);
        QTest::newRow("18: 2.51") << 18 << "2.51"
                                  << "number" << qint64(3);
        QTest::newRow("18: 12abc") << 18 << "12abc"
                                   << "number" << qint64(12);
        QTest::newRow("18: letters") << 18 << "abc"
                                     << "number" << qint64(0);
        QTest::newRow("18: blanks first") << 18 << "  1500"
                                          << "number" << qint64(1500);
        QTest::newRow("18: negative") << 18 << "-7"
                                      << "number" << qint64(-7);
        QTest::newRow("18: huge") << 18 << "99999999999999999999"
                                  << "number" << qint64(2147483647);
        QTest::newRow("19: 2") << 19 << "2"
                               << "tax" << qint64(2);
        QTest::newRow("19: 3") << 19 << "3"
                               << "tax" << qint64(0);
        QTest::newRow("19: VAT word") << 19 << "VAT"
                                      << "tax" << qint64(0);
        QTest::newRow("20: 1") << 20 << "1"
                               << "shipping" << qint64(1);
        QTest::newRow("20: 2") << 20 << "2"
                               << "shipping" << qint64(0);
    }
    void fieldRules() {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(qint64, expected);
        QStringList texts = exampleLines();
        texts[line - 1] = text;
        const BusinessSettings settings = readFrom(CrLfLines(texts));
        // The "what" column picks the field to check. Any value other than the first three checks
        // TerminologyShipping.
        if (what == u"taxShipping")
            QCOMPARE(qint64(settings.TaxShipping), expected);
        else if (what == u"number")
            QCOMPARE(settings.BeginningInvoiceNbr(), expected);
        else if (what == u"tax")
            QCOMPARE(qint64(settings.TerminologyTax), expected);
        else
            QCOMPARE(qint64(settings.TerminologyShipping), expected);
    }

    // Each row gives the two codes, the five values expected after deriveAtRead, and the shipping
    // caption expected after deriveAtWrite. Only Carriage gains the "+ " prefix at write time;
    // "Shipping" stays the same.
    void terminologyCaptions_data() {
        QTest::addColumn<int>("tax");
        QTest::addColumn<int>("shipping");
        QTest::addColumn<QStringList>("atRead"); // TaxWord, lblTax, exempt heading, word, label
        QTest::addColumn<QString>("shippingLabelAfterOk");
        QTest::newRow("tax, shipping")
            << 0 << 0 << QStringList{"TAX", "Sales Tax", "  Tax Exempt", "Shipping", "Shipping"}
            << "Shipping";
        QTest::newRow("VAT, carriage")
            << 1 << 1 << QStringList{"VAT", "VAT", "  VAT Exempt", "Carriage", "Carriage"}
            << "+ Carriage";
        QTest::newRow("GST") << 2 << 0
                             << QStringList{"GST", "GST", "  GST Exempt", "Shipping", "Shipping"}
                             << "Shipping";
    }
    void terminologyCaptions() {
        QFETCH(int, tax);
        QFETCH(int, shipping);
        QFETCH(QStringList, atRead);
        QFETCH(QString, shippingLabelAfterOk);
        // A default-constructed object is used so that only the two codes set below feed the
        // derivation.
        BusinessSettings settings;
        settings.TerminologyTax = tax;
        settings.TerminologyShipping = shipping;
        // Setting the codes alone does not change the derived values, so deriveAtRead must run
        // before the captions are compared.
        settings.deriveAtRead();
        QCOMPARE((QStringList{settings.TaxWord(), settings.derived.TaxLabel,
                              settings.derived.TaxExemptHeading, settings.ShippingWord(),
                              settings.derived.ShippingLabel}),
                 atRead);
        settings.deriveAtWrite();
        QCOMPARE(settings.derived.ShippingLabel, shippingLabelAfterOk);
    }

    // The live fields change at once; the derived values only when the
    // file is read or written.
    void derivedValuesWaitForReadOrWrite() {
        ScratchFolder scratch;
        BusinessSettings settings = ExampleBusinessSettings();
        settings.BeginningInvoiceNbrText = QStringLiteral("5000");
        settings.TerminologyTax = 1;
        // Before the write, the number and the tax word still show the example's 1000 and TAX,
        // even though both fields were changed.
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(1000));
        QCOMPARE(settings.TaxWord(), QStringLiteral("TAX"));
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(5000));
        QCOMPARE(settings.TaxWord(), QStringLiteral("VAT"));
    }

    // Another copy rewrote SETTINGS.DAT after this copy wrote it (shipping
    // called carriage, so the caption reads "+ Carriage"): a reread takes
    // each setting the file changed, and the words and captions derived
    // from what changed; the rest stays as this copy had it.
    void rereadTakesWhatTheFileChanged_data() {
        // Each row names the one setting the other copy changes, then gives the tax caption,
        // shipping caption and beginning number expected after the reread. Only a changed shipping
        // code resets the caption to its read form, "Shipping"; otherwise the write-time "+
        // Carriage" stays.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("taxLabel");
        QTest::addColumn<QString>("shippingLabel");
        QTest::addColumn<qint64>("beginning");
        QTest::newRow("business name") << "company"
                                       << "Sales Tax"
                                       << "+ Carriage" << qint64(1000);
        QTest::newRow("numbering") << "numbering"
                                   << "Sales Tax"
                                   << "+ Carriage" << qint64(2000);
        QTest::newRow("tax word") << "tax"
                                  << "VAT"
                                  << "+ Carriage" << qint64(1000);
        QTest::newRow("shipping word") << "shipping"
                                       << "Sales Tax"
                                       << "Shipping" << qint64(1000);
    }
    void rereadTakesWhatTheFileChanged() {
        QFETCH(QString, change);
        QFETCH(QString, taxLabel);
        QFETCH(QString, shippingLabel);
        QFETCH(qint64, beginning);
        ScratchFolder scratch;
        BusinessSettings settings = ExampleBusinessSettings();
        settings.TerminologyShipping = 1;
        SettingsFileState state;
        // The tracked write records in state what went into the file, so a later reread can tell
        // which lines another writer changed.
        QVERIFY(WriteTrackedSettings(scratch.folder(), settings, state));
        QCOMPARE(settings.derived.ShippingLabel, QStringLiteral("+ Carriage"));
        settings.Phone = QStringLiteral("typed here"); // not written

        BusinessSettings other = settings;
        // The other copy starts from this one but carries the phone that was actually written. The
        // phone line in the file therefore stays the same, and the typed phone must survive the
        // reread.
        other.Phone = ExampleBusinessSettings().Phone;
        if (change == u"company")
            other.Company = QStringLiteral("Renamed Elsewhere");
        else if (change == u"numbering")
            other.BeginningInvoiceNbrText = QStringLiteral("2000");
        else if (change == u"tax")
            other.TerminologyTax = 1;
        else
            other.TerminologyShipping = 0;
        // Writes the other copy's lines directly, bypassing the tracked write, so state still
        // describes this copy's own write.
        QVERIFY(WriteDataFile(scratch.folder(), Settings, EncodeBusinessSettings(other)));

        const SettingsReread reread = RereadSettingsIfChanged(scratch.folder(), settings, state);
        QVERIFY(reread.reread);
        // numberingChanged is true only for the numbering row, where the beginning number moves
        // from 1000 to 2000.
        QCOMPARE(reread.numberingChanged(), beginning != 1000);
        QCOMPARE(settings.BeginningInvoiceNbr(), beginning);
        QCOMPARE(settings.derived.TaxLabel, taxLabel);
        QCOMPARE(settings.derived.ShippingLabel, shippingLabel);
        QCOMPARE(settings.Phone, QStringLiteral("typed here"));
        QCOMPARE(settings.Company, other.Company);
        QCOMPARE(settings.TerminologyTax, other.TerminologyTax);
        QCOMPARE(settings.TerminologyShipping, other.TerminologyShipping);
        // A second reread with no new write in between finds nothing changed.
        QVERIFY(!RereadSettingsIfChanged(scratch.folder(), settings, state).reread);

        // Gone from the folder: nothing to take, the settings in force stay.
        QVERIFY(QFile::remove(scratch.file(Settings)));
        QVERIFY(!RereadSettingsIfChanged(scratch.folder(), settings, state).reread);
        QCOMPARE(settings.Company, other.Company);
        // After the file is removed, the values taken by the first reread are still in force.
        QCOMPARE(settings.BeginningInvoiceNbr(), beginning);
    }

    void extraLinesAreDroppedByTheNextWrite() {
        ScratchFolder scratch;
        scratch.write(Settings, CrLfLines(exampleLines()) + "extra\r\nmore\r\n");
        BusinessSettings settings;
        ReadBusinessSettings(scratch.folder(), settings);
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(1000));
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        QCOMPARE(scratch.read(Settings), CrLfLines(exampleLines()));
    }

    void failedWriteKeepsOldFileAndStillDerives() {
        ScratchFolder scratch;
        scratch.write(Settings, CrLfLines(exampleLines()));
        scratch.makeFolder(DataFolderLock::FileName); // no write can take the lock
        BusinessSettings settings = ExampleBusinessSettings();
        settings.BeginningInvoiceNbrText = QStringLiteral("7");
        // The write fails, names the settings file in its result and leaves the old bytes in
        // place. The derived number still becomes 7, so derivation runs whether or not the file
        // was replaced.
        const FileResult result = WriteBusinessSettings(scratch.folder(), settings);
        QVERIFY(!result.ok);
        QCOMPARE(result.file, scratch.file(Settings));
        QCOMPARE(scratch.read(Settings), CrLfLines(exampleLines()));
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(7));
    }

    void lowerCaseFileNameIsFound() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("settings.dat"), CrLfLines(exampleLines()));
        BusinessSettings settings;
        ReadBusinessSettings(scratch.folder(), settings);
        QCOMPARE(settings.Company, QStringLiteral("Harbor Lane Supply Co."));
        // The write goes to the existing lowercase file, and the folder ends with that one entry
        // and no uppercase copy.
        QVERIFY(WriteBusinessSettings(scratch.folder(), settings));
        QCOMPARE(scratch.entries(), QStringList{"settings.dat"});
    }

    void defaultListsAreWrittenWhenMissing() {
        ScratchFolder scratch;
        // With no terms file present, loading succeeds and returns the 15 default terms. It also
        // writes them out, matching the golden fixture; entry 4 is a separator of 43 dashes.
        const ListLoadResult terms = LoadTermsList(scratch.folder());
        QVERIFY(terms.result.ok);
        QCOMPARE(terms.entries.size(), 15);
        QCOMPARE(terms.entries, DefaultTerms());
        QCOMPARE(terms.entries[4], QString(43, u'-'));
        QCOMPARE(scratch.read("TERMS.DAT"), fixtureBytes(QStringLiteral("settings/terms.golden")));
        // The salesperson list gets its own two defaults, written out with CRLF endings.
        const ListLoadResult people = LoadSalesPersonList(scratch.folder());
        QCOMPARE(people.entries, (QStringList{"Ardo", "Mirel"}));
        QCOMPARE(scratch.read("SALESPERSON.DAT"), QByteArray("Ardo\r\nMirel\r\n"));
    }

    void emptyListStaysEmpty() {
        ScratchFolder scratch;
        // An existing empty file is not treated as missing: no defaults are loaded and nothing is
        // written.
        scratch.write(QStringLiteral("SALESPERSON.DAT"), QByteArray());
        QVERIFY(LoadSalesPersonList(scratch.folder()).entries.isEmpty());
        QCOMPARE(scratch.read("SALESPERSON.DAT"), QByteArray());
    }

    void compactionDropsBlankOnlyLines() {
        ScratchFolder scratch;
        // Lines holding only spaces, or nothing, are dropped. A tab-led line with text, leading
        // and trailing spaces, and a repeated entry all stay. The file is rewritten compacted
        // under its lowercase name, with the unended last line given CRLF and no other file left
        // behind.
        scratch.write(QStringLiteral("terms.dat"), "NET 10\r\n  \r\n\r\n\tX\r\n C.O.D. \r\nNET 10");
        const ListLoadResult terms = LoadTermsList(scratch.folder());
        QCOMPARE(terms.entries, (QStringList{"NET 10", "\tX", " C.O.D. ", "NET 10"}));
        QCOMPARE(scratch.read("terms.dat"), QByteArray("NET 10\r\n\tX\r\n C.O.D. \r\nNET 10\r\n"));
        QCOMPARE(scratch.entries(), QStringList{"terms.dat"});
    }

    void unwritableFolderStillOffersDefaults() {
        ScratchFolder scratch;
        scratch.write(QStringLiteral("plain"), "a file, not a folder");
        // The folder path names a plain file, so the defaults cannot be written. The result
        // reports failure, yet the defaults are still returned.
        const ListLoadResult terms = LoadTermsList(DataFolder(scratch.file("plain")));
        QVERIFY(!terms.result.ok);
        QCOMPARE(terms.entries, DefaultTerms());
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "test_settings_files.moc"
