/*
 * Builds and runs the invoice-query criteria dialog. The constructor lays out the controls, sizes
 * the dialog, fills in the default criteria, starts in History mode and places the dialog beside
 * the anchor. The dialog then filters key presses on itself and every child, so Enter and Esc run
 * onOk and onCancel from any field. criteria() reads the fields back, showCriteria writes them,
 * and onOk checks both dates with the regional settings before accepting.
 */
#include "ui/reports/find_dialog.h"

#include "invoice/entry_filters.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/calendar_dialog.h"
#include "ui/common/help_key.h"
#include "ui/common/option_group_keys.h"
#include "ui/common/text_field_filter.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/main/toolbar_icons.h"
#include "ui/settings/settings_line_edit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 7560; // twips
constexpr int DialogHeight = 6975;
// This is the dialog's offset from the anchor, in twips, used for both the horizontal and the
// vertical step.
constexpr int BesideAnchor = 500;

// A criterion field: its whole text is selected whenever it gets the focus.
class CriterionField : public SettingsLineEdit {
public:
    // The same edit as the settings fields, with the object name and alignment that the layout
    // gives it.
    CriterionField(const QString& name, Qt::Alignment alignment, QWidget* parent)
        : SettingsLineEdit(parent) {
        setObjectName(name);
        setAlignment(alignment);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Selecting after the base handler runs leaves the whole text selected, so typing replaces
        // the criterion.
        selectAll();
    }
};

// The label is returned without a parent; the layout that receives it reparents it to the dialog.
QLabel* picture(const QString& name, ToolbarPicture which, const QString& toolTip) {
    auto* label = new QLabel;
    label->setObjectName(name);
    // The icon is rendered at 32 pixels inside a fixed 36-pixel label.
    label->setPixmap(ToolbarIcon(which).pixmap(32, 32));
    label->setToolTip(toolTip);
    label->setFixedSize(36, 36);
    return label;
}

QToolButton* dateButton(const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Choose the date from a calendar"));
    return button;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual close,
// minimize and maximize buttons.
FindDialog::FindDialog(Platform& platform, RegionalSettings regional, QWidget* anchor,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_platform(platform), m_regional(std::move(regional)) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find Invoices"));
    setFont(FontByName(QStringLiteral("MS Sans Serif"), 8.25));
    UseDesignBackground(*this, QColor(224, 224, 224));
    setAutoFillBackground(true);
    // The controls must exist before the sizing, the defaults and the mode below, all of which
    // read them.
    buildControls();
    // The design size is converted to pixels and grown to the layout's size hint wherever that is
    // larger, so fields are never squeezed; the dialog cannot be resized.
    setFixedSize(Twips::of(this).toPixels(DialogWidth, DialogHeight).expandedTo(sizeHint()));
    resetCriteria();
    // The dialog stays in History mode until setMode is called again.
    setMode(QueryMode::History);
    placeBeside(anchor);
    installEventFilter(this);
    InstallHelpKey(*this, platform.help, HelpTopic::FindInvoices);
    // Only widgets that exist now are filtered; a child added later would not pass Enter and Esc
    // to the dialog.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void FindDialog::buildControls() {
    m_heading = new QLabel(FindHeading, this);
    m_heading->setObjectName(QStringLiteral("lblWhere"));
    m_heading->setFont(FontByName(QStringLiteral("Arial"), 15.75, true));
    UseDesignTextColour(*m_heading, QColor(0, 100, 0));
    // Both pictures stand in the same place; the mode shows one of them.
    m_findPicture = picture(QStringLiteral("imgFind"), ToolbarPicture::PreviousInvoice,
                            QStringLiteral(" Create a New Invoice (Ctrl-Ins) "));
    m_journalPicture = picture(QStringLiteral("imgSalesJournal"), ToolbarPicture::SalesJournal,
                               QStringLiteral(" View/Print a Sales Journal (Ctrl-J) "));
    auto* top = new QHBoxLayout;
    top->addWidget(m_findPicture);
    top->addWidget(m_journalPicture);
    top->addSpacing(8);
    top->addWidget(m_heading, 1);

    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    m_fromDate = new CriterionField(QStringLiteral("Beginning_Date"), centred, this);
    m_toDate = new CriterionField(QStringLiteral("Ending_Date"), centred, this);
    m_fromNumber = new CriterionField(QStringLiteral("Beginning_Invoice"), right, this);
    m_toNumber = new CriterionField(QStringLiteral("Ending_Invoice"), right, this);
    m_salesperson = new CriterionField(QStringLiteral("txtSalesperson"), centred, this);
    m_customer = new CriterionField(QStringLiteral("txtCustomerName"), centred, this);
    Prompter& prompter = m_platform.prompter;
    // Both date fields accept only date keys, at most 10 characters; the number fields accept only
    // whole-number keys.
    for (SettingsLineEdit* date : {m_fromDate, m_toDate}) {
        date->setAllowedKeys(AllowedKeys::Date.toString(), prompter);
        date->setTypingLimit(10);
    }
    for (SettingsLineEdit* number : {m_fromNumber, m_toNumber})
        number->setAllowedKeys(AllowedKeys::WholeNumber.toString(), prompter);

    QToolButton* fromButton = dateButton(QStringLiteral("btnDateFrom"));
    QToolButton* toButton = dateButton(QStringLiteral("btnDateTo"));
    // After a pick, focus moves on in tab order: from the start date to the end date, and from the
    // end date to the first invoice number.
    connect(fromButton, &QToolButton::clicked, this, [this] { pickDate(m_fromDate, m_toDate); });
    connect(toButton, &QToolButton::clicked, this, [this] { pickDate(m_toDate, m_fromNumber); });

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(10);
    // Captions are right-aligned so each one sits against the field it names.
    const auto label = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    rows->addWidget(label(QStringLiteral("the Date is from ")), 0, 0);
    rows->addWidget(m_fromDate, 0, 1);
    rows->addWidget(fromButton, 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("To")), 0, 3, Qt::AlignCenter);
    rows->addWidget(m_toDate, 0, 4);
    rows->addWidget(toButton, 0, 5);
    rows->addWidget(label(QStringLiteral("and the Invoice # is from")), 1, 0);
    rows->addWidget(m_fromNumber, 1, 1);
    // The invoice row has no calendar button, so column 2 stays empty there.
    rows->addWidget(new QLabel(QStringLiteral("To")), 1, 3, Qt::AlignCenter);
    rows->addWidget(m_toNumber, 1, 4);
    rows->addWidget(label(QStringLiteral("and the Salesperson Equals")), 2, 0);
    // The salesperson and customer fields span columns 1 to 4, under both range fields.
    rows->addWidget(m_salesperson, 2, 1, 1, 4);
    rows->addWidget(label(QStringLiteral("Customer Name Contains")), 3, 0);
    rows->addWidget(m_customer, 3, 1, 1, 4);
    // The captions read across a row; each field is spoken by its part.
    m_fromDate->setAccessibleName(QStringLiteral("Date from"));
    m_toDate->setAccessibleName(QStringLiteral("Date to"));
    fromButton->setAccessibleName(QStringLiteral("Calendar for the date from"));
    toButton->setAccessibleName(QStringLiteral("Calendar for the date to"));
    m_fromNumber->setAccessibleName(QStringLiteral("Invoice # from"));
    m_toNumber->setAccessibleName(QStringLiteral("Invoice # to"));
    m_salesperson->setAccessibleName(QStringLiteral("Salesperson equals"));
    m_customer->setAccessibleName(QStringLiteral("Customer name contains"));

    // This white framed box holds the caption and the three options on one line.
    auto* paidFrame = new QFrame(this);
    paidFrame->setObjectName(QStringLiteral("framePaidStatus"));
    paidFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    paidFrame->setAutoFillBackground(true);
    UseDesignBackground(*paidFrame, Qt::white);
    m_notPaid = new QRadioButton(QStringLiteral("Not Paid"));
    m_notPaid->setObjectName(QStringLiteral("optPaidStatus_2"));
    m_paidOnly = new QRadioButton(QStringLiteral("Paid"));
    m_paidOnly->setObjectName(QStringLiteral("optPaidStatus_1"));
    m_paidBoth = new QRadioButton(QStringLiteral("Both"));
    m_paidBoth->setObjectName(QStringLiteral("optPaidStatus_0"));
    auto* paid = new QHBoxLayout(paidFrame);
    paid->addWidget(new QLabel(QStringLiteral("Paid Status")));
    paid->addStretch();
    // Once laid out in paidFrame, the three options share a parent, so Qt's auto-exclusivity keeps
    // at most one checked.
    for (QRadioButton* option : {m_notPaid, m_paidOnly, m_paidBoth})
        paid->addWidget(option);
    MakeOneTabStop({m_notPaid, m_paidOnly, m_paidBoth});
    rows->addWidget(paidFrame, 4, 0, 1, 6);

    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &FindDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &FindDialog::onCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* note = new QLabel(QStringLiteral(
        "NOTE: The default selection criterion will show all invoices.  Click the button below "
        "if you made changes and would like to make the criterion go back to the default:"));
    note->setObjectName(QStringLiteral("lblNote"));
    note->setFont(FontByName(QStringLiteral("Arial"), 9));
    note->setWordWrap(true);
    auto* reset = new QPushButton(QStringLiteral("&Reset Criterion to Show All Invoices"));
    reset->setObjectName(QStringLiteral("btnReset"));
    // Not auto-default, so focusing this button does not make it the one Enter would press.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &FindDialog::resetCriteria);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(rows);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(rule);
    layout->addWidget(note);
    layout->addWidget(reset, 0, Qt::AlignHCenter);

    // Tab follows the rows: each date is followed by its calendar button.
    const QList<QWidget*> order = {
        m_fromDate, fromButton, m_toDate,   toButton,   m_fromNumber, m_toNumber, m_salesperson,
        m_customer, m_notPaid,  m_paidOnly, m_paidBoth, ok,           cancel,     reset};
    // Each call links one widget to the next: fourteen widgets give thirteen links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FindDialog::placeBeside(QWidget* anchor) {
    // Without an anchor, the window system's default position stays.
    if (!anchor)
        return;
    const Twips twips = Twips::of(anchor);
    // The anchor's own twips scale turns 500 twips into pixels; pos() of a top-level anchor is its
    // place on screen.
    move(anchor->pos() + QPoint(twips.toPixelsX(BesideAnchor), twips.toPixelsY(BesideAnchor)));
}

// For "From Date" the message begins "Invalid 'From Date' Entered.".
QString FindDialog::InvalidDateMessage(const QString& which) {
    return QStringLiteral("Invalid '") + which +
           QStringLiteral("' Entered.  You may wish to select the \"...\" button (next to the "
                          "date field) to use the pop-up calendar.");
}

void FindDialog::setMode(QueryMode mode) {
    m_mode = mode;
    const bool journal = mode == QueryMode::SalesJournal;
    // Only the heading and the picture change; the criteria fields are the same in both modes.
    m_heading->setText(journal ? JournalHeading : FindHeading);
    m_findPicture->setVisible(!journal);
    m_journalPicture->setVisible(journal);
}

QueryCriteria FindDialog::criteria() const {
    // Field texts are taken as typed; nothing is checked here, only in onOk.
    QueryCriteria criteria;
    criteria.Beginning_Date = m_fromDate->text();
    criteria.Ending_Date = m_toDate->text();
    criteria.Beginning_Invoice = m_fromNumber->text();
    criteria.Ending_Invoice = m_toNumber->text();
    criteria.txtSalesperson = m_salesperson->text();
    criteria.txtCustomerName = m_customer->text();
    // Paid wins over Not Paid, and with neither checked the status reads as Both.
    criteria.optPaidStatus = m_paidOnly->isChecked()  ? PaidStatus::Paid
                             : m_notPaid->isChecked() ? PaidStatus::NotPaid
                                                      : PaidStatus::Both;
    return criteria;
}

void FindDialog::resetCriteria() {
    // The defaults are built from the regional settings held since construction.
    showCriteria(DefaultQueryCriteria(m_regional));
}

void FindDialog::showCriteria(const QueryCriteria& criteria) {
    m_fromDate->setValue(criteria.Beginning_Date);
    m_toDate->setValue(criteria.Ending_Date);
    m_fromNumber->setValue(criteria.Beginning_Invoice);
    m_toNumber->setValue(criteria.Ending_Invoice);
    m_salesperson->setValue(criteria.txtSalesperson);
    m_customer->setValue(criteria.txtCustomerName);
    // Exactly one comparison is true, and checking that option unchecks the other auto-exclusive
    // ones.
    m_paidBoth->setChecked(criteria.optPaidStatus == PaidStatus::Both);
    m_paidOnly->setChecked(criteria.optPaidStatus == PaidStatus::Paid);
    m_notPaid->setChecked(criteria.optPaidStatus == PaidStatus::NotPaid);
}

void FindDialog::onOk() {
    // A blank customer becomes the any-customer value before validation, and stays so even if a
    // date then fails.
    if (m_customer->text().trimmed().isEmpty())
        m_customer->setValue(QueryCriteria::AnyCustomer);
    // From Date is checked before To Date; the first date that fails shows its message, takes the
    // focus and keeps the dialog open.
    for (const auto& [field, which] : {std::pair{m_fromDate, QStringLiteral("From Date")},
                                       std::pair{m_toDate, QStringLiteral("To Date")}}) {
        if (!m_regional.readsAsDate(field->text())) {
            m_platform.prompter.message(InvalidDateMessage(which), InvalidDateTitle,
                                        MessageButtons::Ok, MessageIcon::Critical);
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    accept();
}

void FindDialog::onCancel() {
    reject();
}

void FindDialog::pickDate(QLineEdit* field, QWidget* next) {
    SetTextUnfiltered(*field, CalendarDialog::pick(m_platform, field->text(), this));
    next->setFocus(Qt::OtherFocusReason);
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    // Keys are handled only while the dialog is shown, since it stays alive while hidden.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl, Alt or Meta with the key lets it through unchanged; keypad Enter carries
        // KeypadModifier and is still caught.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return QDialog::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            onOk();
            // Returning true keeps the focused control from also seeing the key.
            return true;
        case Qt::Key_Escape:
            onCancel();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
