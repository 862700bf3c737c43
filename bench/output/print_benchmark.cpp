// Printing invoices to a PDF file through the print command's own steps
// (PrintInvoice, PrintRichHeader, the text printer): N invoices taken from
// the generator's 1,000,000-line file, one job of N pages, as "Print
// Multiple" makes it. Reports the time per invoice, with the header blank
// (the business block is printed) and with a formatted header.
//
// Reading the selected invoices from INVOICES.v5 is not part of this
// measure: a run reads the file once, whatever N. The whole run from the
// main window is measured in print_run_benchmark.cpp.

#include "base/regional_settings.h"
#include "invoice/invoice_text.h"
#include "invoice_generator.h"
#include "platform/painter_text_printer.h"
#include "platform/prompter.h"
#include "platform/rtf/rich_text_control.h"
#include "store/business_settings.h"
#include "ui/main/print_invoice.h"
#include "unattended_prompter.h"

#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

constexpr qint64 FileLines = 1'000'000;
constexpr qint64 Beginning = 1000;

struct SelectedInvoice {
    qint64 number;
    InvoiceRecord record;
};

// `count` invoices spread evenly over the generated file.
const std::vector<SelectedInvoice>& Selection(int count) {
    static std::map<int, std::vector<SelectedInvoice>> made;
    std::vector<SelectedInvoice>& selection = made[count];
    if (!selection.empty())
        return selection;
    const qint64 step = FileLines / count;
    for (qint64 position = 1; qint64(selection.size()) < count; position += step) {
        InvoiceRecord record;
        // A deleted line is skipped for the next one.
        while (!GenerateInvoiceRecord(position, FileLines, 20261215, &record))
            ++position;
        selection.push_back({Beginning + position, record});
    }
    return selection;
}

BusinessSettings Business() {
    BusinessSettings settings = ExampleBusinessSettings();
    settings.deriveAtRead();
    return settings;
}

const QByteArray Header =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "\\qc\\f1\\fs40\\b Harbour Lights Supply\\b0\\par"
    "\\f0\\fs20 1 Quay Street, Portsmouth, NH 03801\\par"
    "Phone 603-555-0100  \\bullet  www.example.com\\par}";

void PrintInvoicesToPdf(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool withHeader = state.range(1) != 0;
    const std::vector<SelectedInvoice>& selection = Selection(count);
    const BusinessSettings settings = Business();
    const RegionalSettings regional(QLocale(QStringLiteral("en_US")));
    RichTextControl header;
    if (withHeader)
        header.setRtf(Header);
    UnattendedPrompter prompter; // nothing fails while benchmarking
    QTemporaryDir folder;

    for (auto _ : state) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("invoices.pdf")));
        printer->setPageSize(QPageSize(QPageSize::Letter));
        PainterTextPrinter text(std::move(printer));
        for (int i = 0; i < count; ++i) {
            const SelectedInvoice& invoice = selection[size_t(i)];
            const QString number = QString::number(invoice.number);
            PrintInvoice(text, prompter, header, [&](bool withBusinessBlock) {
                return BuildInvoiceText(invoice.record, number, withBusinessBlock, settings,
                                        regional);
            });
            if (i + 1 < count)
                text.newPage();
        }
        text.endJob();
        header.releaseRenderState();
    }
    state.counters["invoices"] = count;
    state.counters["per_invoice"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(PrintInvoicesToPdf)
    ->ArgNames({"invoices", "header"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
