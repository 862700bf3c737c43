/*
 * Keeps one help window, created on the first topic and reused afterwards. When a topic is shown
 * while a modal window is active, the help window is made a child window of it so it stays usable,
 * and the modal window is watched by an event filter. When that modal window hides or is deleted,
 * the help window goes back to top level. m_open records whether the user has it showing, so it
 * can be shown again after reparenting. The latest start-page choice is kept for a window created
 * later.
 */
#include "platform/qt_help_viewer.h"

#include "platform/help_window.h"

#include <QApplication>
#include <QEvent>

// The help topics are compiled into this static library; register them.
static void registerHelpResources() {
    Q_INIT_RESOURCE(help);
}

QtHelpViewer::QtHelpViewer() {
    registerHelpResources();
}

// The filters are removed first so the modal parent, which may outlive the viewer, sends it no
// more events.
QtHelpViewer::~QtHelpViewer() {
    if (m_modalParent)
        m_modalParent->removeEventFilter(this);
    if (m_window) {
        m_window->removeEventFilter(this);
        delete m_window;
    }
}

void QtHelpViewer::createWindow() {
    m_window = new HelpWindow;
    m_window->installEventFilter(this);
    if (m_startPageChanged)
        m_window->setStartPageChoice(m_startPageShown, m_startPageChanged);
}

void QtHelpViewer::offerStartPageChoice(bool shownAtStart, std::function<void(bool)> changed) {
    // The window reports each change; the viewer keeps the latest choice for
    // a window created later.
    m_startPageShown = shownAtStart;
    m_startPageChanged = [this, changed = std::move(changed)](bool shown) {
        m_startPageShown = shown;
        if (changed)
            changed(shown);
    };
    if (m_window)
        m_window->setStartPageChoice(m_startPageShown, m_startPageChanged);
}

void QtHelpViewer::showTopic(int contextId) {
    if (!m_window)
        createWindow();
    QWidget* modal = QApplication::activeModalWidget();
    // The help window being the active modal one is not a parent for itself.
    if (modal == m_window)
        modal = nullptr;
    if (modal != m_modalParent)
        attachTo(modal);
    m_window->showTopic(contextId);
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_open = true;
}

void QtHelpViewer::attachTo(QWidget* parent) {
    if (m_modalParent)
        m_modalParent->removeEventFilter(this);
    m_modalParent = parent;
    const QRect geometry = m_window->geometry();
    // setParent hides the widget and may move it, so the geometry is saved and restored, and
    // attachTo shows it again when open.
    m_window->setParent(parent, Qt::Window);
    m_window->setGeometry(geometry);
    if (parent)
        parent->installEventFilter(this);
    if (m_open)
        m_window->show();
}

bool QtHelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close)
        m_open = false;
    // The modal window is going: keep the help window, on its own.
    if (watched == m_modalParent && m_window &&
        (event->type() == QEvent::Hide || event->type() == QEvent::DeferredDelete))
        attachTo(nullptr);
    // Events are passed on, never consumed.
    return QObject::eventFilter(watched, event);
}
