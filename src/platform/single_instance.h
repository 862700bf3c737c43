#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

// One running instance per user. The first start claims a local channel
// before it opens any window; a later start finds the channel taken and may
// ask the running instance to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Claimed,       // this instance holds the channel
        HeldByAnother, // another instance answers on it
        Unavailable,   // the channel could not be set up; nobody else holds it
    };

    // serverName: empty gives the per-user default name.
    explicit SingleInstance(const QString& serverName = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultServerName();
    QString serverName() const { return m_serverName; }

    // Starts listening unless another instance does. A channel left behind by
    // an instance that crashed (nobody answers on it) is taken over.
    Claim claim();

    // True when another instance answers on the channel.
    bool otherInstanceRunning() const;

    // Asks the running instance to bring its main window to the front;
    // returns once the request has been delivered (or could not be).
    void activateOther() const;

    // The window a request from a later start brings to the front: shown
    // normally, raised and activated. While a modal window of this program
    // is up (for example during start-up, before the main window shows),
    // that window is raised as well.
    void setMainWindow(QWidget* mainWindow);

Q_SIGNALS:
    // Emitted after a request from another start was handled.
    void activationRequested();

private:
    void handleConnection();
    void bringToFront();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_mainWindow;
};
