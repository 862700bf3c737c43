// The real start-up sequence, as main() runs it, over temporary folders and
// the scripted platform: the single-instance rule, the order of the first
// windows, unusable data, the quick start page and ending for an update.
#include "app/start_program.h"
#include "base/clock.h"
#include "doubles/test_platform.h"
#include "platform/single_instance.h"
#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/settings_file.h"
#include "support/lock_files.h"
#include "ui/common/app_context.h"
#include "ui/common/twips.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <optional>

#include <utime.h>

namespace {

const QString NoInvoicesQuestion =
    QStringLiteral("No invoices are currently in the system, often this means you are just "
                   "beginning to use the 'Velloran'.  Would you like to take a moment to review "
                   "the help system now?");

// Where a start finds its program and data: an empty program folder, the
// shared application-data folder, and a channel name of its own.
class StartFolders {
public:
    StartFolders() {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("program")));
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("shared")));
        instanceName =
            QStringLiteral("velloran-start-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    StartUpInputs inputs() const {
        return {m_root.filePath(QStringLiteral("program")),
                m_root.filePath(QStringLiteral("nowhere")),
                m_root.filePath(QStringLiteral("shared"))};
    }
    QString programPath(const QString& name) const {
        return m_root.filePath(QStringLiteral("program/")) + name;
    }
    QString dataPath(const QString& name = {}) const {
        return m_root.filePath(QStringLiteral("shared/Velloran/")) + name;
    }
    void makeDataFolder() const { QVERIFY(QDir().mkpath(dataPath())); }
    void writeData(const QString& name, const QByteArray& bytes) const {
        makeDataFolder();
        QFile file(dataPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readData(const QString& name) const {
        QFile file(dataPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    void writeSettings() const {
        BusinessSettings settings = ExampleBusinessSettings();
        settings.BeginningInvoiceNbrText = QStringLiteral("1000");
        writeData(QStringLiteral("SETTINGS.DAT"), EncodeBusinessSettings(settings));
    }

    QString instanceName;

private:
    QTemporaryDir m_root;
};

// Sets a file's or folder's last change to `moment`.
void SetAge(const QString& path, const QDateTime& moment) {
    const qint64 seconds = moment.toSecsSinceEpoch();
    const utimbuf times{time_t(seconds), time_t(seconds)};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

void ClickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestStartProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        Clock::setFixedNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    }
    void cleanup() { Clock::clearFixedNow(); }

    // First start on an empty folder: the channel is taken before the first
    // window opens, and the settings window is placed beside the main
    // window's restored place.
    void firstStartOrder() {
        StartFolders folders;
        // The main window stood at left 1500, top 1200 twips last time.
        folders.writeData(QStringLiteral("VLR.INI"),
                          "[General]\r\nVelloran=00001500000012000001000000006000\r\n");
        TestPlatform test;
        test.prompter.answer(MessageAnswer::Ok); // the first-run message
        test.prompter.answer(MessageAnswer::No); // the first-use question
        bool checked = false;
        test.modal.whenShown([&](QWidget& settings) {
            // A second start at this moment finds this instance.
            QVERIFY(SingleInstance(folders.instanceName).otherInstanceRunning());
            QWidget* main = settings.parentWidget();
            QVERIFY(main);
            QVERIFY(!main->isVisible());
            const Twips twips = Twips::of(main);
            QCOMPARE(main->pos(), QPoint(twips.toPixelsX(1500), twips.toPixelsY(1200)));
            QCOMPARE(settings.pos(),
                     main->pos() + QPoint(twips.toPixelsX(500), twips.toPixelsY(500)));
            checked = true;
            ClickButton(settings, "btnOK");
        });

        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        QVERIFY(checked);
        QCOMPARE(test.modal.shown(), QStringList{"Settings"});
        MainWindow& window = start.program->mainWindow();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Velloran"));
        QCOMPARE(window.ShownInvoiceNumber(), QStringLiteral("1001"));
        QVERIFY(window.IsCreatingNew());
        QCOMPARE(test.prompter.asked().last().text, NoInvoicesQuestion);
        QCOMPARE(test.help.topics(), QList<int>{7});
        QCOMPARE(test.pauses(), QList<qint64>{3000}); // the splash
        QVERIFY(QFile::exists(folders.dataPath(QStringLiteral("SETTINGS.DAT"))));
        // The header of printed invoices is the settings window's.
        QVERIFY(start.program->context().header());
        QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    }

    // A new account: HOME holds nothing, XDG_DATA_HOME is not set, so
    // ~/.local/share does not exist. The real start-up makes the data folder
    // with its parents, copies the program's files into it and opens the
    // first-run settings window, whose answers are stored there.
    void firstStartFromAnEmptyHome() {
        StartFolders folders;
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldDataHome);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DATA_HOME");
        QFile terms(folders.programPath(QStringLiteral("TERMS.DAT")));
        QVERIFY(terms.open(QIODevice::WriteOnly));
        terms.write("NET 30\r\nCASH\r\n");
        terms.close();

        StartUpInputs inputs = folders.inputs();
        inputs.specialFolderPath = SpecialFolderPath();
        QCOMPARE(inputs.specialFolderPath, home.filePath(QStringLiteral(".local/share")));
        QVERIFY(!QFileInfo::exists(inputs.specialFolderPath));
        TestPlatform test;
        test.prompter.answer(MessageAnswer::Ok); // the first-run message
        test.prompter.answer(MessageAnswer::No); // the first-use question
        test.modal.whenShown([](QWidget& settings) { ClickButton(settings, "btnOK"); });

        const StartUpResult start = StartUp(test, inputs, folders.instanceName);
        QVERIFY2(start.program, qPrintable(test.prompter.askedTexts().join(u'\n')));
        QCOMPARE(start.exitCode, 0);
        QCOMPARE(test.modal.shown(), QStringList{"Settings"});
        QVERIFY(start.program->mainWindow().isVisible());
        const QDir data(home.filePath(QStringLiteral(".local/share/Velloran")));
        QCOMPARE(start.program->context().folder().path(), data.path() + u'/');
        QVERIFY(data.exists(QStringLiteral("SETTINGS.DAT")));
        QFile copied(data.filePath(QStringLiteral("TERMS.DAT")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("NET 30\r\nCASH\r\n"));
        QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    }

    // "E-mail Invoice as PDF..." leaves its PDFs for the e-mail program in
    // private folders; a later start removes those more than a day old and
    // nothing else.
    void oldMailFoldersAreRemovedAtStart() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QByteArray oldTemp = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        QCOMPARE(QDir::tempPath(), temp.path());
        const QDateTime now = Clock::now();
        struct Entry {
            QString name;
            int hours;    // since its last change
            bool link;    // a link to another folder rather than a folder
            bool removed; // expected
        };
        const QList<Entry> entries{{QStringLiteral("velloran-mail-old1"), 25, false, true},
                                   {QStringLiteral("velloran-mail-old2"), 24 * 30, false, true},
                                   {QStringLiteral("velloran-mail-fresh"), 23, false, false},
                                   {QStringLiteral("velloran-mail-link"), 48, true, false},
                                   {QStringLiteral("other-old"), 48, false, false}};
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("elsewhere"))));
        QFile kept(temp.filePath(QStringLiteral("elsewhere/keep.pdf")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        SetAge(temp.filePath(QStringLiteral("elsewhere")), now.addDays(-2));
        for (const Entry& entry : entries) {
            const QString path = temp.filePath(entry.name);
            if (entry.link) {
                QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")), path));
                continue;
            }
            QVERIFY(QDir().mkpath(path));
            QFile pdf(path + QStringLiteral("/Invoice_1007.pdf"));
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4");
            pdf.close();
            SetAge(path, now.addSecs(-3600 * entry.hours));
        }

        StartFolders folders;
        folders.writeSettings();
        TestPlatform test;
        test.prompter.answer(MessageAnswer::No); // the first-use question
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        for (const Entry& entry : entries)
            QVERIFY2(QFileInfo(temp.filePath(entry.name)).isDir() == !entry.removed,
                     qPrintable(entry.name));
        QVERIFY(
            QFile::exists(temp.filePath(QStringLiteral("velloran-mail-fresh/Invoice_1007.pdf"))));
        QVERIFY(QFile::exists(temp.filePath(QStringLiteral("elsewhere/keep.pdf"))));
    }

    // Captions are exactly the program's texts: no application display name
    // is set, which the desktop would append to every caption.
    void noDisplayNameIsAppendedToCaptions() {
        StartFolders folders;
        folders.writeSettings();
        TestPlatform test;
        test.prompter.answer(MessageAnswer::No);
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velloran"));
        // A display name that was never set follows the application name.
        QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Renamed"));
        QCoreApplication::setApplicationName(QStringLiteral("Velloran"));
    }

    // Once started, a write that waits for the lock of another copy shows
    // the busy pointer and lets the windows paint and their timers run; the
    // normal pointer returns when the wait ends.
    void lockWaitsShowTheBusyPointer() {
        StartFolders folders;
        folders.writeSettings();
        TestPlatform test;
        test.prompter.answer(MessageAnswer::No);
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        LockFiles::RunningProcess otherCopy;
        LockFiles::Place(folders.dataPath(DataFolderLock::FileName), otherCopy.lockLines(), 0644,
                         0);
        const int oldWait = DataFolderLock::waitTime();
        DataFolderLock::setWaitTime(300);
        std::optional<Qt::CursorShape> during;
        QTimer::singleShot(0, &start.program->mainWindow(), [&during] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            during = cursor ? cursor->shape() : Qt::ArrowCursor;
        });
        const FileResult written =
            WriteDataFile(DataFolder(folders.dataPath()), QStringLiteral("TERMS.DAT"), "x\r\n");
        DataFolderLock::setWaitTime(oldWait);
        QVERIFY(!written.ok);
        QCOMPARE(during, std::optional(Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void alreadyRunning_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("No brings the running one to the front") << MessageAnswer::No;
        QTest::newRow("Yes starts a second instance") << MessageAnswer::Yes;
    }
    void alreadyRunning() {
        QFETCH(MessageAnswer, answer);
        StartFolders folders;
        SingleInstance running(folders.instanceName);
        QCOMPARE(running.claim(), SingleInstance::Claim::Claimed);
        QSignalSpy activated(&running, &SingleInstance::activationRequested);
        TestPlatform test;
        test.prompter.answer(answer);
        if (answer == MessageAnswer::Yes) {
            folders.writeSettings();
            test.prompter.answer(MessageAnswer::No); // the first-use question
        }
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        const AskedQuestion& asked = test.prompter.asked().first();
        QCOMPARE(asked.text,
                 QStringLiteral("\"Velloran\" is already running, launch another instance of it "
                                "now?"));
        QCOMPARE(asked.title, QStringLiteral("ALREADY RUNNING"));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        if (answer == MessageAnswer::No) {
            QVERIFY(!start.program);
            QCOMPARE(start.exitCode, 0);
            QTRY_COMPARE(activated.count(), 1);
            // Nothing was touched: not even the data folder was created.
            QVERIFY(!QFileInfo::exists(folders.dataPath()));
        } else {
            QVERIFY(start.program);
            QVERIFY(start.program->mainWindow().isVisible());
            QCOMPARE(activated.count(), 0);
        }
        QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    }

    // Unusable data ends the start with a message that names the file or
    // folder and the system's reason; nothing is shown over it or written.
    void unusableDataEndsTheStart_data() {
        QTest::addColumn<QString>("broken"); // what stands in the way
        QTest::addColumn<QString>("named");
        QTest::newRow("data folder is a file") << "folder"
                                               << "";
        QTest::newRow("SETTINGS.DAT cannot be read") << "SETTINGS.DAT"
                                                     << "SETTINGS.DAT";
        QTest::newRow("INVOICES.v5 cannot be read") << "INVOICES.v5"
                                                    << "INVOICES.v5";
    }
    void unusableDataEndsTheStart() {
        QFETCH(QString, broken);
        QFETCH(QString, named);
        StartFolders folders;
        if (broken == u"folder") {
            QFile file(folders.dataPath().chopped(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a file");
        } else {
            if (broken == u"INVOICES.v5")
                folders.writeSettings();
            // A folder in the file's place cannot be read as a file, also
            // by the superuser.
            QVERIFY(QDir().mkpath(folders.dataPath(broken) + QStringLiteral("/inside")));
        }
        const QStringList before =
            QDir(folders.dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        TestPlatform test;
        test.prompter.answer(MessageAnswer::Ok);
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(!start.program);
        QCOMPARE(start.exitCode, 1);
        QCOMPARE(test.prompter.asked().size(), 1);
        const AskedQuestion& asked = test.prompter.asked().first();
        QCOMPARE(asked.icon, MessageIcon::Critical);
        QCOMPARE(asked.title, QStringLiteral("Velloran"));
        const QString path =
            broken == u"folder" ? folders.dataPath().chopped(1) : folders.dataPath(named);
        QVERIFY2(asked.text.contains(QDir::toNativeSeparators(path)), qPrintable(asked.text));
        QVERIFY(asked.text.contains(QStringLiteral("Velloran will close now")));
        QVERIFY(test.modal.shown().isEmpty());
        QVERIFY(test.help.topics().isEmpty());
        if (broken == u"folder") {
            QVERIFY(asked.text.contains(QString::fromLocal8Bit(strerror(ENOTDIR))));
            QCOMPARE(QFileInfo(path).size(), 6);
        } else {
            QCOMPARE(QDir(folders.dataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     before);
        }
    }

    // "Show Quick Start Information" governs the quick start page; the help
    // window's tick box writes the key.
    void quickStartFollowsItsPreference() {
        StartFolders folders;
        folders.writeSettings();
        folders.writeData(QStringLiteral("VLR.INI"),
                          "[General]\r\nShow Quick Start Information=NO\r\n");
        TestPlatform test;
        test.prompter.answer(MessageAnswer::No);
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        QVERIFY(test.help.topics().isEmpty());
        QVERIFY(test.help.startPageChoiceOffered());
        QVERIFY(!test.help.startPageShown());
        test.help.chooseStartPage(true);
        QVERIFY(start.program->context().preferences().ShowQuickStartInformation);
        QCOMPARE(folders.readData(QStringLiteral("VLR.INI")),
                 QByteArray("[General]\r\nShow Quick Start Information=YES\r\n"));
        // The e-mail font hint flag lives as long as the program and is
        // written when it changes.
        QVERIFY(start.program->context().preferences().ShowEmailFontHint);
        QVERIFY(start.program->context().setShowEmailFontHint(false));
        QVERIFY(!start.program->context().preferences().ShowEmailFontHint);
        QVERIFY(folders.readData(QStringLiteral("VLR.INI")).contains("Show Email Font Hint=NO"));
    }

    // Ending for an update offers to save the invoice shown, as closing the
    // window does; Cancel keeps the program running.
    void endingForAnUpdateOffersToSave() {
        StartFolders folders;
        folders.writeSettings();
        TestPlatform test;
        test.prompter.answer(MessageAnswer::No); // the first-use question
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY(start.program);
        MainWindow& window = start.program->mainWindow();
        QSignalSpy ended(&window, &MainWindow::Ended);
        auto* invoice = window.findChild<InvoiceForm*>();
        QTest::keyClicks(invoice->address(0), QStringLiteral("Mara Quill"));
        QTest::keyClicks(invoice->line(0).desc, QStringLiteral("Rope"));
        QTest::keyClicks(invoice->line(0).qty, QStringLiteral("2"));
        QTest::keyClicks(invoice->line(0).price, QStringLiteral("3"));
        QVERIFY(window.IsModified());
        auto* update = window.findChild<QAction*>(QStringLiteral("mnuHelpUpdates"));

        // No updater: the browser shows the history; "No" means ending.
        test.prompter.clear();
        test.prompter.answer(MessageAnswer::No);     // Version Check: not satisfied
        test.prompter.answer(MessageAnswer::Cancel); // Save invoice now?
        update->trigger();
        QCOMPARE(test.prompter.asked().last().title, QStringLiteral("Save Invoice?"));
        QCOMPARE(ended.count(), 0);
        QVERIFY(window.isVisible());
        QVERIFY(window.IsModified());

        test.prompter.answer(MessageAnswer::No);  // Version Check
        test.prompter.answer(MessageAnswer::Yes); // Save invoice now?
        update->trigger();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window.isVisible());
        QVERIFY(folders.readData(QStringLiteral("INVOICES.v5")).contains("Mara Quill"));
        QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    }
};

QTEST_MAIN(TestStartProgram)
#include "test_start_program.moc"
