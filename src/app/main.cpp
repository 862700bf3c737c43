#include "app/startup.h"
#include "platform/qt_platform.h"
#include "store/business_settings.h"
#include "ui/main/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ProductName());
    const StartUpValues values =
        PrepareStartUp({QCoreApplication::applicationDirPath(), QStringLiteral(VELLORAN_DATADIR),
                        SpecialFolderPath()});
    QtPlatform platform;
    BusinessSettings settings;
    MainWindow window(
        platform.platform(), settings, DataFolder(values.dataFolder),
        ProgramInfo{ProductName(), VersionText(), VELLORAN_VERSION_MAJOR, values.programFolder});
    window.load();
    return app.exec();
}
