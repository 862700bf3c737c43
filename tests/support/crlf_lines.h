#pragma once

#include <QByteArray>
#include <QStringList>

// The bytes of a data file holding the given lines, each ended by CR LF.
inline QByteArray CrLfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}
