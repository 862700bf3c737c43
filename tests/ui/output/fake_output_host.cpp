/*
 * Provides an in-memory InvoiceOutputHost that output-command tests can arrange and inspect.
 * Stored invoices live in a map, and the shown invoice, its number text and the e-mail field are
 * updated together by one private show step. LoadInvoicesForOutput chooses the kept numbers, and
 * GoToInvoice only succeeds for numbers that are both kept and stored, so a run must load before
 * it navigates. Counters and the shownInvoices list record what the commands asked for.
 */
#include "fake_output_host.h"

#include "app/preferences.h"
#include "base/regional_settings.h"
#include "invoice/invoice_text.h"
#include "invoice/totals.h"
#include "platform/rtf/rich_text_control.h"

#include <QLineEdit>
#include <QVBoxLayout>

// The sample settings are overwritten with fixed business details and the fax is cleared.
// deriveAtRead is called after these assignments so that whatever it derives follows them.
FakeOutputHost::FakeOutputHost() : m_window(std::make_unique<QWidget>()) {
    settings = ExampleBusinessSettings();
    settings.Company = QStringLiteral("Harbour Lights Supply");
    settings.Address = QStringLiteral("1 Quay Street");
    settings.City = QStringLiteral("Portsmouth");
    settings.State = QStringLiteral("NH");
    settings.ZipCode = QStringLiteral("03801");
    settings.Phone = QStringLiteral("603-555-0100");
    settings.Fax = QString();
    settings.deriveAtRead();

    // The widgets get object names so tests can find them with findChild. The header control is a
    // hidden child and is not added to the layout.
    m_window->setObjectName(QStringLiteral("frmMain"));
    m_window->setWindowTitle(QStringLiteral("Velloran"));
    auto* layout = new QVBoxLayout(m_window.get());
    auto* name = new QLineEdit(m_window.get());
    name->setObjectName(QStringLiteral("Address_0"));
    m_email = new QLineEdit(m_window.get());
    m_email->setObjectName(QStringLiteral("txtEmail"));
    layout->addWidget(name);
    layout->addWidget(m_email);
    m_header = new RichTextControl(m_window.get());
    m_header->setObjectName(QStringLiteral("rtbHeader"));
    m_header->hide();
    m_window->resize(400, 200);
}

FakeOutputHost::~FakeOutputHost() = default;

QString FakeOutputHost::preferencesPath() const {
    // QTemporaryDir removes this folder when the host is destroyed, so each host starts with no
    // preferences file.
    return m_dir.filePath(QStringLiteral("VLR.INI"));
}

void FakeOutputHost::store(qint64 number, const InvoiceRecord& record) {
    m_stored.insert(number, record);
}

void FakeOutputHost::show(const InvoiceRecord& record, const QString& numberText) {
    m_shown = record;
    m_numberText = numberText;
    // The e-mail field takes the shown record's address, so emailText matches the shown invoice
    // until a test types into the field.
    m_email->setText(record.Email);
}

void FakeOutputHost::showNew(qint64 number, const InvoiceRecord& record) {
    show(record, QString::number(number));
    m_shownNumber = number;
    m_creatingNew = true;
}

void FakeOutputHost::showStored(qint64 number) {
    // QMap::value returns a default InvoiceRecord when the number is not stored.
    show(m_stored.value(number), QString::number(number));
    m_shownNumber = number;
    m_creatingNew = false;
}

bool FakeOutputHost::InvoiceLooksComplete() const {
    // An invoice counts as complete when Total is not empty and at least one of the first three
    // address lines is filled; the fourth address line is not checked.
    return !m_shown.Total.isEmpty() &&
           (!m_shown.Address[0].isEmpty() || !m_shown.Address[1].isEmpty() ||
            !m_shown.Address[2].isEmpty());
}

bool FakeOutputHost::shownIsIncomplete() const {
    // Only the first item line is checked. The invoice is incomplete when that line lacks a
    // description, quantity, price or extended amount, or when the first three address lines are
    // all empty.
    const InvoiceLine& first = m_shown.Lines[0];
    return first.Desc.isEmpty() || first.Qty.isEmpty() || first.Price.isEmpty() ||
           first.Extended.isEmpty() ||
           (m_shown.Address[0].isEmpty() && m_shown.Address[1].isEmpty() &&
            m_shown.Address[2].isEmpty());
}

void FakeOutputHost::SaveNewInvoice() {
    ++saveNewCalls;
    // The call is counted even when the save fails; the invoice then stays new and is not stored.
    if (!saveNewSucceeds || !m_shownNumber)
        return;
    store(*m_shownNumber, m_shown);
    // After a save, the selection holds only the saved number.
    m_selected = {*m_shownNumber};
    m_creatingNew = false;
}

bool FakeOutputHost::AskSaveInvoice() {
    ++askSaveCalls;
    return askSaveGoesOn;
}

QString FakeOutputHost::emailText() const {
    return m_email->text();
}

QString FakeOutputHost::InvoiceText(bool withBusinessBlock) const {
    return BuildInvoiceText(m_shown, m_numberText, withBusinessBlock, settings,
                            RegionalSettings::current());
}

void FakeOutputHost::focusEmailField() {
    m_email->setFocus();
}

bool FakeOutputHost::HasNotComputableAmount() const {
    return ::HasNotComputableAmount(m_shown);
}

FileResult FakeOutputHost::setShowEmailFontHint(bool show) {
    showEmailFontHint = show;
    return WritePreference(preferencesPath(), ShowEmailFontHintKey, show);
}

QList<qint64> FakeOutputHost::LoadInvoicesForOutput(const QList<qint64>& numbers) {
    // Each call counts as one pass and replaces the kept list. Numbers are kept in the given order
    // and numbers that are not stored are dropped; for example {5, 6, 7} with 6 deleted keeps {5,
    // 7}.
    ++filePasses;
    m_kept.clear();
    for (qint64 number : numbers)
        if (m_stored.contains(number))
            m_kept.append(number);
    return m_kept;
}

bool FakeOutputHost::GoToInvoice(qint64 number) {
    // The number is recorded before the checks, so failed moves also appear in shownInvoices.
    shownInvoices.append(number);
    if (!m_kept.contains(number) || !m_stored.contains(number)) {
        // On a failed move an empty record is shown, the number is cleared and onShow is not
        // called.
        show(InvoiceRecord(), QString());
        m_shownNumber.reset();
        return false;
    }
    showStored(number);
    if (onShow)
        onShow(number);
    return true;
}

int FakeOutputHost::IncompleteCount(const QList<qint64>& numbers) {
    // While a new invoice is being created, only that invoice is judged and the numbers are
    // ignored. Otherwise each number is visited through GoToInvoice, which changes the shown
    // invoice and extends shownInvoices.
    if (m_creatingNew)
        return shownIsIncomplete() ? 1 : 0;
    int count = 0;
    for (qint64 number : numbers)
        if (GoToInvoice(number) && shownIsIncomplete())
            ++count;
    return count;
}

RichTextControl& FakeOutputHost::headerDocument() {
    return *m_header;
}
