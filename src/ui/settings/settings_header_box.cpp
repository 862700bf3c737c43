/*
 * Reads the file at `path` as Latin-1 plain text into the box, or clears the box when the file
 * cannot be opened.
 */
#include "ui/settings/settings_header_box.h"

#include <QFile>

void LoadHeaderBox(HeaderBox& box, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        box.clear();
        return;
    }
    box.setPlainText(QString::fromLatin1(file.readAll()));
}
