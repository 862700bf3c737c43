#pragma once

#include <QString>

// The folder that holds every data file. Names are matched without regard
// to letter case against the folder's listing; a file that does not exist
// yet is created under the spelling the caller gives (INVOICES.v5,
// SETTINGS.DAT, ...).
class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(const QString& path); // a trailing "/" is added when missing

    // The folder path, always ending with "/".
    const QString& path() const { return m_path; }

    // Full path of the data file `name`: an existing file whose name equals
    // `name` ignoring case, otherwise path() + name.
    QString filePath(const QString& name) const;
    bool exists(const QString& name) const;

    // Whether any file matches a wildcard such as "*.dat", ignoring case.
    bool containsMatching(const QString& wildcard) const;

private:
    QString m_path;
};

// The outcome of a write to a data file: which file and, on failure, the
// system's description of what went wrong, so that the caller can report it.
// A write can also carry a notice for the user, failed or not: for example
// that an unfinished line was moved out of the file into a side file.
struct FileResult {
    bool ok = true;
    QString file;    // full path of the data file concerned
    QString message; // system error text when !ok
    QString notice;  // something the user should be told, or empty

    explicit operator bool() const { return ok; }
    static FileResult success(const QString& file) { return {true, file, {}, {}}; }
    static FileResult failure(const QString& file, const QString& message) {
        return {false, file, message, {}};
    }
};
