// The invoice query over a generated INVOICES.v5 of 1,000,000 lines, against
// a plain ScanInvoices of the same file in the same run.
//
// PlainScan visits every line and reads only whether it is DELETED (the
// store splits fields lazily); ScanEveryField reads all 110 fields, as a scan
// yielding whole records would; LoadInvoiceListing is the store's own
// previous-invoices list. Each query iteration also times one plain scan
// (outside the measured time), and a History query one listing, so that
// "query/scan" and "query/listing" compare runs made under the same machine
// load; "cpu query/scan" and "cpu query/listing" compare the processor time
// of all threads, which the machine's load changes less. The journal
// queries also report the bytes their entries hold per byte of entry text
// ("memory/text").

#include "base/clock.h"
#include "base/regional_settings.h"
#include "invoice_generator.h"
#include "reports/invoice_query.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr qint64 Lines = 1'000'000;
constexpr qint64 Beginning = 1000;

const RegionalSettings& unitedStates() {
    static const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
    return regional;
}

// The generated file, made once and kept in the temporary folder for later
// runs (the generator is deterministic).
const DataFolder& benchFolder() {
    static const DataFolder folder = [] {
        const QString path =
            QDir::temp().filePath(QStringLiteral("velloran-query-bench-%1").arg(Lines));
        QDir().mkpath(path);
        const DataFolder made(path);
        if (InvoiceStore(made, Beginning).LineCount() != Lines) {
            const GeneratedInvoiceFile file =
                WriteInvoiceFile(path + QStringLiteral("/INVOICES.v5"), Lines);
            if (!file.ok)
                qFatal("cannot write the benchmark file in %s", qPrintable(path));
        }
        return made;
    }();
    return folder;
}

qint64 plainScan(const InvoiceStore& store) {
    qint64 invoices = 0;
    store.ScanInvoices([&](const ScannedInvoice& invoice) {
        invoices += invoice.line.isDeleted() ? 0 : 1;
        return true;
    });
    return invoices;
}

void setRates(benchmark::State& state, double scanSeconds, qsizetype matches) {
    state.counters["invoices/s"] =
        benchmark::Counter(double(Lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["matches"] = double(matches);
    state.counters["scan invoices/s"] = double(Lines) * double(state.iterations()) / scanSeconds;
}

void BM_PlainScan(benchmark::State& state) {
    const InvoiceStore store(benchFolder(), Beginning);
    qint64 invoices = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(invoices = plainScan(store));
    state.counters["invoices/s"] =
        benchmark::Counter(double(Lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["matches"] = double(invoices);
}

// Every field of every invoice: what a scan that yields whole records costs.
void BM_ScanEveryField(benchmark::State& state) {
    const InvoiceStore store(benchFolder(), Beginning);
    for (auto _ : state) {
        qint64 bytes = 0;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            if (!invoice.line.isDeleted()) {
                for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
                    bytes += invoice.line.rawField(i).size();
            }
            return true;
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["invoices/s"] =
        benchmark::Counter(double(Lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The store's own previous-invoices list: the same entries as a History
// query with the default criteria, without the criteria.
void BM_LoadInvoiceListing(benchmark::State& state) {
    const InvoiceStore store(benchFolder(), Beginning);
    qsizetype entries = 0;
    for (auto _ : state) {
        const InvoiceListing listing = LoadInvoiceListing(store, unitedStates());
        benchmark::DoNotOptimize(entries = listing.size());
    }
    state.counters["invoices/s"] =
        benchmark::Counter(double(Lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["matches"] = double(entries);
}

// Processor seconds used by the whole process (all its threads) so far.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Time taken by calls of one kind: seconds, and processor seconds of all
// threads (on a busy machine threads wait for a core; the processor time
// shows the work done, whatever the load).
struct Timed {
    double seconds = 0;
    double cpu = 0;

    template <typename Run> void add(Run&& run) {
        const double cpuBefore = processSeconds();
        QElapsedTimer timer;
        timer.start();
        run();
        seconds += double(timer.nsecsElapsed()) / 1e9;
        cpu += processSeconds() - cpuBefore;
    }
};

// The query as the windows run it, over the store.
void runQuery(benchmark::State& state, QueryMode mode, const QueryCriteria& criteria) {
    const InvoiceStore store(benchFolder(), Beginning);
    Timed scan;
    Timed listing;
    Timed query;
    qsizetype matches = 0;
    double memoryPerText = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scan.add([&] { benchmark::DoNotOptimize(plainScan(store)); });
        if (mode == QueryMode::History) {
            listing.add([&] {
                benchmark::DoNotOptimize(LoadInvoiceListing(store, unitedStates()).size());
            });
        }
        state.ResumeTiming();

        QueryPassResult result;
        query.add([&] { result = RunQueryPass(mode, criteria, store, unitedStates()); });
        matches = result.matches;
        if (mode == QueryMode::SalesJournal)
            memoryPerText = double(result.journalEntries.memoryBytes()) /
                            double(qMax<qsizetype>(1, result.journalEntries.textBytes()));
        benchmark::DoNotOptimize(result);
    }
    setRates(state, scan.seconds, matches);
    state.counters["query/scan"] = query.seconds / scan.seconds;
    state.counters["cpu query/scan"] = query.cpu / scan.cpu;
    if (mode == QueryMode::History) {
        state.counters["query/listing"] = query.seconds / listing.seconds;
        state.counters["cpu query/listing"] = query.cpu / listing.cpu;
    }
    if (mode == QueryMode::SalesJournal)
        state.counters["memory/text"] = memoryPerText;
}

QueryCriteria defaults() {
    return DefaultQueryCriteria(unitedStates());
}

void BM_QueryDefaultCriteria(benchmark::State& state) {
    runQuery(state, QueryMode::History, defaults());
}

void BM_QueryCustomerName(benchmark::State& state) {
    QueryCriteria criteria = defaults();
    criteria.txtCustomerName = QStringLiteral("smith");
    runQuery(state, QueryMode::History, criteria);
}

void BM_QuerySalesJournal(benchmark::State& state) {
    runQuery(state, QueryMode::SalesJournal, defaults());
}

void BM_QuerySalesJournalCustomerName(benchmark::State& state) {
    QueryCriteria criteria = defaults();
    criteria.txtCustomerName = QStringLiteral("smith");
    runQuery(state, QueryMode::SalesJournal, criteria);
}

} // namespace

int main(int argc, char** argv) {
    // A fixed "today", so that the default date range is the same in every run.
    Clock::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    benchmark::Initialize(&argc, argv);
    for (const auto& [name, function] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"PlainScan", BM_PlainScan},
             {"ScanEveryField", BM_ScanEveryField},
             {"LoadInvoiceListing", BM_LoadInvoiceListing},
             {"QueryDefaultCriteria", BM_QueryDefaultCriteria},
             {"QueryCustomerName", BM_QueryCustomerName},
             {"QuerySalesJournal", BM_QuerySalesJournal},
             {"QuerySalesJournalCustomerName", BM_QuerySalesJournalCustomerName}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(3.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
