#include "ui/main/invoice_form.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"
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

void BuildInvoiceForm(InvoiceForm& form);

namespace {

const QString PaidText = QStringLiteral("PAID");
const QString NotPaidText = QStringLiteral("NOT PAID");

// Replaces the entries of a combo box, keeping the text it shows.
void ReplaceEntries(QComboBox* box, const QStringList& entries) {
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
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

InvoiceForm::InvoiceForm(Platform& platform, const BusinessSettings& settings, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_settings(settings),
      m_behaviour(new FieldBehaviour(*this)) {
    BuildInvoiceForm(*this);
    connect(m_paid, &QCheckBox::toggled, this, [this] {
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
    connect(m_salesPerson, &QComboBox::activated, this, [this] { Q_EMIT edited(); });
}

InvoiceForm::~InvoiceForm() = default;

// --- Record in and out ---------------------------------------------------

InvoiceRecord InvoiceForm::record() const {
    InvoiceRecord record;
    record.Paid = m_paid->isChecked() ? PaidText : NotPaidText;
    record.Email = m_email->text();
    for (int i = 0; i < 4; ++i)
        record.Address[size_t(i)] = m_address[size_t(i)]->text();
    record.Inv_Date = m_date->text();
    record.SalesPerson = m_salesPerson->currentText();
    record.Purchase_Order_No = m_purchaseOrder->text();
    record.TermsOfPurchase = m_terms->currentText();
    for (int i = 0; i < LineCount; ++i) {
        const ItemLineWidgets& widgets = m_lines[size_t(i)];
        InvoiceLine& line = record.Lines[size_t(i)];
        line.Qty = widgets.qty->text();
        line.Part_No = widgets.partNo->text();
        line.Desc = widgets.desc->text();
        line.Price = widgets.price->text();
        line.Extended = widgets.extended->text();
        line.TaxExempt = widgets.taxExempt->isChecked() && !line.Extended.isEmpty()
                             ? QStringLiteral("Y")
                             : QStringLiteral("N");
    }
    record.Subtotal1 = m_subtotal1->text();
    record.Discount = m_discount->text();
    record.Subtotal2 = m_subtotal2->text();
    record.Shipping = m_shipping->text();
    record.Salestax = m_salestax->text();
    record.Total = m_total->text();
    for (int i = 0; i < 4; ++i)
        record.Notes[size_t(i)] = m_notes[size_t(i)]->text();
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
        record.field(i) = SingleLine(std::move(record.field(i)));
    return record;
}

void InvoiceForm::showRecord(const InvoiceRecord& record, qint64 number) {
    const QScopedValueRollback loading(m_loading, true);
    m_paid->setChecked(record.Paid == PaidText);
    m_email->setFieldText(record.Email);
    for (int i = 0; i < 4; ++i)
        m_address[size_t(i)]->setFieldText(record.Address[size_t(i)]);
    m_number->setFieldText(QString::number(number));
    m_date->setFieldText(record.Inv_Date);
    SetComboText(m_salesPerson, record.SalesPerson);
    m_purchaseOrder->setFieldText(record.Purchase_Order_No);
    SetComboText(m_terms, record.TermsOfPurchase);
    for (int i = 0; i < LineCount; ++i) {
        const InvoiceLine& line = record.Lines[size_t(i)];
        setLineTexts(i, {line.Part_No, line.Desc, line.Qty, line.Price, line.Extended,
                         line.TaxExempt.toUpper() == u"Y"});
    }
    m_subtotal1->setFieldText(record.Subtotal1);
    m_discount->setFieldText(record.Discount);
    m_subtotal2->setFieldText(record.Subtotal2);
    m_shipping->setFieldText(record.Shipping);
    m_salestax->setFieldText(record.Salestax);
    m_total->setFieldText(record.Total);
    setMessageLines(record.Notes);
}

void InvoiceForm::clearFields() {
    const QScopedValueRollback loading(m_loading, true);
    m_date->setFieldText({});
    m_number->setFieldText({});
    m_purchaseOrder->setFieldText({});
    SetComboText(m_salesPerson, {});
    for (auto* address : m_address)
        address->setFieldText({});
    m_email->setFieldText({});
    for (int i = 0; i < LineCount; ++i)
        setLineTexts(i, {});
    m_paid->setChecked(false);
    for (auto* total : {m_subtotal1, m_discount, m_subtotal2, m_shipping, m_salestax, m_total})
        total->setFieldText({});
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

ItemLineTexts InvoiceForm::lineTexts(int index) const {
    const ItemLineWidgets& line = m_lines[size_t(index)];
    return {line.partNo->text(), line.desc->text(),     line.qty->text(),
            line.price->text(),  line.extended->text(), line.taxExempt->isChecked()};
}

void InvoiceForm::setLineTexts(int index, const ItemLineTexts& texts) {
    const ItemLineWidgets& line = m_lines[size_t(index)];
    line.partNo->setFieldText(texts.Part_No);
    line.desc->setFieldText(texts.Desc);
    line.qty->setFieldText(texts.Qty);
    line.price->setFieldText(texts.Price);
    line.extended->setFieldText(texts.Extended);
    line.taxExempt->setChecked(texts.TaxExempt);
}

bool InvoiceForm::isLineBlank(int index) const {
    return IsBlankLine(lineTexts(index));
}

void InvoiceForm::deleteLine(int index) {
    setLineTexts(index, {});
    Q_EMIT edited();
    closeUpLines();
    recalculateTotals();
}

void InvoiceForm::closeUpLines() {
    ItemLines lines;
    for (int i = 0; i < LineCount; ++i)
        lines[size_t(i)] = lineTexts(i);
    const ItemLines before = lines;
    CloseUpBlankLines(lines);
    for (int i = 0; i < LineCount; ++i)
        if (lines[size_t(i)] != before[size_t(i)])
            setLineTexts(i, lines[size_t(i)]);
}

// --- Totals -----------------------------------------------------------------

TotalsInput InvoiceForm::totalsInput() const {
    TotalsInput input;
    for (int i = 0; i < LineCount; ++i) {
        const ItemLineWidgets& line = m_lines[size_t(i)];
        input.Qty[size_t(i)] = line.qty->text();
        input.Price[size_t(i)] = line.price->text();
        input.Extended[size_t(i)] = line.extended->text();
        input.TaxExempt[size_t(i)] = line.taxExempt->isChecked();
    }
    input.Subtotal1 = m_subtotal1->text();
    input.Discount = m_discount->text();
    input.Subtotal2 = m_subtotal2->text();
    input.Shipping = m_shipping->text();
    input.Salestax = m_salestax->text();
    input.Total = m_total->text();
    return input;
}

void InvoiceForm::applyTotals(const InvoiceTotals& totals) {
    // Only changed texts are put back, so the caret of the field being
    // typed in stays where it is.
    const auto update = [](InvoiceLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setFieldText(text);
    };
    for (int i = 0; i < LineCount; ++i)
        update(m_lines[size_t(i)].extended, totals.Extended[size_t(i)]);
    update(m_subtotal1, totals.Subtotal1);
    update(m_discount, totals.Discount);
    update(m_subtotal2, totals.Subtotal2);
    update(m_shipping, totals.Shipping);
    update(m_salestax, totals.Salestax);
    update(m_total, totals.Total);
}

void InvoiceForm::recalculateTotals() {
    applyTotals(
        RecalculateTotals(totalsInput(), TaxSettings{m_settings.Tax_Rate, m_settings.TaxShipping}));
}

void InvoiceForm::recalculateTotalFromTax() {
    applyTotals(RecalculateTotalFromTax(totalsInput()));
}

// --- Checks -----------------------------------------------------------------

bool InvoiceForm::looksComplete() const {
    return !m_total->text().isEmpty() &&
           (!m_address[0]->text().isEmpty() || !m_address[1]->text().isEmpty() ||
            !m_address[2]->text().isEmpty());
}

bool InvoiceForm::isIncomplete() const {
    const ItemLineWidgets& first = m_lines[0];
    const bool lineMissing = first.desc->text().isEmpty() || first.qty->text().isEmpty() ||
                             first.price->text().isEmpty() || first.extended->text().isEmpty();
    const bool customerMissing = m_address[0]->text().isEmpty() && m_address[1]->text().isEmpty() &&
                                 m_address[2]->text().isEmpty();
    return lineMissing || customerMissing;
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
    m_paid->setChecked(TermMarksPaid(m_terms->itemText(index)));
}

// --- Commands ---------------------------------------------------------------

void InvoiceForm::runDateButton() {
    const QString chosen = CalendarDialog::pick(m_platform, m_date->text(), window());
    m_date->setFieldText(chosen);
    Q_EMIT edited();
}

InvoiceLineEdit* InvoiceForm::focusedField() const {
    auto* field = qobject_cast<InvoiceLineEdit*>(QApplication::focusWidget());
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
    if (field->text() != before)
        afterClipboardEdit(field);
}

// The edit commands change the text without a key: announce the edit and
// recompute as a key release in that field would.
void InvoiceForm::afterClipboardEdit(InvoiceLineEdit* field) {
    Q_EMIT edited();
    if (field == m_salestax) {
        recalculateTotalFromTax();
        return;
    }
    bool amountField = field == m_discount || field == m_shipping;
    for (const ItemLineWidgets& line : m_lines)
        amountField = amountField || field == line.qty || field == line.price;
    if (amountField)
        recalculateTotals();
}

void InvoiceForm::giveFocusQuietly(QWidget* widget) {
    const QScopedValueRollback quiet(m_quietFocus, m_quietFocus + 1);
    widget->setFocus(Qt::OtherFocusReason);
}
