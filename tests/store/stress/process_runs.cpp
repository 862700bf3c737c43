/*
 * Drives the store worker program as child processes and checks the data folder they leave behind.
 * WorkerProcess wraps a QProcess and gathers its standard output into one growing buffer, which
 * waitForLine, kill, waitForFinished and lines all read from. RunCrashRounds kills a "crash"
 * worker each round, then rebuilds the expected model from the worker's B/E/F lines by
 * regenerating each operation from the same seed. It compares that model with what LoadModel reads
 * from disk, and the model read from disk becomes the next round's start. RunPair releases two
 * "run" workers together through a GO file, and RunMixedPair checks each worker's final
 * X/CUST/INI/SET/A report against the files.
 */
#include "process_runs.h"

#include "workload.h"

#include "store/customer_store.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

using namespace Workload;

namespace {

// Caps only the problems list; the counters in the figures keep counting past it.
constexpr int MaxProblems = 20;

void note(QStringList& problems, const QString& problem) {
    if (problems.size() < MaxProblems)
        problems.append(problem);
}

// Removes plain and hidden files only; subfolders stay, and a failed removal is ignored.
void emptyFolder(const QString& path) {
    QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        dir.remove(name);
}

// Stored invoice lines that are neither DELETED nor a workload invoice.
int brokenInvoiceLines(const QList<QByteArray>& lines) {
    // A line counts as broken unless it is exactly DELETED or ReadIntactInvoice accepts it.
    int broken = 0;
    for (const QByteArray& line : lines) {
        if (line != "DELETED" && !ReadIntactInvoice(line))
            ++broken;
    }
    return broken;
}

} // namespace

// --- WorkerProcess ------------------------------------------------------------

struct WorkerProcess::Impl {
    // Everything read from standard output so far; it is never cleared, so lines() always returns
    // the whole history.
    QProcess process;
    QByteArray output;

    void readAll() { output += process.readAllStandardOutput(); }
};

WorkerProcess::WorkerProcess(const QStringList& arguments, const std::function<void()>& childSetup)
    : m_impl(new Impl) {
    // Standard error goes to the null device, so only the worker's report lines reach the buffer.
    m_impl->process.setProcessChannelMode(QProcess::SeparateChannels);
    m_impl->process.setStandardErrorFile(QProcess::nullDevice());
    if (childSetup)
        m_impl->process.setChildProcessModifier(childSetup);
    // The start is asynchronous; if the program fails to start, later waits see NotRunning and
    // return false.
    m_impl->process.start(program(), arguments);
}

WorkerProcess::~WorkerProcess() {
    // A worker still running when its wrapper goes away is killed, so no worker outlives its test
    // or round.
    if (m_impl->process.state() != QProcess::NotRunning)
        kill();
    delete m_impl;
}

QString WorkerProcess::program() {
    return QStringLiteral(VELLORAN_STORE_WORKER);
}

bool WorkerProcess::waitForLine(const QString& line, int timeoutMs) {
    const QByteArray wanted = line.toUtf8();
    QElapsedTimer timer;
    timer.start();
    while (true) {
        m_impl->readAll();
        // The extra contains() test keeps an unfinished last piece from matching: with output
        // "R\nB 2" the piece "B 2" equals the wanted line, but "B 2\n" is not yet there.
        for (const QByteArray& got : m_impl->output.split('\n'))
            if (got == wanted && m_impl->output.contains(wanted + '\n'))
                return true;
        // The timeout and exit tests come after a fresh read and scan, so output written just
        // before the worker ended is still seen.
        if (timer.elapsed() > timeoutMs || m_impl->process.state() == QProcess::NotRunning)
            return false;
        m_impl->process.waitForReadyRead(20);
    }
}

void WorkerProcess::kill() {
    m_impl->process.kill();
    // After the kill, the remaining output is drained so that lines() includes every line written
    // before death.
    m_impl->process.waitForFinished(30000);
    m_impl->readAll();
}

bool WorkerProcess::waitForFinished(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (m_impl->process.state() != QProcess::NotRunning) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Waits in 50 ms slices and reads after each one, so the buffer stays current while the
        // loop checks its own timeout.
        m_impl->process.waitForFinished(50);
        m_impl->readAll();
    }
    m_impl->readAll();
    // A crash or kill counts as not finished even when the process has ended; exitCode() is
    // separate.
    return m_impl->process.exitStatus() == QProcess::NormalExit;
}

int WorkerProcess::exitCode() const {
    return m_impl->process.exitCode();
}

QStringList WorkerProcess::lines() {
    m_impl->readAll();
    QByteArray whole = m_impl->output;
    // Drops the unfinished tail after the last newline: "R\nB 1\nB" becomes "R\nB 1\n". With no
    // newline at all, lastIndexOf gives -1 and everything is dropped.
    whole.truncate(whole.lastIndexOf('\n') + 1);
    QStringList lines = QString::fromUtf8(whole).split(u'\n');
    // Removes the empty piece that split leaves after the final newline, so "R\nB 1\n" gives ["R",
    // "B 1"], and "" gives an empty list.
    lines.removeLast();
    return lines;
}

QString RunOtherCopy(const QString& command, const QString& folder, const QStringList& arguments) {
    WorkerProcess worker(QStringList{command, folder} + arguments);
    if (!worker.waitForFinished())
        return QStringLiteral("F did not end");
    const QStringList lines = worker.lines();
    // Callers compare a single string, so both timeout and silence are turned into F lines.
    return lines.isEmpty() ? QStringLiteral("F no output") : lines.constLast();
}

// --- Crash rounds -------------------------------------------------------------

QString CrashFigures::summary() const {
    return QStringLiteral("kills %1, operations %2, failed %3, appends cut short %4, torn or "
                          "phantom records %5, lost invoices %6, wrong numbers %7, damaged "
                          "files %8")
        .arg(kills)
        .arg(operations)
        .arg(failed)
        .arg(cutAppends)
        .arg(tornOrPhantom)
        .arg(lostInvoices)
        .arg(wrongNumbers)
        .arg(damagedFiles);
}

namespace {

// The model after the operations the worker reported, and the operation it
// was in the middle of when it was killed.
struct Replay {
    FolderModel done;
    bool inFlight = false;
    Op pending;
};

// NextOp depends on the model so far, so operations must be regenerated and applied strictly in
// the order they began. A failed operation is skipped without Apply, as the worker itself does.
Replay replay(const FolderModel& start, quint64 seed, const QStringList& lines,
              CrashFigures& figures) {
    QMap<qint64, QString> ends; // operation -> its "E"/"F" line
    QList<qint64> begun;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts.size() >= 2 && parts[0] == u"B")
            begun.append(parts[1].toLongLong());
        else if (parts.size() >= 2 && (parts[0] == u"E" || parts[0] == u"F"))
            ends.insert(parts[1].toLongLong(), line);
    }
    Replay result;
    result.done = start;
    for (const qint64 n : begun) {
        const Op op = NextOp(seed, n, result.done);
        const QString end = ends.value(n);
        // A begun operation with no E or F line is the one the kill interrupted; nothing after it
        // can have started.
        if (end.isEmpty()) {
            result.inFlight = true;
            result.pending = op;
            break;
        }
        if (end.startsWith(u'F')) {
            ++figures.failed;
            note(figures.problems, QStringLiteral("seed %1: %2").arg(seed).arg(end));
            continue;
        }
        ++figures.operations;
        const qint64 position = Apply(op, seed, result.done);
        if (op.kind == OpKind::Append) {
            // An E line is "E n number", so section 2 is the invoice number the append reported.
            const qint64 reported = end.section(u' ', 2, 2).toLongLong();
            if (reported != Beginning + position) {
                ++figures.wrongNumbers;
                note(figures.problems, QStringLiteral("seed %1: append %2 reported %3, stored "
                                                      "as %4")
                                           .arg(seed)
                                           .arg(n)
                                           .arg(reported)
                                           .arg(Beginning + position));
            }
        }
    }
    return result;
}

// Whether `tail` is what a cut-off append of `line` leaves: a part of it.
bool isCutOf(const QByteArray& tail, const QByteArray& line) {
    // Example: for line "abc", the tails "a", "abc" and "abc\r" all count as cut appends, while
    // "abd" does not.
    return !tail.isEmpty() && (line + "\r\n").startsWith(tail);
}

// Checks the folder against the replay; returns the model the next round
// starts from.
FolderModel check(const QString& folder, quint64 seed, const Replay& replayed,
                  CrashFigures& figures) {
    const FolderModel actual = LoadModel(DataFolder(folder));
    FolderModel after = replayed.done;
    QByteArray appendedInvoice;
    QByteArray appendedCustomer;
    if (replayed.inFlight) {
        // after is the model as it would be had the interrupted operation completed; the folder
        // must match either it or old.
        Apply(replayed.pending, seed, after);
        if (replayed.pending.kind == OpKind::Append)
            appendedInvoice = after.invoices.constLast();
        // The customer line is remembered only when the add really grew the model, so a tail can
        // be matched against it.
        if (replayed.pending.kind == OpKind::CustomerAdd &&
            after.customers.size() > replayed.done.customers.size())
            appendedCustomer = after.customers.constLast();
    }
    const FolderModel& old = replayed.done;
    // Takes a pointer to a FolderModel member, so the same old-or-new rule checks each whole-file
    // member.
    const auto either = [&](auto member, const QString& file) {
        if (actual.*member == old.*member || actual.*member == after.*member)
            return;
        ++figures.damagedFiles;
        note(figures.problems, QStringLiteral("seed %1: %2 holds neither the old nor the new "
                                              "content")
                                   .arg(seed)
                                   .arg(file));
    };
    const int broken = brokenInvoiceLines(actual.invoices);
    figures.tornOrPhantom += broken;
    if (broken > 0)
        note(
            figures.problems,
            QStringLiteral("seed %1: %2 stored invoice lines are not whole").arg(seed).arg(broken));
    if (actual.invoices != old.invoices && actual.invoices != after.invoices) {
        // Invoices of completed operations that are not as they were left.
        int lost = 0;
        // An old line is lost when it is missing from disk, or when it differs from both the old
        // and the new state at the same index.
        for (qsizetype i = 0; i < old.invoices.size(); ++i) {
            if (i >= actual.invoices.size() ||
                (actual.invoices[i] != old.invoices[i] &&
                 (i >= after.invoices.size() || actual.invoices[i] != after.invoices[i])))
                ++lost;
        }
        figures.lostInvoices += lost;
        ++figures.damagedFiles;
        note(figures.problems, QStringLiteral("seed %1: INVOICES.v5 has %2 lines, expected %3; "
                                              "%4 invoices lost or changed")
                                   .arg(seed)
                                   .arg(actual.invoices.size())
                                   .arg(old.invoices.size())
                                   .arg(lost));
    }
    either(&FolderModel::customers, CustomerStore::FileName);
    either(&FolderModel::settings, SettingsFileName);
    either(&FolderModel::terms, TermsFileName);
    either(&FolderModel::iniBytes, PreferencesFileName);
    for (const auto& [tail, before, line, file] :
         {std::tuple{actual.invoiceTail, old.invoiceTail, appendedInvoice, InvoiceStore::FileName},
          std::tuple{actual.customerTail, old.customerTail, appendedCustomer,
                     CustomerStore::FileName}}) {
        // A tail that a cut append of an earlier round left, and that no
        // write of that file has set aside since, was counted in that round.
        if (tail.isEmpty() || tail == before)
            continue;
        if (isCutOf(tail, line)) {
            ++figures.cutAppends;
        } else {
            ++figures.tornOrPhantom;
            note(figures.problems,
                 QStringLiteral("seed %1: %2 ends with an unexplained unfinished line")
                     .arg(seed)
                     .arg(file));
        }
    }
    // Returning what is on disk, cut tails included, keeps the next round's replay starting from
    // the folder's real state.
    return actual;
}

} // namespace

CrashFigures RunCrashRounds(const QString& folder, int rounds, int maxDelayMs, quint64 firstSeed,
                            int resetEvery,
                            const std::function<void(int, const CrashFigures&)>& progress) {
    CrashFigures figures;
    // Seeded from the low 32 bits of firstSeed; it only chooses kill delays, not operations.
    QRandomGenerator random{quint32(firstSeed)};
    FolderModel model;
    for (int round = 0; round < rounds; ++round) {
        // qMax keeps a resetEvery of zero or below from dividing by zero; round 0 always starts
        // from an empty folder.
        if (round % qMax(1, resetEvery) == 0) {
            emptyFolder(folder);
            model = FolderModel();
        }
        const quint64 seed = firstSeed + quint64(round);
        WorkerProcess worker({QStringLiteral("crash"), folder, QString::number(seed)});
        // Every other kill is timed from the end of the first operation, so
        // that operations are cut at any point however slow the machine is.
        const QString start = round % 2 ? QStringLiteral("B 2") : QStringLiteral("R");
        // The worker is killed by its destructor and the folder is not checked this round; the
        // model stays as it was.
        if (!worker.waitForLine(start)) {
            ++figures.failed;
            note(figures.problems, QStringLiteral("seed %1: the worker did not start").arg(seed));
            continue;
        }
        // The bound is in microseconds and inclusive of the top: maxDelayMs 30 gives a sleep of 0
        // to 30000 µs.
        QThread::usleep(random.bounded(quint32(maxDelayMs) * 1000 + 1));
        worker.kill();
        ++figures.kills;
        model = check(folder, seed, replay(model, seed, worker.lines(), figures), figures);
        if (progress)
            progress(round, figures);
    }
    return figures;
}

// --- Two processes --------------------------------------------------------------

PairOutput RunPair(const QString& folder, const QStringList& firstArguments,
                   const QStringList& secondArguments) {
    // A GO file left over from an earlier pair would let the workers start before both are ready.
    QFile::remove(QDir(folder).filePath(QStringLiteral("GO")));
    const QStringList head{QStringLiteral("run"), folder};
    WorkerProcess first(head + firstArguments);
    WorkerProcess second(head + secondArguments);
    PairOutput output;
    // Both workers must be ready before GO exists; on failure the lists stay empty and the
    // destructors kill the workers.
    if (!first.waitForLine(QStringLiteral("W")) || !second.waitForLine(QStringLiteral("W")))
        return output;
    QFile go(QDir(folder).filePath(QStringLiteral("GO")));
    if (!go.open(QIODevice::WriteOnly))
        return output;
    go.close();
    output.finished = first.waitForFinished() && second.waitForFinished();
    output.first = first.lines();
    output.second = second.lines();
    QFile::remove(go.fileName());
    // A run only counts as finished when both workers ended normally and each printed its closing
    // "done".
    output.finished = output.finished && output.first.contains(QStringLiteral("done")) &&
                      output.second.contains(QStringLiteral("done"));
    return output;
}

QString MixedFigures::summary() const {
    return QStringLiteral("operations %1, failed %2, lost updates %3, wrong numbers %4, damaged "
                          "files %5")
        .arg(operations)
        .arg(failed)
        .arg(lostUpdates)
        .arg(wrongNumbers)
        .arg(damagedFiles);
}

namespace {

// Checks what one process of a mixed pair reported against the files.
void checkMixedProcess(const QStringList& lines, quint64 seed, const FolderModel& files,
                       const QMap<QString, QString>& keys, const QSet<QString>& customerNames,
                       MixedFigures& figures) {
    const QString tag = RunTag(seed);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        if (parts[0] == u"F") {
            ++figures.failed;
            note(figures.problems, tag + QStringLiteral(": ") + line);
        } else if (parts[0] == u"X" && parts.size() == 4) {
            // An X line is "X number serial version"; position is the 1-based line index, counted
            // past Beginning.
            const qint64 position = parts[1].toLongLong() - Beginning;
            const qint64 serial = parts[2].toLongLong();
            const int version = parts[3].toInt();
            const QByteArray expected =
                version < 0 ? QByteArray("DELETED") : InvoiceLineBytes(tag, serial, version);
            // A position below 1 or past the last line cannot hold the invoice at all, so it is
            // counted as a wrong number.
            if (position < 1 || position > files.invoices.size()) {
                ++figures.wrongNumbers;
                note(figures.problems, tag + QStringLiteral(": number beyond the file: ") + line);
                continue;
            }
            const QByteArray& stored = files.invoices[position - 1];
            if (stored == expected)
                continue;
            // Its own invoice in an older state, or DELETED where a live version was reported,
            // means an update was lost; any other content means the number points at someone
            // else's line.
            InvoiceIdentity identity;
            if (ReadIntactInvoice(stored, &identity) && identity.tag == tag &&
                identity.serial == serial)
                ++figures.lostUpdates; // its own invoice, an older state
            else if (stored == "DELETED" && version >= 0)
                ++figures.lostUpdates;
            else
                ++figures.wrongNumbers;
            note(figures.problems,
                 tag + QStringLiteral(": line %1 is not as reported: ").arg(position) + line);
        } else if (parts[0] == u"CUST" && parts.size() == 2) {
            if (!customerNames.contains(parts[1])) {
                ++figures.lostUpdates;
                note(figures.problems, tag + QStringLiteral(": customer missing: ") + parts[1]);
            }
        } else if (parts[0] == u"INI" && parts.size() == 3) {
            if (keys.value(parts[1]) != parts[2]) {
                ++figures.lostUpdates;
                note(figures.problems, tag + QStringLiteral(": preference lost: ") + line);
            }
        }
    }
}

} // namespace

MixedFigures RunMixedPair(const QString& folder, qint64 count, quint64 firstSeed,
                          quint64 secondSeed) {
    emptyFolder(folder);
    MixedFigures figures;
    const QString n = QString::number(count);
    const PairOutput output =
        RunPair(folder, {QStringLiteral("mixed"), n, QString::number(firstSeed)},
                {QStringLiteral("mixed"), n, QString::number(secondSeed)});
    if (!output.finished) {
        ++figures.failed;
        note(figures.problems, QStringLiteral("the workers did not finish"));
        return figures;
    }
    // Counts every requested operation, including the ones that failed; failures are tallied
    // separately from the F lines.
    figures.operations = 2 * count;
    const FolderModel files = LoadModel(DataFolder(folder));
    // Every stored line whole; the customers and preferences as the store reads them.
    const int broken = brokenInvoiceLines(files.invoices);
    // No kill happens here, so any unfinished tail counts as damage along with broken lines.
    if (broken > 0 || !files.invoiceTail.isEmpty() || !files.customerTail.isEmpty()) {
        ++figures.damagedFiles;
        note(figures.problems, QStringLiteral("%1 invoice lines are not whole").arg(broken));
    }
    QSet<QString> customerNames;
    // Address[0] is the field MixedRun uses as the customer's name.
    for (const CustomerRecord& customer : CustomerStore(DataFolder(folder)).ReadCustomers())
        customerNames.insert(customer.Address[0]);
    QMap<QString, QString> keys;
    for (const auto& [key, value] : files.ini)
        keys.insert(key, value);
    // The settings are whole and the last that one of the two wrote.
    QSet<QByteArray> lastSettings;
    // Each worker reports only its own last settings, so the file must match one of at most two
    // SET values.
    for (const QStringList* lines : {&output.first, &output.second})
        for (const QString& line : *lines)
            if (line.startsWith(QStringLiteral("SET ")))
                lastSettings.insert(SettingsBytes(line.mid(4).toLongLong()));
    if (!lastSettings.isEmpty() && !lastSettings.contains(files.settings)) {
        ++figures.damagedFiles;
        note(figures.problems, QStringLiteral("SETTINGS.DAT is not the last settings written"));
    }
    checkMixedProcess(output.first, firstSeed, files, keys, customerNames, figures);
    checkMixedProcess(output.second, secondSeed, files, keys, customerNames, figures);
    // Every line is one of the two processes' appends.
    qint64 appended = 0;
    for (const QStringList* lines : {&output.first, &output.second})
        for (const QString& line : *lines)
            appended += line.startsWith(QStringLiteral("A ")) ? 1 : 0;
    // The folder started empty, so the number of invoice lines must equal the A lines of both
    // workers together.
    if (appended != files.invoices.size()) {
        ++figures.damagedFiles;
        note(figures.problems, QStringLiteral("INVOICES.v5 has %1 lines for %2 appends")
                                   .arg(files.invoices.size())
                                   .arg(appended));
    }
    return figures;
}
