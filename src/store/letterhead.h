#pragma once

#include <QByteArray>
#include <QString>

class DataFolder;
struct BusinessSettings;

// The printed invoice header while the user has not made one of their own.
//
// A new data folder gets header.rtf as a copy of the factory letterhead
// (header.sav), which shows the example business. Until the user changes
// that file in the header editor, invoices carry a letterhead made of the
// business lines typed in the settings window instead, so that the first
// printed invoice shows the user's own business and never the example one.

// The header file and the factory copy, as the data folder names them.
extern const QString HeaderFileName;        // "header.rtf"
extern const QString FactoryHeaderFileName; // "header.sav"

// True when header.rtf of `folder` is byte for byte the factory letterhead:
// the data folder's header.sav, the one in `programFolder` (may be empty),
// or a letterhead that an earlier version of the program installed. False
// when header.rtf is missing or cannot be read.
bool IsFactoryHeader(const DataFolder& folder, const QString& programFolder = {});

// A letterhead in Rich Text Format (Windows-1252, CR LF) made of the
// business lines: the business name large and bold, then the street
// address, "City, ST ZIP" and "Phone ... · Fax ...", centred, in the style
// of the factory letterhead. Blank lines are left out; a business without
// any lines gives a letterhead without visible text.
QByteArray LetterheadRtf(const BusinessSettings& business);
