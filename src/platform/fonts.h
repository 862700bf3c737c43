#pragma once

#include <QFont>
#include <QString>

// True for the names of the fixed-pitch families the program asks for
// ("Courier New", "Courier", "Lucida Console", ...), letter case ignored.
bool IsFixedPitchFamilyName(const QString& family);

// True when the font's characters all advance by the same width (measured,
// since font catalogues do not always say so).
bool IsMonospaced(const QFont& font);

// The font of the given family, size and style. A fixed-pitch family name
// always yields a monospaced font: where the family is missing or resolves
// to a proportional face, the system's fixed font (or another monospaced
// family) with the same size and style stands in. Other families are left
// to font substitution.
QFont FontByName(const QString& family, double pointSize, bool bold = false, bool italic = false,
                 bool underline = false);
