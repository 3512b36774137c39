#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>

// A Discord desktop client on the local socket that sends pings and never reads: each pong waits in the program's
// output, which must not grow past a small bound. It stops on its own at limit bytes, so that a check ends even where
// nothing drops it.
class FloodingDiscordClient : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultLimit = 64 * 1024 * 1024;

    explicit FloodingDiscordClient(qint64 limit = DefaultLimit);

    bool listen();
    qint64 sent() const { return m_sent; }
    qint64 limit() const { return m_limit; }
    // The program's connection once it connected; null after it was deleted.
    QLocalSocket* connection() const { return m_flooder; }

private:
    void flood();

    const qint64 m_limit;
    QByteArray m_ping;
    QLocalServer m_server;
    QPointer<QLocalSocket> m_flooder;
    qint64 m_sent = 0;
};
