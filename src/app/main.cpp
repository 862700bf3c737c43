#include "app/command_line.h"
#include "app/einvoice_command.h"
#include "app/start_program.h"
#include "platform/qt_platform.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// A script reads standard error for the reason alone: the toolkit's
// notices are left out, its errors kept.
void KeepToolkitErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((message + u'\n').toLocal8Bit().constData(), stderr);
}

// The command line's e-invoice, without a display: XML needs no window
// system; a PDF's pages are drawn on the offscreen platform.
int WriteEInvoice(const EInvoiceRequest& request, int argc, char* argv[]) {
    qInstallMessageHandler(KeepToolkitErrorsOnly);
    std::unique_ptr<QCoreApplication> app;
    if (request.pdf && request.error.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(ProductName());
    const EInvoiceCommandResult result = RunEInvoiceCommand(request, ProgramStartUpInputs());
    if (!result.error.isEmpty())
        std::fputs((QStringLiteral("velloran: ") + result.error + u'\n').toLocal8Bit().constData(),
                   stderr);
    return result.exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help, --version and unknown options are answered before the window
    // toolkit starts, so that they work without a display.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (const std::optional<CommandLineAnswer> answer = AnswerCommandLine(arguments)) {
        std::fputs(answer->text.toLocal8Bit().constData(),
                   answer->toStandardError ? stderr : stdout);
        return answer->exitCode;
    }

    if (const std::optional<EInvoiceRequest> request = EInvoiceRequestOf(arguments))
        return WriteEInvoice(*request, argc, argv);

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.velloran.Velloran"));
    QtPlatform platform;
    const StartUpResult start = StartUp(platform.platform(), ProgramStartUpInputs());
    if (!start.program)
        return start.exitCode;
    return app.exec();
}
