/*
 * Settles the start-up values in a fixed chain. The program folder is found from the executable's
 * folder, and an optional source.dat, beside the executable or in the program folder, can move the
 * data folder away from the shared application-data folder. PrepareStartUp then prepares that
 * folder, runs the first-start copies of data files and preferences from the program folder, and
 * loads the preferences. Folder results use forward slashes and end in exactly one "/". Both
 * first-start copies check the data folder, take a DataFolderLock and check again before copying,
 * so two starts at once do not both copy.
 */
#include "app/process_values.h"

#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/ini_file.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Converts native separators and appends "/" only when it is missing, so "C:\Data" and "C:/Data/"
// both give "C:/Data/".
QString withSlash(const QString& path) {
    QString out = QDir::fromNativeSeparators(path);
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

// Strips every trailing "/" but stops at one character, so "/a//" becomes "/a" while the root "/"
// stays "/".
QString withoutTrailingSlashes(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The first line of a file (ending at CR, LF or CR LF); empty when the
// file cannot be read.
QString firstLine(const QString& path) {
    LineReader reader(path, LineEnds::CrLfOrLf);
    QByteArrayView line;
    if (!reader.next(line))
        return {};
    // Only the first line is read, and its bytes are decoded as Windows-1252, not as UTF-8.
    return Windows1252::decode(line);
}

// Resolves links and ".." and yields an empty string when the path does not exist, which the
// callers use as an existence test.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Data files copied on the first start, and the spelling a new copy gets.
const char* const FirstStartFiles[] = {
    "INVOICES.DAT", "SETTINGS.DAT", "CUSTOMER.v5", "PRODUCTS.v5", "CUSTOMER.DAT",   "PRODUCTS.DAT",
    "TERMS.DAT",    "header.rtf",   "header.sav",  "INVOICES.v5", "SALESPERSON.DAT"};

} // namespace

QString ProductName() {
    return QStringLiteral("Velloran");
}

QString VersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(VELLORAN_VERSION_MAJOR)
        .arg(VELLORAN_VERSION_MINOR)
        .arg(VELLORAN_VERSION_PATCH);
}

QString SpecialFolderPath() {
    return withoutTrailingSlashes(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// Tries three folders in order. First, a share/velloran folder beside the executable (canonical
// "<exe>/../share/velloran"). Second, the configured installed data folder, but only when its
// "../../bin" resolves to this very executable folder. Otherwise, the executable folder itself,
// made canonical when possible.
QString ResolveProgramFolder(const QString& executableFolder, const QString& installedDataFolder) {
    const QString executable = canonical(executableFolder);
    const QString beside = canonical(executableFolder + QStringLiteral("/../share/velloran"));
    if (!beside.isEmpty() && QFileInfo(beside).isDir())
        return withSlash(beside);
    // The comparison ties the configured folder to this executable, so the data folder of an
    // installation under another prefix is not taken.
    if (!installedDataFolder.isEmpty() && QFileInfo(installedDataFolder).isDir() &&
        !executable.isEmpty() &&
        canonical(installedDataFolder + QStringLiteral("/../../bin")) == executable)
        return withSlash(installedDataFolder);
    // An executable folder that cannot be made canonical is kept as given, still ending with "/".
    return withSlash(executable.isEmpty() ? executableFolder : executable);
}

QString FindSourceFile(const QString& executableFolder, const QString& programFolder) {
    // The executable's folder is searched before the program folder. An empty entry is skipped,
    // and the first existing regular file wins.
    for (const QString& folder : {executableFolder, programFolder}) {
        if (folder.isEmpty())
            continue;
        const QString path = DataFolder(folder).filePath(QStringLiteral("source.dat"));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString ResolveDataFolder(const QString& specialFolderPath, const QString& sourceFile,
                          const QString& programFolder) {
    // The default is the special folder with its trailing slashes removed, plus "/" and the
    // product name, so "/home/u/.local/share/" becomes "/home/u/.local/share/<product>".
    QString path = withoutTrailingSlashes(QDir::fromNativeSeparators(specialFolderPath)) + u'/' +
                   ProductName();
    if (!sourceFile.isEmpty() && QFileInfo(sourceFile).isFile()) {
        const QString named = QDir::fromNativeSeparators(firstLine(sourceFile));
        // Only an all-blank line is ignored; a non-blank name keeps its surrounding blanks. A
        // relative name such as "data" with program folder "/opt/p/" gives "/opt/p/data/", while
        // an absolute name is kept as it is.
        if (!named.trimmed().isEmpty())
            path = QDir(programFolder).absoluteFilePath(named);
    }
    return withSlash(withoutTrailingSlashes(path));
}

QString FirstStartNotice(const QString& dataFolder) {
    return QStringLiteral("NOTE: To ensure compatibility with file access standards being "
                          "enforced with ") +
           QStringLiteral("Microsoft Windows Vista or Greater, the data files associated with ") +
           ProductName() +
           QStringLiteral(" will now be located and referenced in the following folder:") +
           QStringLiteral("\n\n") + QDir::toNativeSeparators(dataFolder) + QStringLiteral("\n\n") +
           QStringLiteral("If you have any backup scripts referencing your data files, they "
                          "should be modified accordingly.");
}

FirstStartCopy CopyDataFilesOnFirstStart(const QString& programFolder, const QString& dataFolder) {
    FirstStartCopy result;
    const DataFolder program(programFolder);
    const DataFolder data(dataFolder);
    // A folder that holds data files needs no lock (and no wait for another
    // copy's). A second instance starting at the same moment finds the files
    // copied.
    if (data.containsMatching(QStringLiteral("*.dat")))
        return result;
    // The lock is taken only after the quick check. The second check under the lock catches a copy
    // that another instance finished while this one waited, and a program folder without "*.dat"
    // files means there is nothing to copy.
    const DataFolderLock lock(data);
    if (data.containsMatching(QStringLiteral("*.dat")) ||
        !program.containsMatching(QStringLiteral("*.dat")))
        return result;
    // This is set before any file is copied, so copied is true even when every copy fails or no
    // listed file exists.
    result.copied = true;
    // A source that is not a regular file is skipped silently. A failed copy is kept in failures,
    // and a good one adds the written file's name, taken from the result rather than from
    // targetName.
    const auto copy = [&](const QString& sourceName, const QString& targetName) {
        const QString source = program.filePath(sourceName);
        if (!QFileInfo(source).isFile())
            return;
        const FileResult copied = CopyFileAtomically(source, data.filePath(targetName));
        if (copied)
            result.files.append(QFileInfo(copied.file).fileName());
        else
            result.failures.append(copied);
    };
    // Each listed name is copied under the same name, and names missing from the program folder
    // are skipped.
    for (const char* name : FirstStartFiles)
        copy(QString::fromLatin1(name), QString::fromLatin1(name));
    // The program's own factory files (default terms and header) are not
    // the user's data: a new installation gets them without the notice about
    // data files having moved.
    const bool movedBusinessData =
        std::any_of(result.files.cbegin(), result.files.cend(), [](const QString& name) {
            return name.compare(QStringLiteral("TERMS.DAT"), Qt::CaseInsensitive) != 0 &&
                   name.compare(QStringLiteral("header.sav"), Qt::CaseInsensitive) != 0;
        });
    // header.sav becomes header.rtf only when no header.rtf exists after the loop. This copy runs
    // after movedBusinessData is computed, so it never triggers the notice.
    if (!data.exists(QStringLiteral("header.rtf")))
        copy(QStringLiteral("header.sav"), QStringLiteral("header.rtf"));
    if (movedBusinessData)
        result.notice = FirstStartNotice(data.path());
    return result;
}

bool CopyPreferencesOnFirstStart(const QString& programFolder, const QString& dataFolder) {
    const DataFolder program(programFolder);
    const DataFolder data(dataFolder);
    // Uses the same check, lock, check pattern as the data-file copy, keyed on "*.ini". Any ini
    // file already in the data folder means no copy.
    if (data.containsMatching(QStringLiteral("*.ini")))
        return false;
    const DataFolderLock lock(data);
    if (data.containsMatching(QStringLiteral("*.ini")) ||
        !program.containsMatching(QStringLiteral("*.ini")))
        return false;
    // Only vlr.ini is copied, even when the program folder's "*.ini" match is another file, and it
    // is written under PreferencesFileName.
    const QString source = program.filePath(QStringLiteral("vlr.ini"));
    if (!QFileInfo(source).isFile())
        return false;
    return CopyFileAtomically(source, data.filePath(PreferencesFileName)).ok;
}

// Folders are resolved before anything touches the disk. A data-folder problem returns at once,
// leaving the copy and preference fields at their defaults. The preference copy's result is
// ignored, and LoadPreferences runs either way on the data folder's preferences file.
StartUpValues PrepareStartUp(const StartUpInputs& inputs) {
    StartUpValues values;
    values.programFolder =
        ResolveProgramFolder(inputs.executableFolder, inputs.installedDataFolder);
    values.dataFolder = ResolveDataFolder(
        inputs.specialFolderPath, FindSourceFile(inputs.executableFolder, values.programFolder),
        values.programFolder);
    values.dataFolderProblem = PrepareDataFolder(values.dataFolder);
    if (values.dataFolderProblem)
        return values;
    values.firstStartCopy = CopyDataFilesOnFirstStart(values.programFolder, values.dataFolder);
    CopyPreferencesOnFirstStart(values.programFolder, values.dataFolder);
    values.preferencesFile = DataFolder(values.dataFolder).filePath(PreferencesFileName);
    values.preferences = LoadPreferences(values.preferencesFile);
    return values;
}
