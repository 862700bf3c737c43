// Starts the program the way its entry routine does, over the data folder
// given, and ends the process at once when the main window is shown with
// its list filled (the splash over it marks the end of the load step).
// Prints the number of entries in the list, the process's peak resident
// memory and the bytes the list's entries hold (both in kB). A question shown on the way
// (the first-use question over an empty invoice file) is answered "No", as
// a user who knows the program would.
//
//   startup_probe BASE_FOLDER
//
// BASE_FOLDER/Velloran is the data folder (the shared application-data
// folder's place for it), BASE_FOLDER/program the program folder.

#include "app/start_program.h"
#include "platform/qt_platform.h"
#include "ui/common/about_window.h"
#include "ui/main/invoice_list_model.h"
#include "ui/main/previous_invoices_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The list once the splash shows, or null before.
const PreviousInvoicesPanel* ListOnceLoaded() {
    bool splashShown = false;
    const PreviousInvoicesPanel* list = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutWindow*>(window) && window->isVisible())
            splashShown = true;
        if (auto* panel = window->findChild<PreviousInvoicesPanel*>())
            list = panel;
    }
    return splashShown ? list : nullptr;
}

// The peak resident memory of this process's own address space in kB
// (VmHWM; getrusage would also count the parent's memory before exec).
long PeakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Answers a message box that waits for the user, if one shows.
void AnswerOpenQuestion() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible())
            continue;
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
    }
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
        AnswerOpenQuestion();
        const PreviousInvoicesPanel* list = ListOnceLoaded();
        if (!list)
            return;
        std::printf("%d %ld %lld\n", list->count(), PeakResidentKb(),
                    static_cast<long long>(list->model()->listing().memoryBytes() / 1024));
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
