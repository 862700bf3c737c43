#pragma once

#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/file_stamp.h"

// SETTINGS.DAT as this copy of the program last read or wrote it: the file's
// stamp then and the values it held. Another copy of the program on the same
// data folder may rewrite the file at any time; the stamp tells cheaply
// whether it did, and the values tell which settings it changed.
struct SettingsFileState {
    bool known = false;   // false until the file was read or written through these
    bool present = false; // the file was there (a regular file) and was read
    FileStamp stamp;      // not valid when it could not be taken (read again next time)
    BusinessSettings values;
};

// Reads SETTINGS.DAT into `settings` as ReadBusinessSettings does and
// returns the state read. An absent file (or anything but a regular file in
// its place) leaves `settings` as they are and is remembered as absent with
// their values.
SettingsFileState ReadTrackedSettings(const DataFolder& folder, BusinessSettings& settings);

// Writes SETTINGS.DAT as WriteBusinessSettings does; first, under the data
// folder's lock, the settings take what another copy changed in the file
// meanwhile (RereadSettingsIfChanged), so that writing them back does not
// undo it. On success `state` becomes the file as written and the derived
// values are set (after-OK column); on failure they stay as they were.
FileResult WriteTrackedSettings(const DataFolder& folder, BusinessSettings& settings,
                                SettingsFileState& state);

// What a reread changed.
struct SettingsReread {
    bool reread = false; // the file had changed and was read again
    qint64 beginningBefore = 0;
    qint64 beginningAfter = 0;

    bool numberingChanged() const { return beginningAfter != beginningBefore; }
};

// When SETTINGS.DAT no longer matches `state` (another copy wrote it), reads
// it again. Each setting that still holds the value the file had before
// takes the file's new value; a setting changed here since (typed in the
// settings window and kept by Cancel, or being typed) keeps its value. The
// numbering start, the tax and shipping words and their captions follow the
// file where the file changed them. Nothing happens while `state` is not
// known.
SettingsReread RereadSettingsIfChanged(const DataFolder& folder, BusinessSettings& settings,
                                       SettingsFileState& state);
