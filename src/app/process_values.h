#pragma once

#include "app/data_checks.h"
#include "app/preferences.h"
#include "store/data_folder.h"

#include <QList>
#include <QString>
#include <QStringList>

// The process-wide values settled before any window opens: names, the
// program and data folders, the preferences. Every input (the executable's
// folder, the shared application-data folder) is a parameter, so that each
// step can run against temporary folders.

QString ProductName();
QString VersionText(); // "major.minor.revision"

// The shared application-data folder (QStandardPaths' generic data
// location), without a trailing "/"; empty when it cannot be resolved.
QString SpecialFolderPath();

// The folder of the program's own read-only files, ending with "/": run
// from the build tree, the executable's folder; installed, the data folder
// of the installation (<prefix>/share/velloran/) that stands beside the
// executable's <prefix>/bin.
QString ResolveProgramFolder(const QString& executableFolder,
                             const QString& installedDataFolder = QStringLiteral(VELLORAN_DATADIR));

// The optional "source.dat" naming the data folder: beside the executable
// first, then in the program folder. Empty when there is none.
QString FindSourceFile(const QString& executableFolder, const QString& programFolder);

// The data folder, ending with "/": the shared application-data folder +
// "/Velloran", unless `sourceFile` exists and its first line names another
// folder (a relative name is taken from the program folder; an empty or
// unreadable first line is ignored). Nothing is created here.
QString ResolveDataFolder(const QString& specialFolderPath, const QString& sourceFile,
                          const QString& programFolder);

// The files copied from the program folder on the first start after an
// upgrade (when the data folder holds no "*.dat" file and the program
// folder holds at least one).
struct FirstStartCopy {
    bool copied = false; // the copy step ran
    QStringList files;   // names written into the data folder
    QList<FileResult> failures;
    QString notice; // the notice to show the user when business data moved
};
FirstStartCopy CopyDataFilesOnFirstStart(const QString& programFolder, const QString& dataFolder);

// Copies "vlr.ini" when the data folder holds no "*.ini" file and the
// program folder holds at least one. True when a copy was made.
bool CopyPreferencesOnFirstStart(const QString& programFolder, const QString& dataFolder);

// The notice about where the data files now live.
QString FirstStartNotice(const QString& dataFolder);

// Everything above in its order, for the entry routine. When the data folder
// cannot be used, nothing is copied and no preferences are read.
struct StartUpInputs {
    QString executableFolder;
    QString installedDataFolder = QStringLiteral(VELLORAN_DATADIR);
    QString specialFolderPath; // usually SpecialFolderPath()
};
struct StartUpValues {
    QString programFolder; // ends with "/"
    QString dataFolder;    // ends with "/"
    std::optional<UnusableData> dataFolderProblem;
    QString preferencesFile; // dataFolder + VLR.INI (any letter case found)
    Preferences preferences;
    FirstStartCopy firstStartCopy;
};
StartUpValues PrepareStartUp(const StartUpInputs& inputs);
