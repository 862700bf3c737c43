#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// What identifies one state of a file cheaply: its size, its modification
// and status-change times to the nanosecond where the system keeps them, and
// its identity (device and inode where available). A file replaced by a
// rename gets another identity; a file appended to grows. A stamp that is
// not valid (the file could not be examined, or changed while it was read)
// matches nothing, so a caller that holds it always falls back to reading.
struct FileStamp {
    bool valid = false;
    bool exists = false; // an absent file has a valid stamp of its own
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // Whether both stamps are valid and describe the same file state.
    bool matches(const FileStamp& other) const;
};

// The stamp of the file at `path` now.
FileStamp StampOfPath(const QString& path);

// The stamp of an open file (of what was opened, even if the name has since
// been given to another file).
FileStamp StampOfOpenFile(const QFile& file);
