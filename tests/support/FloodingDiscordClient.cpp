/*
 * Queues one prepared ping frame over and over to a connected program. listen() must run first;
 * the connection then starts flood(), and each bytesWritten signal resumes it until the limit is
 * reached or the connection ends.
 */
#include "support/FloodingDiscordClient.h"

#include "support/FakeDiscordDesktopClient.h"

#include <QtEndian>

FloodingDiscordClient::FloodingDiscordClient(qint64 limit) : m_limit(limit), m_ping(8, '\0')
{
    qToLittleEndian<quint32>(3, m_ping.data());
    // The JSON is 60008 bytes long, so a whole frame with its header is 60016.
    const QByteArray payload = "{\"p\":\"" + QByteArray(60000, 'p') + "\"}";
    qToLittleEndian<quint32>(quint32(payload.size()), m_ping.data() + 4);
    m_ping += payload;
}

bool FloodingDiscordClient::listen()
{
    const QString path = FakeDiscordDesktopClient::socketPath();
    QLocalServer::removeServer(path);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        m_flooder = m_server.nextPendingConnection();
        // Takes one byte of the pongs and then no more.
        m_flooder->setReadBufferSize(1);
        connect(m_flooder, &QLocalSocket::bytesWritten, this, &FloodingDiscordClient::flood);
        flood();
    });
    return m_server.listen(path);
}

void FloodingDiscordClient::flood()
{
    // A ping is added only while less than one is queued, which keeps this side's queue below two
    // pings. m_sent counts queued bytes and may pass the limit by less than one ping: the default
    // limit is reached after 1119 pings.
    while (m_flooder && m_flooder->state() == QLocalSocket::ConnectedState &&
           m_flooder->bytesToWrite() < m_ping.size() && m_sent < m_limit) {
        m_flooder->write(m_ping);
        m_sent += m_ping.size();
    }
}
