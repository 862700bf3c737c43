#pragma once

#include "store/data_folder.h"

#include <QList>
#include <QString>

// The preferences file in the data folder.
inline const QString PreferencesFileName = QStringLiteral("VLR.INI");

// Private-profile reading and writing of an INI file ("[Section]" headers,
// "key=value" lines). Section and key names are matched without regard to
// case and to blanks around them; the first match counts.

// The value of `key` in `section`, at most 254 characters (a longer value is
// cut), or `defaultValue` when the file, the section or the key is missing.
// Blanks around the value, and a pair of quotes around it, are removed.
QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file);

// Sets `key` in `section` to `value`: an existing key line is replaced in
// place, a new key goes at the end of its section, a new section at the end
// of the file, and a missing file is created. Every other line stays as it
// was. The file is read and rewritten atomically under the data folder's
// lock; a file that exists but cannot be read is left alone and the write
// fails.
FileResult WriteIniValue(const QString& section, const QString& key, const QString& value,
                         const QString& file);

// One key of a section, for writing several at once.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// Sets every key as WriteIniValue does, in one rewrite of the file: either
// all of them are written or none.
FileResult WriteIniValues(const QList<IniEntry>& entries, const QString& file);
