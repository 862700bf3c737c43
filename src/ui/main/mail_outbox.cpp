/*
 * Makes, and later removes, the temporary folders that hold mailed PDFs; they are found again by
 * their shared name prefix.
 */
#include "ui/main/mail_outbox.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString Prefix = QStringLiteral("velloran-mail-");

// Outside Unix no owner check is made: every matching folder counts as the user's.
bool OwnedByUser(const QFileInfo& info) {
#ifdef Q_OS_UNIX
    return info.ownerId() == ::getuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

} // namespace

namespace MailOutbox {

QString Create(const QString& tempFolder) {
    QTemporaryDir folder(QDir(tempFolder).filePath(Prefix + QStringLiteral("XXXXXX")));
    if (!folder.isValid())
        return {};
    // Otherwise the folder would be deleted when `folder` goes out of scope at the return.
    folder.setAutoRemove(false);
    return folder.path();
}

int RemoveOld(const QString& tempFolder, const QDateTime& now) {
    const QDateTime dayBefore = now.addDays(-1);
    int removed = 0;
    const QFileInfoList folders =
        QDir(tempFolder)
            .entryInfoList({Prefix + u'*'},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& info : folders) {
        if (!info.isDir() || info.isSymLink() || !OwnedByUser(info) ||
            info.lastModified() >= dayBefore)
            continue;
        QDir folder(info.filePath());
        for (const QFileInfo& file :
             folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden)) {
            if (!file.isSymLink())
                folder.remove(file.fileName());
        }
        // rmdir fails while anything remains inside, so a folder still holding other files or
        // links stays and is not counted.
        if (QDir(tempFolder).rmdir(info.fileName()))
            ++removed;
    }
    return removed;
}

} // namespace MailOutbox
