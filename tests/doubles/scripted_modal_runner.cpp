/*
 * Runs modal windows for tests: each window's name is recorded, the next queued handler is put on
 * a zero-delay timer, and the window then runs modally so the timer fires inside its loop. A
 * window left visible after its handler is reported and closed.
 */
#include "doubles/scripted_modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt_modal_runner.h"

namespace {

QString nameOf(const QWidget& window) {
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                         : window.objectName();
}

void closeWindow(QWidget& window) {
    // Dialogs are rejected so exec() returns; other windows are closed, and hidden if their close
    // event refused.
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
    if (window.isVisible())
        window.hide();
}

} // namespace

void ScriptedModalRunner::whenShown(Handler handler) {
    m_handlers.push_back(std::move(handler));
}

int ScriptedModalRunner::runDialog(QDialog& dialog) {
    m_shown.append(nameOf(dialog));
    scheduleHandler(dialog);
    return dialog.exec();
}

void ScriptedModalRunner::runWindow(QWidget& window) {
    m_shown.append(nameOf(window));
    scheduleHandler(window);
    QtModalRunner().runWindow(window);
}

void ScriptedModalRunner::scheduleHandler(QWidget& window) {
    Handler handler;
    if (!m_handlers.empty()) {
        handler = std::move(m_handlers.front());
        m_handlers.pop_front();
    }
    QPointer<QWidget> guard(&window);
    // Runs once the window's modal loop has started.
    QTimer::singleShot(0, &window, [this, guard, handler = std::move(handler)] {
        if (!guard)
            return;
        const QString name = nameOf(*guard);
        if (!handler) {
            m_unexpected.report(QStringLiteral("modal window without a handler: ") + name);
            closeWindow(*guard);
            return;
        }
        handler(*guard);
        if (guard && guard->isVisible()) {
            // Lets events the handler posted run before the window is judged still open.
            QCoreApplication::processEvents();
            if (guard && guard->isVisible()) {
                m_unexpected.report(QStringLiteral("modal window still open after its handler: ") +
                                    name);
                closeWindow(*guard);
            }
        }
    });
}
