#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>

class QTcpServer;
class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 for tests: answers from per-path scripts and records every request. Plain HTTP,
// or HTTPS after useTls. Lives on the thread that created it; requests are served by that thread's event loop.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray target;  // path and query exactly as sent on the request line
        HeaderList headers; // in the order sent, names as sent
        QByteArray body;

        QString path() const;
        QString query() const;
        bool hasHeader(const QByteArray& name) const;
        QByteArray header(const QByteArray& name) const; // case-insensitive; empty when absent
    };

    struct Response
    {
        int status = 200;
        HeaderList headers; // Content-Length is added by the server
        QByteArray body;
        int delayMs = 0;
        bool neverAnswer = false; // keep the connection open and send nothing
        // A chunked body without end, written as fast as the client takes it, until the client closes or
        // MaxStreamBytes have gone.
        bool endlessChunks = false;

        static Response withStatus(int status, const QByteArray& body = {});
        static Response json(const QByteArray& body, int status = 200);
        static Response silent();
    };

    using Handler = std::function<Response(const Request&)>;

    static constexpr qint64 MaxStreamBytes = 1024LL * 1024 * 1024;

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    bool start(); // binds 127.0.0.1 on a free port
    void stop();
    bool isListening() const;
    quint16 port() const;
    QUrl baseUrl() const; // "http://127.0.0.1:<port>" ("https://" in TLS mode)
    QUrl url(const QString& pathAndQuery) const;

    // Serves HTTPS from then on with this certificate chain (server certificate first) and private key, both PEM.
    // Call before start(); false when the PEM does not parse or the server is already listening.
    bool useTls(const QByteArray& certificateChainPem, const QByteArray& privateKeyPem);
    bool isTls() const { return m_tls; }

    // Scripts are chosen by the request's path without its query. Unscripted paths answer 404.
    void setResponse(const QString& path, const Response& response);
    void setHandler(const QString& path, const Handler& handler);
    void clearResponses();

    QList<Request> requests() const;
    int requestCount() const;
    // Client connections still open.
    int connectionCount() const { return m_connections.size(); }
    Request lastRequest() const;
    void clearRequests();
    // Body bytes of endless replies handed to the sockets so far; readable from any thread.
    qint64 streamedBytes() const { return m_streamed.load(); }

signals:
    void requestReceived(const LoopbackHttpServer::Request& request);

private:
    struct Connection;

    void handleNewConnection();
    void handleReadyRead(QTcpSocket* socket);
    void processBuffer(QTcpSocket* socket);
    void sendResponse(QTcpSocket* socket, const Request& request, const Response& response);
    void streamChunks(QTcpSocket* socket);
    Response responseFor(const Request& request) const;

    QTcpServer* m_server = nullptr;
    QHash<QString, Handler> m_handlers;
    QList<Request> m_requests;
    QHash<QTcpSocket*, Connection*> m_connections;
    std::atomic<qint64> m_streamed{0};
    bool m_tls = false;
};

Q_DECLARE_METATYPE(LoopbackHttpServer::Request)
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
