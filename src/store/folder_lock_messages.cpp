/*
 * Builds the messages that explain why a data folder's lock file cannot be made, written or taken
 * over. Each function fills one fixed English sentence with the lock file's path, shown with the
 * platform's native separators by Native. The two failure messages also take the system's reason.
 */
#include "store/folder_lock_messages.h"

#include <QDir>

namespace FolderLockMessages {

namespace {
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}
} // namespace

QString FolderInTheWay(const QString& path) {
    return QStringLiteral("The lock file \"%1\" cannot be created: a folder has its name.")
        .arg(Native(path));
}

QString CreationRefused(const QString& path) {
    return QStringLiteral("Permission denied: the lock file \"%1\" cannot be created in the data "
                          "folder.")
        .arg(Native(path));
}

// `why` goes in just before the closing full stop, so it should not end with one of its own.
QString CannotCreate(const QString& path, const QString& why) {
    return QStringLiteral("The lock file \"%1\" cannot be created: %2.").arg(Native(path), why);
}

QString CannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("The lock file \"%1\" cannot be written: %2.").arg(Native(path), why);
}

QString BeingTakenOver(const QString& path) {
    return QStringLiteral("The lock file \"%1\" is being taken over by another copy.")
        .arg(Native(path));
}

} // namespace FolderLockMessages
