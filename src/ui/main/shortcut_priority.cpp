/*
 * Keeps chosen shortcuts away from the widgets it watches: a key-override query for one of them is
 * swallowed, so the widget cannot claim the key.
 */
#include "ui/main/shortcut_priority.h"

#include <QKeyEvent>
#include <QWidget>

ShortcutPriority::ShortcutPriority(QList<QKeySequence> shortcuts, QObject* parent)
    : QObject(parent), m_shortcuts(std::move(shortcuts)) {}

void ShortcutPriority::watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool ShortcutPriority::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // This is a one-key sequence, so list entries with several keys never match it.
        const QKeySequence pressed(key->keyCombination());
        // Not accepting the override lets the shortcut run.
        if (m_shortcuts.contains(pressed))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
