/*
 * Reads HTTP requests from sockets and answers them with what the handler for the path returns.
 * Received bytes collect in a buffer for each connection; processBuffer() cuts requests out of it,
 * records and announces them, gets the answer from responseFor() and passes it to sendResponse(),
 * which hands endless bodies to streamChunks(). The waiting flag holds back later requests on a
 * connection while an answer is outstanding. An entry in m_connections marks a socket as live, so
 * code looks the socket up again after anything that may have closed it.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qsizetype MaxHeaderBytes = 64 * 1024;
constexpr qsizetype StreamChunkBytes = 64 * 1024;
constexpr qint64 StreamQueueBytes = 4 * StreamChunkBytes;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    // Other codes still get a phrase, so a test can script any status number.
    default:
        return "Status";
    }
}

} // namespace

// Parsing state for one socket. m_connections holds it by raw pointer, so whoever takes an entry
// out must delete it, as stop() and the disconnected handler do.
struct LoopbackHttpServer::Connection
{
    QByteArray buffer;
    bool waiting = false; // a response is pending: later requests on this connection wait for it
};

QString LoopbackHttpServer::Request::path() const
{
    // The target is split at the first "?": "/a?b=1?c" has the path "/a" and the query "b=1?c".
    // Percent sequences are left as sent.
    const qsizetype mark = target.indexOf('?');
    return QString::fromUtf8(mark < 0 ? target : target.left(mark));
}

QString LoopbackHttpServer::Request::query() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1));
}

bool LoopbackHttpServer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const
{
    // When a header was sent more than once, the first value is returned.
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::withStatus(int status, const QByteArray& body)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::json(const QByteArray& body, int status)
{
    Response response = withStatus(status, body);
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return response;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::silent()
{
    Response response;
    response.neverAnswer = true;
    return response;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::handleNewConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

bool LoopbackHttpServer::start()
{
    // A second call keeps the running server and its port.
    if (m_server->isListening())
        return true;
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void LoopbackHttpServer::stop()
{
    m_server->close();
    // The loop removes entries from m_connections, so it walks a copy of the keys.
    const auto sockets = m_connections.keys();
    for (QTcpSocket* socket : sockets) {
        // The entry and the signal connections go before abort(), which can emit disconnected at
        // once and would otherwise run this object's handler in the middle of the loop. The socket
        // is deleted later because stop() may be called from a receiver of requestReceived, while
        // processBuffer() is still using the socket.
        delete m_connections.take(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool LoopbackHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl LoopbackHttpServer::baseUrl() const
{
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port()));
}

bool LoopbackHttpServer::useTls(const QByteArray& certificateChainPem, const QByteArray& privateKeyPem)
{
    if (m_server->isListening())
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateChainPem, QSsl::Pem);
    // QSslKey must be told the algorithm, so RSA is tried first and then EC; a key of another kind
    // makes the call return false.
    QSslKey key(privateKeyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(privateKeyPem, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificate asked for
    auto* server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    // A TLS connection is handed on only once its handshake is done.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpServer::handleNewConnection);
    // The plain server is replaced only after the certificate and key have parsed, so a failed
    // call leaves it usable.
    delete m_server;
    m_server = server;
    m_tls = true;
    return true;
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const
{
    QString text = baseUrl().toString();
    if (!pathAndQuery.startsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return QUrl(text + pathAndQuery);
}

void LoopbackHttpServer::setResponse(const QString& path, const Response& response)
{
    // The response is copied into the handler, so later changes to the caller's object have no
    // effect. It replaces an earlier script for the same path.
    m_handlers.insert(path, [response](const Request&) { return response; });
}

void LoopbackHttpServer::setHandler(const QString& path, const Handler& handler)
{
    m_handlers.insert(path, handler);
}

void LoopbackHttpServer::clearResponses()
{
    m_handlers.clear();
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    return m_requests;
}

int LoopbackHttpServer::requestCount() const
{
    return static_cast<int>(m_requests.size());
}

LoopbackHttpServer::Request LoopbackHttpServer::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.constLast();
}

void LoopbackHttpServer::clearRequests()
{
    m_requests.clear();
}

void LoopbackHttpServer::handleNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The entry must exist before data is handled, because handleReadyRead() ignores sockets
        // without one.
        m_connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::handleReadyRead(QTcpSocket* socket)
{
    Connection* connection = m_connections.value(socket);
    if (!connection)
        return;
    connection->buffer += socket->readAll();
    processBuffer(socket);
}

// Serves as many complete requests as the buffer holds, in order, and stops at an incomplete one
// or when an answer is outstanding.
void LoopbackHttpServer::processBuffer(QTcpSocket* socket)
{
    Connection* connection = m_connections.value(socket);
    while (connection && !connection->waiting) {
        QByteArray& buffer = connection->buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            // The limit applies while the blank line that ends the headers has not come: 65536
            // bytes are still kept, one more drops the client. abort() may delete the connection's
            // entry, so nothing touches it afterwards.
            if (buffer.size() > MaxHeaderBytes)
                socket->abort();
            return;
        }

        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        // value() yields an empty string for a missing part, so a malformed request line gives an
        // empty method or target instead of an out-of-range access.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qint64 contentLength = 0;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or with nothing before it, are skipped.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append(qMakePair(name, value));
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
            else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                chunked = value.toLower().contains("chunked");
        }

        const qsizetype bodyStart = headerEnd + 4;
        // The request stays in the buffer until its body is complete, and its headers are parsed
        // again on the next read. With the blank line at offset 100 and a Content-Length of 50, it
        // is taken once 154 bytes are there.
        if (buffer.size() - bodyStart < contentLength)
            return;
        request.body = buffer.mid(bodyStart, contentLength);
        // What remains starts with the next request. This has to happen before the signal, since a
        // receiver that stops the server deletes the connection and the buffer with it.
        buffer.remove(0, bodyStart + contentLength);

        // Recorded before an answer is chosen, so requests that are answered late or not at all
        // count as well.
        m_requests.append(request);
        emit requestReceived(request);
        // The signal's receivers may have stopped the server.
        connection = m_connections.value(socket);
        if (!connection)
            return;

        // Chunked request bodies are not parsed; the client sends Content-Length for everything the program uploads.
        const Response response = chunked ? Response::withStatus(501) : responseFor(request);
        if (response.neverAnswer) {
            // Nothing clears the flag after a silent response, so later requests on this
            // connection are buffered but neither recorded nor answered.
            connection->waiting = true;
            return;
        }
        if (response.delayMs > 0) {
            connection->waiting = true;
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(response.delayMs, this, [this, guarded, request, response] {
                // The socket may be deleted before the timer fires, which empties the QPointer;
                // after stop() it can also still exist without an entry, so both are checked.
                if (!guarded || !m_connections.contains(guarded.data()))
                    return;
                // Cleared before sending, because an endless response sets the flag again and must
                // keep it.
                m_connections.value(guarded.data())->waiting = false;
                sendResponse(guarded.data(), request, response);
                // Requests that arrived during the delay are already in the buffer and may bring
                // no further readyRead, so they are processed here.
                if (m_connections.contains(guarded.data()))
                    processBuffer(guarded.data());
            });
            return;
        }
        sendResponse(socket, request, response);
        // Sending may have ended the connection, so the loop goes on only if its entry still
        // exists.
        connection = m_connections.value(socket);
    }
}

void LoopbackHttpServer::sendResponse(QTcpSocket* socket, const Request& request, const Response& response)
{
    if (response.endlessChunks) {
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        out += "Transfer-Encoding: chunked\r\n\r\n";
        socket->write(out);
        // The connection serves nothing else from now on.
        m_connections.value(socket)->waiting = true;
        // Each time the socket passes bytes on, the queue is topped up again.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { streamChunks(socket); });
        streamChunks(socket);
        return;
    }
    const bool closeAfter = request.header("Connection").toLower() == "close";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // A HEAD request gets the length of the full body, though the body itself is left out below.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (request.method != "HEAD")
        out += response.body;
    socket->write(out);
    // Closing waits until the queued response has been written.
    if (closeAfter)
        socket->disconnectFromHost();
}

void LoopbackHttpServer::streamChunks(QTcpSocket* socket)
{
    // One chunk is its size in hexadecimal, "10000" for 65536 bytes, then the data, each followed
    // by a line break: 65545 bytes on the wire.
    static const QByteArray chunk =
        QByteArray::number(StreamChunkBytes, 16) + "\r\n" + QByteArray(StreamChunkBytes, 'v') + "\r\n";
    // Stops at 262144 queued bytes, which four chunks pass when none has left yet, so memory stays
    // bounded with a slow client. m_streamed adds up the data of all connections and is not reset
    // by stop(), so MaxStreamBytes is a total for the server object.
    while (m_connections.contains(socket) && socket->state() == QAbstractSocket::ConnectedState &&
           socket->bytesToWrite() < StreamQueueBytes && m_streamed.load() < MaxStreamBytes) {
        socket->write(chunk);
        m_streamed += StreamChunkBytes;
    }
}

LoopbackHttpServer::Response LoopbackHttpServer::responseFor(const Request& request) const
{
    // The path must match exactly: a script for "/api" does not answer "/api/users/@me".
    const auto it = m_handlers.constFind(request.path());
    if (it == m_handlers.constEnd())
        return Response::withStatus(404);
    return (*it)(request);
}
