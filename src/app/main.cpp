#include "app/start_program.h"
#include "platform/qt_platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtPlatform platform;
    const StartUpResult start = StartUp(platform.platform(), ProgramStartUpInputs());
    if (!start.program)
        return start.exitCode;
    return app.exec();
}
