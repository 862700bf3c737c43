#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

// One running instance per user: the first instance listens on a local
// server; a later start finds it, and on request the running instance
// shows its main window normally, raises and activates it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // serverName: empty gives the per-user default name.
    explicit SingleInstance(const QString& serverName = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultServerName();
    QString serverName() const { return m_serverName; }

    // True when another instance listens under the name.
    bool otherInstanceRunning() const;

    // Asks the running instance to bring its main window to the front;
    // returns once the request has been delivered (or could not be).
    void activateOther() const;

    // Starts listening; requests bring mainWindow to the front. False when
    // the server could not listen.
    bool listen(QWidget* mainWindow);

Q_SIGNALS:
    // Emitted after a request from another start was handled.
    void activationRequested();

private:
    void handleConnection();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_mainWindow;
};
