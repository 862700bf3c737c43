#include "platform/qt_shell.h"

#include <QDesktopServices>
#include <QProcess>

bool QtShell::openUrl(const QUrl& url) {
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments,
                           const QString& workingFolder) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}
