/*
 * Drives CheckForUpdates against a scripted test platform and a temporary program folder, and
 * checks which path it takes. One path starts the updater found in the program folder and ends the
 * program. The other opens the history page in the browser and asks whether to carry on. Error
 * messages cover a browser that fails to open and a program folder that cannot be written. init
 * gives each test a fresh platform, folder, program info and counters under a fixed clock and
 * locale, and cleanup fails the test unless the platform's script was fully used. m_endProgram
 * counts the save offers and endings the check asks for.
 */
#include "base/clock.h"
#include "doubles/test_platform.h"
#include "ui/common/update_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The address every browser-path test expects to be opened, and the one the browser error message
// is expected to end with.
const QString HistoryAddress = MakerWebSite + QStringLiteral("/vlr/history.htm");

// Compared whole against the question asked, so any change to this wording in the code under test
// has to be made here as well.
const QString VersionCheckText = QStringLiteral(
    "You current have Velloran version 5.0.3\r\rYour web browser should be pointing to "
    "information showing the most recent updates.  If there is a later version of the program "
    "with updates or new features that you would like, you are encouraged to download and "
    "install that version before continuing.\r\rSelect 'Yes' if you are satisfied with the "
    "version you have and wish to continue now.  Select 'No' if you do not have the latest "
    "version and wish to download and install the latest version before your continue.");

// QVERIFY returns only from this helper, so a failed open leaves the file unwritten, yet the
// calling test goes on and fails later on its own checks.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before and cleanup after every test function, so each one starts from an
    // empty folder and zeroed counters.
    void init();
    void cleanup();

    void argumentTextHasFourFields();
    void updaterPresentIsStartedAndProgramEnds();
    void leftoverWriteTestFileIsReplacedAndRemoved();
    void noUpdaterOpensHistoryAndAsks_data();
    void noUpdaterOpensHistoryAndAsks();
    void updaterThatFailsToStartFallsBackToBrowser();
    void cancellingTheSaveKeepsTheProgramRunning_data();
    void cancellingTheSaveKeepsTheProgramRunning();
    void browserFailureIsReported();
    void unwritableProgramFolderOnlyReportsAdministrator();
    void programFolderThatIsAFileHasNoUpdater();

private:
    // programFolder is given a trailing slash in init, so appending the name places the updater
    // inside the folder.
    QString updaterPath() const { return m_program.programFolder + QStringLiteral("s-update"); }

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramInfo m_program;
    int m_ends = 0;
    int m_offers = 0;
    bool m_saveAnswer = true; // false: the user cancels the save question
    // The first function stands for the offer to save: it counts the offer and returns
    // m_saveAnswer, and false makes the check stop short of ending. The second counts an actual
    // ending. Tests read both counters to see how far the check went.
    ProgramEnd m_endProgram{[this] {
                                ++m_offers;
                                return m_saveAnswer;
                            },
                            [this] { ++m_ends; }};
};

void TestUpdateCheck::init() {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // A fixed clock and locale keep anything time- or locale-dependent in the check the same on
    // every run.
    Clock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    m_platform = std::make_unique<TestPlatform>();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The third value, 5, matches the "v5" in the expected update document address in
    // argumentTextHasFourFields.
    m_program = {QStringLiteral("Velloran"), QStringLiteral("5.0.3"), 5,
                 m_folder->path() + QStringLiteral("/")};
    // The test object lives across all test functions, so the counters and the save answer are
    // reset here.
    m_ends = 0;
    m_offers = 0;
    m_saveAnswer = true;
}

void TestUpdateCheck::cleanup() {
    // Fails when a scripted answer was never asked for, listing the unexpected calls the platform
    // recorded.
    QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join('\n')));
    m_platform.reset();
    Clock::clearFixedNow();
}

// The single argument is four fields joined by " | ": the key, the update document address, the
// version text and the program name. The key must be exactly 12 digits.
void TestUpdateCheck::argumentTextHasFourFields() {
    const QString text = UpdaterArgumentText(m_program);
    QCOMPARE(text, UpdaterKey + QStringLiteral(" | ") + MakerWebSite +
                       QStringLiteral("/vlr/update/v5.rtf | 5.0.3 | Velloran"));
    QCOMPARE(UpdaterKey.size(), 12);
    for (const QChar digit : UpdaterKey)
        QVERIFY(digit.isDigit());
}

// With an updater file present, it is started once with the argument text in the program folder.
// Ending is offered and done once, no browser or question appears, and the su-test.tmp write-test
// file is gone afterwards.
void TestUpdateCheck::updaterPresentIsStartedAndProgramEnds() {
    writeFile(updaterPath(), "#!/bin/sh\n");
    CheckForUpdates(*m_platform, m_program, m_endProgram);

    QCOMPARE(m_platform->shell.startedPrograms().size(), 1);
    const RecordingShell::StartedProgram started = m_platform->shell.startedPrograms().first();
    QCOMPARE(started.program, updaterPath());
    QCOMPARE(started.arguments, QStringList{UpdaterArgumentText(m_program)});
    QCOMPARE(started.workingFolder, m_program.programFolder);
    QCOMPARE(m_offers, 1);
    QCOMPARE(m_ends, 1);
    QVERIFY(m_platform->shell.openedUrls().isEmpty());
    QVERIFY(m_platform->prompter.asked().isEmpty());
    QVERIFY(!QFile::exists(m_program.programFolder + QStringLiteral("su-test.tmp")));
}

// A stale su-test.tmp from an earlier run must not block the write test, and it is still removed.
void TestUpdateCheck::leftoverWriteTestFileIsReplacedAndRemoved() {
    writeFile(updaterPath(), "#!/bin/sh\n");
    writeFile(m_program.programFolder + QStringLiteral("su-test.tmp"), "left from before");
    CheckForUpdates(*m_platform, m_program, m_endProgram);
    QVERIFY(!QFile::exists(m_program.programFolder + QStringLiteral("su-test.tmp")));
    QCOMPARE(m_platform->shell.startedPrograms().size(), 1);
    QCOMPARE(m_ends, 1);
}

void TestUpdateCheck::noUpdaterOpensHistoryAndAsks_data() {
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<int>("ends");
    QTest::newRow("Yes keeps the program running") << MessageAnswer::Yes << 0;
    QTest::newRow("No offers to save, then ends the program") << MessageAnswer::No << 1;
}

// Without an updater, the history page opens and one Yes/No question is asked. Yes leaves both
// counters at 0. No, with m_saveAnswer true, gives one offer and one ending.
void TestUpdateCheck::noUpdaterOpensHistoryAndAsks() {
    QFETCH(MessageAnswer, answer);
    QFETCH(int, ends);
    m_platform->prompter.answer(answer);
    CheckForUpdates(*m_platform, m_program, m_endProgram);

    QVERIFY(m_platform->shell.startedPrograms().isEmpty());
    QCOMPARE(m_platform->shell.openedUrls(), QList<QUrl>{QUrl(HistoryAddress)});
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    const AskedQuestion question = m_platform->prompter.asked().first();
    QCOMPARE(question.text, VersionCheckText);
    QCOMPARE(question.title, QStringLiteral("Version Check"));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(m_offers, ends);
    QCOMPARE(m_ends, ends);
}

// The updater is tried once, and when it fails to start the browser path follows; answering Yes
// keeps the program running.
void TestUpdateCheck::updaterThatFailsToStartFallsBackToBrowser() {
    writeFile(updaterPath(), "not a program");
    m_platform->shell.startProgramSucceeds = false;
    m_platform->prompter.answer(MessageAnswer::Yes);
    CheckForUpdates(*m_platform, m_program, m_endProgram);
    QCOMPARE(m_platform->shell.startedPrograms().size(), 1);
    QCOMPARE(m_platform->shell.openedUrls(), QList<QUrl>{QUrl(HistoryAddress)});
    QCOMPARE(m_platform->prompter.asked().first().title, QStringLiteral("Version Check"));
    QCOMPARE(m_ends, 0);
}

// Ending for an update offers to save first; cancelling that keeps the
// program running, and no updater is started.
void TestUpdateCheck::cancellingTheSaveKeepsTheProgramRunning_data() {
    QTest::addColumn<bool>("updater");
    QTest::newRow("updater installed") << true;
    QTest::newRow("No in the version check") << false;
}

void TestUpdateCheck::cancellingTheSaveKeepsTheProgramRunning() {
    QFETCH(bool, updater);
    // In the updater row startedPrograms stays empty, so the offer to save comes before the
    // updater is started.
    if (updater)
        writeFile(updaterPath(), "#!/bin/sh\n");
    else
        m_platform->prompter.answer(MessageAnswer::No);
    m_saveAnswer = false;
    CheckForUpdates(*m_platform, m_program, m_endProgram);
    QCOMPARE(m_offers, 1);
    QCOMPARE(m_ends, 0);
    QVERIFY(m_platform->shell.startedPrograms().isEmpty());
}

// Only the error message is asked, not the version question. Its text ends with HistoryAddress so
// the user can go there by hand.
void TestUpdateCheck::browserFailureIsReported() {
    m_platform->shell.openUrlSucceeds = false;
    m_platform->prompter.answer(MessageAnswer::Ok);
    CheckForUpdates(*m_platform, m_program, m_endProgram);

    QCOMPARE(m_platform->prompter.asked().size(), 1);
    const AskedQuestion message = m_platform->prompter.asked().first();
    QCOMPARE(message.text,
             QStringLiteral("An error occured trying to launch your web browser.  This problem is "
                            "likely because your system does not have a default web browser set "
                            "up, or you are not connected to the Internet.  It is recommended you "
                            "try to correct the problem and then try again.  Otherwise, you will "
                            "need to manually launch your browser and/or connect to the Internet "
                            "and then go to ") +
                 HistoryAddress);
    QCOMPARE(message.title, QStringLiteral("Error Launching Browser"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::Critical);
    QCOMPARE(m_ends, 0);
}

void TestUpdateCheck::unwritableProgramFolderOnlyReportsAdministrator() {
    writeFile(updaterPath(), "#!/bin/sh\n");
    // Tests run as root, who may write anywhere: a folder in the place of the
    // test file makes the write fail just as a read-only folder would.
    QVERIFY(QDir(m_program.programFolder).mkdir(QStringLiteral("su-test.tmp")));
    m_platform->prompter.answer(MessageAnswer::Ok);
    CheckForUpdates(*m_platform, m_program, m_endProgram);

    // The administrator message is the only thing shown: no updater start, no browser, no ending.
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    const AskedQuestion message = m_platform->prompter.asked().first();
    QCOMPARE(message.text,
             QStringLiteral("ERROR: Although some updates may exist, you must be logged in as an "
                            "'Administrator' of this system to make any updates.  Please log in "
                            "as a system 'Administrator' and try again.  "));
    QCOMPARE(message.title, QStringLiteral("Administrator Privileges Error"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::Critical);
    QVERIFY(m_platform->shell.startedPrograms().isEmpty());
    QVERIFY(m_platform->shell.openedUrls().isEmpty());
    QCOMPARE(m_ends, 0);
}

void TestUpdateCheck::programFolderThatIsAFileHasNoUpdater() {
    // A program folder that cannot hold files cannot hold an updater either:
    // the browser path serves, without the write test.
    const QString notAFolder = m_folder->path() + QStringLiteral("/plain-file");
    writeFile(notAFolder, "x");
    // A folder path under a plain file, so nothing can exist or be created inside it.
    m_program.programFolder = notAFolder + QStringLiteral("/");
    m_platform->prompter.answer(MessageAnswer::Yes);
    CheckForUpdates(*m_platform, m_program, m_endProgram);
    QVERIFY(m_platform->shell.startedPrograms().isEmpty());
    QCOMPARE(m_platform->shell.openedUrls(), QList<QUrl>{QUrl(HistoryAddress)});
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    QCOMPARE(m_platform->prompter.asked().first().title, QStringLiteral("Version Check"));
    QCOMPARE(m_ends, 0);
}

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
