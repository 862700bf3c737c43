#pragma once

#include "store/business_settings.h"
#include "store/data_folder.h"

#include <QStringList>

// SETTINGS.DAT: the business profile, 20 lines.
inline const QString SettingsFileName = QStringLiteral("SETTINGS.DAT");

// Reads SETTINGS.DAT into `settings` and derives the numbering start and
// the tax and shipping words and captions (start-up column). Never fails: a
// line missing at the end repeats the last line that was read, a file that
// ends after line 17 gives the numbering start "10000", and an absent or
// unreadable file reads like an empty one.
void ReadBusinessSettings(const DataFolder& folder, BusinessSettings& settings);

// The 20 lines of SETTINGS.DAT for these settings, each ended by CR LF.
QByteArray EncodeBusinessSettings(const BusinessSettings& settings);

// Rewrites SETTINGS.DAT whole (atomically, under the data folder's lock;
// a file the user may not write is refused), then derives the values and
// captions (after-OK column) whether or not the write worked.
FileResult WriteBusinessSettings(const DataFolder& folder, BusinessSettings& settings);

// The terms and salesperson lists.
inline const QString TermsFileName = QStringLiteral("TERMS.DAT");
inline const QString SalesPersonFileName = QStringLiteral("SALESPERSON.DAT");

QStringList DefaultTerms();
QStringList DefaultSalesPersons();

struct ListLoadResult {
    QStringList entries; // in file order, duplicates kept
    FileResult result;   // the first failed write, if any
};

// Creates the list file with its default rows when it is missing, drops its
// blank lines, and returns its lines for the combo boxes. When the file
// cannot be created the defaults are returned all the same.
ListLoadResult LoadTermsList(const DataFolder& folder);
ListLoadResult LoadSalesPersonList(const DataFolder& folder);
