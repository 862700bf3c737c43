/*
 * Builds the settings dialog from captioned frames whose controls are placed in twips and
 * converted to pixels for this window. Each text field is paired in m_fields with an accessor into
 * BusinessSettings, so typing writes straight into m_settings, and showValues reads the same
 * accessors back into the fields. The header box, the list boxes and the currency example are
 * filled from files and regional settings rather than from the fields. OK and Cancel both go
 * through writeSettings, and on a first run Cancel also writes, so a settings file exists
 * afterwards. The constructor's order matters: controls must exist before examples, key watching
 * and values are set up, and the header is loaded after the values.
 */
#include "ui/settings/settings_window.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/rtf/rich_text_control.h"
#include "store/business_settings.h"
#include "store/letterhead.h"
#include "store/settings_file.h"
#include "ui/common/accessible_names.h"
#include "ui/common/app_context.h"
#include "ui/common/help_key.h"
#include "ui/common/invoice_header.h"
#include "ui/common/option_group_keys.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/settings/einvoice_dialog.h"
#include "ui/settings/list_editor.h"
#include "ui/settings/rtf_editor.h"
#include "ui/settings/settings_caption_frame.h"
#include "ui/settings/settings_line_edit.h"
#include "ui/settings/settings_regional_panel.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The window's size and the heights of its controls, in twips.
constexpr int WindowWidth = 11085;
// These twip sizes become pixels through Twips, so the window keeps its proportions across screen
// resolutions.
constexpr int WindowHeight = 8580;
constexpr int FieldHeight = 285;
constexpr int LabelHeight = 225;
constexpr int OptionHeight = 255;
constexpr int ButtonHeight = 375;

// The spelling the list editor is given (it matches names without regard
// to case).
const QString TermsEditorFile = QStringLiteral("terms.dat");
const QString SalesPersonEditorFile = QStringLiteral("salesperson.dat");

// showCurrencyExample formats this amount with the current regional settings.
constexpr qint64 CurrencyExampleAmount = 13479500; // 1347.95 in ten-thousandths

const QString FirstRunMessage = QStringLiteral(
    "Please take a moment to complete a few settings that will tell the program about your "
    "business and the way you want your invoices.  For your convenience, some defaults have "
    "been included if you are unsure or need example data.");

// WindowFont is the dialog's default font; FieldFont is set one by one on the text fields and
// option buttons that use it.
QFont WindowFont() {
    return FontByName(QStringLiteral("Arial"), 8.25);
}
QFont FieldFont() {
    return FontByName(QStringLiteral("Arial"), 9);
}

// Copies the typed values of `source` into `settings`, keeping the derived
// words and numbering start, which change only when the file is read or
// written.
void CopyLiveFields(const BusinessSettings& source, BusinessSettings& settings) {
    // The whole struct is assigned, so derived is saved first and put back. If, for example, the
    // first-run source carried an empty numbering start, the one already read from the file still
    // survives the copy.
    const BusinessSettings::Derived derived = settings.derived;
    settings = source;
    settings.derived = derived;
}

} // namespace

// The dialog has only a title bar, with no close or help buttons from the system, so it is left
// through OK, Cancel or Escape.
SettingsWindow::SettingsWindow(AppContext& context, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_context(context), m_platform(context.platform()), m_settings(context.settings()),
      m_folder(context.folder()) {
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Settings"));
    // On a first run the first-run defaults go into the settings before any field is built or
    // shown, so the fields open with them.
    if (!settingsFileExists())
        CopyLiveFields(FirstRunBusinessSettings(), m_settings);

    // Must come first: showExamples, followBusinessLines, watchKeysOfChildren and showValues all
    // walk m_fields or the child widgets that it creates.
    buildControls();
    showExamples();
    followBusinessLines();
    InstallHelpKey(*this, m_platform.help, HelpTopic::Settings);
    // Only widgets that exist now get the filter, so this follows buildControls; a control created
    // later would not see Escape here.
    watchKeysOfChildren();
    showValues();

    if (mainWindow) {
        // The window opens 500 twips right of and below the main window's position, converted with
        // the main window's own scale.
        const Twips twips = Twips::of(mainWindow);
        move(mainWindow->pos() + QPoint(twips.toPixelsX(500), twips.toPixelsY(500)));
    }
    // Runs after showValues because the letterhead it may show is made from m_settings, and it
    // sets m_headerFollowsBusiness, which the business-field handlers read on every keystroke.
    reloadHeader();
    // The destructor clears this only while the context still holds this window's control.
    m_context.setHeader(m_header);
    showCurrencyExample();
    // Each load also emits its signal, so listeners receive the lists as soon as the window is
    // built.
    loadTermsList();
    loadSalesPersonList();
}

// A header the context was given by someone else after this window is left in place; only this
// window's own control is cleared.
SettingsWindow::~SettingsWindow() {
    if (m_context.header() == m_header)
        m_context.setHeader(nullptr);
}

// m_header is created in buildHeaderFrame during construction, so the reference is valid for the
// window's whole life.
RichTextControl& SettingsWindow::header() {
    return *m_header;
}

// ---- Controls -------------------------------------------------------------

void SettingsWindow::buildControls() {
    const Twips twips = Twips::of(this);
    setFixedSize(twips.toPixels(WindowWidth, WindowHeight));
    setFont(WindowFont());
    setAutoFillBackground(true);
    UseDesignBackground(*this, QColor(224, 224, 224));

    // The frames are built in tab order, since Qt's default focus chain follows creation.
    // buildButtons looks up btnHeaderHelp, so it must come after buildHeaderFrame, and
    // nameControls runs last because it finds controls by object name.
    buildHeaderFrame();
    buildBusinessFrame();
    buildTaxFrame();
    buildTerminologyFrame();
    buildNumberingFrame();
    buildCurrencyFrame();
    buildListFrames();
    buildMessageFrame();
    buildButtons();
    nameControls();
}

// Names for screen readers: a caption beside a field names it as its buddy;
// fields and buttons whose caption is shared or stands elsewhere in the
// frame are named by what they hold.
void SettingsWindow::nameControls() {
    // The strings are the object names given in the build functions, so a control renamed there
    // must be renamed here too, or it loses its spoken name.
    SetLabelsFor(*this, {{"lblCompany", "Company"},
                         {"lblAddress", "Address"},
                         {"lblPhone", "Phone"},
                         {"lblRate", "Tax_Rate"},
                         {"lblBeginningInvoiceNbr", "txtBeginningInvoiceNbr"}});
    SetSpokenNames(*this, {{"rtbHeader", QStringLiteral("Header - for Printed/Faxed Invoices")},
                           {"btnHeaderEdit", QStringLiteral("Edit the header")},
                           {"btnHeaderHelp", QStringLiteral("Help on the header")},
                           {"City", QStringLiteral("City")},
                           {"State", QStringLiteral("State")},
                           {"ZipCode", QStringLiteral("ZIP code")},
                           {"Phone", QStringLiteral("Phone")},
                           {"Fax", QStringLiteral("Fax")},
                           {"Tax_Rate", QStringLiteral("Sales Tax rate, %")},
                           {"optTaxShipping_0", QStringLiteral("Tax Shipping: Yes")},
                           {"optTaxShipping_1", QStringLiteral("Tax Shipping: No")},
                           {"lstTermsofPurchase", QStringLiteral("Terms of Purchase")},
                           {"btnTermsofPurchaseEdit", QStringLiteral("Edit Terms of Purchase")},
                           {"lstSalesPerson", QStringLiteral("SalesPerson")},
                           {"btnSalesPersonEdit", QStringLiteral("Edit SalesPerson")},
                           {"Text1", QStringLiteral("Default Message, line 1")},
                           {"Text2", QStringLiteral("Default Message, line 2")},
                           {"Text3", QStringLiteral("Default Message, line 3")},
                           {"Text4", QStringLiteral("Default Message, line 4")}});
}

namespace {

// The rectangle is converted with the window's scale and placed in window coordinates; the frame's
// children are then placed relative to the frame.
CaptionFrame* AddFrame(QWidget* window, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* frame =
        new CaptionFrame(caption, Twips::of(window).toPixels(left, top, width, height), window);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// The id is what the group's idToggled handlers store in the settings and what showValues uses to
// check a button, so it must match the stored value.
QRadioButton* AddOption(QWidget* frame, QButtonGroup* group, int id, const char* name,
                        const QString& caption, int left, int top, int width) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(Twips::of(frame).toPixels(left, top, width, OptionHeight));
    group->addButton(option, id);
    return option;
}

} // namespace

void SettingsWindow::buildHeaderFrame() {
    QWidget* frame =
        AddFrame(this, "frameHeaderPrinted", QStringLiteral("Header - for Printed/Faxed Invoices"),
                 120, 120, 10815, 2895);
    // The control is a child of the frame, but its twip rectangle below is converted with the
    // window's scale, as is every control in this file.
    m_header = new RichTextControl(frame);
    m_header->setObjectName(QStringLiteral("rtbHeader"));
    ShowAsPaper(*m_header);
    // It shows what prints; the header editor is the place to change it.
    m_header->setReadOnly(true);
    m_header->setGeometry(Twips::of(this).toPixels(120, 300, 9480, 2475));
    QPushButton* edit =
        addButton(frame, "btnHeaderEdit", QStringLiteral("&Edit"), 9720, 300, 975, ButtonHeight);
    connect(edit, &QPushButton::clicked, this, &SettingsWindow::editHeader);
    // Its click is connected in buildButtons, which finds it by this name.
    addButton(frame, "btnHeaderHelp", QStringLiteral("&Help"), 9720, 780, 975, ButtonHeight);
}

void SettingsWindow::buildBusinessFrame() {
    QWidget* frame =
        AddFrame(this, "frameHeaderCopied",
                 QStringLiteral("Header - for Copied or E-mailed Invoices"), 120, 3240, 6015, 1455);
    addLabel(frame, "lblCompany", QStringLiteral("Your Business Name"), 120, 255, 1560);
    // m_company is kept because activate gives it the focus each time the window becomes active.
    m_company = addField(frame, "Company", 1740, 225, 4155,
                         [](BusinessSettings& s) -> QString& { return s.Company; });
    addLabel(frame, "lblAddress", QStringLiteral("Address"), 120, 540, 1560);
    addField(frame, "Address", 1740, 510, 4155,
             [](BusinessSettings& s) -> QString& { return s.Address; });
    addField(frame, "City", 1740, 795, 2295,
             [](BusinessSettings& s) -> QString& { return s.City; });
    // State stops typing at 2 characters and ZipCode at 10, but a longer stored value is still
    // shown whole by setValue.
    addField(frame, "State", 4095, 795, 435, [](BusinessSettings& s) -> QString& {
        return s.State;
    })->setTypingLimit(2);
    addField(frame, "ZipCode", 4590, 795, 1305, [](BusinessSettings& s) -> QString& {
        return s.ZipCode;
    })->setTypingLimit(10);
    addLabel(frame, "lblPhone", QStringLiteral("Phone | Fax"), 120, 1110, 1560);
    addField(frame, "Phone", 1740, 1080, 2040,
             [](BusinessSettings& s) -> QString& { return s.Phone; });
    addField(frame, "Fax", 3855, 1080, 2040, [](BusinessSettings& s) -> QString& { return s.Fax; });
    // No earlier frame adds fields, so at this point m_fields holds just the seven business
    // fields; fields added by later frames are styled one by one.
    for (const Field& field : std::as_const(m_fields)) {
        field.edit->setFont(FieldFont());
        field.edit->setSelectOnFocus(true);
    }
}

void SettingsWindow::buildTaxFrame() {
    QWidget* frame =
        AddFrame(this, "frameSalesTax", QStringLiteral("Sales Tax"), 6240, 3240, 1845, 1455);
    addLabel(frame, "lblRate", QStringLiteral("Rate"), 120, 330, 450);
    SettingsLineEdit* rate = addField(frame, "Tax_Rate", 600, 300, 780,
                                      [](BusinessSettings& s) -> QString& { return s.Tax_Rate; });
    rate->setFont(FieldFont());
    rate->setAlignment(Qt::AlignRight);
    rate->setSelectOnFocus(true);
    // Typed characters outside the Amount set are refused with a beep through the platform
    // prompter.
    rate->setAllowedKeys(AllowedKeys::Amount.toString(), m_platform.prompter);
    addLabel(frame, "lblPercent", QStringLiteral("%"), 1440, 330, 240);

    addLabel(frame, "lblTaxShipping", QStringLiteral("   Tax Shipping"), 120, 690, 1605);
    // Id 0 is Yes and id 1 is No, matching the mapping in showValues.
    m_taxShipping = new QButtonGroup(frame);
    AddOption(frame, m_taxShipping, 0, "optTaxShipping_0", QStringLiteral("Yes"), 240, 990, 720)
        ->setFont(FieldFont());
    AddOption(frame, m_taxShipping, 1, "optTaxShipping_1", QStringLiteral("No"), 1005, 990, 720)
        ->setFont(FieldFont());
    MakeOneTabStop(m_taxShipping->buttons());
    // idToggled fires for both the button being unchecked and the one being checked; only the
    // checked one is acted on, so each click writes the setting once.
    connect(m_taxShipping, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_settings.TaxShipping = id == 0;
    });
}

void SettingsWindow::buildTerminologyFrame() {
    QWidget* frame =
        AddFrame(this, "frameTerminology", QStringLiteral("Terminology"), 8160, 3240, 2775, 1455);
    m_terminologyTax = new QButtonGroup(frame);
    AddOption(frame, m_terminologyTax, 0, "optTerminologyTax_0", QStringLiteral("Tax"), 240, 330,
              1080);
    AddOption(frame, m_terminologyTax, 1, "optTerminologyTax_1", QStringLiteral("VAT"), 240, 690,
              1080);
    AddOption(frame, m_terminologyTax, 2, "optTerminologyTax_2", QStringLiteral("GST"), 240, 1050,
              1080);
    m_terminologyShipping = new QButtonGroup(frame);
    AddOption(frame, m_terminologyShipping, 0, "OptTerminologyShipping_0",
              QStringLiteral("Shipping"), 1440, 330, 1215);
    AddOption(frame, m_terminologyShipping, 1, "OptTerminologyShipping_1",
              QStringLiteral("Carriage"), 1440, 690, 1215);
    MakeOneTabStop(m_terminologyTax->buttons());
    MakeOneTabStop(m_terminologyShipping->buttons());
    // The button id is stored as it is: 0 Tax, 1 VAT, 2 GST; for shipping, 0 Shipping and 1
    // Carriage.
    connect(m_terminologyTax, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_settings.TerminologyTax = id;
    });
    connect(m_terminologyShipping, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_settings.TerminologyShipping = id;
    });
}

void SettingsWindow::buildNumberingFrame() {
    QWidget* frame = AddFrame(this, "frameInvoiceNumbering", QStringLiteral("Invoice Numbering"),
                              120, 4920, 3255, 855);
    addLabel(frame, "lblBeginningInvoiceNbr", QStringLiteral("Start Invoice # after"), 120, 390,
             1680);
    SettingsLineEdit* number =
        addField(frame, "txtBeginningInvoiceNbr", 1860, 360, 1215,
                 [](BusinessSettings& s) -> QString& { return s.BeginningInvoiceNbrText; });
    // This field gets the Amount key filter, but not the field font or select-on-focus that the
    // business and tax fields get.
    number->setAllowedKeys(AllowedKeys::Amount.toString(), m_platform.prompter);
}

void SettingsWindow::buildCurrencyFrame() {
    QWidget* frame =
        AddFrame(this, "frameCurrency", QStringLiteral("Currency"), 3480, 4920, 2655, 855);
    QPushButton* change =
        addButton(frame, "btnChangeCurrency", QStringLiteral("Change ..."), 120, 255, 1095, 315);
    connect(change, &QPushButton::clicked, this, &SettingsWindow::changeCurrency);
    m_currency = addLabel(frame, "txtCurrency", QString(), 120, 600, 2415);
    // The timer is only created here; changeCurrency starts it, after which the example is redrawn
    // every 1000 ms.
    m_currencyTimer = new QTimer(this);
    m_currencyTimer->setObjectName(QStringLiteral("CurrencyRefreshTimer"));
    m_currencyTimer->setInterval(1000);
    connect(m_currencyTimer, &QTimer::timeout, this, &SettingsWindow::showCurrencyExample);
}

void SettingsWindow::buildListFrames() {
    QWidget* terms = AddFrame(this, "frameTermsofPurchase", QStringLiteral("Terms of Purchase"),
                              6240, 4800, 4695, 1815);
    m_terms = addList(terms, "lstTermsofPurchase");
    QPushButton* editTerms = addButton(terms, "btnTermsofPurchaseEdit", QStringLiteral("E&dit"),
                                       3720, 270, 855, ButtonHeight);
    // Double-clicking the list reaches the same editList call through eventFilter.
    connect(editTerms, &QPushButton::clicked, this,
            [this] { editList(TermsEditorFile, &SettingsWindow::loadTermsList); });

    QWidget* salesPersons =
        AddFrame(this, "frameSalesPerson", QStringLiteral("SalesPerson"), 6240, 6700, 4695, 1815);
    m_salesPersons = addList(salesPersons, "lstSalesPerson");
    QPushButton* editSalesPersons = addButton(
        salesPersons, "btnSalesPersonEdit", QStringLiteral("Ed&it"), 3720, 270, 855, ButtonHeight);
    connect(editSalesPersons, &QPushButton::clicked, this,
            [this] { editList(SalesPersonEditorFile, &SettingsWindow::loadSalesPersonList); });
}

void SettingsWindow::buildMessageFrame() {
    QWidget* frame = AddFrame(this, "frameDefaultMessage",
                              QStringLiteral("Default Message (shown at the bottom of invoices)"),
                              120, 6120, 6015, 1575);
    // The four lines sit 300 twips apart: at 270, 570, 870 and 1170 twips from the frame's top.
    const char* names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int line = 0; line < 4; ++line) {
        // line is captured by value, so each field's accessor keeps its own DefaultMessage entry
        // rather than the loop's last index.
        addField(frame, names[line], 120, 270 + line * 300, 5775,
                 [line](BusinessSettings& s) -> QString& { return s.DefaultMessage[line]; })
            ->setFont(FieldFont());
    }
}

void SettingsWindow::buildButtons() {
    QPushButton* okButton =
        addButton(this, "btnOK", QStringLiteral("&OK"), 1920, 7800, 1095, ButtonHeight);
    connect(okButton, &QPushButton::clicked, this, &SettingsWindow::ok);
    QPushButton* cancelButton =
        addButton(this, "btnCancel", QStringLiteral("&Cancel"), 3240, 7800, 1095, ButtonHeight);
    // This connects to SettingsWindow::reject, which writes the settings on a first run before
    // closing.
    connect(cancelButton, &QPushButton::clicked, this, &SettingsWindow::reject);
    QPushButton* eInvoice = addButton(this, "btnEInvoice", QStringLiteral("E-In&voice..."), 4560,
                                      7800, 1455, ButtonHeight);
    // The e-invoice dialog is opened from this window; on return, activate repeats the first-run
    // message if it applies and puts the focus back on the company field.
    connect(eInvoice, &QPushButton::clicked, this, [this] {
        EInvoiceDialog::edit(m_platform, m_folder, this);
        activate();
    });

    connect(findChild<QPushButton*>(QStringLiteral("btnHeaderHelp")), &QPushButton::clicked, this,
            [this] { m_platform.help.showTopic(HelpTopic::InvoiceHeader); });
}

// The accessor is both stored in m_fields, for showValues and showExamples, and captured by the
// textChanged handler, so every edit goes straight into m_settings; there is no separate step that
// copies fields on OK.
SettingsLineEdit* SettingsWindow::addField(QWidget* frame, const char* name, int left, int top,
                                           int width,
                                           std::function<QString&(BusinessSettings&)> value) {
    auto* edit = new SettingsLineEdit(frame);
    edit->setObjectName(QString::fromLatin1(name));
    // The twip position is relative to the frame, but it is converted with this window's scale.
    edit->setGeometry(Twips::of(this).toPixels(left, top, width, FieldHeight));
    connect(edit, &QLineEdit::textChanged, this,
            [this, value](const QString& text) { value(m_settings) = text; });
    m_fields.append({edit, std::move(value)});
    return edit;
}

QLabel* SettingsWindow::addLabel(QWidget* frame, const char* name, const QString& text, int left,
                                 int top, int width) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(Twips::of(this).toPixels(left, top, width, LabelHeight));
    return label;
}

QPushButton* SettingsWindow::addButton(QWidget* parent, const char* name, const QString& caption,
                                       int left, int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(Twips::of(this).toPixels(left, top, width, height));
    return button;
}

QListWidget* SettingsWindow::addList(QWidget* frame, const char* name) {
    auto* list = new QListWidget(frame);
    list->setObjectName(QString::fromLatin1(name));
    // Both lists get the same rectangle, each inside its own frame.
    list->setGeometry(Twips::of(this).toPixels(120, 270, 3480, 1425));
    // A double-click anywhere in the list, on an entry or not, edits it.
    list->viewport()->installEventFilter(this);
    return list;
}

// Key preview: the window sees every key before its controls do.
void SettingsWindow::watchKeysOfChildren() {
    // findChildren searches recursively, so controls inside the frames and the list viewports are
    // watched as well.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Escape from any watched child leaves the window through reject, and returning true keeps the
    // child from handling the key itself.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Only the two list viewports are matched; a double-click anywhere else goes on to the normal
    // handling.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_terms->viewport()) {
            editList(TermsEditorFile, &SettingsWindow::loadTermsList);
            return true;
        }
        if (watched == m_salesPersons->viewport()) {
            editList(SalesPersonEditorFile, &SettingsWindow::loadSalesPersonList);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Examples -------------------------------------------------------------

// An empty field shows the example business in grey: a hint, never a value
// that is stored or printed.
void SettingsWindow::showExamples() {
    // A field gets a grey hint only where its first-run value is empty; a field with a first-run
    // default shows that default on a first run instead.
    BusinessSettings example = ExampleBusinessSettings();
    BusinessSettings firstRun = FirstRunBusinessSettings();
    for (const Field& field : std::as_const(m_fields)) {
        if (field.value(firstRun).isEmpty())
            field.edit->setPlaceholderText(field.value(example));
    }
}

// While rtbHeader holds the letterhead made of the business lines, it is
// made again as they are typed, so that it shows what prints.
void SettingsWindow::followBusinessLines() {
    // Fields are matched by object name, so a business field renamed in buildBusinessFrame stops
    // rebuilding the letterhead unless it is renamed here too.
    static const QStringList BusinessFields{QStringLiteral("Company"), QStringLiteral("Address"),
                                            QStringLiteral("City"),    QStringLiteral("State"),
                                            QStringLiteral("ZipCode"), QStringLiteral("Phone"),
                                            QStringLiteral("Fax")};
    for (const Field& field : std::as_const(m_fields)) {
        if (!BusinessFields.contains(field.edit->objectName()))
            continue;
        // This connection is made after addField's own one, and Qt calls slots in the order they
        // were connected, so m_settings already holds the new text when the letterhead is rebuilt.
        connect(field.edit, &QLineEdit::textChanged, this, [this] {
            if (m_headerFollowsBusiness)
                m_header->setRtf(LetterheadRtf(m_settings));
        });
    }
}

// ---- Showing --------------------------------------------------------------

void SettingsWindow::showModally() {
    // Values are shown again on each showing, so changes made elsewhere since the last time
    // appear.
    showValues();
    // Runs once the window is up, before anything else happens in it.
    QTimer::singleShot(0, this, [this] {
        // If the dialog was closed before the zero-delay timer fired, activate is skipped.
        if (isVisible())
            activate();
    });
    m_platform.modal.runDialog(*this);
}

// Fields that already show their value are left alone, so that a refresh
// while the window is open keeps the caret and selection of the field being
// typed in.
void SettingsWindow::showValues() {
    for (const Field& field : std::as_const(m_fields)) {
        const QString& value = field.value(m_settings);
        // setValue would also fire textChanged and move the caret, so fields that already match
        // are not touched.
        if (field.edit->text() != value)
            field.edit->setValue(value);
    }
    // TaxShipping true checks Yes (id 0); false checks No (id 1).
    m_taxShipping->button(m_settings.TaxShipping ? 0 : 1)->setChecked(true);
    // QButtonGroup::button returns null for an id with no button, so a stored value outside 0 to 2
    // leaves the current choice as it is.
    if (QAbstractButton* tax = m_terminologyTax->button(m_settings.TerminologyTax))
        tax->setChecked(true);
    if (QAbstractButton* shipping = m_terminologyShipping->button(m_settings.TerminologyShipping))
        shipping->setChecked(true);
}

// Each time the window becomes active: on showing and on return from an
// editor it opened.
void SettingsWindow::activate() {
    // The message comes back on every activation, including the return from each editor, until a
    // settings file has been written.
    if (!settingsFileExists()) {
        m_platform.prompter.message(FirstRunMessage, QString(), MessageButtons::Ok,
                                    MessageIcon::Information);
    }
    m_company->setFocus(Qt::OtherFocusReason);
}

// ---- Header ---------------------------------------------------------------

void SettingsWindow::reloadHeader() {
    // The box shows what prints: the file (nothing when it is missing), or
    // the letterhead of the business lines while the file is the factory
    // copy.
    m_headerFollowsBusiness =
        LoadInvoiceHeader(*m_header, m_folder, m_context.program().programFolder, m_settings);
}

// The editor writes header.rtf; the box shows the file afterwards, saved
// or not. While the letterhead is made of the business lines, the editor
// starts from that letterhead, the one that prints.
void SettingsWindow::editHeader() {
    // When the header does not follow the business lines, an empty byte array is passed as the
    // starting text.
    RTFEditor::edit(m_platform, m_folder.filePath(HeaderFileName), this,
                    m_headerFollowsBusiness ? LetterheadRtf(m_settings) : QByteArray());
    // The box is reloaded whether or not the editor saved, and m_headerFollowsBusiness is decided
    // again from what is now on disk.
    reloadHeader();
    activate();
}

// ---- Currency -------------------------------------------------------------

void SettingsWindow::showCurrencyExample() {
    // Called at construction and then by the timer, so a change made in the desktop's panel shows
    // here within about a second.
    m_currency->setText(QStringLiteral("Example: ") +
                        RegionalSettings::current().formatCurrency(CurrencyExampleAmount));
}

void SettingsWindow::changeCurrency() {
    const std::optional<RegionalPanelCommand> panel = FindRegionalPanel();
    // startProgram is only tried when a panel was found; no panel or a failed start both lead to
    // the hint.
    const bool started =
        panel && m_platform.shell.startProgram(panel->program, panel->arguments, QString());
    if (!started) {
        m_platform.prompter.message(RegionalPanelHint(), QStringLiteral("Currency"),
                                    MessageButtons::Ok, MessageIcon::Information);
    }
    // The example follows the regional settings from now on.
    if (!m_currencyTimer->isActive())
        m_currencyTimer->start();
}

// ---- Lists ----------------------------------------------------------------

void SettingsWindow::loadTermsList() {
    // The same entries fill the list box and go out with the signal, so listeners match what the
    // window shows.
    const ListLoadResult load = LoadTermsList(m_folder);
    showList(m_terms, load);
    Q_EMIT termsListLoaded(load.entries);
}

void SettingsWindow::loadSalesPersonList() {
    const ListLoadResult load = LoadSalesPersonList(m_folder);
    showList(m_salesPersons, load);
    Q_EMIT salesPersonListLoaded(load.entries);
}

namespace {

// Entries are read back in row order, the order in which showList added them.
QStringList EntriesOf(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

} // namespace

QStringList SettingsWindow::termsList() const {
    return EntriesOf(m_terms);
}

QStringList SettingsWindow::salesPersonList() const {
    return EntriesOf(m_salesPersons);
}

// Only the entries of the load result are used here; the box is cleared first, so a reload
// replaces the list rather than appending to it.
void SettingsWindow::showList(QListWidget* list, const ListLoadResult& load) {
    list->clear();
    list->addItems(load.entries);
}

void SettingsWindow::editList(const QString& fileName, void (SettingsWindow::*reload)()) {
    // The editor's file path is the folder path followed directly by the file name; after the
    // editor closes, the matching list is reloaded through the member pointer, and the window is
    // activated again.
    ListEditor::edit(m_platform, m_folder, m_folder.path() + fileName, this);
    (this->*reload)();
    activate();
}

// ---- OK and Cancel ----------------------------------------------------------

bool SettingsWindow::settingsFileExists() const {
    // This is the first-run test used by the constructor, activate and reject.
    return m_folder.exists(SettingsFileName);
}

void SettingsWindow::ok() {
    // A failed write keeps the window open with what was typed, so that the
    // user can try again or leave with Cancel.
    if (writeSettings())
        done(Accepted);
}

void SettingsWindow::reject() {
    // The first run must leave a settings file behind, whichever way the
    // window is left.
    if (!settingsFileExists())
        writeSettings();
    // Whether or not the first-run write succeeded, the window closes as rejected.
    done(Rejected);
}

// What another copy of the program changed in the file meanwhile is taken
// into the settings before they are written, except where the user changed
// the same setting here; the window then shows what was written. A failed
// write leaves the numbering start, the words and the captions as the file
// still has them.
bool SettingsWindow::writeSettings() {
    // The context writes the file; the fields are then refreshed from m_settings whether the write
    // succeeded or failed.
    const FileResult result = m_context.writeSettingsFile();
    showValues();
    if (result) {
        // Emitted only after a successful write, so listeners never see settings that did not
        // reach the file.
        Q_EMIT settingsWritten();
    } else {
        m_platform.prompter.message(QStringLiteral("The settings could not be saved to ") +
                                        result.file + QStringLiteral(".\r\r") + result.message,
                                    QStringLiteral("Settings"), MessageButtons::Ok,
                                    MessageIcon::Critical);
    }
    return result.ok;
}
