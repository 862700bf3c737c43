// Where save dialogs open: the folder a file was last saved to, kept in
// the preferences file, else the documents folder when it exists, else the
// home folder. The user's folders are faked through HOME and the XDG user
// folders file.
#include "doubles/test_platform.h"
#include "store/ini_file.h"
#include "ui/common/save_file_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestSaveFileQuestions : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_home;
    QString m_documents;
    QString m_preferences;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;

private Q_SLOTS:
    void init() {
        QVERIFY(m_root.isValid());
        m_home = m_root.filePath(QStringLiteral("home"));
        m_documents = m_home + QStringLiteral("/Papers");
        QVERIFY(QDir().mkpath(m_home + QStringLiteral("/.config")));
        QFile dirs(m_home + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        dirs.close();
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
        m_preferences = m_root.filePath(PreferencesFileName);
    }
    void cleanup() {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_root.path()));
    }

    // A documents folder that is named but missing gives way to home.
    void documentsWhenItExistsElseHome() {
        QCOMPARE(DocumentsFolder(), m_home);
        QCOMPARE(ProposedSaveFolder(m_preferences), m_home);
        QVERIFY(QDir().mkpath(m_documents));
        QCOMPARE(DocumentsFolder(), m_documents);
        QCOMPARE(ProposedSaveFolder(m_preferences), m_documents);
    }

    void rememberedFolderWhileItExists_data() {
        QTest::addColumn<QString>("remembered"); // under the temporary root
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("proposed");
        QTest::newRow("existing folder") << "out/pdf" << true << true;
        QTest::newRow("folder since removed") << "gone" << false << false;
        QTest::newRow("blanks in the name") << "my files" << true << true;
    }
    void rememberedFolderWhileItExists() {
        QFETCH(QString, remembered);
        QFETCH(bool, create);
        QFETCH(bool, proposed);
        QVERIFY(QDir().mkpath(m_documents));
        const QString folder = m_root.filePath(remembered);
        if (create)
            QVERIFY(QDir().mkpath(folder));
        RememberSaveFolder(folder + QStringLiteral("/Invoice_5.pdf"), m_preferences);
        QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("LastFolder"), QString(),
                              m_preferences),
                 folder);
        QCOMPARE(ProposedSaveFolder(m_preferences), proposed ? folder : m_documents);
    }

    // A folder the Windows-1252 file cannot spell, or too long to be read
    // back whole, is not kept: the last one that can be stays.
    void unkeepableFolderLeavesTheLastOne_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("not in Windows-1252")
            << QStringLiteral("\u0436\u0443\u0440\u043d\u0430\u043b");
        QTest::newRow("too long") << QString(260, u'x');
    }
    void unkeepableFolderLeavesTheLastOne() {
        QFETCH(QString, name);
        const QString kept = m_root.filePath(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(kept));
        RememberSaveFolder(kept + QStringLiteral("/a.csv"), m_preferences);
        RememberSaveFolder(m_root.filePath(name) + QStringLiteral("/b.csv"), m_preferences);
        QCOMPARE(ProposedSaveFolder(m_preferences), kept);
    }

    // The file dialog's choice is remembered only when a preferences file
    // is given, and not when the dialog is cancelled.
    void chosenFolderIsRemembered() {
        TestPlatform test;
        QWidget owner;
        const QString folder = m_root.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(folder));
        test.pickers.answerSaveFile(folder + QStringLiteral("/x"));
        QCOMPARE(ChooseFileToSave(test, owner, QStringLiteral("T"), m_home + QStringLiteral("/x"),
                                  QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv")),
                 std::optional<QString>(folder + QStringLiteral("/x.csv")));
        QVERIFY(!QFile::exists(m_preferences));
        test.pickers.answerSaveFile(std::nullopt);
        QVERIFY(!ChooseFileToSave(test, owner, QStringLiteral("T"), m_home,
                                  QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
                                  m_preferences));
        QVERIFY(!QFile::exists(m_preferences));
        test.pickers.answerSaveFile(folder + QStringLiteral("/y.csv"));
        QVERIFY(ChooseFileToSave(test, owner, QStringLiteral("T"), m_home,
                                 QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
                                 m_preferences));
        QCOMPARE(ProposedSaveFolder(m_preferences), folder);
        QVERIFY(test.allScriptUsed());
    }
};

QTEST_MAIN(TestSaveFileQuestions)
#include "test_save_file_questions.moc"
