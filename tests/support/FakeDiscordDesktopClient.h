#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

// The Discord desktop client's local socket "discord-ipc-0" in XDG_RUNTIME_DIR, from its framing (little-endian
// opcode and length, then JSON): answers the handshake with READY and every command by its nonce, and records every
// frame it receives.
class FakeDiscordDesktopClient : public QObject
{
    Q_OBJECT

public:
    struct Frame
    {
        quint32 opcode;
        QJsonObject body;
    };

    static QString socketPath();

    bool listen();
    // The args of every SET_ACTIVITY received, in order.
    QList<QJsonObject> activities() const;

    QList<Frame> frames;

private:
    void read(QLocalSocket* socket);
    static void write(QLocalSocket* socket, const QJsonObject& body);

    QLocalServer m_server;
    QByteArray m_buffer;
};
