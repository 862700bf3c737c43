/*
 * Builds a modal dialog where each line edit is tied to one EInvoiceSettings member through a
 * member pointer and may carry a check function that returns a problem text. addEntry registers
 * each field in m_entries. showValues fills the fields from a settings value, settings() reads
 * them back, and recheck runs on every text change to show per-field problems, enable OK and set
 * the status line. The constructor creates m_status and m_ok before it calls showValues, because
 * recheck writes to both. OK writes the settings and closes the dialog only when the write
 * succeeds.
 */
#include "ui/settings/einvoice_dialog.h"

#include "einvoice/code_lists.h"
#include "einvoice/einvoice_checks.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/help_key.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("E-Invoice Settings");

// Gives an empty name unless IsCountryCode accepts the code and Qt knows a matching territory
// (QLocale::AnyTerritory means it knows none). For example, "DE" yields Qt's name for Germany.
QString CountryName(const QString& code) {
    if (!IsCountryCode(code))
        return {};
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToString(territory);
}

// A problem is told in bold type, which reads under any palette.
QLabel* ProblemLabel(QWidget* parent, const char* name) {
    // The label starts hidden and is shown by recheck only while its field has a problem. Its
    // object name is derived from the field's, for example "txtVatIdProblem".
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Problem"));
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setVisible(false);
    return label;
}

} // namespace

EInvoiceDialog::EInvoiceDialog(Platform& platform, DataFolder folder, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_folder(std::move(folder)) {
    setObjectName(QStringLiteral("EInvoiceSettings"));
    setWindowTitle(Title);
    InstallHelpKey(*this, platform.help, HelpTopic::EInvoices);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("An e-invoice (EN 16931 XML, or a Factur-X PDF) names your business as the "
                       "settings window describes it, and adds these entries. It needs the "
                       "country, the currency, and a VAT identifier or a tax number."),
        this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // addEntry casts the group's layout to QFormLayout, so each group must get its form layout
    // before its first entry.
    auto* seller = new QGroupBox(QStringLiteral("Seller"), this);
    seller->setObjectName(QStringLiteral("frameSeller"));
    seller->setLayout(new QFormLayout);
    // The trailing arguments force capitals and cap the typed length: 20 characters here, 2 for a
    // country, 42 for the IBAN, 11 for the BIC and 3 for the currency.
    addEntry(seller, "txtVatId", QStringLiteral("&VAT identifier:"), &EInvoiceSettings::VatId,
             CheckVatId, true, 20);
    addEntry(seller, "txtTaxNumber", QStringLiteral("Ta&x number:"), &EInvoiceSettings::TaxNumber,
             nullptr);
    addEntry(seller, "txtCountry", QStringLiteral("Count&ry:"), &EInvoiceSettings::Country,
             CheckCountry, true, 2);
    addEntry(seller, "txtEmail", QStringLiteral("&E-mail address:"), &EInvoiceSettings::Email,
             CheckEmailAddress);
    addEntry(seller, "txtIban", QStringLiteral("&IBAN:"), &EInvoiceSettings::Iban, CheckIban, true,
             42);
    addEntry(seller, "txtBic", QStringLiteral("&BIC:"), &EInvoiceSettings::Bic, CheckBic, true, 11);
    addEntry(seller, "txtAccountName", QStringLiteral("Account &name:"),
             &EInvoiceSettings::AccountName, nullptr);
    addEntry(seller, "txtCurrency", QStringLiteral("C&urrency:"), &EInvoiceSettings::Currency,
             CheckCurrency, true, 3);
    layout->addWidget(seller);

    auto* defaults = new QGroupBox(QStringLiteral("For every invoice"), this);
    defaults->setObjectName(QStringLiteral("frameDefaults"));
    defaults->setLayout(new QFormLayout);
    QLineEdit* buyerCountry =
        addEntry(defaults, "txtBuyerCountry", QStringLiteral("Bu&yer's country:"),
                 &EInvoiceSettings::BuyerCountry, CheckCountry, true, 2);
    // The placeholder names the fallback that an empty buyer country stands for.
    buyerCountry->setPlaceholderText(QStringLiteral("the seller's"));
    buyerCountry->setToolTip(
        QStringLiteral("The buyer's country when the last line of the customer's address names "
                       "none; empty: the seller's country."));
    QLineEdit* unit = addEntry(defaults, "txtUnit", QStringLiteral("Uni&t of measure:"),
                               &EInvoiceSettings::Unit, CheckUnit, true, 3);
    unit->setPlaceholderText(DefaultEInvoiceUnit);
    unit->setToolTip(QStringLiteral("The unit of the quantities of item lines (UN/ECE "
                                    "Recommendation 20): C62 for one piece, HUR for an hour."));
    layout->addWidget(defaults);

    // The status label and the OK button exist before showValues runs, since every recheck updates
    // both.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setText(QStringLiteral("&Cancel"));
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setText(QStringLiteral("&Help"));
    connect(help, &QPushButton::clicked, this,
            [this] { m_platform.help.showTopic(HelpTopic::EInvoices); });
    // OK is not connected to accept; ok() accepts only after the file has been written.
    connect(m_ok, &QPushButton::clicked, this, &EInvoiceDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // What the file holds, with the region's country and currency where
    // it holds none.
    EInvoiceSettings settings = ReadEInvoiceSettings(m_folder);
    // A proposal fills only a value the file left empty, and nothing proposed is stored until OK
    // writes it.
    if (settings.Country.isEmpty())
        settings.Country = ProposedCountry(QLocale());
    if (settings.Currency.isEmpty())
        settings.Currency = ProposedCurrency(QLocale());
    showValues(settings);
    // Keeps the dialog at least about 70 average characters wide, so wrapped problem texts stay
    // readable.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
}

// The dialog lives on the stack for the modal run; its result is not needed because ok() has
// already saved.
void EInvoiceDialog::edit(Platform& platform, const DataFolder& folder, QWidget* parent) {
    EInvoiceDialog dialog(platform, folder, parent);
    platform.modal.runDialog(dialog);
}

QLineEdit* EInvoiceDialog::addEntry(QWidget* group, const char* name, const QString& label,
                                    QString EInvoiceSettings::*value,
                                    QString (*check)(const QString&), bool upperCase,
                                    int maxLength) {
    // Relies on the group's layout being a QFormLayout; another layout type would break this cast.
    auto* form = static_cast<QFormLayout*>(group->layout());
    auto* field = new QLineEdit(group);
    field->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    auto* caption = new QLabel(label, group);
    caption->setBuddy(field);
    // Strips the mnemonic and the colon: "&VAT identifier:" becomes "VAT identifier".
    field->setAccessibleName(QString(label).remove(u'&').remove(u':'));
    QLabel* problem = ProblemLabel(group, name);
    // The test compares member pointers, so only the seller's Country gets the name row;
    // BuyerCountry, which also uses CheckCountry, does not. m_countryName holds a single label.
    if (value == &EInvoiceSettings::Country) {
        // The country's name beside its code says the code was meant.
        auto* row = new QWidget(group);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // The code field is narrowed to about 8 average characters so the country name has room
        // beside it.
        field->setMaximumWidth(field->fontMetrics().averageCharWidth() * 8);
        rowLayout->addWidget(field);
        m_countryName = new QLabel(row);
        m_countryName->setObjectName(QStringLiteral("lblCountryName"));
        rowLayout->addWidget(m_countryName, 1);
        form->addRow(caption, row);
        connect(field, &QLineEdit::textChanged, this, &EInvoiceDialog::showCountryName);
    } else {
        form->addRow(caption, field);
    }
    // The problem label gets its own full-width row under the field.
    form->addRow(problem);
    if (upperCase) {
        // textEdited fires only on user edits, so showValues' setText is not touched here. The
        // setText inside emits textChanged but not textEdited, so it does not loop. The cursor is
        // restored because setText moves it to the end.
        connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = field->cursorPosition();
                field->setText(upper);
                field->setCursorPosition(cursor);
            }
        });
    }
    // Connected after the field is configured; it fires for user edits and for showValues' setText
    // alike.
    connect(field, &QLineEdit::textChanged, this, &EInvoiceDialog::recheck);
    // Entries keep creation order, which is the order settings() and recheck walk them.
    m_entries.append({field, problem, value, check});
    return field;
}

void EInvoiceDialog::showValues(const EInvoiceSettings& settings) {
    // Each setText that changes a field already triggers recheck. The final call also covers the
    // case where every value stays empty and no signal fires.
    for (const Entry& entry : std::as_const(m_entries))
        entry.field->setText(settings.*entry.value);
    recheck();
}

EInvoiceSettings EInvoiceDialog::settings() const {
    EInvoiceSettings settings;
    // Surrounding spaces are dropped from the stored values.
    for (const Entry& entry : m_entries)
        settings.*entry.value = entry.field->text().trimmed();
    return settings;
}

void EInvoiceDialog::recheck() {
    bool allRight = true;
    for (const Entry& entry : std::as_const(m_entries)) {
        // An entry without a check, such as the tax number or the account name, never shows a
        // problem.
        const QString problem = entry.check ? entry.check(entry.field->text()) : QString();
        entry.problem->setText(problem);
        entry.problem->setVisible(!problem.isEmpty());
        // Screen readers get the problem text as the field's description.
        entry.field->setAccessibleDescription(problem);
        allRight = allRight && problem.isEmpty();
    }
    // OK is enabled only while every field check passes.
    m_ok->setEnabled(allRight);
    // The dialog grows to show a problem whole (its text wraps at the
    // dialog's width).
    if (isVisible() && layout()) {
        // Activating the layout first makes the size hints include labels that were just shown.
        // Height-for-width is used because wrapped labels need more height at a narrower width.
        // The dialog only grows here and is never shrunk.
        layout()->activate();
        const int needed =
            layout()->hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
        if (needed > height())
            resize(width(), needed);
    }
    // Three cases. With no settings-wide problems, the status reports completion. With every field
    // passing but settings-wide problems left, it shows the first of them. Otherwise it asks for
    // the marked entries to be corrected.
    const QList<EInvoiceSettingProblem> problems = CheckEInvoiceSettings(settings());
    if (problems.isEmpty())
        m_status->setText(QStringLiteral("Complete: e-invoices can be written."));
    else if (allRight)
        m_status->setText(QStringLiteral("Not complete yet: ") + problems.first().text);
    else
        m_status->setText(QStringLiteral("Correct the entries marked above to save them."));
}

// Connected only to the seller's country field, and it looks up that entry by its member pointer.
void EInvoiceDialog::showCountryName() {
    for (const Entry& entry : std::as_const(m_entries))
        if (entry.value == &EInvoiceSettings::Country)
            m_countryName->setText(CountryName(entry.field->text().trimmed()));
}

void EInvoiceDialog::ok() {
    const FileResult result = WriteEInvoiceSettings(m_folder, settings());
    // On a failed write the dialog stays open, so the typed entries are not lost. The message
    // names the file and the reason.
    if (!result) {
        m_platform.prompter.message(
            QStringLiteral("The e-invoice settings could not be saved to ") + result.file +
                QStringLiteral(".\n\n") + result.message,
            Title, MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    accept();
}
