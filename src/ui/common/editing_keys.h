#pragma once

class QAction;
class QKeyEvent;

// The menu entries that stand in for a text box's own undo, cut, copy,
// paste and select-all keys, so that those keys use the program's clipboard
// and the window's rules.
struct EditingKeyActions {
    QAction* undo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* selectAll = nullptr;
};

// The entry that `key` (one of the standard editing keys) should run
// instead of the text box, or null for any other key.
QAction* EditingKeyAction(const QKeyEvent& key, const EditingKeyActions& actions);
