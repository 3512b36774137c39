/*
 * Listens on a local socket, cuts the incoming bytes into frames, and records and answers them.
 * Call listen() first; after that the event loop drives the work: each new connection gets a
 * readyRead handler that runs read(), which stores a frame before replying through write().
 * activities() filters the stored frames when asked and keeps no state of its own.
 */
#include "support/FakeDiscordDesktopClient.h"

#include <QDir>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QtEndian>

QString FakeDiscordDesktopClient::socketPath()
{
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("discord-ipc-0"));
}

bool FakeDiscordDesktopClient::listen()
{
    // A socket file left behind by a process that ended without cleaning up would make listen()
    // fail, so it is removed first.
    QLocalServer::removeServer(socketPath());
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    });
    return m_server.listen(socketPath());
}

QList<QJsonObject> FakeDiscordDesktopClient::activities() const
{
    QList<QJsonObject> found;
    for (const Frame& frame : frames) {
        if (frame.body.value(QStringLiteral("cmd")).toString() == QLatin1String("SET_ACTIVITY"))
            found.append(frame.body.value(QStringLiteral("args")).toObject());
    }
    return found;
}

void FakeDiscordDesktopClient::read(QLocalSocket* socket)
{
    m_buffer += socket->readAll();
    // One readyRead may bring part of a frame or several frames, so this loops while a full 8-byte
    // header is there.
    while (m_buffer.size() >= 8) {
        const quint32 opcode = qFromLittleEndian<quint32>(m_buffer.constData());
        const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
        // An incomplete frame stays in m_buffer until more bytes come: with a length of 20,
        // nothing is taken before 28 bytes are present.
        if (m_buffer.size() < 8 + qsizetype(length))
            return;
        // A payload that is not a JSON object becomes an empty object, and the frame is still
        // recorded.
        const QJsonObject body = QJsonDocument::fromJson(m_buffer.mid(8, length)).object();
        m_buffer.remove(0, 8 + length);
        frames.append({opcode, body});
        if (opcode == 0) {
            write(socket, QJsonObject{{QStringLiteral("cmd"), QStringLiteral("DISPATCH")},
                                      {QStringLiteral("evt"), QStringLiteral("READY")}});
        } else if (opcode == 1) {
            write(socket, QJsonObject{{QStringLiteral("cmd"), body.value(QStringLiteral("cmd"))},
                                      {QStringLiteral("nonce"), body.value(QStringLiteral("nonce"))},
                                      {QStringLiteral("data"), QJsonObject()}});
        }
    }
}

void FakeDiscordDesktopClient::write(QLocalSocket* socket, const QJsonObject& body)
{
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QByteArray header(8, '\0');
    // Replies carry opcode 1, the READY answer to an opcode 0 frame included.
    qToLittleEndian<quint32>(1, header.data());
    qToLittleEndian<quint32>(quint32(payload.size()), header.data() + 4);
    socket->write(header + payload);
}
