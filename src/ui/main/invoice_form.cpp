/*
 * Holds the invoice's input widgets and converts between them and an InvoiceRecord: record reads
 * every field into a record, showRecord writes one back, and textFieldOf maps each stored field
 * index to its line edit, or to null where there is none. Line edits and totals are worked out on
 * a copy of the record by the invoice rules and written back by changeRecord, which touches only
 * the fields that differ. While m_loading is set, programmatic changes to the check boxes do not
 * emit edited; user changes and the clipboard commands do.
 */
#include "ui/main/invoice_form.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"
#include "invoice/invoice_rules.h"
#include "invoice/line_rules.h"
#include "invoice/totals.h"
#include "platform/platform.h"
#include "ui/common/calendar_dialog.h"
#include "ui/main/field_behaviour.h"
#include "ui/main/invoice_line_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

// Creates the child widgets the members point to; the constructor calls it before connecting any
// signal to them.
void BuildInvoiceForm(InvoiceForm& form);

namespace {

// Replaces the entries of a combo box, keeping the text it shows.
void ReplaceEntries(QComboBox* box, const QStringList& entries) {
    // Signals are blocked while the entries change; index -1 plus the old edit text keeps, say,
    // "Net 30" shown even when it is not among the new entries.
    const QSignalBlocker blocker(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

void SetComboText(QComboBox* box, const QString& text) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// A stored value never holds a line break: one would split the invoice's
// line in the file and renumber every invoice after it. Pasted line breaks
// become blanks.
QString SingleLine(QString text) {
    // "a\r\nb" becomes "a  b": each break character turns into one blank.
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

TaxSettings TaxSettingsOf(const BusinessSettings& settings) {
    return {settings.Tax_Rate, settings.TaxShipping};
}

} // namespace

InvoiceForm::InvoiceForm(Platform& platform, const BusinessSettings& settings, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_settings(settings),
      m_behaviour(new FieldBehaviour(*this)) {
    BuildInvoiceForm(*this);
    connect(m_paid, &QCheckBox::toggled, this, [this] {
        // showRecord, showChanges and clearFields set m_loading, so their setChecked calls do not
        // report an edit.
        if (!m_loading)
            Q_EMIT edited();
    });
    for (const ItemLineWidgets& line : m_lines) {
        connect(line.taxExempt, &QCheckBox::toggled, this, [this] {
            if (!m_loading)
                Q_EMIT edited();
        });
        // Only a change the user makes recomputes the totals.
        connect(line.taxExempt, &QCheckBox::clicked, this, [this] { recalculateTotals(); });
    }
    // activated is sent only for a choice the user makes, so no m_loading check is needed.
    connect(m_salesPerson, &QComboBox::activated, this, [this] { Q_EMIT edited(); });
}

InvoiceForm::~InvoiceForm() = default;

// --- Record in and out ---------------------------------------------------

InvoiceLineEdit* InvoiceForm::textFieldOf(int storedField) const {
    // The single fields come first; the rest are found by index range below.
    switch (storedField) {
    case InvoiceRecord::EmailField:
        return m_email;
    case InvoiceRecord::DateField:
        return m_date;
    case InvoiceRecord::PurchaseOrderField:
        return m_purchaseOrder;
    case InvoiceRecord::Subtotal1Field:
        return m_subtotal1;
    case InvoiceRecord::DiscountField:
        return m_discount;
    case InvoiceRecord::Subtotal2Field:
        return m_subtotal2;
    case InvoiceRecord::ShippingField:
        return m_shipping;
    case InvoiceRecord::SalestaxField:
        return m_salestax;
    case InvoiceRecord::TotalField:
        return m_total;
    default:
        break;
    }
    // Address fields take the indices from AddressField up to, but not including, DateField.
    if (storedField >= InvoiceRecord::AddressField && storedField < InvoiceRecord::DateField)
        return m_address[size_t(storedField - InvoiceRecord::AddressField)];
    if (storedField >= InvoiceRecord::NotesField)
        return m_notes[size_t(storedField - InvoiceRecord::NotesField)];
    if (storedField < InvoiceRecord::FirstLineField)
        return nullptr; // Paid, SalesPerson, TermsOfPurchase
    const int offset = storedField - InvoiceRecord::FirstLineField;
    const ItemLineWidgets& line = m_lines[size_t(offset / InvoiceRecord::FieldsPerLine)];
    const std::array<InvoiceLineEdit*, InvoiceRecord::FieldsPerLine> fields{
        line.qty, line.partNo, line.desc, line.price, line.extended, nullptr};
    return fields[size_t(offset % InvoiceRecord::FieldsPerLine)];
}

// Fields without a line edit are skipped here and filled from the check boxes and combos below;
// every text goes through SingleLine.
InvoiceRecord InvoiceForm::record() const {
    InvoiceRecord record;
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i) {
        if (const InvoiceLineEdit* field = textFieldOf(i))
            record.field(i) = SingleLine(field->text());
    }
    record.Paid = PaidField(m_paid->isChecked());
    record.SalesPerson = SingleLine(m_salesPerson->currentText());
    record.TermsOfPurchase = SingleLine(m_terms->currentText());
    for (int i = 0; i < LineCount; ++i)
        record.Lines[size_t(i)].TaxExempt =
            TaxExemptField(m_lines[size_t(i)].taxExempt->isChecked());
    return record;
}

void InvoiceForm::showRecord(const InvoiceRecord& record, qint64 number) {
    // m_loading is true until return and then takes back its former value, so nested loads leave
    // it set.
    const QScopedValueRollback loading(m_loading, true);
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i) {
        if (InvoiceLineEdit* field = textFieldOf(i))
            field->setFieldText(record.field(i));
    }
    m_paid->setChecked(IsPaid(record));
    SetComboText(m_salesPerson, record.SalesPerson);
    SetComboText(m_terms, record.TermsOfPurchase);
    for (int i = 0; i < LineCount; ++i)
        m_lines[size_t(i)].taxExempt->setChecked(IsTaxExempt(record.Lines[size_t(i)]));
    // The number comes from the argument, not from the record.
    m_number->setFieldText(QString::number(number));
    // Warnings are refreshed only after every computed field holds its new text.
    markNotComputableFields();
}

void InvoiceForm::showChanges(const InvoiceRecord& before, const InvoiceRecord& after) {
    const QScopedValueRollback loading(m_loading, true);
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i) {
        // Unchanged fields are not rewritten, so only the fields the change touched get new text.
        if (before.field(i) == after.field(i))
            continue;
        if (InvoiceLineEdit* field = textFieldOf(i))
            field->setFieldText(after.field(i));
    }
    if (before.Paid != after.Paid)
        m_paid->setChecked(IsPaid(after));
    if (before.SalesPerson != after.SalesPerson)
        SetComboText(m_salesPerson, after.SalesPerson);
    if (before.TermsOfPurchase != after.TermsOfPurchase)
        SetComboText(m_terms, after.TermsOfPurchase);
    for (int i = 0; i < LineCount; ++i) {
        const InvoiceLine& line = after.Lines[size_t(i)];
        if (before.Lines[size_t(i)].TaxExempt != line.TaxExempt)
            m_lines[size_t(i)].taxExempt->setChecked(IsTaxExempt(line));
    }
    markNotComputableFields();
}

// The order matters: the current form is read, the change works on a copy, and showChanges
// compares the two, so only the differences reach the widgets.
template <typename Change> void InvoiceForm::changeRecord(Change change) {
    const InvoiceRecord before = record();
    InvoiceRecord after = before;
    change(after);
    showChanges(before, after);
}

void InvoiceForm::clearFields() {
    const QScopedValueRollback loading(m_loading, true);
    m_number->setFieldText({});
    SetComboText(m_salesPerson, {});
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i) {
        // Message lines and the terms combo keep their text; clearTermsAndSalesPersonText clears
        // the terms.
        const bool note = i >= InvoiceRecord::NotesField;
        if (InvoiceLineEdit* field = textFieldOf(i); field && !note)
            field->setFieldText({});
    }
    m_paid->setChecked(false);
    for (const ItemLineWidgets& line : m_lines)
        line.taxExempt->setChecked(false);
    markNotComputableFields();
}

QString InvoiceForm::invoiceNumberText() const {
    return m_number->text();
}

void InvoiceForm::setInvoiceNumberText(const QString& text) {
    m_number->setFieldText(text);
}

QString InvoiceForm::dateText() const {
    return m_date->text();
}

void InvoiceForm::setDateText(const QString& text) {
    m_date->setFieldText(text);
}

void InvoiceForm::clearTermsAndSalesPersonText() {
    SetComboText(m_terms, {});
    SetComboText(m_salesPerson, {});
}

void InvoiceForm::setMessageLines(const std::array<QString, 4>& lines) {
    for (int i = 0; i < 4; ++i)
        m_notes[size_t(i)]->setFieldText(lines[size_t(i)]);
}

void InvoiceForm::setCustomerBlock(const std::array<QString, 4>& address, const QString& email) {
    for (int i = 0; i < 4; ++i)
        m_address[size_t(i)]->setFieldText(address[size_t(i)]);
    m_email->setFieldText(email);
}

// --- Item lines -------------------------------------------------------------

bool InvoiceForm::isLineBlank(int index) const {
    // Reads the whole form into a record to test one line.
    return IsBlankLine(record().Lines[size_t(index)]);
}

void InvoiceForm::deleteLine(int index) {
    changeRecord([&](InvoiceRecord& invoice) {
        DeleteLine(invoice, index);
        RecalculateTotals(invoice, TaxSettingsOf(m_settings));
    });
    // The edit is announced after the line is removed and the totals are recomputed.
    Q_EMIT edited();
}

void InvoiceForm::clearTickOfBlankLine(int index) {
    // Only the tax tick of a blank line is cleared; no edit is announced.
    changeRecord([index](InvoiceRecord& invoice) {
        InvoiceLine& line = invoice.Lines[size_t(index)];
        if (IsBlankLine(line))
            line.TaxExempt = TaxExemptField(false);
    });
}

int InvoiceForm::insertProduct(const ProductForLine& product) {
    Q_EMIT edited();
    int index = 0;
    changeRecord([&](InvoiceRecord& invoice) {
        // The captured index carries InsertProduct's result out of the lambda to the caller.
        index = InsertProduct(invoice, product);
        RecalculateTotals(invoice, TaxSettingsOf(m_settings));
    });
    return index;
}

// --- Totals -----------------------------------------------------------------

void InvoiceForm::recalculateTotals() {
    changeRecord(
        [this](InvoiceRecord& invoice) { RecalculateTotals(invoice, TaxSettingsOf(m_settings)); });
}

void InvoiceForm::recalculateTotalFromTax() {
    changeRecord([](InvoiceRecord& invoice) { RecalculateTotalFromTax(invoice); });
}

// Computed fields that show NotComputableText say why.
void InvoiceForm::markNotComputableFields() {
    // Built once, at the first call.
    static const QString why =
        QStringLiteral("This amount cannot be computed: a quantity, price or sum is too large, "
                       "or the discount, shipping or tax is not a number.");
    QList<InvoiceLineEdit*> computed{m_subtotal1, m_subtotal2, m_salestax, m_total};
    for (const ItemLineWidgets& line : m_lines)
        computed.append(line.extended);
    for (InvoiceLineEdit* field : std::as_const(computed))
        field->setWarning(field->text() == NotComputableText ? why : QString());
}

// --- Lists and captions -----------------------------------------------------

void InvoiceForm::setTermsList(const QStringList& terms) {
    ReplaceEntries(m_terms, terms);
}

void InvoiceForm::setSalesPersonList(const QStringList& names) {
    ReplaceEntries(m_salesPerson, names);
}

void InvoiceForm::applyTerminology(const BusinessSettings::Derived& derived) {
    m_taxLabel->setText(derived.TaxLabel);
    m_taxExemptHeading->setText(derived.TaxExemptHeading);
    m_shippingLabel->setText(derived.ShippingLabel);
}

void InvoiceForm::onTermChosen(int index) {
    Q_EMIT edited();
    // The chosen term decides the paid tick.
    m_paid->setChecked(TermMarksPaid(m_terms->itemText(index)));
}

// --- Commands ---------------------------------------------------------------

void InvoiceForm::runDateButton() {
    const QString chosen = CalendarDialog::pick(m_platform, m_date->text(), window());
    // The picked date is written and announced as an edit whatever the dialog returns.
    m_date->setFieldText(chosen);
    Q_EMIT edited();
}

InvoiceLineEdit* InvoiceForm::focusedField() const {
    auto* field = qobject_cast<InvoiceLineEdit*>(QApplication::focusWidget());
    // The focus widget may belong to another window or panel; only a line edit inside this form
    // counts.
    return field && isAncestorOf(field) ? field : nullptr;
}

void InvoiceForm::cutFocusedField() {
    InvoiceLineEdit* field = focusedField();
    if (!field || field->isReadOnly() || !field->hasSelectedText())
        return;
    field->cut();
    afterClipboardEdit(field);
}

void InvoiceForm::copyFocusedField() {
    if (InvoiceLineEdit* field = focusedField())
        field->copy();
}

void InvoiceForm::pasteFocusedField() {
    InvoiceLineEdit* field = focusedField();
    if (!field || field->isReadOnly())
        return;
    const QString before = field->text();
    field->paste();
    // Comparing the text keeps a paste that changes nothing from announcing an edit.
    if (field->text() != before)
        afterClipboardEdit(field);
}

// The edit commands change the text without a key: announce the edit and
// recompute as a key release in that field would.
void InvoiceForm::afterClipboardEdit(InvoiceLineEdit* field) {
    Q_EMIT edited();
    // An edited tax recomputes through RecalculateTotalFromTax and skips the full recomputation
    // below.
    if (field == m_salestax) {
        recalculateTotalFromTax();
        return;
    }
    // Quantity, price, discount and shipping feed the totals; text fields such as descriptions
    // only announce the edit.
    bool amountField = field == m_discount || field == m_shipping;
    for (const ItemLineWidgets& line : m_lines)
        amountField = amountField || field == line.qty || field == line.price;
    if (amountField)
        recalculateTotals();
}

void InvoiceForm::giveFocusQuietly(QWidget* widget) {
    // A counter, not a flag: a nested call raises 1 to 2 and returns to 1, so the outer call still
    // counts as quiet until it ends.
    const QScopedValueRollback quiet(m_quietFocus, m_quietFocus + 1);
    widget->setFocus(Qt::OtherFocusReason);
}
