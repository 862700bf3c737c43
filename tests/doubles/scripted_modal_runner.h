#pragma once

#include "doubles/unexpected.h"
#include "platform/modal_runner.h"

#include <QStringList>

#include <deque>
#include <functional>

// ModalRunner for tests: each modal window is handed, once it is up, to the
// next handler queued with whenShown(); the handler acts on it (types,
// clicks) and must close it. A window without a handler, or still open after
// its handler, fails the test and is closed, so no test ever blocks.
class ScriptedModalRunner : public ModalRunner {
public:
    using Handler = std::function<void(QWidget& window)>;

    // Queues the handler for the next modal window.
    void whenShown(Handler handler);

    // objectName (or class name when empty) of every window run, in order.
    const QStringList& shown() const { return m_shown; }
    int pendingHandlers() const { return int(m_handlers.size()); }
    const UnexpectedLog& unexpected() const { return m_unexpected; }

    int runDialog(QDialog& dialog) override;
    void runWindow(QWidget& window) override;

private:
    void scheduleHandler(QWidget& window);

    std::deque<Handler> m_handlers;
    QStringList m_shown;
    UnexpectedLog m_unexpected;
};
