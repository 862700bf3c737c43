#include "ui/settings/settings_line_edit.h"

#include "platform/prompter.h"
#include "ui/common/text_field_filter.h"

#include <QKeyEvent>

SettingsLineEdit::SettingsLineEdit(QWidget* parent) : QLineEdit(parent) {}

void SettingsLineEdit::setAllowedKeys(const QString& allowed, Prompter& prompter) {
    m_allowed = allowed;
    m_prompter = &prompter;
    setValidator(new KeyFilterValidator(*this, allowed, [&prompter] { prompter.beep(); }));
}

void SettingsLineEdit::setTypingLimit(int limit) {
    m_limit = limit;
    fitLimitToText();
}

void SettingsLineEdit::setValue(const QString& value) {
    if (m_limit > 0)
        setMaxLength(qMax(m_limit, int(value.size())));
    SetTextUnfiltered(*this, value);
}

void SettingsLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!m_selectOnFocus)
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    setSelection(start, int(text().size()) - start);
}

// Keys that type a character, Enter included, go through the filter;
// editing keys (arrows, Home, End, Delete) and editing shortcuts (select
// all, copy, cut, paste, undo) do not. Pasted text is filtered by the
// field's validator.
void SettingsLineEdit::keyPressEvent(QKeyEvent* event) {
    fitLimitToText();
    const std::optional<QChar> typed = m_prompter ? TypedCharacter(*event) : std::nullopt;
    if (typed) {
        switch (FilterTypedKey(*this, *typed, m_allowed)) {
        case TypedKey::Passed:
            break;
        case TypedKey::Refused:
            m_prompter->beep();
            event->accept();
            return;
        case TypedKey::Entered:
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// The field holds at most the limit, or the longer text it was given as long
// as it is not lengthened; shrinking the maximum never cuts the text.
void SettingsLineEdit::fitLimitToText() {
    if (m_limit <= 0)
        return;
    const int wanted = qMax(m_limit, int(text().size()));
    if (maxLength() == wanted)
        return;
    const bool selected = hasSelectedText();
    const int start = selectionStart();
    const int length = int(selectedText().size());
    const int cursor = cursorPosition();
    setMaxLength(wanted);
    if (!selected)
        setCursorPosition(cursor);
    else if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}
