/*
 * Reads a data file whole for editing and writes it back only if it still holds what was read. The
 * comparison and the write both run under the folder's lock, so no write by another copy of the
 * program can fall between them.
 */
#include "store/edited_file.h"

#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/line_reader.h"

#include <QFileInfo>

EditedFileBase ReadFileForEditing(const QString& path) {
    EditedFileBase base;
    // A missing path or a directory reads as absent; a failed read leaves existed false as well,
    // so an unreadable file compares equal to a missing one.
    if (!QFileInfo(path).isFile())
        return base;
    bool ok = false;
    QByteArray bytes = ReadWholeFile(path, &ok);
    if (ok) {
        base.existed = true;
        base.bytes = std::move(bytes);
    }
    return base;
}

QString ChangedFileMessage() {
    return QStringLiteral("The file has changed since it was opened for editing. Nothing was "
                          "written.");
}

FileResult WriteFileIfUnchanged(const QString& path, const EditedFileBase& base,
                                QByteArrayView content, EditedFileBase* now, bool* changed) {
    if (changed)
        *changed = false;
    const DataFolderLock lock = DataFolderLock::forFile(path);
    if (!lock)
        return lock.failure(path);
    EditedFileBase current = ReadFileForEditing(path);
    // Both existence and bytes are compared: a file created since an absent read, even an empty
    // one, counts as changed.
    if (!(current == base)) {
        if (changed)
            *changed = true;
        if (now)
            *now = std::move(current);
        return FileResult::failure(path, ChangedFileMessage());
    }
    // The lock nests: the atomic write shares it.
    const FileResult result = WriteFileAtomically(path, content);
    // now is set only after a successful write; when the write fails it keeps whatever the caller
    // passed in.
    if (result && now)
        *now = {true, content.toByteArray()};
    return result;
}
