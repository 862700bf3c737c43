// Reading CUSTOMER.v5: time, and memory per byte of the file, for a
// generated file of 1,000,000 customers (about 80 MB). "retained/file" is
// what the list holds afterwards; "peak/file" the process's highest memory
// during the read (Linux: resident set high-water mark), over the file size.

#include "customer_generator.h"
#include "store/customer_store.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Resident memory figures of this process in bytes (0 where unknown).
qint64 statusValue(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts a new high-water mark of resident memory.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ReadCustomers(benchmark::State& state) {
    const QString folder = QDir::temp().filePath(QStringLiteral("velloran-bench-customers"));
    QDir().mkpath(folder);
    const qint64 bytes = WriteCustomerFile(folder + QStringLiteral("/CUSTOMER.v5"), state.range(0));
    if (bytes <= 0) {
        state.SkipWithError("cannot write the customer file");
        return;
    }
    const CustomerStore store{DataFolder(folder)};
    double retained = 0;
    double peak = 0;
    qsizetype records = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusValue("VmRSS");
        const CustomerList list = store.ReadCustomers();
        records = list.size();
        retained = double(list.records().memoryBytes()) / double(bytes);
        peak = qMax(peak, double(statusValue("VmHWM") - before) / double(bytes));
        benchmark::DoNotOptimize(list.at(records / 2));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["records"] = double(records);
    state.counters["file MB"] = double(bytes) / 1e6;
    state.counters["retained/file"] = retained;
    state.counters["peak/file"] = peak;
    QDir(folder).removeRecursively();
}

} // namespace

BENCHMARK(BM_ReadCustomers)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
