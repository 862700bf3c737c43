/*
 * Helpers that drive list windows and their dialogs the way a user does: opening them from the
 * main window, clicking rows, pressing keys where the focus is, and filling in add dialogs.
 * Handlers registered through the fixture's modal hook run when the window or dialog they wait for
 * is shown. They must therefore be registered before the action that shows it. Rows are addressed
 * by their position in the list's model. A key press first waits for its top-level window to get
 * activation back.
 */
#include "list_window_support.h"

#include "ui/lists/list_entry_model.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

void OpenListWindow(MainWindowFixture& fixture, OpenBy by, bool customers,
                    std::function<void(RecordListWindow&)> act,
                    const std::function<void()>& queueNext) {
    // Registered before the command is sent, because the list window appears in response to it and
    // the handler must already be waiting.
    fixture.test().modal.whenShown([act = std::move(act)](QWidget& shown) {
        auto* window = qobject_cast<RecordListWindow*>(&shown);
        QVERIFY2(window, "not a list window");
        // A window that closes at once (nothing added to a missing file) is
        // handed over all the same.
        QTRY_VERIFY(!window->isVisible() || window->isActiveWindow());
        act(*window);
        // Whatever act left open is closed here so the next step can run.
        if (window->isVisible())
            Press(*window, Qt::Key_Escape);
    });
    // Called after the list window's handler is queued, so the handlers for later windows follow
    // it in order.
    if (queueNext)
        queueNext();
    MainWindow& main = fixture.window();
    // Back from an earlier list window, the main window is made active
    // again (asking when it already is would activate it once more later).
    if (!main.isActiveWindow()) {
        main.activateWindow();
        // A failed activation only gives a warning; the command is sent anyway.
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("main window did not become active");
    }
    switch (by) {
    case OpenBy::Key:
        // F5 opens the customer list and F6 the product list.
        QTest::keyClick(&main, customers ? Qt::Key_F5 : Qt::Key_F6);
        break;
    case OpenBy::Menu:
        (customers ? fixture.actions().customerList : fixture.actions().productList)->trigger();
        break;
    case OpenBy::Toolbar:
        // The toolbar buttons are found by their object names.
        Click(main.findChild<QToolButton*>(customers ? QStringLiteral("imgCustomerList")
                                                     : QStringLiteral("imgProductList")));
        break;
    }
}

QStringList Listed(const RecordListWindow& window) {
    // What the view shows: the model's text of every row.
    const ListEntryModel& model = window.model();
    QStringList texts;
    // Reads the model rather than the view, so rows scrolled out of sight are included too.
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.data(model.index(row)).toString());
    return texts;
}

namespace {

QPoint RowCentre(RecordListWindow& window, int row) {
    QListView* list = window.list();
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolling first brings the row into the viewport, so its visual rectangle gives a point a
    // click can actually hit.
    list->scrollTo(index);
    return list->visualRect(index).center();
}

} // namespace

void ClickRow(RecordListWindow& window, int row) {
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {}, RowCentre(window, row));
}

void DoubleClickRow(RecordListWindow& window, int row) {
    const QPoint at = RowCentre(window, row);
    QWidget* viewport = window.list()->viewport();
    // A single click comes first, as it does with a real mouse, so the row is highlighted before
    // the double-click arrives.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

int HighlightedRow(const RecordListWindow& window) {
    const QModelIndexList selected = window.list()->selectionModel()->selectedIndexes();
    // Only the first selected index counts; -1 is returned when nothing is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers) {
    // Back from a dialog, the window takes the keyboard again first.
    QWidget* top = window.window();
    if (top->isVisible() && !top->isActiveWindow())
        static_cast<void>(QTest::qWaitFor([top] { return top->isActiveWindow(); }));
    // The key goes to the focused child, or to the widget itself when nothing inside it has focus.
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void PressInList(RecordListWindow& window, int key, Qt::KeyboardModifiers modifiers) {
    // Focusing the list first keeps the key from landing in whichever widget had the focus before.
    window.list()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.list(), Qt::Key(key), modifiers);
}

void WhenAddDialogShown(MainWindowFixture& fixture, std::function<void(QDialog&)> act) {
    fixture.test().modal.whenShown([act = std::move(act)](QWidget& shown) {
        auto* dialog = qobject_cast<QDialog*>(&shown);
        QVERIFY2(dialog, "not a dialog");
        // The dialog must be active before act types into it.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(*dialog);
    });
}

QLineEdit* Box(QWidget& dialog, const char* name) {
    auto* box = dialog.findChild<QLineEdit*>(QLatin1String(name));
    // A missing box gives a warning with its name, and null is returned.
    if (!box)
        qWarning("no text box %s", name);
    return box;
}

QByteArray CrLf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}
