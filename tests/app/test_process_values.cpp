/*
 * Tests the start-up helpers: the product name and version text, where the special, program and
 * data folders resolve to, creating the data folder or reporting why it cannot be used, the
 * start-up file check, the one-time copy of data and preferences files into the data folder,
 * reading preferences, and PrepareStartUp, which runs these steps in turn. Each test builds its
 * layout in ScratchFolder temporary folders and compares the helpers' results with paths built
 * from the same scratch folder. Data-driven tests pair a `_data` function that adds rows with a
 * function that fetches them.
 */
#include "app/process_values.h"
#include "store/store_test_support.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The exact notice CopyDataFilesOnFirstStart must return after moving business data, with the data
// folder's path set between the two fixed paragraphs.
QString expectedNotice(const QString& dataFolder) {
    return QStringLiteral(
               "NOTE: To ensure compatibility with file access standards being enforced with "
               "Microsoft Windows Vista or Greater, the data files associated with Velloran "
               "will now be located and referenced in the following folder:\n\n") +
           dataFolder +
           QStringLiteral("\n\nIf you have any backup scripts referencing your data files, "
                          "they should be modified accordingly.");
}

} // namespace

class TestProcessValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The version text must split on dots into exactly three parts, each an integer: "5.2.10"
    // passes, while "5.2" or "5.x.1" fails.
    void namesAndVersion() {
        QCOMPARE(ProductName(), QStringLiteral("Velloran"));
        const QStringList parts = VersionText().split(u'.');
        QCOMPARE(parts.size(), 3);
        for (const QString& part : parts) {
            bool ok = false;
            part.toInt(&ok);
            QVERIFY(ok);
        }
    }

    // The match with XDG_DATA_HOME is checked only when that variable is set; the result must
    // never end in a slash either way.
    void specialFolderFollowsXdgDataHome() {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        if (!xdg.isEmpty())
            QCOMPARE(SpecialFolderPath(), QDir(xdg).absolutePath());
        QVERIFY(!SpecialFolderPath().endsWith(u'/'));
    }

    // The fallback path passed in does not exist, so the program folder is the executable's own
    // folder, made canonical and given a trailing slash.
    void programFolderInBuildTree() {
        ScratchFolder scratch;
        scratch.makeFolder(QStringLiteral("build/src/app"));
        const QString exe = scratch.file("build/src/app");
        QCOMPARE(ResolveProgramFolder(exe, scratch.file("nowhere/share/velloran")),
                 QFileInfo(exe).canonicalFilePath() + u'/');
    }

    // A share/velloran folder beside the executable's bin folder is chosen over the fallback path
    // "/elsewhere", in canonical form with a trailing slash.
    void programFolderWhenInstalled() {
        ScratchFolder scratch;
        scratch.makeFolder(QStringLiteral("prefix/bin"));
        scratch.makeFolder(QStringLiteral("prefix/share/velloran"));
        const QString share = QFileInfo(scratch.file("prefix/share/velloran")).canonicalFilePath();
        QCOMPARE(ResolveProgramFolder(scratch.file("prefix/bin"), QStringLiteral("/elsewhere")),
                 share + u'/');
    }

    // source.dat in the second folder is found while the first has none. Once the first folder
    // holds SOURCE.DAT, that file wins, so either case of the name is matched. With neither file
    // present, the result is an empty string.
    void sourceFileBesideExecutableFirst() {
        ScratchFolder scratch;
        scratch.makeFolder(QStringLiteral("bin"));
        scratch.makeFolder(QStringLiteral("share"));
        scratch.write(QStringLiteral("share/source.dat"), "x");
        QCOMPARE(FindSourceFile(scratch.file("bin"), scratch.file("share")),
                 scratch.file("share/source.dat"));
        scratch.write(QStringLiteral("bin/SOURCE.DAT"), "y");
        QCOMPARE(FindSourceFile(scratch.file("bin"), scratch.file("share")),
                 scratch.file("bin/SOURCE.DAT"));
        QCOMPARE(FindSourceFile(scratch.file("share/none"), scratch.file("none")), QString());
    }

    // With no source file and no program folder, the data folder is the shared folder plus the
    // product's subfolder and a slash, whether or not the shared path ends in a slash.
    void dataFolderDefault() {
        ScratchFolder scratch;
        QCOMPARE(ResolveDataFolder(scratch.path() + "shared", QString(), QString()),
                 scratch.file("shared/Velloran/"));
        QCOMPARE(ResolveDataFolder(scratch.path() + "shared/", QString(), QString()),
                 scratch.file("shared/Velloran/"));
        // Resolving creates nothing.
        QVERIFY(!QFileInfo::exists(scratch.file("shared")));
    }

    // A new account has no ~/.local/share yet (nor the folder XDG_DATA_HOME
    // names): the data folder is made with every missing folder above it.
    // A folder that is there already is used as it is.
    void dataFolderIsMadeWithItsMissingParents_data() {
        QTest::addColumn<QString>("existing"); // made beforehand
        QTest::newRow("nothing above it") << QString();
        QTest::newRow("its parent") << QStringLiteral("home/.local/share");
        QTest::newRow("the folder itself") << QStringLiteral("home/.local/share/Velloran");
    }
    // A folder that exists beforehand is given keep.txt to prove PrepareDataFolder leaves its
    // contents in place. A result of nullopt means the folder now exists and is writable.
    void dataFolderIsMadeWithItsMissingParents() {
        QFETCH(QString, existing);
        ScratchFolder scratch;
        if (!existing.isEmpty()) {
            scratch.makeFolder(existing);
            scratch.write(existing + QStringLiteral("/keep.txt"), "kept");
        }
        const QString folder = ResolveDataFolder(scratch.file("home/.local/share"), {}, {});
        QCOMPARE(folder, scratch.file("home/.local/share/Velloran/"));
        QCOMPARE(PrepareDataFolder(folder), std::nullopt);
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(folder).isWritable());
        if (!existing.isEmpty())
            QCOMPARE(scratch.read(existing + QStringLiteral("/keep.txt")), QByteArray("kept"));
    }

    // A data folder that cannot be used is named with the system's reason.
    void unusableDataFolder_data() {
        QTest::addColumn<QString>("layout"); // what stands at the data folder's path
        QTest::addColumn<QString>("reason");
        // Both rows expect the system's text for ENOTDIR, converted from the local 8-bit encoding
        // that strerror returns.
        QTest::newRow("a file") << "file" << QString::fromLocal8Bit(strerror(ENOTDIR));
        QTest::newRow("a file above it")
            << "file above" << QString::fromLocal8Bit(strerror(ENOTDIR));
    }
    // The reported path has no trailing slash, although the argument had one. The message must
    // show that path with native separators and the reason. A file standing at the path keeps its
    // bytes.
    void unusableDataFolder() {
        QFETCH(QString, layout);
        QFETCH(QString, reason);
        ScratchFolder scratch;
        QString path = scratch.file("Velloran");
        if (layout == u"file") {
            scratch.write(QStringLiteral("Velloran"), "not a folder");
        } else {
            scratch.write(QStringLiteral("share"), "not a folder");
            path = scratch.file("share/Velloran");
        }
        const std::optional<UnusableData> problem = PrepareDataFolder(path + u'/');
        QVERIFY(problem);
        QCOMPARE(problem->path, path);
        QCOMPARE(problem->reason, reason);
        const QString text = UnusableDataFolderText(*problem);
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(text.contains(reason));
        if (layout == u"file")
            QCOMPARE(scratch.read(QStringLiteral("Velloran")), QByteArray("not a folder"));
    }

    // A lower-case settings.dat and an empty INVOICES.v5 both pass. Putting a folder in
    // INVOICES.v5's place makes the check name that file with a non-empty reason; the reason's
    // exact text is not fixed here.
    void unreadableDataFile() {
        ScratchFolder scratch;
        QCOMPARE(CheckStartUpFiles(scratch.folder()), std::nullopt); // nothing there yet
        scratch.write(QStringLiteral("settings.dat"), "Acme\r\n");
        scratch.write(QStringLiteral("INVOICES.v5"), "");
        QCOMPARE(CheckStartUpFiles(scratch.folder()), std::nullopt);
        // A folder where the file should be cannot be read as one.
        QVERIFY(QFile::remove(scratch.file("INVOICES.v5")));
        scratch.makeFolder(QStringLiteral("INVOICES.v5"));
        const std::optional<UnusableData> problem = CheckStartUpFiles(scratch.folder());
        QVERIFY(problem);
        QCOMPARE(problem->path, scratch.file("INVOICES.v5"));
        QVERIFY(!problem->reason.isEmpty());
        const QString text = UnreadableDataFileText(*problem);
        QVERIFY(text.contains(QDir::toNativeSeparators(problem->path)));
        QVERIFY(text.contains(problem->reason));
    }

    // With only the owner's write permission, reading SETTINGS.DAT fails with EACCES. The
    // superuser ignores such permissions, so the test is skipped for uid 0.
    void unreadablePermissions() {
        if (geteuid() == 0)
            QSKIP("permissions do not stop the superuser from reading");
        ScratchFolder scratch;
        scratch.write(QStringLiteral("SETTINGS.DAT"), "Acme\r\n");
        QVERIFY(QFile::setPermissions(scratch.file("SETTINGS.DAT"), QFileDevice::WriteOwner));
        const std::optional<UnusableData> problem = CheckStartUpFiles(scratch.folder());
        QVERIFY(problem);
        QCOMPARE(problem->reason, QString::fromLocal8Bit(strerror(EACCES)));
    }

    // Only the first line of source.dat counts. Its CRLF, LF or trailing slash is dropped, and a
    // relative line such as "rel" is taken under the program folder. An empty first line falls
    // back to shared/<product>/.
    void sourceFileNamesTheDataFolder_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected"); // relative to the scratch folder
        QTest::newRow("crlf") << QByteArray("@/mydata\r\nignored\r\n") << "mydata/";
        QTest::newRow("lf") << QByteArray("@/mydata\n") << "mydata/";
        QTest::newRow("trailing slash") << QByteArray("@/mydata/") << "mydata/";
        QTest::newRow("relative to the program folder") << QByteArray("rel") << "program/rel/";
        QTest::newRow("empty first line ignored")
            << QByteArray("\r\n@/mydata") << "shared/Velloran/";
    }
    void sourceFileNamesTheDataFolder() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        ScratchFolder scratch;
        scratch.makeFolder(QStringLiteral("mydata"));
        scratch.makeFolder(QStringLiteral("shared"));
        scratch.makeFolder(QStringLiteral("program"));
        // Each "@" becomes the scratch path without its trailing slash, so "@/mydata" turns into
        // an absolute path with no doubled slash.
        content.replace("@", scratch.path().chopped(1).toUtf8());
        scratch.write(QStringLiteral("program/source.dat"), content);
        const QString folder = ResolveDataFolder(
            scratch.file("shared"), scratch.file("program/source.dat"), scratch.file("program/"));
        QCOMPARE(folder, scratch.file(expected));
        // When the source file names the data folder, the default shared folder is never created.
        if (!expected.startsWith(u"shared"))
            QVERIFY(!QFileInfo::exists(scratch.file("shared/Velloran")));
    }

    // Every file except readme.txt is copied. terms.dat arrives as TERMS.DAT while header.rtf
    // keeps its case, the content is unchanged, and the notice names the data folder.
    void upgradeStartCopiesDataFiles() {
        ScratchFolder program;
        ScratchFolder data;
        const QStringList names{"INVOICES.v5", "CUSTOMER.v5",     "PRODUCTS.v5", "SETTINGS.DAT",
                                "terms.dat",   "SALESPERSON.DAT", "header.rtf",  "readme.txt"};
        for (const QString& name : names)
            program.write(name, name.toLatin1() + " content\r\n");
        const FirstStartCopy copy = CopyDataFilesOnFirstStart(program.path(), data.path());
        QVERIFY(copy.copied);
        QVERIFY(copy.failures.isEmpty());
        QCOMPARE(data.entries(),
                 (QStringList{"CUSTOMER.v5", "INVOICES.v5", "PRODUCTS.v5", "SALESPERSON.DAT",
                              "SETTINGS.DAT", "TERMS.DAT", "header.rtf"}));
        QCOMPARE(data.read("TERMS.DAT"), QByteArray("terms.dat content\r\n"));
        QCOMPARE(copy.notice, expectedNotice(data.path()));
    }

    // A data folder that already holds a .dat file, here named "Old.Dat", gets no copy and no
    // notice, and keeps only its own entry.
    void dataFolderWithDatFileGetsNothing() {
        ScratchFolder program;
        ScratchFolder data;
        program.write(QStringLiteral("SETTINGS.DAT"), "new");
        data.write(QStringLiteral("Old.Dat"), "old");
        const FirstStartCopy copy = CopyDataFilesOnFirstStart(program.path(), data.path());
        QVERIFY(!copy.copied);
        QVERIFY(copy.notice.isEmpty());
        QCOMPARE(data.entries(), QStringList{"Old.Dat"});
    }

    // A program folder with a .v5 file but no .dat file copies nothing.
    void programFolderWithoutDatFileCopiesNothing() {
        ScratchFolder program;
        ScratchFolder data;
        program.write(QStringLiteral("INVOICES.v5"), "x");
        QVERIFY(!CopyDataFilesOnFirstStart(program.path(), data.path()).copied);
        QCOMPARE(data.entries(), QStringList{});
    }

    // header.sav is copied under both header.sav and header.rtf, with the same bytes in each.
    void headerSavBecomesHeaderRtf() {
        ScratchFolder program;
        ScratchFolder data;
        program.write(QStringLiteral("settings.dat"), "s");
        program.write(QStringLiteral("header.sav"), "{\\rtf1 factory}");
        QVERIFY(CopyDataFilesOnFirstStart(program.path(), data.path()).copied);
        QCOMPARE(data.read("header.rtf"), QByteArray("{\\rtf1 factory}"));
        QCOMPARE(data.read("header.sav"), QByteArray("{\\rtf1 factory}"));
    }

    // A new installation copies only the program's factory files: no notice
    // about business data having moved.
    void factoryFilesAloneGiveNoNotice() {
        // Unlike the upgrade case above, TERMS.DAT and header.sav alone are still copied, along
        // with a header.rtf made from header.sav, but the notice stays empty.
        ScratchFolder program;
        ScratchFolder data;
        program.write(QStringLiteral("TERMS.DAT"), "Net 30\r\n");
        program.write(QStringLiteral("header.sav"), "{\\rtf1 factory}");
        const FirstStartCopy copy = CopyDataFilesOnFirstStart(program.path(), data.path());
        QVERIFY(copy.copied);
        QCOMPARE(data.entries(), (QStringList{"TERMS.DAT", "header.rtf", "header.sav"}));
        QVERIFY(copy.notice.isEmpty());
    }

    // The first call copies vlr.ini as VLR.INI and returns true. A second call returns false
    // because VLR.INI is now present, and so does a data folder that holds any other .INI file.
    void preferencesFileCopy() {
        ScratchFolder program;
        ScratchFolder data;
        program.write(QStringLiteral("vlr.ini"), "[General]\r\nShow Email Font Hint=NO\r\n");
        QVERIFY(CopyPreferencesOnFirstStart(program.path(), data.path()));
        QCOMPARE(data.entries(), QStringList{"VLR.INI"});
        QVERIFY(!CopyPreferencesOnFirstStart(program.path(), data.path()));
        ScratchFolder other;
        other.write(QStringLiteral("x.INI"), "");
        QVERIFY(!CopyPreferencesOnFirstStart(program.path(), other.path()));
    }

    // The "<absent>" row writes no file, which leaves the hint on. Section and key names match in
    // any case, and "yes" in any case turns the hint on; "No" and "Y" both turn it off.
    void preferences_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("hint");
        QTest::newRow("absent") << QByteArray("<absent>") << true;
        QTest::newRow("No") << QByteArray("[General]\r\nShow Email Font Hint=No\r\n") << false;
        QTest::newRow("lower-case yes")
            << QByteArray("[general]\r\nshow email font hint=yes\r\n") << true;
        QTest::newRow("other text")
            << QByteArray("[General]\r\nShow Email Font Hint=Y\r\n") << false;
    }
    void preferences() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, hint);
        ScratchFolder data;
        if (ini != "<absent>")
            data.write(QStringLiteral("VLR.INI"), ini);
        const Preferences preferences = LoadPreferences(data.file("VLR.INI"));
        QCOMPARE(preferences.ShowEmailFontHint, hint);
        // No row sets ShowQuickStartInformation, so it must keep its default of true.
        QVERIFY(preferences.ShowQuickStartInformation);
    }

    // The share folder beside bin supplies INVOICES.DAT and VLR.INI. Only INVOICES.DAT is listed
    // in firstStartCopy.files, yet the hint reads as off, so VLR.INI was copied by the preferences
    // step and then read from the data folder.
    void prepareStartUpRunsTheSteps() {
        ScratchFolder root;
        root.makeFolder(QStringLiteral("prefix/bin"));
        root.makeFolder(QStringLiteral("prefix/share/velloran"));
        root.makeFolder(QStringLiteral("xdg"));
        root.write(QStringLiteral("prefix/share/velloran/INVOICES.DAT"), "DELETED\r\n");
        root.write(QStringLiteral("prefix/share/velloran/VLR.INI"),
                   "[General]\r\nShow Email Font Hint=NO\r\n");
        StartUpInputs inputs;
        inputs.executableFolder = root.file("prefix/bin");
        inputs.specialFolderPath = root.file("xdg");
        const StartUpValues values = PrepareStartUp(inputs);
        QCOMPARE(values.dataFolder, root.file("xdg/Velloran/"));
        QVERIFY(values.firstStartCopy.copied);
        QCOMPARE(values.firstStartCopy.files, QStringList{"INVOICES.DAT"});
        QCOMPARE(values.preferencesFile, root.file("xdg/Velloran/VLR.INI"));
        QVERIFY(!values.preferences.ShowEmailFontHint);
        // The second start copies nothing.
        QVERIFY(!PrepareStartUp(inputs).firstStartCopy.copied);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestProcessValues)
#include "test_process_values.moc"
