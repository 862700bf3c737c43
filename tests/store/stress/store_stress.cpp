// Long runs of the data-safety checks, too long for the test suite:
//
//   store_stress kills ROUNDS [MAX_DELAY_MS] [SEED]
//       kills the worker at a random moment of its mixed writes ROUNDS times
//       and checks every file after each kill
//   store_stress mixed COUNT [PAIRS] [SEED]
//       PAIRS times, two workers doing COUNT mixed operations each on one
//       folder at once, then checks what each reported against the files
//
// Prints the figures; exits with 1 when anything was lost or damaged.

#include "process_runs.h"

#include "store/data_folder_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void print(const QString& text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

int kills(const QStringList& args) {
    const int rounds = args.value(2, QStringLiteral("10000")).toInt();
    const int maxDelay = args.value(3, QStringLiteral("30")).toInt();
    const quint64 seed = args.value(4, QStringLiteral("1")).toULongLong();
    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    const CrashFigures figures = RunCrashRounds(folder.path(), rounds, maxDelay, seed, 50,
                                                [&](int round, const CrashFigures& sofar) {
                                                    if ((round + 1) % 500 == 0)
                                                        print(QStringLiteral("%1 rounds, %2 s: %3")
                                                                  .arg(round + 1)
                                                                  .arg(timer.elapsed() / 1000)
                                                                  .arg(sofar.summary()));
                                                });
    print(QStringLiteral("kills: ") + figures.summary());
    for (const QString& problem : figures.problems)
        print(QStringLiteral("  ") + problem);
    return figures.clean() ? 0 : 1;
}

int mixed(const QStringList& args) {
    const qint64 count = args.value(2, QStringLiteral("1000")).toLongLong();
    const int pairs = args.value(3, QStringLiteral("1")).toInt();
    const quint64 seed = args.value(4, QStringLiteral("1")).toULongLong();
    bool clean = true;
    MixedFigures total;
    for (int pair = 0; pair < pairs; ++pair) {
        QTemporaryDir folder;
        const MixedFigures figures = RunMixedPair(folder.path(), count, seed + 2 * quint64(pair),
                                                  seed + 2 * quint64(pair) + 1);
        print(QStringLiteral("pair %1: ").arg(pair + 1) + figures.summary());
        for (const QString& problem : figures.problems)
            print(QStringLiteral("  ") + problem);
        clean = clean && figures.clean();
        total.operations += figures.operations;
        total.failed += figures.failed;
        total.lostUpdates += figures.lostUpdates;
        total.wrongNumbers += figures.wrongNumbers;
        total.damagedFiles += figures.damagedFiles;
    }
    print(QStringLiteral("mixed, all pairs: ") + total.summary());
    return clean ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"kills")
        return kills(args);
    if (args.value(1) == u"mixed")
        return mixed(args);
    std::fprintf(stderr, "usage: store_stress kills ROUNDS [MAX_DELAY_MS] [SEED]\n"
                         "       store_stress mixed COUNT [PAIRS] [SEED]\n");
    return 2;
}
