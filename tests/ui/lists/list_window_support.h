#pragma once

#include "ui/lists/record_list_window.h"
#include "ui/main/main_window_fixture.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QLineEdit;

// Opens a list window the way the user does from the main window (a key,
// the menu item or the toolbar picture) and lets `act` work on it once it
// is up. `act` need not close the window: whatever is still open afterwards
// is closed with Esc.
enum class OpenBy { Key, Menu, Toolbar };
// `queueNext` (when given) queues the handlers of the windows that come up
// over the list window before the user does anything (an add dialog when
// the file is missing).
void OpenListWindow(MainWindowFixture& fixture, OpenBy by, bool customers,
                    std::function<void(RecordListWindow&)> act,
                    const std::function<void()>& queueNext = {});

// The texts the window lists, top to bottom.
QStringList Listed(const RecordListWindow& window);
// Highlights row `row` with a mouse click.
void ClickRow(RecordListWindow& window, int row);
void DoubleClickRow(RecordListWindow& window, int row);
// The row of the highlighted entry, or -1.
int HighlightedRow(const RecordListWindow& window);
// Presses a key where the window has its focus, as the user does.
void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = {});
// Presses a key in the list (it has the focus first).
void PressInList(RecordListWindow& window, int key, Qt::KeyboardModifiers modifiers = {});

// The next add dialog: `act` types into it and then presses OK or Cancel.
void WhenAddDialogShown(MainWindowFixture& fixture, std::function<void(QDialog&)> act);
// The text box `name` of a dialog.
QLineEdit* Box(QWidget& dialog, const char* name);

// File content from lines, each ended with CR LF.
QByteArray CrLf(const QList<QByteArray>& lines);
