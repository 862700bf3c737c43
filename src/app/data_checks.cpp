/*
 * Checks, before anything is shown or written, that the data folder can be used and that its
 * start-up files can be read, and words the messages shown when they cannot. PrepareDataFolder
 * creates a missing folder and then checks that it can be listed. CheckStartUpFiles runs
 * CheckReadable over the settings file and then the invoice file, stopping at the first problem.
 * Each check returns nothing on success or the path with the system's reason, which
 * UnusableDataFolderText or UnreadableDataFileText turn into text.
 */
#include "app/data_checks.h"

#include "store/invoice_store.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// Goes through a wide string so that names outside the local 8-bit encoding keep their characters.
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

QString Reason(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message());
}

// A lone "/" stays as the root, while "data//" becomes "data".
QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

std::optional<UnusableData> PrepareDataFolder(const QString& dataFolder) {
    const QString path = WithoutTrailingSlash(dataFolder);
    std::error_code error;
    // The error-code overload does not throw. A path that is missing, or that cannot be examined,
    // gives a status for which exists() is false, so the create branch runs and reports any
    // failure.
    const std::filesystem::file_status status = std::filesystem::status(NativePath(path), error);
    if (!std::filesystem::exists(status)) {
        // On a new account even the folders above it (~/.local/share, or
        // the folder XDG_DATA_HOME names) may not exist yet.
        std::filesystem::create_directories(NativePath(path), error);
        // create_directories reports failure through error, whose message becomes the reason.
        if (error)
            return UnusableData{path, Reason(error)};
    } else if (!std::filesystem::is_directory(status)) {
        // Anything other than a folder at the path is reported with the standard not-a-directory
        // message.
        return UnusableData{path, Reason(std::make_error_code(std::errc::not_a_directory))};
    }
    // A folder whose contents cannot be listed cannot be used either.
    std::filesystem::directory_iterator listing(NativePath(path), error);
    // Opening the iterator is the whole test; no entry is read.
    if (error)
        return UnusableData{path, Reason(error)};
    return std::nullopt;
}

std::optional<UnusableData> CheckReadable(const DataFolder& folder, const QString& fileName) {
    const QString path = folder.filePath(fileName);
    // A missing file is not reported; only a file that exists but cannot be read stops start-up.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return UnusableData{path, file.errorString()};
    char first = 0;
    // One byte catches a file that opens but fails on read; an empty file reads 0 bytes and
    // passes.
    if (file.read(&first, 1) < 0)
        return UnusableData{path, file.errorString()};
    return std::nullopt;
}

std::optional<UnusableData> CheckStartUpFiles(const DataFolder& folder) {
    // The settings file comes first, so its problem is the one reported when both files fail.
    for (const QString& name : {SettingsFileName, InvoiceStore::FileName}) {
        if (std::optional<UnusableData> problem = CheckReadable(folder, name))
            return problem;
    }
    return std::nullopt;
}

namespace {

QString ProblemText(const QString& what, const UnusableData& problem, const QString& remedy) {
    // Uses "\r" as the line break, with a blank line between the message, the native path with its
    // reason, and the remedy.
    return what + QStringLiteral("\r\r") + QDir::toNativeSeparators(problem.path) +
           QStringLiteral("\r") + problem.reason + QStringLiteral("\r\r") + remedy;
}

} // namespace

QString UnusableDataFolderText(const UnusableData& problem) {
    return ProblemText(QStringLiteral("Velloran cannot use its data folder:"), problem,
                       QStringLiteral("Velloran will close now. Make sure the folder exists and "
                                      "can be opened (or name another folder in source.dat), then "
                                      "start Velloran again."));
}

QString UnreadableDataFileText(const UnusableData& problem) {
    return ProblemText(QStringLiteral("Velloran cannot read this data file:"), problem,
                       QStringLiteral("Velloran will close now, so that nothing is written over "
                                      "the file. Make the file readable again (check its "
                                      "permissions and the disk or network folder it is on), then "
                                      "start Velloran again."));
}
