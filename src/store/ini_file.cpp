/*
 * Reads and writes single values of a Windows-1252 INI file by treating it as a list of text
 * lines. Every operation loads the whole file with readLines, sorts each line with classify and
 * compares names with sameName. A write applies each entry to the line list in memory through
 * setValue. It then encodes the lines back with CRLF endings and replaces the file through
 * WriteFileAtomically. The data folder lock is held for the whole write, so another writer cannot
 * come between the read and the rewrite.
 */
#include "store/ini_file.h"

#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Applied to every result of ReadIniValue, including the caller's default.
constexpr qsizetype MaxValueLength = 254;

// Only spaces and tabs are stripped. The result is a view into `text`, so `text` must outlive it.
QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

// What one line of the file is.
struct IniLine {
    enum Kind { Other, Section, Key } kind = Other;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key value, trimmed
};

// Returned views point into `line`. A missing ']' takes the rest of the text as the name, so
// "[Main" gives "Main". Lines starting with ';' and lines without '=' are Other.
IniLine classify(QStringView line) {
    const QStringView text = trimmed(line);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        return {
            IniLine::Section, trimmed(text.sliced(1, (close < 0 ? text.size() : close) - 1)), {}};
    }
    if (text.startsWith(u';'))
        return {};
    // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return {};
    return {IniLine::Key, trimmed(text.first(equals)), trimmed(text.sliced(equals + 1))};
}

// The caller's name is trimmed too, so " Key " matches "key".
bool sameName(QStringView a, const QString& b) {
    return a.compare(trimmed(b), Qt::CaseInsensitive) == 0;
}

// `*exists` is false both for a missing file and for one that could not be read. Lines split at
// CRLF or LF are decoded one by one.
QStringList readLines(const QString& file, bool* exists) {
    bool ok = false;
    const QByteArray bytes = ReadWholeFile(file, &ok);
    *exists = ok;
    QStringList lines;
    for (QByteArrayView line : SplitLines(bytes, LineEnds::CrLfOrLf))
        lines.append(Windows1252::decode(line));
    return lines;
}

// Keeps a written key or value on one line: "a\r\nb" becomes "a  b".
QString withoutLineBreaks(const QString& text) {
    QString out = text;
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// Sets one key in the lines of the file as WriteIniValue describes.
void setValue(QStringList& lines, const IniEntry& entry) {
    // The key is trimmed but the value is written as given, blanks included.
    const QString keyLine =
        withoutLineBreaks(trimmed(entry.key).toString()) + u'=' + withoutLineBreaks(entry.value);
    qsizetype sectionAt = -1;
    qsizetype lastContent = -1; // last non-blank line of the section
    qsizetype keyAt = -1;
    // Only the first section with a matching name is searched. lastContent follows its last
    // non-blank line, so a new key goes before any blank lines that end the section.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine parsed = classify(lines[i]);
        if (parsed.kind == IniLine::Section) {
            // The next header ends the matching section, so a later section with the same name is
            // never used.
            if (sectionAt >= 0)
                break;
            if (sameName(parsed.name, entry.section)) {
                sectionAt = i;
                lastContent = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (!trimmed(lines[i]).isEmpty())
            lastContent = i;
        if (parsed.kind == IniLine::Key && sameName(parsed.name, entry.key)) {
            keyAt = i;
            break;
        }
    }
    if (keyAt >= 0) {
        lines[keyAt] = keyLine;
    } else if (sectionAt >= 0) {
        lines.insert(lastContent + 1, keyLine);
    } else {
        lines.append(u'[' + withoutLineBreaks(trimmed(entry.section).toString()) + u']');
        lines.append(keyLine);
    }
}

} // namespace

QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file) {
    bool exists = false;
    const QStringList lines = readLines(file, &exists);
    bool inSection = false;
    bool sectionSeen = false;
    std::optional<QString> found;
    for (const QString& line : lines) {
        const IniLine parsed = classify(line);
        if (parsed.kind == IniLine::Section) {
            if (sectionSeen && inSection)
                break; // only the first section of that name counts
            // Any other header turns inSection off, while sectionSeen records that the wanted
            // section was entered.
            inSection = sameName(parsed.name, section);
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && parsed.kind == IniLine::Key && sameName(parsed.name, key)) {
            // A matching pair of double or single quotes is removed once, so 'x' becomes x. A
            // value such as "x' keeps both marks.
            QStringView value = parsed.value;
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                value.back() == value.front())
                value = value.sliced(1, value.size() - 2);
            found = value.toString();
            break;
        }
    }
    // The cut is made after the quotes are removed.
    return (found ? *found : defaultValue).left(MaxValueLength);
}

FileResult WriteIniValue(const QString& section, const QString& key, const QString& value,
                         const QString& file) {
    return WriteIniValues({{section, key, value}}, file);
}

FileResult WriteIniValues(const QList<IniEntry>& entries, const QString& file) {
    // Reading and rewriting are one step for other processes.
    const DataFolderLock lock = DataFolderLock::forFile(file);
    if (!lock)
        return lock.failure(file);
    bool readable = false;
    QStringList lines = readLines(file, &readable);
    // A file that is there but cannot be read is never replaced: the new
    // file would hold these keys and lose every other line.
    const QFileInfo info(file);
    // A missing file also reads as unreadable, and that case may be created. The exists/isSymLink
    // test tells the two apart; isSymLink also catches a dangling link, for which exists() is
    // false.
    if (!readable && (info.exists() || info.isSymLink())) {
        QFile probe(file);
        // The second open only picks the message. If it fails, the system's error string explains
        // why.
        const bool opened = probe.open(QIODevice::ReadOnly);
        return FileResult::failure(file, opened ? QStringLiteral("The file cannot be read.")
                                                : probe.errorString());
    }
    // Entries are applied in order, so a later entry for the same section and key wins.
    for (const IniEntry& entry : entries)
        setValue(lines, entry);
    QByteArray content;
    for (const QString& line : lines) {
        Windows1252::appendEncoded(content, line);
        // Every line, the last included, ends with CRLF.
        content.append("\r\n", 2);
    }
    return WriteFileAtomically(file, content);
}
