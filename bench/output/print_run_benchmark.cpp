// A print run as the user starts it: N invoices selected in the main
// window's list over the generator's 1,000,000-line INVOICES.v5, the print
// command with "Print Multiple" into one PDF file. The run reads the
// selected invoices in one pass of the file, shows each in the window to
// count the incomplete ones, then shows and prints each. Reported next to
// one ScanInvoices of the same file, the part of the run that reads the
// file (LoadInvoicesForOutput alone), and the PDF writing of the same
// invoices without the window (PrintInvoicesToPdf in print_benchmark.cpp).

#include "bench_data_folder.h"
#include "platform/painter_text_printer.h"
#include "platform/qt_platform.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "ui/common/app_context.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_output_host.h"
#include "ui/main/previous_invoices_panel.h"
#include "unattended_prompter.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelection>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 Beginning = BenchBeginning;

QString DataFolderPath() {
    return BenchDataFolderPath();
}

// The print dialog, answered: a PDF file in a folder of its own.
class PdfPrinting : public Printing {
public:
    std::unique_ptr<TextPrinter> choosePrinter(QWidget*) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_folder.filePath(QStringLiteral("invoices.pdf")));
        printer->setPageSize(QPageSize(QPageSize::Letter));
        return std::make_unique<PainterTextPrinter>(std::move(printer));
    }

private:
    QTemporaryDir m_folder;
};

// The print-several dialog, answered with "Print Multiple" at once; any
// other window would be a fault.
class PrintMultipleAnswers : public ModalRunner {
public:
    int runDialog(QDialog& dialog) override {
        auto* multiple = dialog.findChild<QPushButton*>(QStringLiteral("btnPrintMultiple"));
        if (!multiple)
            qFatal("unexpected window %s", qPrintable(dialog.objectName()));
        multiple->click();
        return dialog.result();
    }
    void runWindow(QWidget& window) override {
        qFatal("unexpected window %s", qPrintable(window.objectName()));
    }
};

class NoHelp : public HelpViewer {
public:
    void showTopic(int) override {}
    void offerStartPageChoice(bool, std::function<void(bool)>) override {}
};

// The main window loaded over the data folder, as start-up makes it, with
// the Qt platform except for the answered dialogs.
struct LoadedWindow {
    LoadedWindow()
        : platform{prompter,
                   printing,
                   qt.platform().clipboard,
                   qt.platform().shell,
                   help,
                   qt.platform().sound,
                   qt.platform().pickers,
                   qt.platform().windows,
                   modal},
          context(platform,
                  ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5,
                              QDir::tempPath() + u'/'},
                  DataFolder(DataFolderPath()), DataFolderPath() + QStringLiteral("/VLR.INI"),
                  Preferences{false, false}),
          window(context) {
        window.Load();
    }

    // Selects `count` entries spread evenly over the list, as a click on
    // the first and Ctrl+clicks on the others do (the new invoice shown at
    // start is left).
    QList<qint64> select(int count) {
        PreviousInvoicesPanel* panel = window.findChild<PreviousInvoicesPanel*>();
        QListView* list = panel->list();
        QItemSelection selection;
        QList<qint64> numbers;
        const int step = panel->count() / count;
        for (int i = 0; i < count; ++i) {
            const QModelIndex index = list->model()->index(i * step + step / 2, 0);
            selection.select(index, index);
            numbers.append(panel->numberAt(index.row()));
        }
        window.GoToInvoiceNumber(numbers.first());
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        if (window.IsCreatingNew() || panel->selectedRows().size() != count)
            qFatal("the selection was not made");
        return numbers;
    }

    QtPlatform qt;
    // Some generated invoices look incomplete: printing goes on, as the
    // user answers.
    UnattendedPrompter prompter{QStringLiteral("Incomplete Invoice")};
    PdfPrinting printing;
    NoHelp help;
    PrintMultipleAnswers modal;
    Platform platform;
    AppContext context;
    MainWindow window;
};

LoadedWindow& Window() {
    static LoadedWindow* loaded = new LoadedWindow; // lives until the process ends
    return *loaded;
}

void ScanWholeFile(benchmark::State& state) {
    const InvoiceStore store(DataFolder(DataFolderPath()), Beginning);
    for (auto _ : state) {
        qint64 invoices = 0;
        store.ScanInvoices([&](const ScannedInvoice& invoice) {
            invoices += invoice.line.isDeleted() ? 0 : 1;
            return true;
        });
        benchmark::DoNotOptimize(invoices);
    }
    state.SetBytesProcessed(state.iterations() *
                            QFileInfo(DataFolderPath() + QStringLiteral("/INVOICES.v5")).size());
}

void LoadSelectedForOutput(benchmark::State& state) {
    LoadedWindow& loaded = Window();
    const QList<qint64> numbers = loaded.select(int(state.range(0)));
    MainWindowOutputHost host(loaded.context, loaded.window,
                              *loaded.window.findChild<InvoiceForm*>(),
                              *loaded.window.findChild<InvoiceLifecycle*>(),
                              *loaded.window.findChild<PreviousInvoicesPanel*>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(host.LoadInvoicesForOutput(numbers).size());
        host.ReleaseLoadedInvoices();
    }
}

void PrintSelectedFromTheWindow(benchmark::State& state) {
    LoadedWindow& loaded = Window();
    const int count = int(state.range(0));
    loaded.select(count);
    for (auto _ : state)
        loaded.window.outputCommands().Print();
    state.counters["invoices"] = count;
    state.counters["per_invoice"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(ScanWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSelectedForOutput)->ArgName("invoices")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintSelectedFromTheWindow)
    ->ArgName("invoices")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
