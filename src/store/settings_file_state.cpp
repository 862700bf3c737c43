#include "store/settings_file_state.h"

#include "store/data_folder_lock.h"
#include "store/settings_file.h"

#include <QFileInfo>

namespace {

// Reads the file into `values`; the stamp is only valid when the file did
// not change while it was read.
SettingsFileState readState(const DataFolder& folder) {
    const QString path = folder.filePath(SettingsFileName);
    SettingsFileState state;
    state.known = true;
    const FileStamp before = StampOfPath(path);
    if (!QFileInfo(path).isFile()) {
        state.stamp = before;
        return state;
    }
    state.present = true;
    ReadBusinessSettings(folder, state.values);
    if (before.matches(StampOfPath(path)))
        state.stamp = before;
    return state;
}

template <typename T> void takeIfUnchanged(T& live, const T& before, const T& file) {
    if (live == before)
        live = file;
}

// The settings take the file's changes from `before` to `file`, except where
// they themselves changed since `before`.
void mergeLiveFields(BusinessSettings& live, const BusinessSettings& before,
                     const BusinessSettings& file) {
    takeIfUnchanged(live.Company, before.Company, file.Company);
    takeIfUnchanged(live.Address, before.Address, file.Address);
    takeIfUnchanged(live.City, before.City, file.City);
    takeIfUnchanged(live.State, before.State, file.State);
    takeIfUnchanged(live.ZipCode, before.ZipCode, file.ZipCode);
    takeIfUnchanged(live.Phone, before.Phone, file.Phone);
    takeIfUnchanged(live.Fax, before.Fax, file.Fax);
    takeIfUnchanged(live.Tax_Rate, before.Tax_Rate, file.Tax_Rate);
    takeIfUnchanged(live.TaxShipping, before.TaxShipping, file.TaxShipping);
    for (size_t i = 0; i < live.DefaultMessage.size(); ++i)
        takeIfUnchanged(live.DefaultMessage[i], before.DefaultMessage[i], file.DefaultMessage[i]);
    takeIfUnchanged(live.BeginningInvoiceNbrText, before.BeginningInvoiceNbrText,
                    file.BeginningInvoiceNbrText);
    takeIfUnchanged(live.TerminologyTax, before.TerminologyTax, file.TerminologyTax);
    takeIfUnchanged(live.TerminologyShipping, before.TerminologyShipping, file.TerminologyShipping);
}

// The derived values follow the file where the file changed what they are
// derived from; elsewhere they stay (a caption set by OK stays so).
void followDerived(BusinessSettings::Derived& derived, const BusinessSettings& before,
                   const BusinessSettings& file) {
    const BusinessSettings::Derived& read = file.derived;
    if (file.BeginningInvoiceNbrText != before.BeginningInvoiceNbrText)
        derived.BeginningInvoiceNbr = read.BeginningInvoiceNbr;
    if (file.TerminologyTax != before.TerminologyTax) {
        derived.TaxWord = read.TaxWord;
        derived.TaxLabel = read.TaxLabel;
        derived.TaxExemptHeading = read.TaxExemptHeading;
    }
    if (file.TerminologyShipping != before.TerminologyShipping) {
        derived.ShippingWord = read.ShippingWord;
        derived.ShippingLabel = read.ShippingLabel;
    }
}

} // namespace

SettingsFileState ReadTrackedSettings(const DataFolder& folder, BusinessSettings& settings) {
    SettingsFileState state = readState(folder);
    if (!state.present) {
        state.values = settings;
        return state;
    }
    settings = state.values;
    return state;
}

SettingsReread RereadSettingsIfChanged(const DataFolder& folder, BusinessSettings& settings,
                                       SettingsFileState& state) {
    SettingsReread reread;
    reread.beginningBefore = settings.BeginningInvoiceNbr();
    reread.beginningAfter = reread.beginningBefore;
    if (!state.known || state.stamp.matches(StampOfPath(folder.filePath(SettingsFileName))))
        return reread;
    SettingsFileState now = readState(folder);
    if (!now.present) {
        // Removed: nothing to take from it; the settings in force stay.
        state.stamp = now.stamp;
        return reread;
    }
    mergeLiveFields(settings, state.values, now.values);
    followDerived(settings.derived, state.values, now.values);
    state = std::move(now);
    reread.reread = true;
    reread.beginningAfter = settings.BeginningInvoiceNbr();
    return reread;
}

FileResult WriteTrackedSettings(const DataFolder& folder, BusinessSettings& settings,
                                SettingsFileState& state) {
    // Taking the file's changes and writing are one step for other copies.
    const DataFolderLock lock(folder);
    if (lock)
        RereadSettingsIfChanged(folder, settings, state);
    const BusinessSettings::Derived kept = settings.derived;
    const FileResult result = WriteBusinessSettings(folder, settings);
    if (result) {
        state = {true, true, StampOfPath(folder.filePath(SettingsFileName)), settings};
    } else {
        // Not written: the numbering start, the words and the captions stay
        // as the file still has them.
        settings.derived = kept;
    }
    return result;
}
