/*
 * Sends JSON commands over a local socket and returns each answer to its caller by nonce. The
 * first command sent while idle starts a walk through the socket paths, then a handshake, and the
 * READY answer releases the commands that waited. An answer, an error, a timeout and a lost
 * connection all take the entry out of m_pending before its completion runs, so no completion can
 * run twice.
 */
#include "discord/DiscordIpcConnection.h"

#include <QDir>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace {

// Four bytes of opcode and four bytes of payload length.
constexpr qsizetype frameHeaderBytes = 8;
constexpr qsizetype maxErrorTextChars = 200;

} // namespace

DiscordIpcConnection::DiscordIpcConnection(QObject* parent) : QObject(parent)
{
}

// The timers were created without a parent, so nothing else would free them. Completions still
// pending are not called here.
DiscordIpcConnection::~DiscordIpcConnection()
{
    for (Pending& pending : m_pending)
        delete pending.timer;
}

// The first non-empty variable wins, with /tmp as the last resort. With XDG_RUNTIME_DIR set to
// /run/user/1000 the list runs from /run/user/1000/discord-ipc-0 to /run/user/1000/discord-ipc-9.
QStringList DiscordIpcConnection::socketPaths()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const char* fallback : {"TMPDIR", "TMP", "TEMP"}) {
        if (!folder.isEmpty())
            break;
        folder = qEnvironmentVariable(fallback);
    }
    if (folder.isEmpty())
        folder = QStringLiteral("/tmp");
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths.append(QDir(folder).filePath(QStringLiteral("discord-ipc-%1").arg(i)));
    return paths;
}

void DiscordIpcConnection::send(const QString& applicationId, const QString& command, const QJsonObject& args,
                                const Completion& done)
{
    const QString nonce = QString::number(m_nextNonce++);
    Pending pending{command, args, done, new QTimer()};
    pending.timer->setSingleShot(true);
    connect(pending.timer, &QTimer::timeout, this,
            [this, nonce] { fail(nonce, QStringLiteral("no answer from the Discord desktop client in time")); });
    // Started before there is a connection, so the time spent searching for a socket and shaking
    // hands counts towards the limit too.
    pending.timer->start(CommandTimeoutMs);
    m_pending.insert(nonce, pending);
    if (m_state == State::Ready) {
        dispatch(nonce);
        return;
    }
    m_waiting.append(nonce);
    // A command sent while a connection is being made just joins the queue. The application id is
    // read only by the send that opens the connection.
    if (m_state == State::Idle) {
        m_applicationId = applicationId;
        m_candidates = socketPaths();
        m_state = State::Connecting;
        tryNextSocket();
    }
}

void DiscordIpcConnection::close()
{
    if (m_state == State::Ready)
        writeFrame(Close, QByteArrayLiteral("{}"));
    // Unless that write dropped a client that does not read.
    if (m_state == State::Ready) {
        // What is still buffered (a last clearing of the presence, the close frame) goes out before the end.
        m_socket->flush();
        // Cut off first, so that the end of the socket does not come back through errorOccurred as
        // a lost connection.
        m_socket->disconnect(this);
        m_socket->disconnectFromServer();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // After an orderly end m_socket is already null, and this resets the state and fails what is
    // pending. In the other states it also aborts the socket.
    drop(QStringLiteral("the connection was closed"));
}

// A candidate that cannot be reached leads back here through errorOccurred, so the list is walked
// by signals and not by a loop. deleteLater is needed because this may run inside a signal of the
// very socket being replaced.
void DiscordIpcConnection::tryNextSocket()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (m_candidates.isEmpty()) {
        // Idle comes before the failures, so a completion that sends again starts a fresh search.
        m_state = State::Idle;
        failAll(QStringLiteral("no Discord desktop client is running"));
        return;
    }
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::connected, this, &DiscordIpcConnection::handleConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &DiscordIpcConnection::handleReadyRead);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_state == State::Connecting)
            tryNextSocket();
        else
            drop(QStringLiteral("the Discord desktop client closed the connection"));
    });
    // The signals are connected beforehand because this call may report its result before it
    // returns. The candidate leaves the list first, so such a nested call moves on to the next
    // one.
    m_socket->connectToServer(m_candidates.takeFirst());
}

void DiscordIpcConnection::handleConnected()
{
    m_state = State::Handshaking;
    m_buffer.clear();
    const QJsonObject handshake{{QStringLiteral("v"), 1}, {QStringLiteral("client_id"), m_applicationId}};
    writeFrame(Handshake, QJsonDocument(handshake).toJson(QJsonDocument::Compact));
}

// A read may bring part of a frame or several frames. With 30 bytes buffered and a length of 12,
// the first 20 are handled and 10 stay; if their header also says 12, the loop waits for 10 more.
void DiscordIpcConnection::handleReadyRead()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    while (m_buffer.size() >= frameHeaderBytes) {
        const quint32 opcode = qFromLittleEndian<quint32>(m_buffer.constData());
        const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
        // Tested before waiting for the payload, so an announced length of 65537 ends the
        // connection instead of letting the buffer grow towards it.
        if (length > MaxFrameBytes) {
            drop(QStringLiteral("the Discord desktop client sent a frame of %1 bytes").arg(length));
            return;
        }
        if (m_buffer.size() < frameHeaderBytes + qsizetype(length))
            return;
        const QByteArray payload = m_buffer.mid(frameHeaderBytes, length);
        // Removed before the message is handled, as handling can drop the connection and clear the
        // buffer.
        m_buffer.remove(0, frameHeaderBytes + length);
        handleMessage(opcode, payload);
        if (!m_socket)
            return;
    }
}

void DiscordIpcConnection::handleMessage(quint32 opcode, const QByteArray& payload)
{
    if (opcode == Ping) {
        writeFrame(Pong, payload);
        return;
    }
    if (opcode == Close) {
        drop(QStringLiteral("the Discord desktop client closed the connection"));
        return;
    }
    if (opcode != Frame)
        return;
    // Text that is not a JSON object yields an empty one: that fails a handshake, and later it
    // matches no nonce and is ignored.
    const QJsonObject message = QJsonDocument::fromJson(payload).object();
    const QString event = message.value(QStringLiteral("evt")).toString();
    if (m_state == State::Handshaking) {
        if (event != QLatin1String("READY")) {
            drop(QStringLiteral("the Discord desktop client refused the handshake"));
            return;
        }
        m_state = State::Ready;
        // Works on a copy because a dispatch can drop the connection, which edits m_waiting. The
        // remaining nonces then have no pending entry and dispatch skips them.
        const QList<QString> waiting = m_waiting;
        m_waiting.clear();
        for (const QString& nonce : waiting)
            dispatch(nonce);
        return;
    }
    const QString nonce = message.value(QStringLiteral("nonce")).toString();
    if (!m_pending.contains(nonce))
        return;
    if (event == QLatin1String("ERROR")) {
        const QString text = message.value(QStringLiteral("data"))
                                 .toObject()
                                 .value(QStringLiteral("message"))
                                 .toString()
                                 .left(maxErrorTextChars);
        fail(nonce, text.isEmpty() ? QStringLiteral("the Discord desktop client refused the command") : text);
        return;
    }
    Pending pending = m_pending.take(nonce);
    delete pending.timer;
    pending.done(true, QString());
}

// Can drop the connection itself, so callers must look at m_state or m_socket again afterwards.
void DiscordIpcConnection::writeFrame(quint32 opcode, const QByteArray& payload)
{
    if (!m_socket)
        return;
    QByteArray header(frameHeaderBytes, '\0');
    qToLittleEndian<quint32>(opcode, header.data());
    qToLittleEndian<quint32>(quint32(payload.size()), header.data() + 4);
    m_socket->write(header + payload);
    if (m_socket->bytesToWrite() > MaxUnsentBytes)
        drop(QStringLiteral("the Discord desktop client does not read what it is sent"));
}

void DiscordIpcConnection::dispatch(const QString& nonce)
{
    const auto it = m_pending.constFind(nonce);
    if (it == m_pending.cend())
        return;
    const QJsonObject frame{
        {QStringLiteral("cmd"), it->command}, {QStringLiteral("args"), it->args}, {QStringLiteral("nonce"), nonce}};
    writeFrame(Frame, QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

void DiscordIpcConnection::fail(const QString& nonce, const QString& error)
{
    m_waiting.removeAll(nonce);
    if (!m_pending.contains(nonce))
        return;
    Pending pending = m_pending.take(nonce);
    // Not deleted directly, because fail can be running from this timer's own timeout.
    pending.timer->deleteLater();
    pending.done(false, error);
}

void DiscordIpcConnection::failAll(const QString& error)
{
    // The keys are copied, so commands sent by a completion during the loop are neither skipped
    // over nor failed with the old ones.
    const QList<QString> nonces = m_pending.keys();
    for (const QString& nonce : nonces)
        fail(nonce, error);
}

// The state, buffer and socket are reset before failAll runs the completions, which may call send
// again and must find an idle connection.
void DiscordIpcConnection::drop(const QString& error)
{
    m_state = State::Idle;
    m_buffer.clear();
    if (m_socket) {
        QLocalSocket* socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    failAll(error);
}
