/*
 * Serves the local HTTP address that a browser is sent back to after a sign-in. listen() opens the
 * port and starts the time limit, and redirectUri() then gives the address to put into the
 * request. Each connection collects bytes in m_buffers until its request line is complete, which
 * handleReadyRead() judges and answers. finish() ends the wait with a code or an error, whether it
 * came from a redirect or from the timer.
 */
#include "discord/DiscordAuthorizationListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// Used both to build the redirect address and to check requests, so the two cannot drift apart.
const QString callbackPath = QStringLiteral("/callback");
constexpr qsizetype maxRequestHeadBytes = 16 * 1024;

QByteArray page(const QByteArray& message)
{
    return QByteArrayLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Vistrel</title></head><body><p>") +
           message + QByteArrayLiteral("</p></body></html>");
}

} // namespace

DiscordAuthorizationListener::DiscordAuthorizationListener(const QString& expectedState, QObject* parent)
    : QObject(parent), m_expectedState(expectedState)
{
    m_lifetime.setSingleShot(true);
    connect(&m_lifetime, &QTimer::timeout, this,
            [this] { finish(QString(), QStringLiteral("no answer from the browser in time")); });
}

bool DiscordAuthorizationListener::listen()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &DiscordAuthorizationListener::handleConnection);
    // Port 0 lets the system pick a free one, which redirectUri() reads back from the server.
    if (!m_server->listen(QHostAddress(QHostAddress::LocalHost), 0))
        return false;
    // The time limit runs only once the port is open, so a failed listen() never leads to
    // onFinished.
    m_lifetime.start(LifetimeMs);
    return true;
}

QUrl DiscordAuthorizationListener::redirectUri() const
{
    if (!m_server || !m_server->isListening())
        return QUrl();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(callbackPath));
}

void DiscordAuthorizationListener::handleConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleReadyRead(socket); });
        // Also covers a browser that hangs up before its request line is complete.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        m_buffers.insert(socket, QByteArray());
        // Bytes that arrived before readyRead was connected raise no new signal, so they are read
        // here.
        if (socket->bytesAvailable() > 0)
            handleReadyRead(socket);
    }
}

void DiscordAuthorizationListener::handleReadyRead(QTcpSocket* socket)
{
    // A socket leaves the table once its request is decided, and whatever it sends later is
    // ignored.
    if (!m_buffers.contains(socket))
        return;
    QByteArray& buffer = m_buffers[socket];
    // Reads at most one byte past the limit, which is enough to tell that 16384 bytes held no line
    // end.
    buffer += socket->read(maxRequestHeadBytes + 1 - buffer.size());
    const qsizetype lineEnd = buffer.indexOf("\r\n");
    if (lineEnd < 0) {
        if (buffer.size() > maxRequestHeadBytes) {
            m_buffers.remove(socket);
            answer(socket, 431, page(QByteArrayLiteral("Request too large.")));
        }
        return;
    }
    // "GET /callback?code=x HTTP/1.1" gives three parts, the second being the target.
    const QList<QByteArray> parts = buffer.left(lineEnd).split(' ');
    // buffer refers into the table and is gone after this line, so only parts is used from here
    // on.
    m_buffers.remove(socket);
    if (parts.size() != 3 || parts.at(0) != "GET") {
        answer(socket, 405, page(QByteArrayLiteral("Not allowed.")));
        return;
    }
    const QUrl target(QString::fromLatin1(parts.at(1)));
    // A request for another path, such as a browser's own for an icon, gets a 404 and the wait
    // goes on. The callback path gets the same once an answer was taken.
    if (target.path() != callbackPath || m_finished) {
        answer(socket, 404, page(QByteArrayLiteral("Not found.")));
        return;
    }
    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // The state is checked before the code or error is looked at. An empty expected state refuses
    // every redirect instead of matching one that has none.
    if (m_expectedState.isEmpty() || state != m_expectedState) {
        answer(socket, 400, page(QByteArrayLiteral("This sign-in was not started by Vistrel and has been refused.")));
        finish(QString(), QStringLiteral("the redirect carried the wrong state"));
    } else if (query.hasQueryItem(QStringLiteral("error")) || code.isEmpty()) {
        answer(socket, 200, page(QByteArrayLiteral("Discord was not linked. You can close this window.")));
        finish(QString(),
               QStringLiteral("authorization refused: %1").arg(query.queryItemValue(QStringLiteral("error")).left(64)));
    } else {
        answer(socket, 200,
               page(QByteArrayLiteral("Discord is linked. You can close this window and go back to Vistrel.")));
        finish(code, QString());
    }
}

void DiscordAuthorizationListener::answer(QTcpSocket* socket, int status, const QByteArray& body)
{
    QByteArray head = QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) +
                      QByteArrayLiteral(" -\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                                        "Connection: close\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n");
    // The page must reach the browser even when the listener is deleted right after its answer.
    socket->setParent(nullptr);
    // Without a parent the socket has to delete itself once the connection is closed.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(head + body);
    // Closes only after the pending bytes have been written.
    socket->disconnectFromHost();
}

void DiscordAuthorizationListener::finish(const QString& code, const QString& error)
{
    // The first outcome wins. The flag is set before the signal, so a slot that leads back here
    // cannot cause a second one.
    if (m_finished)
        return;
    m_finished = true;
    m_lifetime.stop();
    if (m_server)
        m_server->close();
    emit onFinished(code, error);
}
