// The invoice arithmetic on its own: a recalculation of a full invoice (15
// priced lines, discount, taxed shipping), checked amount addition, and the
// exact sums of the sales journal's columns over a million amounts, summed
// in stretches and joined as the journal query does.

#include "invoice/amount.h"
#include "invoice/totals.h"
#include "reports/exact_sum.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

InvoiceRecord fullInvoice() {
    InvoiceRecord invoice;
    for (int i = 0; i < InvoiceRecord::LineCount; ++i) {
        InvoiceLine& line = invoice.Lines[std::size_t(i)];
        line.Qty = QString::number(i + 1);
        line.Price = QStringLiteral("1,%1.99").arg(100 + i * 37);
        line.TaxExempt = i % 4 == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    }
    invoice.Discount = QStringLiteral("25.00");
    invoice.Shipping = QStringLiteral("12.50");
    return invoice;
}

// Copying the start invoice inside the loop means each recalculation begins from the same input.
// The copy's cost is included in the timing.
void RecalculateFullInvoice(benchmark::State& state) {
    const InvoiceRecord start = fullInvoice();
    const TaxSettings settings{QStringLiteral("7.625"), true};
    for (auto _ : state) {
        InvoiceRecord invoice = start;
        benchmark::DoNotOptimize(RecalculateTotals(invoice, settings));
        benchmark::DoNotOptimize(invoice.Total);
    }
}
BENCHMARK(RecalculateFullInvoice);

// A fixed-seed linear congruential sequence gives the same million values on every run. Its high
// bits modulo 100 billion, less 20 billion, span [-20e9, 80e9) units, so the values include
// negative amounts.
std::vector<Amount> amounts(std::size_t count) {
    std::vector<Amount> values;
    values.reserve(count);
    quint64 seed = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const qint64 units = qint64(seed >> 24) % 100'000'000'000LL - 20'000'000'000LL;
        values.push_back(*Amount::fromUnits(units));
    }
    return values;
}

constexpr std::size_t Count = 1'000'000;

// SetItemsProcessed reports the rate per amount added.
void AmountSumOfAMillion(benchmark::State& state) {
    const std::vector<Amount> values = amounts(Count);
    for (auto _ : state) {
        AmountSum sum;
        for (const Amount value : values)
            sum.add(value);
        benchmark::DoNotOptimize(sum.result());
    }
    state.SetItemsProcessed(state.iterations() * qint64(Count));
}
BENCHMARK(AmountSumOfAMillion);

void StretchSumsOfAMillion(benchmark::State& state) {
    const std::vector<Amount> values = amounts(Count);
    // A million values make 245 stretches, the last one holding 1,000,000 - 244 * 4096 = 576
    // values.
    constexpr std::size_t Stretch = 4096;
    for (auto _ : state) {
        JoinedSum joined;
        for (std::size_t begin = 0; begin < values.size(); begin += Stretch) {
            StretchSum stretch;
            const std::size_t end = std::min(values.size(), begin + Stretch);
            for (std::size_t i = begin; i < end; ++i)
                stretch.add(values[i]);
            joined.join(stretch);
        }
        benchmark::DoNotOptimize(joined.result().result());
    }
    state.SetItemsProcessed(state.iterations() * qint64(Count));
}
BENCHMARK(StretchSumsOfAMillion);

} // namespace

// BENCHMARK_MAIN supplies main, which runs the three registered benchmarks.
BENCHMARK_MAIN();
