#pragma once

#include "platform/prompter.h"
#include "store/invoice_listing.h"
#include "store/invoice_store.h"

#include <QObject>
#include <QString>

#include <optional>

class AppContext;
class InvoiceBanners;
class InvoiceForm;
class PreviousInvoicesPanel;

// How a save ended.
enum class SaveOutcome {
    NothingToSave, // nothing was changed: a beep
    Declined,      // the user chose not to save after all
    Failed,        // the file could not be written; the edits stay on screen
    Saved,
};

// The life of the invoice shown in the main window: the state (Modified,
// CreatingNew, LastInvoicePosition, and which stored invoice is shown) and
// the steps that start, load, save, abandon and clear an invoice, and the
// reactions to the list and the banner buttons. The state changes only
// through these steps.
class InvoiceLifecycle : public QObject {
    Q_OBJECT
public:
    InvoiceLifecycle(AppContext& context, InvoiceForm& form, PreviousInvoicesPanel& list,
                     InvoiceBanners& banners, QObject* parent = nullptr);

    // --- State ----------------------------------------------------------------
    bool IsModified() const { return m_modified; }
    bool IsCreatingNew() const { return m_creatingNew; }
    // Lines of INVOICES.v5 as last listed, plus one while a new invoice is
    // shown: the position a new invoice takes.
    qint64 LastInvoicePosition() const { return m_listed.lineCount + (m_creatingNew ? 1 : 0); }
    // The number of the stored invoice the form shows; nothing for a new
    // invoice or a cleared form.
    std::optional<qint64> StoredInvoiceShown() const { return m_shownNumber; }

    // --- Steps ------------------------------------------------------------------
    void MarkModified();
    bool InvoiceLooksComplete() const;
    // Offers to save the invoice shown; true when the caller may go on and
    // replace it. A half-typed new invoice is given up without a question,
    // and edits the user chose not to save ("No") are given up, but only
    // when the caller replaces the invoice on screen: until then it stays
    // shown as it is, with its state, banner and number. False: the user
    // cancelled (or a save failed), the caller stops.
    bool AskSaveInvoice();
    SaveOutcome SaveInvoice();
    void StartNewInvoice();
    void ClearInvoiceForm();
    // Loads the invoice of entry `row` of the list. A row that names no
    // entry, or an invoice that can no longer be read, leaves the form
    // cleared (no invoice shown).
    void GoToInvoice(int row);
    // Loads stored invoice `number` as GoToInvoice does, whether or not the
    // list shows it; the list is left as it is. False when the file does not
    // hold that invoice (the form is then cleared).
    bool LoadInvoiceNumber(qint64 number);
    // Shows a stored invoice from its line as already read (an output run
    // reads the lines of all its invoices in one pass), as loading it from
    // the file does: the Viewing state with that number.
    void ShowReadInvoice(const StoredInvoiceLine& line);
    // Rebuilds the list from INVOICES.v5 (after taking what another copy
    // changed in SETTINGS.DAT, see FollowSettingsFile).
    void LoadInvoiceList();
    // Reads SETTINGS.DAT again when another copy of the program changed it.
    // A new numbering start renumbers what the window shows: the list is
    // rebuilt and the invoice shown keeps its line under its new number.
    // Announced by settingsReread(); true when the list was rebuilt.
    bool FollowSettingsFile();
    // Shows the given entries instead of the whole file's.
    void ShowNarrowedList(InvoiceListing entries);
    // The list's selection moved (by the user or the program).
    void ListClick();
    // Selects the entry (the only one selected) and loads it.
    void SelectListEntry(int row);
    // Gives the list the focus and selects its last entry, which loads it.
    void SelectLastListEntry();
    // Gives the list the focus and selects its last entry without loading
    // it (start-up, where a new invoice replaces it at once).
    void MarkLastListEntry();
    void MarkPaid();
    // The numbering start changed and every stored invoice has a new
    // number: the list is rebuilt. A new invoice with typed content (not
    // given up) stays as typed and takes its number in the new numbering;
    // otherwise the newest invoice is loaded and a new invoice started.
    void NumberingChanged();

    // --- Leaving an invoice without saving ------------------------------------------
    // Drops the edits of the invoice shown (it stays on screen).
    void DropEdits();
    // Leaves the creating-new state: the reserved number is given back.
    void LeaveNewInvoice();
    // Marks stored invoice `number` DELETED in the file; its entry leaves the
    // list and the form is cleared. On failure nothing changes.
    FileResult DeleteStoredInvoice(qint64 number);

    // --- Banner buttons ---------------------------------------------------------
    SaveOutcome CreateNewSaveClicked();
    void CreateNewCancelClicked();
    void SaveModifiedClicked();
    void CancelModifiedClicked();

Q_SIGNALS:
    // SETTINGS.DAT was read again: the words and captions may have changed.
    void settingsReread();

private:
    // Shows the banner that fits the state after a step that did not finish.
    void ShowBannersForState();

    void ShowStoredInvoice(std::optional<qint64> number);
    // Lists the file and shows invoice `number` from it, or the last
    // invoice when the list does not hold it.
    void ShowListedInvoice(qint64 number);
    void ListInvoices();

    // Replaces the stored invoice shown with `record` while its line is
    // still as loaded; otherwise asks the user, who may save it as a new
    // invoice instead (`number` then receives its number and CreatingNew is
    // set), show the file as it is, or keep editing. Nothing when the
    // replace went ahead or the invoice was saved as new.
    std::optional<SaveOutcome> ReplaceShownInvoice(const InvoiceRecord& record, qint64& number,
                                                   FileResult& written);

    // Lists the file again when it changed since it was listed (another
    // instance saved an invoice), so that a new invoice is numbered as it
    // will be stored.
    void ReloadListIfFileChanged();

    AppContext& m_context;
    InvoiceForm& m_form;
    PreviousInvoicesPanel& m_list;
    InvoiceBanners& m_banners;

    bool m_modified = false;
    bool m_creatingNew = false;
    // The user answered No to saving the edits shown: they go when the
    // invoice is replaced, and are not asked about again before that
    // unless the invoice is edited again.
    bool m_editsGivenUp = false;
    // INVOICES.v5 as the whole file was last listed: its stamp and its
    // lines, deleted ones included. Kept current across this window's own
    // writes, so that they need no second read of the file.
    InvoiceFileState m_listed;
    std::optional<qint64> m_shownNumber;
    // The stored line of the invoice shown, as it was loaded: saving over it
    // checks that the file still holds it.
    QByteArray m_shownLine;
};

// Today in the short date form of the regional settings.
QString TodayText();

// Reports a data file that could not be written.
void ShowFileError(Prompter& prompter, const QString& title, const QString& what,
                   const FileResult& result);

// Tells of what a write had to do to the file besides (an unfinished last
// line moved to a side file), whether or not the write itself succeeded.
void ShowFileNotice(Prompter& prompter, const FileResult& result);
