#pragma once

// Runs of the store worker process (store_worker.cpp) against a data
// folder: killed at random moments, or two at once, with the checks that
// every file afterwards holds what the completed operations say it must.

#include <QString>
#include <QStringList>

#include <functional>

// The worker program, and one started copy of it.
class WorkerProcess {
public:
    // `childSetup` (when given) runs in the new process before the worker
    // program starts: to take another user's identity, say.
    explicit WorkerProcess(const QStringList& arguments,
                           const std::function<void()>& childSetup = {});
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    static QString program();

    // Waits until the worker has written the whole line `line`.
    bool waitForLine(const QString& line, int timeoutMs = 30000);
    // Ends it at once (SIGKILL) and waits for it.
    void kill();
    // Waits for it to end by itself.
    bool waitForFinished(int timeoutMs = 120000);
    // The whole lines it wrote (a line cut off by a kill is left out).
    QStringList lines();
    // Its exit code once it has ended by itself.
    int exitCode() const;

private:
    struct Impl;
    Impl* m_impl;
};

// One change made by another running copy of the program on the data folder
// `folder` (the worker's one-shot commands: edit, delete, new, numbering;
// see store_worker.cpp), waited for. Returns the worker's last line:
// "saved ..." when the change was made.
QString RunOtherCopy(const QString& command, const QString& folder,
                     const QStringList& arguments = {});

// What a series of kills found.
struct CrashFigures {
    int kills = 0;
    qint64 operations = 0; // completed and reported
    qint64 failed = 0;     // reported as failed (should not happen)
    int cutAppends = 0;    // kills that left an unfinished last line
    int tornOrPhantom = 0; // stored lines that are not whole records
    int lostInvoices = 0;  // invoices of completed operations missing or changed
    int wrongNumbers = 0;  // appends that reported another number than their line's
    int damagedFiles = 0;  // files holding neither the old nor the new content
    QStringList problems;  // the first few findings, for the log

    bool clean() const {
        return failed == 0 && tornOrPhantom == 0 && lostInvoices == 0 && wrongNumbers == 0 &&
               damagedFiles == 0;
    }
    QString summary() const;
};

// `rounds` times: starts the worker's crash workload on `folder`, kills it
// after a random wait of up to `maxDelayMs` once it is ready, and checks the
// folder. The folder starts empty and is emptied again every `resetEvery`
// rounds, so that files stay small. `progress` (when given) is told of
// each round.
CrashFigures
RunCrashRounds(const QString& folder, int rounds, int maxDelayMs, quint64 firstSeed, int resetEvery,
               const std::function<void(int round, const CrashFigures&)>& progress = {});

// Two workers on one folder: both are started with their own arguments
// (after "run FOLDER"), wait for each other, then run at once. Returns each
// one's output lines; empty lists when they did not end in time.
struct PairOutput {
    QStringList first;
    QStringList second;
    bool finished = false;
};
PairOutput RunPair(const QString& folder, const QStringList& firstArguments,
                   const QStringList& secondArguments);

// What two processes doing mixed operations left behind.
struct MixedFigures {
    qint64 operations = 0;
    qint64 failed = 0;
    int lostUpdates = 0;  // a change one process reported is not in the files
    int wrongNumbers = 0; // an appended invoice's number holds another invoice
    int damagedFiles = 0; // a file that is not whole (torn lines, stray content)
    QStringList problems;

    bool clean() const {
        return failed == 0 && lostUpdates == 0 && wrongNumbers == 0 && damagedFiles == 0;
    }
    QString summary() const;
};
// Runs two workers with `count` mixed operations each on an empty folder.
MixedFigures RunMixedPair(const QString& folder, qint64 count, quint64 firstSeed,
                          quint64 secondSeed);
