// Start-up of the whole program, from process start to the main window
// shown with its list filled (startup_probe), on a data folder without
// INVOICES.v5, with 100 invoices and with 1,000,000 invoices. Each start is
// paired with a `wc -l` of the same invoice file run just before it, so the
// ratio to wc -l comes from one run under the same load. Counters: the
// ratio "x wc -l", the entries listed, the peak resident memory of the
// started program ("peak MB", as the program itself reads it: the rusage of
// a spawned child also counts the parent's memory before exec), the memory
// of its list's entries ("listing MB") and their ratio ("peak/listing").
//
//   startup_benchmark --probe=PATH/startup_probe

#include "app/preferences.h"
#include "invoice_generator.h"
#include "store/business_settings.h"
#include "store/settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string g_probe;

struct Child {
    double seconds = 0;
    std::string output;
    bool ok = false;
};

// Runs a program to its end: wall time and standard output.
Child Run(const std::vector<std::string>& arguments) {
    Child child;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return child;
    }
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
        child.output.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return child;
}

// BASE/Velloran: the settings, the preferences (no help page at start) and
// `lines` generated invoices (no invoice file for 0). BASE/program: an
// empty program folder. Made once per run.
const QString& BaseFolder(qint64 lines) {
    static std::map<qint64, QString> made;
    auto found = made.find(lines);
    if (found != made.end())
        return found->second;
    const QString base = QDir::temp().filePath(QStringLiteral("velloran-startup-%1").arg(lines));
    const QString data = base + QStringLiteral("/Velloran");
    QDir(base).removeRecursively();
    QDir().mkpath(data);
    QDir().mkpath(base + QStringLiteral("/program"));
    BusinessSettings settings = ExampleBusinessSettings();
    settings.BeginningInvoiceNbrText = QStringLiteral("1000");
    QFile settingsFile(data + u'/' + SettingsFileName);
    if (!settingsFile.open(QIODevice::WriteOnly) ||
        settingsFile.write(EncodeBusinessSettings(settings)) < 0)
        qFatal("cannot write the settings in %s", qPrintable(data));
    settingsFile.close();
    const QString preferences = data + QStringLiteral("/VLR.INI");
    if (!WritePreference(preferences, ShowQuickStartKey, false) ||
        !WritePreference(preferences, ShowEmailFontHintKey, false))
        qFatal("cannot write the preferences in %s", qPrintable(data));
    // An empty file still stands for the wc -l pairing of the empty folder.
    const QString invoices = data + QStringLiteral("/INVOICES.v5");
    if (lines > 0 && !WriteInvoiceFile(invoices, lines).ok)
        qFatal("cannot write %s", qPrintable(invoices));
    return made.emplace(lines, base).first->second;
}

void BM_StartUp(benchmark::State& state) {
    const qint64 lines = state.range(0);
    const QString base = BaseFolder(lines);
    const QString invoices = base + QStringLiteral("/Velloran/INVOICES.v5");
    const std::string wcTarget =
        QFileInfo::exists(invoices) ? invoices.toStdString() : std::string("/dev/null");
    Run({"cat", wcTarget}); // into the page cache
    double wcSeconds = 0;
    double startSeconds = 0;
    long entries = 0;
    long peakKb = 0;
    long listingKb = 0;
    for (auto _ : state) {
        const Child wc = Run({"wc", "-l", wcTarget});
        const Child started = Run({g_probe, base.toStdString()});
        if (!wc.ok || !started.ok) {
            state.SkipWithError("a child process failed");
            break;
        }
        wcSeconds += wc.seconds;
        startSeconds += started.seconds;
        // The probe prints: entries, peak kB, listing kB.
        long peak = 0;
        if (std::sscanf(started.output.c_str(), "%ld %ld %ld", &entries, &peak, &listingKb) != 3) {
            state.SkipWithError("the probe's report cannot be read");
            break;
        }
        peakKb = std::max(peakKb, peak);
        state.SetIterationTime(started.seconds);
    }
    state.counters["x wc -l"] = wcSeconds > 0 ? startSeconds / wcSeconds : 0;
    state.counters["wc -l ms"] = 1000 * wcSeconds / double(std::max<qint64>(1, state.iterations()));
    state.counters["peak MB"] = double(peakKb) / 1024;
    state.counters["listing MB"] = double(listingKb) / 1024;
    state.counters["peak/listing"] = listingKb > 0 ? double(peakKb) / double(listingKb) : 0;
    state.counters["entries"] = double(entries);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* Option = "--probe=";
        if (std::strncmp(argv[i], Option, std::strlen(Option)) == 0)
            g_probe = argv[i] + std::strlen(Option);
        else
            args.push_back(argv[i]);
    }
    if (g_probe.empty()) {
        std::fprintf(stderr, "usage: %s --probe=PATH/startup_probe [benchmark options]\n", argv[0]);
        return 2;
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RegisterBenchmark("StartUp", BM_StartUp)
        ->Arg(0)
        ->Arg(100)
        ->Arg(1000000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
