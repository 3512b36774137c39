#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// The one-shot receiver of the browser's redirect after an authorization: listens on 127.0.0.1 only, answers the
// first request to its callback path with a short page, and closes after that answer or when its time is up. A
// redirect that does not carry the expected state is refused and yields no code.
class DiscordAuthorizationListener : public QObject
{
    Q_OBJECT

public:
    static constexpr int LifetimeMs = 10 * 60 * 1000;

    explicit DiscordAuthorizationListener(const QString& expectedState, QObject* parent = nullptr);

    bool listen();
    // "http://127.0.0.1:<port>/callback", valid once listening.
    QUrl redirectUri() const;

signals:
    // Emitted once; the code is empty when error is not.
    void onFinished(QString code, QString error);

private:
    void handleConnection();
    void handleReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, int status, const QByteArray& page);
    void finish(const QString& code, const QString& error);

    QTcpServer* m_server = nullptr;
    QTimer m_lifetime;
    QString m_expectedState;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    bool m_finished = false;
};
