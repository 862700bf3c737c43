/*
 * Reads and writes YES/NO flags in the General section of an INI file.
 */
#include "app/preferences.h"

#include "store/ini_file.h"

namespace {

const QString Yes = QStringLiteral("YES");
const QString No = QStringLiteral("NO");

bool ReadYes(const QString& key, const QString& preferencesFile) {
    // A missing key reads as the default YES. Anything other than YES in any letter case, such as
    // "no" or "1", is false.
    return ReadIniValue(PreferencesSection, key, Yes, preferencesFile).toUpper() == Yes;
}

} // namespace

Preferences LoadPreferences(const QString& preferencesFile) {
    Preferences preferences;
    preferences.ShowEmailFontHint = ReadYes(ShowEmailFontHintKey, preferencesFile);
    preferences.ShowQuickStartInformation = ReadYes(ShowQuickStartKey, preferencesFile);
    return preferences;
}

FileResult WritePreference(const QString& preferencesFile, const QString& key, bool yes) {
    return WriteIniValue(PreferencesSection, key, yes ? Yes : No, preferencesFile);
}
