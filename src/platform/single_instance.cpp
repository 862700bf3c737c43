/*
 * Keeps one running instance per user over a named local socket. claim() first probes the name
 * with a client connection, then listens on it, and if listening fails it removes the leftover
 * socket and tries once more. A later start calls activateOther() to send one request line. The
 * listening instance reads whole lines in handleConnection(); for each matching line it raises the
 * registered main window and any active modal window, then emits activationRequested().
 */
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

// The one wait, in milliseconds, used for connecting, for writing and for disconnecting.
constexpr int kConnectTimeoutMs = 1000;
// The request is a single line ending in a newline, so the receiver can compare whole lines read
// with readLine().
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");

} // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), m_serverName(serverName.isEmpty() ? defaultServerName() : serverName) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() {
#ifdef Q_OS_UNIX
    // The user's own runtime folder makes the name per user.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/Velloran.instance");
#endif
    // Without a runtime folder, and on systems other than Unix, the name is built from the last
    // part of the home folder path.
    return QStringLiteral("Velloran-") + QDir::home().dirName();
}

bool SingleInstance::otherInstanceRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    const bool connected = socket.waitForConnected(kConnectTimeoutMs);
    // The probe connection is dropped at once; only whether it connected matters.
    socket.abort();
    return connected;
}

void SingleInstance::activateOther() const {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return;
    socket.write(kActivateRequest);
    // Waits so the request is sent before the connection is closed; a failed wait is not reported.
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
}

SingleInstance::Claim SingleInstance::claim() {
    // A repeated call after a successful claim returns at once without probing.
    if (m_server && m_server->isListening())
        return Claim::Claimed;
    // Listening with access options puts a new socket in place of an old
    // one, so a running instance is looked for first.
    if (otherInstanceRunning())
        return Claim::HeldByAnother;
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only the same user may connect to the socket.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    }
    if (m_server->listen(m_serverName))
        return Claim::Claimed;
    // A socket left behind by an instance that crashed: nobody answers on
    // it, so it may be removed.
    QLocalServer::removeServer(m_serverName);
    // Unavailable when the second listen also fails.
    return m_server->listen(m_serverName) ? Claim::Claimed : Claim::Unavailable;
}

void SingleInstance::setMainWindow(QWidget* mainWindow) {
    m_mainWindow = mainWindow;
}

void SingleInstance::bringToFront() {
    // Only a visible main window is restored and raised; one not yet shown is left as it is.
    if (QWidget* window = m_mainWindow.data(); window && window->isVisible()) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void SingleInstance::handleConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Each accepted socket deletes itself once the other side disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                // Other lines are ignored. Several requests arriving in one read each raise the
                // window and emit the signal.
                if (socket->readLine() != kActivateRequest)
                    continue;
                bringToFront();
                Q_EMIT activationRequested();
            }
        });
    }
}
