/*
 * Infers caps lock and num lock from each key press: the lock keys flip their state, while keypad
 * keys and cased letters set a state outright. observe reports whether anything changed.
 */
#include "ui/settings/rtf_editor_key_states.h"

#include <QKeyEvent>

namespace {

// These are keypad keys that arrive as navigation or editing keys. Without Shift held, observe
// takes one as proof that num lock is off; with Shift, it leaves the state alone.
bool isKeypadNavigation(int key) {
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

} // namespace

// The old states are kept so the result can compare them with the new ones. A letter counts for
// caps lock only when it has distinct upper and lower forms and neither Ctrl nor Alt is held.
bool LockKeyStates::observe(const QKeyEvent& event) {
    const bool caps = m_caps;
    const bool num = m_num;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const QString text = event.text();
    if (event.key() == Qt::Key_CapsLock) {
        m_caps = !m_caps;
    } else if (event.key() == Qt::Key_NumLock) {
        m_num = !m_num;
    } else if (event.modifiers() & Qt::KeypadModifier) {
        if (text.size() == 1 && text.front().isDigit())
            m_num = true;
        else if (!shift && isKeypadNavigation(event.key()))
            m_num = false;
    } else if (text.size() == 1 && text.front().isLetter() &&
               text.front().toUpper() != text.front().toLower() &&
               !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shift inverts what caps lock gives.
        m_caps = text.front().isUpper() != shift;
    }
    return caps != m_caps || num != m_num;
}
