#pragma once

#include "store/data_folder.h"
#include "store/einvoice_settings_file.h"
#include "store/invoice_record.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;
class RichTextControl;
struct BusinessSettings;

// What the output commands (print, preview, e-mail, copy) need of the main
// window. Every output is made from the invoice shown in the window; a run
// over stored invoices shows each of them in the window in turn.
//
// A run over N selected invoices reads INVOICES.v5 once: the commands hand
// the selection to LoadInvoicesForOutput(), which reads the stored lines of
// all of them in one sequential pass and keeps them; GoToInvoice() and
// IncompleteCount() then show invoices from those kept lines until
// ReleaseLoadedInvoices(), without opening the file again.
class InvoiceOutputHost {
public:
    virtual ~InvoiceOutputHost() = default;

    // --- The invoice shown ----------------------------------------------------
    // CreatingNew: the invoice shown is a new one, not yet stored.
    virtual bool isCreatingNew() const = 0;
    // InvoiceLooksComplete: Total is not empty and one of the first three
    // customer lines is filled.
    virtual bool InvoiceLooksComplete() const = 0;
    // Saves the new invoice shown exactly as the creating-new banner's Save
    // button does, with its questions. Afterwards isCreatingNew() tells
    // whether it is still unsaved (declined or failed).
    virtual void SaveNewInvoice() = 0;
    // AskSaveInvoice: offers to save the invoice shown; true when the caller
    // may go on and show the stored invoices of its run.
    virtual bool AskSaveInvoice() = 0;
    // The texts of the invoice number field (Inv_No) and of the customer's
    // e-mail field (txtEmail).
    virtual QString invoiceNumberText() const = 0;
    virtual QString emailText() const = 0;
    // The InvoiceText of the invoice shown, with or without the business
    // block: lines separated, and the last one ended, by LineSeparator.
    virtual QString InvoiceText(bool withBusinessBlock) const = 0;
    // Gives the e-mail field (txtEmail) the focus.
    virtual void focusEmailField() = 0;
    // An extended amount, a subtotal, the tax or the total of the invoice
    // shown cannot be computed (it shows NotComputableText).
    virtual bool HasNotComputableAmount() const = 0;

    // --- The stored invoices of a run ---------------------------------------------
    // The stored invoices an output covers: the selected entries of the
    // previous-invoices list in list order when several are selected;
    // otherwise the stored invoice shown in the window (none when the form
    // is cleared), whichever entry is selected. Reads no file.
    virtual QList<qint64> SelectedInvoiceNumbers() const = 0;
    // Reads the stored lines of the given invoices from INVOICES.v5 in one
    // sequential pass and keeps them until ReleaseLoadedInvoices() (a new
    // call replaces them). Returns the numbers found, in the given order;
    // an invoice no longer stored (deleted meanwhile, or beyond the end of
    // the file) is left out. Changes nothing stored.
    virtual QList<qint64> LoadInvoicesForOutput(const QList<qint64>& numbers) = 0;
    virtual void ReleaseLoadedInvoices() = 0;
    // GoToInvoice: shows stored invoice `number` in the window (the Viewing
    // state) from the kept lines, without moving the list's selection.
    // False, with nothing shown, when it is not available.
    virtual bool GoToInvoice(qint64 number) = 0;
    // IncompleteCount: while creating a new invoice, 1 when the invoice
    // shown is incomplete, otherwise 0 (`numbers` is then empty). Otherwise
    // shows each of the given stored invoices in turn (from the kept lines,
    // letting the window repaint in between) and counts the incomplete ones;
    // the window then shows the last of them.
    virtual int IncompleteCount(const QList<qint64>& numbers) = 0;

    // --- The window and the settings ----------------------------------------------
    // The main window (frmMain): owner and place of the output windows;
    // hidden while e-mails are prepared.
    virtual QWidget& window() = 0;
    // The invoice header (the settings window's rtbHeader).
    virtual RichTextControl& headerDocument() = 0;
    // ShowEmailFontHint. Setting it writes it to the preferences file
    // (VLR.INI); the choice holds for this run also when that write fails,
    // which the result tells.
    // The business name of the settings (the author of a saved PDF).
    virtual QString businessName() const { return {}; }
    virtual bool ShowEmailFontHint() const = 0;
    virtual FileResult setShowEmailFontHint(bool show) = 0;

    // --- E-invoices ----------------------------------------------------------------------
    // The record of the invoice shown, as it is stored (a stored invoice
    // shown unmodified is exactly its line of INVOICES.v5).
    virtual InvoiceRecord shownInvoiceRecord() const { return {}; }
    // The live business settings; null when there are none.
    virtual const BusinessSettings* businessSettings() const { return nullptr; }
    // The e-invoice settings as EINVOICE.INI holds them now.
    virtual EInvoiceSettings eInvoiceSettings() const { return {}; }
};
