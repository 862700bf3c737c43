// Opening the customer list over a CUSTOMER.v5 of 100,000 customers:
// reading the file, making every entry's fixed-column line, sorting the
// entries without regard to letter case and handing them to the list's
// model, next to `wc -l` on the same file in the same run. The aim is the
// list within 5 x wc -l. The entries' texts are made only for the rows a
// view shows, so they are not part of the load.

#include "customer_generator.h"
#include "ui/lists/customer_list.h"
#include "ui/lists/list_entry_model.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr qint64 CustomerCount = 100000;

// The generated file, made once for every benchmark of the run.
const QString& CustomerFolder() {
    static QTemporaryDir dir;
    static const bool written =
        WriteCustomerFile(dir.filePath(QStringLiteral("CUSTOMER.v5")), CustomerCount) > 0;
    static const QString path = written ? dir.path() : QString();
    return path;
}

// One whole `wc -l` process on the file, as a user would run it.
bool RunWcLines(const QByteArray& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char wc[] = "wc";
    char lines[] = "-l";
    QByteArray file = path;
    char* argv[] = {wc, lines, file.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void BM_WcLines(benchmark::State& state) {
    if (CustomerFolder().isEmpty()) {
        state.SkipWithError("cannot write the customer file");
        return;
    }
    const QByteArray path =
        QDir(CustomerFolder()).filePath(QStringLiteral("CUSTOMER.v5")).toLocal8Bit();
    for (auto _ : state)
        if (!RunWcLines(path))
            state.SkipWithError("wc -l failed");
}

void BM_LoadCustomerList(benchmark::State& state) {
    if (CustomerFolder().isEmpty()) {
        state.SkipWithError("cannot write the customer file");
        return;
    }
    CustomerListKind kind{DataFolder(CustomerFolder())};
    ListEntryModel model;
    qsizetype listed = 0;
    for (auto _ : state) {
        FileResult compaction;
        model.setEntries(kind.load({}, &compaction));
        listed = model.rowCount();
    }
    state.counters["listed"] = double(listed);
    // Memory per byte of the file: the entries alone, and with the records
    // they make their texts from.
    const QFileInfo file(QDir(CustomerFolder()).filePath(QStringLiteral("CUSTOMER.v5")));
    const double fileBytes = double(qMax<qint64>(1, file.size()));
    state.counters["entry_bytes_per_file_byte"] = double(model.entries().memoryBytes()) / fileBytes;
    state.counters["with_records_per_file_byte"] =
        double(model.entries().memoryBytes() + model.entries().records().memoryBytes()) / fileBytes;
}

} // namespace

BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadCustomerList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
