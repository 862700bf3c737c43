#pragma once

#include "store/data_folder.h"

#include <QString>

#include <optional>

// A data folder or data file the program cannot use, with the system's
// reason. Start-up ends with a message rather than run over it: a first-run
// settings window would write over an unreadable SETTINGS.DAT, and an empty
// invoice list over an unreadable INVOICES.v5 would number new invoices
// wrongly and append them to a file it cannot read.
struct UnusableData {
    QString path;
    QString reason;
};

// Creates the data folder, with any missing folders above it, when nothing
// exists at its path, then checks that it is a folder whose contents can be
// listed.
std::optional<UnusableData> PrepareDataFolder(const QString& dataFolder);

// A data file that exists (under any letter case) but cannot be read.
std::optional<UnusableData> CheckReadable(const DataFolder& folder, const QString& fileName);

// The data files start-up reads before it shows or writes anything.
std::optional<UnusableData> CheckStartUpFiles(const DataFolder& folder);

// The messages shown before the program ends.
QString UnusableDataFolderText(const UnusableData& problem);
QString UnreadableDataFileText(const UnusableData& problem);
