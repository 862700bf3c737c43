// The data folder shared with other processes: a worker killed at random
// moments of every kind of write, two workers writing at once, a lock held
// by another process (alive, or killed with the lock in hand), lock files
// of another user, and a disk too full for the lock file.
#include "stress/process_runs.h"
#include "stress/workload.h"

#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/edited_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "store/settings_file_state.h"
#include "store_test_support.h"
#include "support/lock_files.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace Workload;

Q_DECLARE_METATYPE(LineRefusal)

namespace {

constexpr int InitialInvoices = 20;
constexpr int PairCount = 25;

// Lines of the form "<prefix> a b", as pairs (a, b), in order.
QList<std::pair<qint64, qint64>> reported(const QStringList& lines, const QString& prefix) {
    QList<std::pair<qint64, qint64>> pairs;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts[0] == prefix)
            pairs.append({parts.value(1).toLongLong(), parts.value(2).toLongLong()});
    }
    return pairs;
}

// Whether a worker's failure line reports the folder held by the other
// process: a write may lose the race for the lock on a busy machine, but
// it must then say so and leave the files as they were.
bool IsLockRefusal(const QString& line) {
    return line.contains(QStringLiteral("another copy of Velloran")) ||
           line.contains(QStringLiteral("is being taken over by another copy"));
}

// Every one of a worker's `count` operations ended once: as the success
// line its kind reports (`prefix`) or as a lock refusal, nothing else.
void checkEveryOperationAccounted(const QStringList& lines, const QString& prefix, int count) {
    QList<qint64> ended;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts[0] == prefix) {
            ended.append(parts.value(1).toLongLong());
        } else if (parts[0] == u"F") {
            QVERIFY2(IsLockRefusal(line), qPrintable(line));
            ended.append(parts.value(1).toLongLong());
        }
    }
    std::sort(ended.begin(), ended.end());
    QList<qint64> expected;
    for (qint64 i = 1; i <= count; ++i)
        expected.append(i);
    QCOMPARE(ended, expected);
}

// The prefix of the success line a worker of `kind` writes.
QString SuccessPrefix(const QString& kind) {
    static const QMap<QString, QString> prefixes{
        {QStringLiteral("append"), QStringLiteral("A")},
        {QStringLiteral("replace"), QStringLiteral("P")},
        {QStringLiteral("settings"), QStringLiteral("S")},
        {QStringLiteral("customer-add"), QStringLiteral("C")},
        {QStringLiteral("customer-delete"), QStringLiteral("D")}};
    return prefixes.value(kind);
}

QList<QByteArray> initialInvoices() {
    QList<QByteArray> lines;
    for (int i = 1; i <= InitialInvoices; ++i)
        lines.append(InvoiceLineBytes(QStringLiteral("I"), i, 0));
    return lines;
}

QByteArray withLineEnds(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A folder as a copy of the program finds it: numbering from 1000 and the
// initial invoices.
void prepareSharedFolder(const ScratchFolder& scratch) {
    scratch.write(SettingsFileName, SettingsBytes(1));
    scratch.write(InvoiceStore::FileName, withLineEnds(initialInvoices()));
}

QByteArray addedCustomerLine(quint64 seed, qint64 i) {
    return EncodeCustomerLine({{RunTag(seed) + QStringLiteral(" added ") + QString::number(i),
                                QStringLiteral("Street"), QString(), QStringLiteral("Town")},
                               QString()});
}

// Every invoice an append reported is stored under the number it reported.
void checkAppends(const QStringList& lines, quint64 seed, const QList<QByteArray>& stored,
                  QSet<qint64>& numbers) {
    for (const auto& [serial, number] : reported(lines, QStringLiteral("A"))) {
        QVERIFY2(!numbers.contains(number), qPrintable(QString::number(number)));
        numbers.insert(number);
        const qint64 position = number - Beginning;
        QVERIFY2(position >= 1 && position <= stored.size(), qPrintable(QString::number(number)));
        QVERIFY2(stored[position - 1] == InvoiceLineBytes(RunTag(seed), serial, 0),
                 qPrintable(
                     QStringLiteral("invoice %1 does not hold what was saved as it").arg(number)));
    }
}

// The initial invoices after the replacements one process reported.
QList<QByteArray> afterReplacements(const QStringList& lines, quint64 seed) {
    QList<QByteArray> expected = initialInvoices();
    for (const auto& [serial, position] : reported(lines, QStringLiteral("P")))
        expected[position - 1] = InvoiceLineBytes(RunTag(seed), serial, 1);
    return expected;
}

// The user "nobody", who owns none of the files a test makes as root.
constexpr uid_t OtherUser = 65534;

// The setup of a worker that runs as the other user: in the new process it
// takes that user's identity, or ends at once with 125 when it cannot (or
// cannot then run the worker).
std::function<void()> AsOtherUser() {
    return [program = QFile::encodeName(WorkerProcess::program())] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0 ||
            ::access(program.constData(), X_OK) != 0)
            ::_exit(125);
    };
}

// The worker's probe of the folder's lock: "locked" or "failed reason".
QString Probe(const QString& folder, const std::function<void()>& childSetup) {
    WorkerProcess probe({QStringLiteral("probe"), folder, QStringLiteral("400")}, childSetup);
    if (!probe.waitForFinished(60000))
        return QStringLiteral("<no end>");
    if (probe.exitCode() == 125)
        return QStringLiteral("<no setup>");
    return probe.lines().value(0);
}

} // namespace

class TestStoreProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { DataFolderLock::setWaitTime(1000); }

    // Killed at random moments of appends, replacements, deletions and the
    // settings, customer, list and preference writes: every file holds
    // either its old or its new content, every earlier invoice is intact,
    // and no unfinished line ever counts as a record.
    void killedWritesLeaveEveryFileWhole() {
        ScratchFolder scratch;
        const CrashFigures figures = RunCrashRounds(scratch.path(), 32, 80, 7100, 8);
        QVERIFY2(figures.clean(),
                 qPrintable(figures.summary() + u'\n' + figures.problems.join(u'\n')));
        QCOMPARE(figures.kills, 32);
        QVERIFY(figures.operations > 0);
    }

    void twoProcessesAtOnce_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("append and replace") << "append"
                                            << "replace";
        QTest::newRow("replace and settings") << "replace"
                                              << "settings";
        QTest::newRow("customer add and delete") << "customer-add"
                                                 << "customer-delete";
        QTest::newRow("append and append") << "append"
                                           << "append";
    }
    void twoProcessesAtOnce() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        ScratchFolder scratch;
        scratch.write(InvoiceStore::FileName, withLineEnds(initialInvoices()));
        QList<QByteArray> customers;
        for (int i = 0; i < PairCount + 5; ++i)
            customers.append(EncodeCustomerLine(
                {{QStringLiteral("Initial %1").arg(i), "Street", "", "Town"}, ""}));
        scratch.write(CustomerStore::FileName, withLineEnds(customers));
        const quint64 seeds[] = {101, 202};
        const QString count = QString::number(PairCount);
        const PairOutput output = RunPair(scratch.path(), {first, count, QString::number(seeds[0])},
                                          {second, count, QString::number(seeds[1])});
        QVERIFY(output.finished);
        // Each write either succeeded or was refused for the lock; the
        // checks below expect exactly the writes that reported success.
        checkEveryOperationAccounted(output.first, SuccessPrefix(first), PairCount);
        checkEveryOperationAccounted(output.second, SuccessPrefix(second), PairCount);
        if (QTest::currentTestFailed())
            return;
        const FolderModel files = LoadModel(scratch.folder());
        QVERIFY(files.invoiceTail.isEmpty());
        QVERIFY(files.customerTail.isEmpty());

        if (first == u"append") {
            // No append lost, each under the number it reported.
            QSet<qint64> numbers;
            checkAppends(output.first, seeds[0], files.invoices, numbers);
            if (second == u"append")
                checkAppends(output.second, seeds[1], files.invoices, numbers);
            QCOMPARE(files.invoices.size(), qsizetype(InitialInvoices + numbers.size()));
            const qsizetype appends = reported(output.first, QStringLiteral("A")).size() +
                                      reported(output.second, QStringLiteral("A")).size();
            QCOMPARE(numbers.size(), appends);
        }
        if (second == u"replace") // and the replacements on top
            QCOMPARE(files.invoices.first(InitialInvoices),
                     afterReplacements(output.second, seeds[1]));
        if (first == u"replace") {
            QCOMPARE(files.invoices, afterReplacements(output.first, seeds[0]));
            // The settings the last successful write of the second worker made.
            const auto written = reported(output.second, QStringLiteral("S"));
            if (written.isEmpty())
                QVERIFY(files.settings.isEmpty());
            else
                QCOMPARE(files.settings, SettingsBytes(written.last().first));
        }
        if (first == u"customer-add") {
            // Each successful delete took the first line, always an initial
            // customer (there are more of them than deletes); each
            // successful add appended its customer.
            const qsizetype deleted = reported(output.second, QStringLiteral("D")).size();
            QList<QByteArray> expected = customers.mid(deleted);
            for (const auto& added : reported(output.first, QStringLiteral("C")))
                expected.append(addedCustomerLine(seeds[0], added.first));
            QCOMPARE(files.customers, expected);
        }
    }

    // A write while another process holds the lock waits a little, then
    // fails with a message that says so and changes nothing. A lock whose
    // owner was killed is taken over at once.
    void lockOfAnotherProcess() {
        ScratchFolder scratch;
        const QByteArray before = withLineEnds(initialInvoices());
        scratch.write(InvoiceStore::FileName, before);
        const InvoiceStore store(scratch.folder(), Beginning);
        WorkerProcess holder({QStringLiteral("hold"), scratch.path()});
        QVERIFY(holder.waitForLine(QStringLiteral("locked")));
        const FileResult refused = store.AppendInvoice(MakeInvoice(QStringLiteral("T"), 1, 0));
        QVERIFY(!refused.ok);
        QCOMPARE(refused.file, scratch.file(InvoiceStore::FileName));
        QVERIFY2(refused.message.contains(QStringLiteral("another copy of Velloran")),
                 qPrintable(refused.message));
        BusinessSettings settings = ExampleBusinessSettings();
        QVERIFY(!WriteBusinessSettings(scratch.folder(), settings).ok);
        QCOMPARE(scratch.read(InvoiceStore::FileName), before);
        QVERIFY(!scratch.exists(SettingsFileName));

        holder.kill();
        QVERIFY(scratch.exists(DataFolderLock::FileName)); // left behind
        qint64 number = 0;
        QVERIFY(store.AppendInvoice(MakeInvoice(QStringLiteral("T"), 1, 0), &number));
        QCOMPARE(number, Beginning + InitialInvoices + 1);
        QVERIFY(!scratch.exists(DataFolderLock::FileName));
    }

    // --- What one copy read and writes back, while another copy writes ---------------

    // This copy loaded invoice 1002 and saves its edit over it; the other
    // copy acted in between. A line changed or deleted meanwhile is never
    // written over; a deleted line not even by a replace without the check.
    void replaceChecksTheLineLoaded_data() {
        QTest::addColumn<QStringList>("other"); // the other copy's command and arguments
        QTest::addColumn<bool>("checked");      // replace with the line as loaded
        QTest::addColumn<LineRefusal>("refusal");
        QTest::addColumn<int>("otherField"); // a field of 1002 the other copy left, or -1
        QTest::newRow("untouched") << QStringList() << true << LineRefusal::None << -1;
        QTest::newRow("another invoice edited")
            << QStringList{"edit", "1003", "5", "Other Town"} << true << LineRefusal::None << -1;
        QTest::newRow("edited by the other copy")
            << QStringList{"edit", "1002", "5", "Other Town"} << true << LineRefusal::Changed << 5;
        QTest::newRow("deleted by the other copy")
            << QStringList{"delete", "1002"} << true << LineRefusal::Deleted << -1;
        QTest::newRow("deleted, replaced without the check")
            << QStringList{"delete", "1002"} << false << LineRefusal::Deleted << -1;
    }
    void replaceChecksTheLineLoaded() {
        QFETCH(QStringList, other);
        QFETCH(bool, checked);
        QFETCH(LineRefusal, refusal);
        QFETCH(int, otherField);
        ScratchFolder scratch;
        prepareSharedFolder(scratch);
        const InvoiceStore store(scratch.folder(), Beginning);
        const std::optional<StoredInvoiceLine> loaded = store.ReadInvoiceLine(1002);
        QVERIFY(loaded.has_value());
        if (!other.isEmpty()) {
            const QString said = RunOtherCopy(other[0], scratch.path(), other.mid(1));
            QVERIFY2(said.startsWith(QStringLiteral("saved")), qPrintable(said));
        }
        const QByteArray otherCopyLeft = scratch.read(InvoiceStore::FileName);

        InvoiceRecord edited = loaded->record();
        edited.Address[0] = QStringLiteral("Edited here");
        LineRefusal found = LineRefusal::Changed;
        const FileResult result =
            checked ? store.ReplaceInvoiceIfUnchanged(1002, loaded->bytes, edited, &found)
                    : store.ReplaceInvoice(1002, edited);
        if (checked)
            QCOMPARE(found, refusal);
        QCOMPARE(result.ok, refusal == LineRefusal::None);
        if (!result) {
            QCOMPARE(scratch.read(InvoiceStore::FileName), otherCopyLeft);
            QVERIFY2(result.message.contains(QStringLiteral("1002")), qPrintable(result.message));
            if (otherField >= 0)
                QCOMPARE(store.ReadInvoice(1002)->field(otherField), QStringLiteral("Other Town"));
            return;
        }
        QCOMPARE(store.ReadInvoice(1002), edited);
        if (other.value(1) == u"1003")
            QCOMPARE(store.ReadInvoice(1003)->Address[3], QStringLiteral("Other Town"));
    }

    // The list editor's file: the other copy adds a customer (an invoice
    // save) while this copy has the file open as text. Writing the text back
    // is refused until this copy has seen what the file holds now.
    void wholeFileWriteKeepsWhatAnotherCopyAdded() {
        ScratchFolder scratch;
        prepareSharedFolder(scratch);
        const QByteArray initial =
            EncodeCustomerLine(MakeCustomer(QStringLiteral("I"), 1)) + "\r\n";
        scratch.write(CustomerStore::FileName, initial);
        const QString path = scratch.file(CustomerStore::FileName);
        const EditedFileBase base = ReadFileForEditing(path);
        QVERIFY(base.existed);
        QCOMPARE(base.bytes, initial);

        const QString said =
            RunOtherCopy(QStringLiteral("new"), scratch.path(), {"Added Elsewhere"});
        QCOMPARE(said, QStringLiteral("saved 1021"));
        const QByteArray withOther = scratch.read(CustomerStore::FileName);
        QVERIFY(withOther.contains("Added Elsewhere"));

        const QByteArray typed = initial + "\"Typed Here\",\"\",\"\",\"\",\"\"\r\n";
        EditedFileBase now;
        bool changed = false;
        const FileResult refused = WriteFileIfUnchanged(path, base, typed, &now, &changed);
        QVERIFY(!refused.ok);
        QVERIFY(changed);
        QCOMPARE(refused.message, ChangedFileMessage());
        QCOMPARE(now.bytes, withOther);
        QCOMPARE(scratch.read(CustomerStore::FileName), withOther);

        // Seen: written over knowingly.
        QVERIFY(WriteFileIfUnchanged(path, now, typed, &now, &changed));
        QVERIFY(!changed);
        QCOMPARE(scratch.read(CustomerStore::FileName), typed);
        QCOMPARE(now.bytes, typed);
    }

    // The other copy changes the numbering start in SETTINGS.DAT; this copy,
    // running, reads the file again and numbers as the other does, keeping
    // what its user changed here meanwhile (typed in the settings window,
    // not yet written).
    void settingsChangedByAnotherCopyAreReread_data() {
        QTest::addColumn<QString>("typedNumbering"); // here, or empty
        QTest::addColumn<QString>("numberingText");  // afterwards
        QTest::newRow("numbering not typed here") << QString() << "2000";
        QTest::newRow("numbering typed here too") << "3000"
                                                  << "3000";
    }
    void settingsChangedByAnotherCopyAreReread() {
        QFETCH(QString, typedNumbering);
        QFETCH(QString, numberingText);
        ScratchFolder scratch;
        prepareSharedFolder(scratch);
        BusinessSettings settings;
        SettingsFileState state = ReadTrackedSettings(scratch.folder(), settings);
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(1000));
        QVERIFY(!RereadSettingsIfChanged(scratch.folder(), settings, state).reread);

        settings.Company = QStringLiteral("Typed Here Ltd");
        if (!typedNumbering.isEmpty())
            settings.BeginningInvoiceNbrText = typedNumbering;
        QCOMPARE(RunOtherCopy(QStringLiteral("numbering"), scratch.path(), {"2000"}),
                 QStringLiteral("saved 2000"));

        const SettingsReread reread = RereadSettingsIfChanged(scratch.folder(), settings, state);
        QVERIFY(reread.reread);
        QCOMPARE(reread.beginningBefore, qint64(1000));
        QCOMPARE(reread.beginningAfter, qint64(2000)); // the file's, as at a start
        QCOMPARE(settings.BeginningInvoiceNbr(), qint64(2000));
        QCOMPARE(settings.Company, QStringLiteral("Typed Here Ltd"));
        QCOMPARE(settings.BeginningInvoiceNbrText, numberingText);
        QCOMPARE(settings.DefaultMessage[2], MakeSettings(1).DefaultMessage[2]);
        QVERIFY(!RereadSettingsIfChanged(scratch.folder(), settings, state).reread);

        // Writing them keeps the other copy's change where this user made none.
        QVERIFY(WriteTrackedSettings(scratch.folder(), settings, state));
        BusinessSettings written;
        ReadBusinessSettings(scratch.folder(), written);
        QCOMPARE(written.Company, QStringLiteral("Typed Here Ltd"));
        QCOMPARE(written.BeginningInvoiceNbrText, numberingText);
        QVERIFY(!RereadSettingsIfChanged(scratch.folder(), settings, state).reread);
    }

    // A lock file that another user's copy left behind (root's, here) is
    // taken over when its holder is gone, also when this user may neither
    // write nor read it; a live holder is waited for, and a stale file that
    // this user may not remove is named, with how to remove it.
    void lockFileOfAnotherUser_data() {
        QTest::addColumn<QString>("holder"); // ended, running or empty
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ageSecs");
        QTest::addColumn<bool>("folderOpen");  // the other user may change the folder
        QTest::addColumn<QStringList>("said"); // "locked", or what the failure says
        const QStringList locked{QStringLiteral("locked")};
        QTest::newRow("ended holder, 3 hours old") << "ended" << 0644 << 3 * 3600 << true << locked;
        QTest::newRow("ended holder, just made") << "ended" << 0644 << 0 << true << locked;
        QTest::newRow("unreadable (mode 000), 3 hours old")
            << "ended" << 0000 << 3 * 3600 << true << locked;
        QTest::newRow("empty, left 10 seconds ago") << "empty" << 0644 << 10 << true << locked;
        QTest::newRow("running holder, 3 hours old")
            << "running" << 0644 << 3 * 3600 << true << locked;
        QTest::newRow("running holder, just made")
            << "running" << 0644 << 0 << true
            << QStringList{"another copy of Velloran", "names process"};
        QTest::newRow("unreadable (mode 000), just made")
            << "ended" << 0000 << 0 << true
            << QStringList{"another copy of Velloran", "cannot be read", "user \"root\"",
                           "remove that file"};
        QTest::newRow("ended holder, folder the user may not change")
            << "ended" << 0644 << 0 << false
            << QStringList{"no longer runs", "cannot be removed: Permission denied",
                           "user \"root\"", "Remove that file"};
        QTest::newRow("unreadable, 3 hours old, folder the user may not change")
            << "ended" << 0000 << 3 * 3600 << false
            << QStringList{"more than two minutes old", "cannot be removed"};
    }
    void lockFileOfAnotherUser() {
        QFETCH(QString, holder);
        QFETCH(int, mode);
        QFETCH(int, ageSecs);
        QFETCH(bool, folderOpen);
        QFETCH(QStringList, said);
        if (::geteuid() != 0)
            QSKIP("making files of another user needs root");
        ScratchFolder scratch;
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), folderOpen ? 0777 : 0755),
                 0);
        LockFiles::RunningProcess running;
        const QByteArray content =
            holder == u"running" ? running.lockLines()
            : holder == u"ended"
                ? LockFiles::HolderLines(LockFiles::EndedProcessId(), QStringLiteral("velloran"))
                : QByteArray();
        const QString lockPath = scratch.file(DataFolderLock::FileName);
        LockFiles::Place(lockPath, content, mode, ageSecs);

        const QString answer = Probe(scratch.path(), AsOtherUser());
        if (answer == u"<no setup>")
            QSKIP("the worker cannot run as another user here");
        if (said == QStringList{QStringLiteral("locked")}) {
            QCOMPARE(answer, QStringLiteral("locked"));
            QVERIFY(!scratch.exists(DataFolderLock::FileName)); // given back
            return;
        }
        QVERIFY2(answer.startsWith(QStringLiteral("failed ")), qPrintable(answer));
        QVERIFY2(answer.contains(lockPath), qPrintable(answer));
        for (const QString& words : said)
            QVERIFY2(answer.contains(words), qPrintable(answer));
        QCOMPARE(scratch.read(DataFolderLock::FileName), content); // left alone
    }

    // On a full disk the lock file can be made but not written: the failure
    // says so, with the system's reason.
    void fullDiskIsNamedAsTheReason() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        ScratchFolder scratch;
        const QByteArray folder = QFile::encodeName(scratch.path());
        // The worker gets a private, full 64 KB file system over the folder.
        const auto fillDisk = [folder] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0)
                ::_exit(125);
            const QByteArray filler = folder + "filler";
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            static char block[4096];
            while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
            }
        };
        const QString answer = Probe(scratch.path(), fillDisk);
        if (answer == u"<no setup>")
            QSKIP("no private file system can be mounted here");
        QVERIFY2(answer.startsWith(QStringLiteral("failed ")), qPrintable(answer));
        QVERIFY2(answer.contains(scratch.file(DataFolderLock::FileName)), qPrintable(answer));
        QVERIFY2(answer.contains(QStringLiteral("cannot be written: No space left on device")),
                 qPrintable(answer));
    }
};

QTEST_GUILESS_MAIN(TestStoreProcesses)
#include "test_store_processes.moc"
