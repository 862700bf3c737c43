#pragma once

#include "store/data_folder.h"

#include <QString>

// The user's preferences, section "General" of the preferences file: the
// e-mail font hint and the quick start page shown at every start. Both
// read "YES" (in any letter case) as true and default to "YES".
struct Preferences {
    bool ShowEmailFontHint = false;
    bool ShowQuickStartInformation = false;
};

inline const QString PreferencesSection = QStringLiteral("General");
inline const QString ShowEmailFontHintKey = QStringLiteral("Show Email Font Hint");
inline const QString ShowQuickStartKey = QStringLiteral("Show Quick Start Information");

Preferences LoadPreferences(const QString& preferencesFile);

// Writes one of the keys above as "YES" or "NO".
FileResult WritePreference(const QString& preferencesFile, const QString& key, bool yes);
