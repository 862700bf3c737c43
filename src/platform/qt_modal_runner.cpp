/*
 * Runs dialogs and plain windows modally, each inside a KeyboardReturn scope. Dialogs use
 * QDialog::exec. Any other widget is made application-modal, shown and held in a local event loop.
 * HideWatcher quits that loop once the widget is hidden or destroyed, and its filter is then
 * removed if the widget still exists.
 */
#include "platform/qt_modal_runner.h"

#include "platform/keyboard_return.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget& window, QEventLoop& loop) : m_loop(loop) {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

} // namespace

int QtModalRunner::runDialog(QDialog& dialog) {
    KeyboardReturn keyboard;
    return dialog.exec();
}

void QtModalRunner::runWindow(QWidget& window) {
    KeyboardReturn keyboard;
    QPointer<QWidget> guard(&window);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // A window that was closed or deleted while being shown would never send a Hide event again,
    // so waiting for one would never end.
    if (!guard || !guard->isVisible())
        return;
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}
