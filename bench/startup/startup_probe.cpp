// Starts the program the way its entry routine does, over the data folder
// given, and ends the process at once when the main window is shown with
// its list filled (the splash over it marks the end of the load step).
// Prints the number of entries in the list.
//
//   startup_probe BASE_FOLDER
//
// BASE_FOLDER/Velloran is the data folder (the shared application-data
// folder's place for it), BASE_FOLDER/program the program folder.

#include "app/start_program.h"
#include "platform/qt_platform.h"
#include "ui/common/about_window.h"
#include "ui/main/previous_invoices_panel.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The entries in the list once the splash shows, or -1 before.
int ListedOnceLoaded() {
    bool splashShown = false;
    int listed = -1;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutWindow*>(window) && window->isVisible())
            splashShown = true;
        if (auto* panel = window->findChild<PreviousInvoicesPanel*>())
            listed = panel->count();
    }
    return splashShown ? listed : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BASE_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString base = QString::fromLocal8Bit(argv[1]);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        const int listed = ListedOnceLoaded();
        if (listed < 0)
            return;
        std::printf("%d\n", listed);
        std::fflush(stdout);
        ::_exit(0);
    });
    watch.start(0);
    QtPlatform platform;
    const StartUpInputs inputs{base + QStringLiteral("/program"), base + QStringLiteral("/program"),
                               base};
    const StartUpResult start =
        StartUp(platform.platform(), inputs, QStringLiteral("velloran-probe-%1").arg(::getpid()));
    std::fprintf(stderr, "the start-up ended without showing the main window\n");
    return start.program ? 1 : 3;
}
