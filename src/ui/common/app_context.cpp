/*
 * Holds the state that every window shares and hands its remembered settings-file state to the
 * tracked settings functions. Reads, rereads and writes therefore all compare against the same
 * copy of the file.
 */
#include "ui/common/app_context.h"

AppContext::AppContext(Platform& platform, ProgramInfo program, DataFolder folder,
                       QString preferencesFile, Preferences preferences)
    : m_platform(platform), m_program(std::move(program)), m_folder(std::move(folder)),
      m_preferencesFile(std::move(preferencesFile)), m_preferences(preferences) {}

void AppContext::readSettingsFile() {
    // Until this runs, m_settingsFile is not known, so rereadSettingsIfChanged does nothing.
    m_settingsFile = ReadTrackedSettings(m_folder, m_settings);
}

FileResult AppContext::writeSettingsFile() {
    return WriteTrackedSettings(m_folder, m_settings, m_settingsFile);
}

SettingsReread AppContext::rereadSettingsIfChanged() {
    return RereadSettingsIfChanged(m_folder, m_settings, m_settingsFile);
}

InvoiceStore AppContext::invoices() const {
    // A new store is built on each call with the numbering start in force at that moment, so a
    // reread that changes the start shows in the next call.
    return InvoiceStore(m_folder, m_settings.BeginningInvoiceNbr());
}

FileResult AppContext::setShowEmailFontHint(bool show) {
    m_preferences.ShowEmailFontHint = show;
    return WritePreference(m_preferencesFile, ShowEmailFontHintKey, show);
}

FileResult AppContext::setShowQuickStartInformation(bool show) {
    m_preferences.ShowQuickStartInformation = show;
    return WritePreference(m_preferencesFile, ShowQuickStartKey, show);
}
