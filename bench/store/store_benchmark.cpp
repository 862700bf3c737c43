// Reading INVOICES.v5: a scan of every field, the previous-invoices listing
// (on the machine's cores and on one thread) and reading the last invoice, on generated files of
// 100,000 and 1,000,000 invoices. Bytes per second are those of the whole file.
//
// --invoice-file=PATH measures an existing file instead (used by
// compare_wc.sh so that wc -l and these figures come from the same file).

#include "base/regional_settings.h"
#include "invoice_generator.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <sys/resource.h>

namespace {

// Set from --invoice-file= in main before any benchmark is registered; when it is non-empty,
// benchFile and sizes measure that one file instead of generated ones.
QString g_givenFile;

// The folder that holds INVOICES.v5, the file's size in bytes (the base of every bytes-per-second
// figure) and its number of lines.
struct BenchFile {
    DataFolder folder;
    qint64 bytes = 0;
    qint64 lines = 0;
};

// The generated file for `lines`, made once per run (or the given file).
const BenchFile& benchFile(qint64 lines) {
    // Keyed by the benchmark's argument. With a given file, sizes registers only Arg(0), so that
    // file sits under key 0. References into a std::map stay valid after later inserts, so every
    // caller can keep the reference it gets.
    static std::map<qint64, BenchFile> files;
    auto found = files.find(lines);
    if (found != files.end())
        return found->second;
    BenchFile file;
    if (!g_givenFile.isEmpty()) {
        const QFileInfo info(g_givenFile);
        file.folder = DataFolder(info.absolutePath());
        file.bytes = info.size();
        // The line count of a given file is not known beforehand, so it is read from the file
        // itself.
        file.lines = InvoiceStore(file.folder, 0).LineCount();
    } else {
        const QString folder =
            QDir::temp().filePath(QStringLiteral("velloran-bench-%1").arg(lines));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/INVOICES.v5");
        // A missing key writes the file again, even if an earlier process left one in the folder;
        // this happens once per size in each process.
        const GeneratedInvoiceFile made = WriteInvoiceFile(path, lines);
        if (!made.ok)
            qFatal("cannot write %s", qPrintable(path));
        file.folder = DataFolder(folder);
        file.bytes = made.bytes;
        file.lines = lines;
    }
    // emplace copies the entry into the map, and the reference returned is to that copy.
    return files.emplace(lines, file).first->second;
}

constexpr qint64 Beginning = 1000;

void BM_ScanInvoicesEveryField(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0));
    const InvoiceStore store(file.folder, Beginning);
    // Each non-deleted line has every raw field read, and the sizes are summed. Without the summed
    // total, the work could be dropped as unused.
    for (auto _ : state) {
        qint64 total = 0;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            if (!invoice.line.isDeleted()) {
                for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
                    total += invoice.line.rawField(i).size();
            }
            return true;
        });
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// CPU seconds of the whole process so far, every thread counted.
double ProcessCpuSeconds() {
    // RUSAGE_SELF covers every thread of the process; user and system time are added together.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The listing on the machine's cores (threads 0) or on one thread.
void BM_LoadInvoiceListing(benchmark::State& state, int threads) {
    const BenchFile& file = benchFile(state.range(0));
    const InvoiceStore store(file.folder, Beginning);
    const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
    qsizetype entries = 0;
    double memoryRatio = 0;
    // Read once before the loop, so the counter spreads the processor time of all iterations
    // evenly: 4 iterations that use 2.0 processor seconds give 500 ms.
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        // A threads value of 0 calls the overload that takes no thread count; any other value
        // passes that count.
        const InvoiceListing listing = threads > 0 ? LoadInvoiceListing(store, regional, threads)
                                                   : LoadInvoiceListing(store, regional);
        entries = listing.size();
        // Bytes held per byte of entry text. qMax keeps the divisor at least 1, so an empty
        // listing gives 0 rather than a division by zero.
        memoryRatio =
            double(listing.memoryBytes()) / double(qMax<qsizetype>(1, listing.textBytes()));
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.counters["all threads cpu ms"] =
        1000 * (ProcessCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["entries"] = double(entries);
    state.counters["memory/text"] = memoryRatio;
}

void BM_ReadLastInvoice(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0));
    const InvoiceStore store(file.folder, Beginning);
    // The last line that holds an invoice.
    qint64 last = 0;
    // This full scan runs once, outside the measured loop. last ends as the number of the last
    // non-deleted line, or stays 0 if every line is deleted.
    store.ScanInvoices([&](const ScannedInvoice& invoice) {
        if (!invoice.line.isDeleted())
            last = invoice.number;
        return true;
    });
    for (auto _ : state) {
        const std::optional<InvoiceRecord> record = store.ReadInvoice(last);
        if (!record)
            state.SkipWithError("last invoice not found");
        benchmark::DoNotOptimize(record);
    }
    // The whole file's size is counted for each read of a single invoice, so the rate compares
    // against the file's size.
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_LineCount(benchmark::State& state) {
    const BenchFile& file = benchFile(state.range(0));
    const InvoiceStore store(file.folder, Beginning);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.LineCount());
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// A given file gets a single run with argument 0, matching the key benchFile stores it under;
// otherwise two generated sizes are run.
void sizes(benchmark::internal::Benchmark* bench) {
    if (!g_givenFile.isEmpty()) {
        bench->Arg(0);
        return;
    }
    bench->Arg(100000)->Arg(1000000);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* Option = "--invoice-file=";
        // The option is kept out of args, so benchmark::Initialize never sees it.
        if (std::strncmp(argv[i], Option, std::strlen(Option)) == 0)
            g_givenFile = QString::fromLocal8Bit(argv[i] + std::strlen(Option));
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // Captureless lambdas convert to the plain function pointer the pair needs, which lets one
    // function be registered once with each thread setting.
    for (const auto& [name, function] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"ScanInvoicesEveryField", BM_ScanInvoicesEveryField},
             {"LoadInvoiceListing",
              [](benchmark::State& state) { BM_LoadInvoiceListing(state, 0); }},
             {"LoadInvoiceListingOneThread",
              [](benchmark::State& state) { BM_LoadInvoiceListing(state, 1); }},
             {"ReadLastInvoice", BM_ReadLastInvoice},
             {"LineCount", BM_LineCount}})
        benchmark::RegisterBenchmark(name, function)
            ->Apply(sizes)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
