/*
 * Applies the editing rules of the invoice's fields as one event filter. attach and attachComboBox
 * record each watched object's FieldRole in m_roles; eventFilter looks the object up and sends key
 * presses to keyPressed, key releases to recalculation and focus loss to the date or e-mail check.
 * Key presses enforce the character filters, refuse every editing key in calculated fields, apply
 * the Delete-key line rule in item fields and report edits to the form through its edited signal;
 * validators apply the same character filters to pasted or dropped text. Date and e-mail checks
 * run on a zero-delay timer after focus has moved.
 */
#include "ui/main/field_behaviour.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"
#include "platform/platform.h"
#include "ui/common/text_field_filter.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/item_lines.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock;
}

// Ctrl+Tab and Alt+Tab are not focus keys here, so they go through the field's own rules.
bool isFocusKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isFiltered(FieldKind kind) {
    return kind == FieldKind::ItemAmount || kind == FieldKind::Discount ||
           kind == FieldKind::Shipping || kind == FieldKind::Salestax;
}

// Shipping and sales tax accept signed amounts; ItemAmount and Discount fall to the default and
// accept unsigned amounts.
QStringView allowedKeys(FieldKind kind) {
    switch (kind) {
    case FieldKind::Shipping:
    case FieldKind::Salestax:
        return AllowedKeys::SignedAmount;
    case FieldKind::Date:
        return AllowedKeys::Date;
    default:
        return AllowedKeys::Amount;
    }
}

const QString InvalidDateText =
    QStringLiteral("Invalid Date Entered.  You may wish to select the \"...\" button (next to "
                   "the date field) to use the pop-up calendar.");
const QString InvalidEmailText =
    QStringLiteral("Invalid E-mail Address.  Edit the Email address now?");

} // namespace

const QString FieldBehaviour::CalculatedTitle = QStringLiteral("Calculated Field");

QString FieldBehaviour::ExtendedMessage() {
    return QStringLiteral(
        "The EXTENDED field is a calculated field and computed as 'Quantity' x 'Price'.");
}

QString FieldBehaviour::Subtotal1Message() {
    return QStringLiteral("This is a calculated field and is computed as the sum of all values "
                          "in the 'Extended' column.");
}

QString FieldBehaviour::Subtotal2Message() {
    return QStringLiteral("This is a calculated field and is computed as the First SubTotal "
                          "Field minus any discount that has been applied.");
}

QString FieldBehaviour::TotalMessage() {
    return QStringLiteral("This is a calculated field.");
}

FieldBehaviour::FieldBehaviour(InvoiceForm& form) : QObject(&form), m_form(form) {}

void FieldBehaviour::attach(QLineEdit* field, const FieldRole& role) {
    m_roles.insert(field, role);
    // The filter is installed for every kind, so calculated fields still have their keys refused,
    // but they get no validator and no edit signal.
    field->installEventFilter(this);
    if (role.kind == FieldKind::Calculated)
        return;
    if (isFiltered(role.kind) || role.kind == FieldKind::Date) {
        // Pasted or dropped text passes the same filter as typed keys.
        field->setValidator(
            new KeyFilterValidator(*field, allowedKeys(role.kind).toString(), [this] { beep(); }));
    }
    // Edits that come without a typed character (the field's own context
    // menu, dropping text) count as edits too.
    connect(field, &QLineEdit::textEdited, this, [this, kind = role.kind] {
        Q_EMIT m_form.edited();
        // Recalculating here covers edits made without a key release, such as pasting from the
        // context menu.
        recalculateFor(kind);
    });
}

void FieldBehaviour::attachComboBox(QComboBox* box) {
    FieldRole role;
    role.kind = FieldKind::ComboText;
    // The box keeps the focus and hands keys on to its text field itself,
    // so the keys are watched on the box.
    m_roles.insert(box, role);
    box->installEventFilter(this);
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { Q_EMIT m_form.edited(); });
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event) {
    const auto found = m_roles.constFind(watched);
    // Objects never attached go to the base filter unchanged.
    if (found == m_roles.cend())
        return QObject::eventFilter(watched, event);
    if (found->kind == FieldKind::ComboText) {
        // Combo keys are only watched: a typed character reports an edit, and the event always
        // goes on to the box.
        if (event->type() == QEvent::KeyPress && TypedCharacter(*static_cast<QKeyEvent*>(event)))
            Q_EMIT m_form.edited();
        return false;
    }
    auto* field = static_cast<QLineEdit*>(watched);
    const FieldRole& role = *found;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(*field, role, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        keyReleased(role);
        return false;
    case QEvent::FocusOut:
        focusLost(*field, role, *static_cast<QFocusEvent*>(event));
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool FieldBehaviour::keyPressed(QLineEdit& field, const FieldRole& role, QKeyEvent& event) {
    // Tab and Back Tab always pass, even in calculated fields, so focus can leave them.
    if (isFocusKey(event))
        return false;
    if (role.kind == FieldKind::Calculated) {
        // Copying from a calculated field is fine; it is read-only anyway.
        if (IsEditingShortcut(event) && !isModifierKey(event.key()))
            return false;
        refuseCalculatedKey(field, role, event);
        return true;
    }
    if (event.key() == Qt::Key_Delete) {
        // Delete reports an edit in every kind; only item fields can use the key up.
        Q_EMIT m_form.edited();
        if (role.kind == FieldKind::ItemText || role.kind == FieldKind::ItemAmount)
            return deleteKeyLineRule(field, role.line);
        return false;
    }
    const std::optional<QChar> typed = TypedCharacter(event);
    if (!typed)
        return false;
    if (role.kind == FieldKind::Date) {
        Q_EMIT m_form.edited();
        // Character 13 is Enter: it opens the date button's calendar, and the character still goes
        // through the date filter.
        if (typed->unicode() == 13)
            m_form.runDateButton();
        return filterCharacter(field, *typed, allowedKeys(role.kind));
    }
    if (isFiltered(role.kind)) {
        const bool usedUp = filterCharacter(field, *typed, allowedKeys(role.kind));
        // The edit is reported even when the character was refused.
        Q_EMIT m_form.edited();
        return usedUp;
    }
    Q_EMIT m_form.edited();
    return false;
}

// True when the key is used up here: refused (after the beep), or typed
// into the field as another character (the region's decimal key as ".").
bool FieldBehaviour::filterCharacter(QLineEdit& field, QChar character, QStringView allowed) {
    // The trailing false covers a result outside the three cases.
    switch (FilterTypedKey(field, character, allowed)) {
    case TypedKey::Passed:
        return false;
    case TypedKey::Refused:
        beep();
        return true;
    case TypedKey::Entered:
        return true;
    }
    return false;
}

void FieldBehaviour::beep() {
    m_form.platform().prompter.beep();
}

void FieldBehaviour::refuseCalculatedKey(QLineEdit& field, const FieldRole& role,
                                         const QKeyEvent& event) {
    // Any non-modifier key beeps, but only a key that types a character also shows the message, so
    // an arrow key in a calculated field beeps silently.
    if (!isModifierKey(event.key()))
        beep();
    if (!TypedCharacter(event))
        return;
    // The message box runs its own event loop, during which the field may be destroyed; the guard
    // stops focus from moving when that happened.
    QPointer<QLineEdit> guard(&field);
    m_form.platform().prompter.message(role.calculatedMessage, CalculatedTitle, MessageButtons::Ok,
                                       MessageIcon::Critical);
    if (guard && role.focusAfterMessage)
        m_form.giveFocusQuietly(role.focusAfterMessage);
}

// Delete in an item field, before the key acts. True when the key is used up.
bool FieldBehaviour::deleteKeyLineRule(QLineEdit& field, int line) {
    // On a blank line, Delete acts normally after the line's tick is cleared.
    if (m_form.isLineBlank(line)) {
        m_form.clearTickOfBlankLine(line);
        return false;
    }
    // A field with text just loses a character; only Delete in an empty field of a line that is
    // not blank offers to delete the whole line.
    if (!field.text().isEmpty())
        return false;
    const MessageAnswer answer = m_form.platform().prompter.message(
        DeleteLineQuestion(line), DeleteLineTitle, MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes)
        return false;
    // The key is used up once the line is gone, so it does not also act on the field that now
    // stands in the line's place.
    m_form.deleteLine(line);
    return true;
}

void FieldBehaviour::keyReleased(const FieldRole& role) {
    recalculateFor(role.kind);
}

void FieldBehaviour::recalculateFor(FieldKind kind) {
    switch (kind) {
    case FieldKind::ItemAmount:
    case FieldKind::Discount:
    case FieldKind::Shipping:
        m_form.recalculateTotals();
        break;
    // A changed tax recomputes the total from the tax, not all totals; ItemText, Date, Text and
    // other kinds recalculate nothing.
    case FieldKind::Salestax:
        m_form.recalculateTotalFromTax();
        break;
    default:
        break;
    }
}

void FieldBehaviour::focusLost(QLineEdit& field, const FieldRole& role, const QFocusEvent& event) {
    // Only a move to another control counts: not a message box or another
    // window taking the focus, and not a move the program makes.
    const Qt::FocusReason reason = event.reason();
    // Losing focus to another window or a popup, or while the form suspends checks, is not a move
    // between controls, so no check runs.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        m_form.focusChecksSuspended())
        return;
    // Only date fields and the form's e-mail field are checked when they lose focus.
    if (role.kind != FieldKind::Date && &field != m_form.email())
        return;
    // The check runs once the focus has settled on the next control.
    QPointer<QLineEdit> guard(&field);
    const bool isDate = role.kind == FieldKind::Date;
    // A zero-delay timer runs the check after the focus change is complete; the QPointer skips it
    // when the field has gone in the meantime.
    QTimer::singleShot(0, this, [this, guard, isDate] {
        if (!guard)
            return;
        if (isDate)
            checkDate(*guard);
        else
            checkEmail(*guard);
    });
}

void FieldBehaviour::checkDate(QLineEdit& field) {
    if (IsValidInvoiceDate(field.text(), RegionalSettings::current()))
        return;
    m_form.platform().prompter.message(InvalidDateText, QStringLiteral("Invalid Date"),
                                       MessageButtons::Ok, MessageIcon::Critical);
    // Focus goes to the date button so that the calendar is the next step; giveFocusQuietly keeps
    // this move from setting off another check.
    m_form.giveFocusQuietly(m_form.dateButton());
}

void FieldBehaviour::checkEmail(QLineEdit& field) {
    const QString text = field.text();
    // An empty field counts as all blanks too, since all_of is true on an empty range, so an
    // absent address is accepted.
    const bool onlyBlanks =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
    if (onlyBlanks || IsValidEmail(text))
        return;
    const MessageAnswer answer = m_form.platform().prompter.message(
        InvalidEmailText, QStringLiteral("Invalid Email Address"), MessageButtons::YesNo,
        MessageIcon::Question);
    // Answering No leaves the invalid address in place and the focus where the user moved it.
    if (answer == MessageAnswer::Yes)
        m_form.giveFocusQuietly(&field);
}
