// Writes a benchmark INVOICES.v5: generate_invoices PATH LINES [SEED]
#include "invoice_generator.h"

#include <cstdio>
#include <cstdlib>

// With fewer than two arguments it prints the usage and exits with 2. A failed write exits with 1.
int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH LINES [SEED]\n", argv[0]);
        return 2;
    }
    // atoll gives 0 for text that is not a number, which leaves an empty, truncated file.
    const qint64 lines = std::atoll(argv[2]);
    // The seed is read in base 10. Without it, the generator's default seed is used.
    const quint64 seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261215;
    const GeneratedInvoiceFile info =
        WriteInvoiceFile(QString::fromLocal8Bit(argv[1]), lines, seed);
    if (!info.ok) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld lines (%lld invoices, %lld deleted), %lld bytes\n",
                static_cast<long long>(info.lines), static_cast<long long>(info.invoices),
                static_cast<long long>(info.deleted), static_cast<long long>(info.bytes));
    return 0;
}
