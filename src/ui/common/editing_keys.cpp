/*
 * Picks the menu action for a key press by testing the standard undo, cut, copy, paste and
 * select-all bindings in order. The first match wins, even if its action is null.
 */
#include "ui/common/editing_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <utility>

QAction* EditingKeyAction(const QKeyEvent& key, const EditingKeyActions& actions) {
    const std::pair<QKeySequence::StandardKey, QAction*> routed[] = {
        {QKeySequence::Undo, actions.undo},
        {QKeySequence::Cut, actions.cut},
        {QKeySequence::Copy, actions.copy},
        {QKeySequence::Paste, actions.paste},
        {QKeySequence::SelectAll, actions.selectAll}};
    for (const auto& [standard, action] : routed)
        if (key.matches(standard))
            return action;
    return nullptr;
}
