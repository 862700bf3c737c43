// E-invoices over the generator's 1,000,000-line INVOICES.v5, next to the
// PDF of the same invoice:
//
//  - OneInvoice/kind: the last invoice of the file (the read goes over the
//    whole file) read from the store and written to a file, as its
//    e-invoice XML (kind 0), as the ordinary PDF that "Save Invoice as PDF"
//    writes (kind 1), and as a Factur-X PDF (kind 2: the PDF's pages as
//    PDF/A, then the rewrite with the XML attached). The XML is to take no
//    longer than the PDF.
//  - Selection/N: N invoices spread over the file, read in one pass
//    (ReadInvoiceLines) and written as one XML file each; "passes" counts
//    the reads of the file, next to ScanWholeFile, one plain pass.

#include "base/regional_settings.h"
#include "bench_data_folder.h"
#include "einvoice/einvoice.h"
#include "invoice/invoice_text.h"
#include "platform/rtf/rich_text_control.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "ui/main/facturx_file.h"
#include "ui/main/invoice_pdf_file.h"
#include "ui/main/print_invoice.h"
#include "unattended_prompter.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The data folder with settings an e-invoice needs.
struct Data {
    Data() : folder(BenchDataFolderPath()), regional(QLocale(QStringLiteral("en_US"))) {
        ReadBusinessSettings(folder, business);
        settings.VatId = QStringLiteral("US123456789");
        settings.Country = QStringLiteral("US");
        settings.Currency = QStringLiteral("USD");
        settings.Iban = QStringLiteral("DE89370400440532013000");
        if (!WriteEInvoiceSettings(folder, settings))
            qFatal("cannot write the e-invoice settings");
        header.loadFile(folder.filePath(QStringLiteral("header.rtf")));
    }

    InvoiceStore store() const { return InvoiceStore(folder, business.BeginningInvoiceNbr()); }

    // The last invoice line of the file.
    qint64 lastInvoice() const {
        qint64 last = 0;
        store().ScanInvoices([&](const ScannedInvoice& invoice) {
            if (!invoice.line.isDeleted())
                last = invoice.number;
            return true;
        });
        return last;
    }

    QByteArray xmlOf(const InvoiceRecord& record, qint64 number) const {
        const EInvoiceXml xml =
            MakeEInvoiceXml({record, QString::number(number), business, settings, regional});
        if (!xml.ok())
            qFatal("invoice %lld refused: %s", number, qPrintable(xml.refusal->reason));
        return xml.xml;
    }

    DataFolder folder;
    BusinessSettings business;
    EInvoiceSettings settings;
    RegionalSettings regional;
    RichTextControl header;
};

Data& TheData() {
    static Data* data = new Data; // lives until the process ends
    return *data;
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qFatal("cannot write %s", qPrintable(path));
}

enum Kind { Xml, Pdf, FacturX };

void OneInvoice(benchmark::State& state) {
    Data& data = TheData();
    const Kind kind = Kind(state.range(0));
    const qint64 number = data.lastInvoice();
    UnattendedPrompter prompter;
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("Invoice"));
    for (auto _ : state) {
        const std::optional<InvoiceRecord> record = data.store().ReadInvoice(number);
        if (!record)
            qFatal("invoice %lld not found", number);
        if (kind == Xml) {
            writeWhole(target, data.xmlOf(*record, number));
            continue;
        }
        const QString numberText = QString::number(number);
        const auto text = [&](bool withBusinessBlock) {
            return BuildInvoiceText(*record, numberText, withBusinessBlock, data.business,
                                    data.regional);
        };
        if (kind == FacturX) {
            const QString problem =
                WriteFacturXFile(target, QStringLiteral("Invoice ") + numberText, data.header, text,
                                 data.xmlOf(*record, number), data.business.Company, prompter);
            if (!problem.isEmpty())
                qFatal("%s", qPrintable(problem));
            continue;
        }
        PdfFiles files(data.business.Company);
        auto printer = files.printer([&] {
            return PdfFiles::Job{target, QStringLiteral("Invoice ") + numberText, {}};
        });
        PrintInvoice(*printer, prompter, data.header, text);
        printer->endJob();
        printer.reset();
        data.header.releaseRenderState();
        if (!files.place(files.jobs().first()).isEmpty())
            qFatal("cannot place the PDF");
    }
    state.SetLabel(kind == Xml ? "xml" : kind == Pdf ? "pdf" : "factur-x");
}

void Selection(benchmark::State& state) {
    Data& data = TheData();
    const int count = int(state.range(0));
    QList<qint64> numbers;
    const qint64 step = BenchFileLines / count;
    for (int i = 0; i < count; ++i)
        numbers.append(data.business.BeginningInvoiceNbr() + 1 + i * step);
    QTemporaryDir out;
    qint64 passes = 0;
    qint64 written = 0;
    for (auto _ : state) {
        const QList<StoredInvoiceLine> lines = data.store().ReadInvoiceLines(numbers);
        ++passes;
        for (const StoredInvoiceLine& line : lines) {
            writeWhole(out.filePath(EInvoiceFileName(QString::number(line.number))),
                       data.xmlOf(line.record(), line.number));
            ++written;
        }
    }
    state.counters["passes_per_run"] = double(passes) / double(state.iterations());
    state.counters["per_invoice"] = benchmark::Counter(
        double(written), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ScanWholeFile(benchmark::State& state) {
    const InvoiceStore store = TheData().store();
    for (auto _ : state) {
        qint64 invoices = 0;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            invoices += invoice.line.isDeleted() ? 0 : 1;
            return true;
        });
        benchmark::DoNotOptimize(invoices);
    }
}

} // namespace

BENCHMARK(OneInvoice)->ArgName("kind")->DenseRange(Xml, FacturX)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(Selection)->ArgName("invoices")->Arg(1000)->Unit(benchmark::kMillisecond);
