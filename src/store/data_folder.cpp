/*
 * Resolves file names inside one data folder whatever their letter case. The constructor
 * normalises the path to forward slashes with a trailing slash. filePath tries the exact spelling
 * first and falls back to scanning the folder for a name that differs only in case. exists and
 * containsMatching build on the same resolution to answer questions about regular files only.
 */
#include "store/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Entries of the folder whose name equals `name` ignoring case, in name
// order so that the choice among several spellings is always the same.
QString findEntry(const QString& folder, const QString& name) {
    // Hidden and system entries are included so that they can match as well.
    const QDir dir(folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

DataFolder::DataFolder(const QString& path) : m_path(QDir::fromNativeSeparators(path)) {
    // A trailing slash lets filePath build paths by plain concatenation.
    if (!m_path.endsWith(u'/'))
        m_path += u'/';
}

QString DataFolder::filePath(const QString& name) const {
    const QString exact = m_path + name;
    // The exact spelling is tried first so that the usual case avoids listing the folder.
    if (QFileInfo::exists(exact))
        return exact;
    const QString found = findEntry(m_path, name);
    // With no match, the exact spelling is returned so the caller can create the file under that
    // name.
    return found.isEmpty() ? exact : m_path + found;
}

bool DataFolder::exists(const QString& name) const {
    // isFile means a folder with that name does not count as present.
    return QFileInfo(filePath(name)).isFile();
}

bool DataFolder::containsMatching(const QString& wildcard) const {
    // Matching ignores case, so "*.v5" also finds "CUSTOMER.V5".
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(wildcard),
                                     QRegularExpression::CaseInsensitiveOption);
    const QDir dir(m_path);
    const QStringList files =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        if (pattern.match(file).hasMatch())
            return true;
    }
    return false;
}
