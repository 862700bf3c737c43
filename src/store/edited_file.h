#pragma once

#include "store/data_folder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A data file that a window reads whole, lets the user edit as text and
// writes back whole (the list editor). What the file held when it was read
// is kept, so that writing it back never drops, unseen, what another copy of
// the program wrote meanwhile.
struct EditedFileBase {
    bool existed = false;
    QByteArray bytes; // the whole content as read (empty when absent)

    bool operator==(const EditedFileBase&) const = default;
};

// Reads the whole file; an absent or unreadable file reads as absent and
// empty.
EditedFileBase ReadFileForEditing(const QString& path);

// Writes `content` as the whole new file, atomically, but only while the
// file still holds `base`; the look and the write are one step under the
// data folder's lock. When the file changed since `base` was read, nothing
// is written, the result fails with ChangedFileMessage(), `changed` (when
// given) is set and `now` (when given) receives what the file holds at
// present. After a write, `now` receives the new content.
FileResult WriteFileIfUnchanged(const QString& path, const EditedFileBase& base,
                                QByteArrayView content, EditedFileBase* now = nullptr,
                                bool* changed = nullptr);

QString ChangedFileMessage();
