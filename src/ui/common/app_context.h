#pragma once

#include "app/preferences.h"
#include "platform/rtf/rich_text_control.h"
#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/invoice_store.h"
#include "store/settings_file_state.h"
#include "ui/common/program_info.h"

#include <QPointer>
#include <QString>

struct Platform;

// What every window of the program shares: the platform roles, the program's
// names and folders, the user's preferences, the one live BusinessSettings
// and the printed invoice header (rtbHeader of the settings window). Start-up
// builds it once; windows receive it by reference.
class AppContext {
public:
    AppContext(Platform& platform, ProgramInfo program, DataFolder folder, QString preferencesFile,
               Preferences preferences);

    Platform& platform() const { return m_platform; }
    const ProgramInfo& program() const { return m_program; }
    const DataFolder& folder() const { return m_folder; }
    const QString& preferencesFile() const { return m_preferencesFile; }
    const Preferences& preferences() const { return m_preferences; }

    // The live business settings: the settings window edits them in place.
    BusinessSettings& settings() { return m_settings; }
    const BusinessSettings& settings() const { return m_settings; }

    // SETTINGS.DAT into the live settings (start-up), the live settings into
    // SETTINGS.DAT (the settings window's OK), and a fresh read when
    // another copy of the program changed the file since (settings changed
    // here meanwhile are kept): see settings_file_state.h.
    void readSettingsFile();
    FileResult writeSettingsFile();
    SettingsReread rereadSettingsIfChanged();

    // INVOICES.v5, numbered from the numbering start now in force.
    InvoiceStore invoices() const;

    // The header printed above every invoice, as the settings window holds
    // it; null until that window exists.
    RichTextControl* header() const { return m_header; }
    void setHeader(RichTextControl* header) { m_header = header; }

    // Change a preference and write its key. The choice holds for this run
    // also when the file could not be written; the result says whether it
    // was.
    FileResult setShowEmailFontHint(bool show);
    FileResult setShowQuickStartInformation(bool show);

private:
    Platform& m_platform;
    ProgramInfo m_program;
    DataFolder m_folder;
    QString m_preferencesFile;
    Preferences m_preferences;
    BusinessSettings m_settings;
    SettingsFileState m_settingsFile;
    QPointer<RichTextControl> m_header;
};
