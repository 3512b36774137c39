#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;
class QTimer;

// The connection to the Discord desktop client through its local socket ("discord-ipc-0" to "discord-ipc-9" in
// XDG_RUNTIME_DIR): a handshake with the application id, then commands answered by nonce. Frames are a little-endian
// opcode and length followed by JSON; what the client sends is length-checked and capped.
class DiscordIpcConnection : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(bool ok, const QString& error)>;

    static constexpr quint32 MaxFrameBytes = 64 * 1024;
    static constexpr int CommandTimeoutMs = 30000;
    // Output the client has not taken yet: a client that sends without reading (pings, whose pongs pile up) is
    // dropped past this, so that its backlog cannot grow without bound.
    static constexpr qint64 MaxUnsentBytes = 4 * MaxFrameBytes;

    explicit DiscordIpcConnection(QObject* parent = nullptr);
    ~DiscordIpcConnection() override;

    // Sends the command once the client has answered the handshake, connecting first when needed; done is called
    // exactly once.
    void send(const QString& applicationId, const QString& command, const QJsonObject& args, const Completion& done);
    bool isConnected() const { return m_state == State::Ready; }
    void close();

    static QStringList socketPaths();

private:
    enum class State
    {
        Idle,
        Connecting,
        Handshaking,
        Ready
    };
    enum Opcode : quint32
    {
        Handshake = 0,
        Frame = 1,
        Close = 2,
        Ping = 3,
        Pong = 4
    };

    struct Pending
    {
        QString command;
        QJsonObject args;
        Completion done;
        QTimer* timer = nullptr;
    };

    void tryNextSocket();
    void handleConnected();
    void handleReadyRead();
    void handleMessage(quint32 opcode, const QByteArray& payload);
    void writeFrame(quint32 opcode, const QByteArray& payload);
    void dispatch(const QString& nonce);
    void fail(const QString& nonce, const QString& error);
    void failAll(const QString& error);
    void drop(const QString& error);

    QLocalSocket* m_socket = nullptr;
    State m_state = State::Idle;
    QString m_applicationId;
    QStringList m_candidates;
    QByteArray m_buffer;
    QMap<QString, Pending> m_pending;
    QList<QString> m_waiting; // nonces sent once the handshake is answered
    quint64 m_nextNonce = 1;
};
