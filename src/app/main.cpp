#include "app/command_line.h"
#include "app/start_program.h"
#include "platform/qt_platform.h"

#include <QApplication>

#include <cstdio>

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

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.velloran.Velloran"));
    QtPlatform platform;
    const StartUpResult start = StartUp(platform.platform(), ProgramStartUpInputs());
    if (!start.program)
        return start.exitCode;
    return app.exec();
}
