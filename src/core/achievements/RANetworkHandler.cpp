/*
 * Sends the achievements client's requests and image downloads through one QNetworkAccessManager
 * that lives on the handler's own thread. Public calls copy their input and post it there; the
 * send methods check the address against the web service policy, start the reply under a size
 * watch and an inactivity timer, and enter it in a pending map. The finished handlers take the
 * entry out again before they call back, and an abort empties the maps first, so a reply without
 * an entry is simply dropped. The manager and both maps are worked on from the network thread and
 * therefore have no lock. Shutdown aborts what is pending, deletes the manager on its own thread
 * and then ends that thread.
 */
#include "achievements/RANetworkHandler.h"

#include "services/WebServicePolicy.h"

#include <QDebug>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// Marks a reply that the inactivity timer aborted, since Qt reports the same error code for it as
// for a real cancellation.
const char* const timedOutProperty = "vistrelTimedOut";
constexpr int clauseBufferSize = 64;

// Answers a request that never got a reply. The callback runs at once on the calling thread, and
// the body must be a terminated text because its length is measured here.
void answer(rc_client_server_callback_t callback, void* callbackData, const char* body, int status)
{
    if (!callback)
        return;
    rc_api_server_response_t response;
    response.body = body;
    response.body_length = std::strlen(body);
    response.http_status_code = status;
    callback(&response, callbackData);
}

// Statuses that Qt turns into reply errors although the exchange itself completed.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // The range tests rely on the order of Qt's enum, where the content errors and the server
    // errors form two blocks. A 404 arrives as ContentNotFoundError, which lies in the first
    // block.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// A refused or timed-out reply is ruled out first, because it may already carry a status from its
// header although the body was cut off. A connection lost in mid-body also has a status and fails
// at the last test.
bool completedAtHttpLevel(const QNetworkReply* reply)
{
    if (WebServicePolicy::wasRefused(reply) || reply->property(timedOutProperty).toBool())
        return false;
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    return reply->error() == QNetworkReply::NoError || isHttpStatusError(reply->error());
}

QString transportErrorText(const QNetworkReply* reply)
{
    if (reply->property(timedOutProperty).toBool())
        return QStringLiteral("Transfer timed out");
    return WebServicePolicy::errorText(reply);
}

} // namespace

RANetworkHandler::RANetworkHandler(QObject* parent)
    : QObject(parent), m_formContentType(QByteArrayLiteral("application/x-www-form-urlencoded"))
{
    startThread();
}

// Which thread this is must be known before shutdown() runs. When the thread deletes itself, the
// pointer may already dangle, so m_threadDeletesItself is tested before isFinished() is called on
// it.
RANetworkHandler::~RANetworkHandler()
{
    QThread* thread = m_networkThread;
    const bool onOwnThread = QThread::currentThread() == thread;
    shutdown();
    if (!thread || onOwnThread || m_threadDeletesItself)
        return;
    // A thread that outlived the bounded wait is left running: deleting a running QThread ends the process.
    if (thread->isFinished())
        delete thread;
}

void RANetworkHandler::startThread()
{
    m_networkThread = new QThread();
    m_networkThread->setObjectName(QStringLiteral("RANetworkThread"));
    // Qt moves only objects without a parent to another thread, so the handler must have none at
    // this point. The manager is then created by a queued call, because it has to belong to the
    // thread that uses it.
    moveToThread(m_networkThread);
    m_networkThread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(this, &RANetworkHandler::createNetworkManager, Qt::QueuedConnection);
}

// The queued call may run after shutdown() has been requested; no manager is created then.
void RANetworkHandler::createNetworkManager()
{
    if (m_manager || m_shutDown.load())
        return;
    m_manager = new QNetworkAccessManager(this);
}

bool RANetworkHandler::runOnNetworkThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == m_networkThread) {
        work();
        return true;
    }
    if (m_networkThread->isFinished())
        return false;
    // Not a blocking queued call: that would wait for ever on a thread that shutdown() has just ended.
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        this,
        [work, done] {
            work();
            done->release();
        },
        Qt::QueuedConnection);
    // Wakes every 20 ms to see whether the thread has ended. The last tryAcquire catches work that
    // finished between the time-out and that check.
    while (!done->tryAcquire(1, 20)) {
        if (m_networkThread->isFinished())
            return done->tryAcquire();
    }
    return true;
}

void RANetworkHandler::setUserAgent(rc_client_t* client, const QString& version, const QString& operatingSystem)
{
    // Capturing the texts by reference works because the call waits until the lambda has run or
    // the thread has ended.
    runOnNetworkThread([this, client, &version, &operatingSystem] {
        QString clause;
        if (!client) {
            qWarning() << "RA Network: rc_client_t* is null, rcheevos clause will be empty for User-Agent.";
        } else {
            char buffer[clauseBufferSize] = {};
            const size_t length = rc_client_get_user_agent_clause(client, buffer, sizeof(buffer));
            // The length does not count the terminator, so a 64-byte buffer holds a clause of up
            // to 63 bytes; a length of 64 is reported as needing 65.
            if (length < sizeof(buffer)) {
                clause = QString::fromUtf8(buffer, static_cast<qsizetype>(length));
            } else {
                qWarning().nospace() << "RA Network: rcheevos_user_agent_clause buffer (size " << clauseBufferSize
                                     << ") was too small. Required: " << length + 1
                                     << " bytes. RetroAchievements clause will be empty.";
            }
        }
        m_userAgent = buildUserAgent(version, operatingSystem, clause).toUtf8();
    });
}

QString RANetworkHandler::buildUserAgent(const QString& version, const QString& operatingSystem, const QString& clause)
{
    // The three-argument arg() fills the places in one pass, so a "%1" inside an inserted text is
    // not replaced again. The outer trim removes the blank that an empty clause leaves at the end.
    return QStringLiteral("Vistrel/%1 (%2) %3").arg(version, operatingSystem, clause.trimmed()).trimmed();
}

// The texts are copied before this returns, because the client's request record is valid only
// during the call.
void RANetworkHandler::performRequest(const rc_api_request_t* request, rc_client_server_callback_t callback,
                                      void* callbackData)
{
    if (!request || !request->url) {
        answer(callback, callbackData, "RA Network: Reply creation failed.", RC_API_SERVER_RESPONSE_CLIENT_ERROR);
        return;
    }
    const QByteArray url(request->url);
    const QByteArray formData(request->post_data ? request->post_data : "");
    // Taken when the client sends its next request from inside a reply callback. After a shutdown
    // this path ends in sendRequest, which finds no manager and answers with an error.
    if (QThread::currentThread() == m_networkThread) {
        sendRequest(url, formData, callback, callbackData);
        return;
    }
    // Once the network thread has ended, a posted request would stay in its queue without an
    // answer.
    if (m_shutDown.load()) {
        answer(callback, callbackData, "RA Network: Handler shut down.", RC_API_SERVER_RESPONSE_CLIENT_ERROR);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, url, formData, callback, callbackData] { sendRequest(url, formData, callback, callbackData); },
        Qt::QueuedConnection);
}

void RANetworkHandler::sendRequest(const QByteArray& urlText, const QByteArray& formData,
                                   rc_client_server_callback_t callback, void* callbackData)
{
    // Strict parsing gives an invalid address for badly encoded text instead of repairing it.
    const QUrl url = QUrl::fromEncoded(urlText, QUrl::StrictMode);
    if (!m_manager || !WebServicePolicy::isPermitted(url)) {
        qWarning().noquote() << "RA Network: Failed to create QNetworkReply for" << WebServicePolicy::loggedUrl(url);
        answer(callback, callbackData, "RA Network: Reply creation failed.", RC_API_SERVER_RESPONSE_CLIENT_ERROR);
        return;
    }
    QNetworkRequest request = WebServicePolicy::request(url, 0);
    request.setRawHeader("User-Agent", m_userAgent);
    QNetworkReply* reply = nullptr;
    if (!formData.isEmpty()) {
        // 10.6's requests name no content type; the service reads forms only.
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_formContentType);
        reply = m_manager->post(request, formData);
    } else {
        reply = m_manager->get(request);
    }
    if (!reply) {
        qWarning().noquote() << "RA Network: Failed to create QNetworkReply for" << WebServicePolicy::loggedUrl(url);
        answer(callback, callbackData, "RA Network: Reply creation failed.", RC_API_SERVER_RESPONSE_CLIENT_ERROR);
        return;
    }
    watchTransfer(reply, MaxReplyBytes);
    auto* context = new AsyncRequestContext;
    context->callback = callback;
    context->callbackData = callbackData;
    // The entry must exist when the finished handler runs, since a reply without one is taken for
    // an aborted request and its callback is skipped.
    m_pendingRequests.emplace(reply, context);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleNetworkReplyFinished(reply); });
}

// The timer is a child of the reply and goes with it. Progress in either direction restarts it, so
// the limit applies to silence and not to the whole transfer: with 30 seconds, a slow download may
// take minutes as long as data keeps coming. A limit of zero or less sets no timer.
void RANetworkHandler::watchTransfer(QNetworkReply* reply, qint64 maxBodyBytes)
{
    WebServicePolicy::watch(reply, maxBodyBytes);
    const int timeoutMs = m_transferTimeoutMs.load();
    if (timeoutMs <= 0)
        return;
    // Our own inactivity timer rather than Qt's: Qt reports its time-out as a cancellation, which the client must
    // not take for one (a cancellation is final, a time-out may be retried).
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(timeoutMs);
    connect(timer, &QTimer::timeout, reply, [reply] {
        // The mark has to be set before abort(), which makes the finished signal fire; the handler
        // reads the mark to choose a retryable status.
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::uploadProgress, timer, qOverload<>(&QTimer::start));
    timer->start();
}

void RANetworkHandler::handleNetworkReplyFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    const auto found = m_pendingRequests.find(reply);
    if (found == m_pendingRequests.end()) {
        reply->deleteLater();
        return;
    }
    std::unique_ptr<AsyncRequestContext> context(found->second);
    // Removed before the callback runs, because the callback may send further requests or abort
    // the pending ones, and both change the map. The unique_ptr keeps the texts alive until the
    // callback is done.
    m_pendingRequests.erase(found);
    if (!context->callback) {
        reply->deleteLater();
        return;
    }

    rc_api_server_response_t response;
    if (completedAtHttpLevel(reply)) {
        context->responseBody = WebServicePolicy::takeBody(reply);
        response.body = context->responseBody.constData();
        response.body_length = static_cast<size_t>(context->responseBody.size());
        response.http_status_code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError) {
            qWarning().noquote() << "RA Network: HTTP status" << response.http_status_code << "from"
                                 << WebServicePolicy::loggedUrl(reply->url());
        }
    } else {
        // Refusals and time-outs also end in an abort, so a cancellation is what remains after
        // both are excluded.
        const bool cancelled = reply->error() == QNetworkReply::OperationCanceledError &&
                               !WebServicePolicy::wasRefused(reply) && !reply->property(timedOutProperty).toBool();
        const QString text = transportErrorText(reply);
        context->errorText = text.toUtf8();
        response.body = context->errorText.constData();
        response.body_length = static_cast<size_t>(context->errorText.size());
        response.http_status_code =
            cancelled ? RC_API_SERVER_RESPONSE_CLIENT_ERROR : RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR;
        if (!cancelled) {
            qWarning().noquote() << "RA Network: Error -" << WebServicePolicy::loggedUrl(reply->request().url())
                                 << text;
        }
    }
    // The client processes the response here, on this thread.
    context->callback(&response, context->callbackData);
    // This runs inside the reply's own signal, so the reply may not be deleted directly.
    reply->deleteLater();
}

// After a shutdown the callback runs on the caller's thread before this returns; otherwise it runs
// on the network thread.
void RANetworkHandler::downloadImage(QUrl url, ImageCallback callback)
{
    if (QThread::currentThread() == m_networkThread) {
        sendImageRequest(url, callback);
        return;
    }
    if (m_shutDown.load()) {
        if (callback)
            callback(QByteArray());
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, url, callback] { sendImageRequest(url, callback); }, Qt::QueuedConnection);
}

void RANetworkHandler::sendImageRequest(const QUrl& url, const ImageCallback& callback)
{
    QNetworkReply* reply = nullptr;
    if (m_manager && WebServicePolicy::isPermitted(url)) {
        QNetworkRequest request = WebServicePolicy::request(url, 0);
        request.setRawHeader("User-Agent", m_userAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        reply = m_manager->get(request);
    }
    if (!reply) {
        if (callback)
            callback(QByteArray());
        return;
    }
    watchTransfer(reply, MaxImageBytes);
    m_pendingImages.emplace(reply, url);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, callback] { handleImageReplyFinished(reply, callback); });
}

void RANetworkHandler::handleImageReplyFinished(QNetworkReply* reply, const ImageCallback& callback)
{
    const auto found = m_pendingImages.find(reply);
    if (found != m_pendingImages.end()) {
        m_pendingImages.erase(found);
        QByteArray body;
        // Unlike a client request, an image with an HTTP error status counts as failed, so the
        // body of an error page is not handed out as picture data.
        if (reply->error() == QNetworkReply::NoError && !WebServicePolicy::wasRefused(reply))
            body = WebServicePolicy::takeBody(reply);
        if (callback)
            callback(body);
    }
    reply->deleteLater();
}

void RANetworkHandler::abortAll()
{
    runOnNetworkThread([this] {
        abortPendingRequests();
        abortImageDownloads();
    });
}

// The map is copied and cleared first, so that a finished handler still to come finds no entry and
// does not call back.
void RANetworkHandler::abortPendingRequests()
{
    const auto pending = m_pendingRequests;
    m_pendingRequests.clear();
    for (const auto& [reply, context] : pending) {
        if (reply->isRunning()) {
            // Disconnected before the abort, because abort() emits the finished signal. The
            // contexts are freed without an answer to the client.
            disconnect(reply, &QNetworkReply::finished, this, nullptr);
            reply->abort();
        }
        reply->deleteLater();
        delete context;
    }
}

void RANetworkHandler::abortImageDownloads()
{
    const auto pending = m_pendingImages;
    m_pendingImages.clear();
    for (const auto& entry : pending) {
        QNetworkReply* reply = entry.first;
        if (reply->isRunning()) {
            disconnect(reply, &QNetworkReply::finished, this, nullptr);
            reply->abort();
        }
        reply->deleteLater();
    }
}

// The contexts belong to the map and not to the replies, so they are freed before the manager
// takes the replies with it.
void RANetworkHandler::releaseNetwork()
{
    abortPendingRequests();
    abortImageDownloads();
    // Deleting the manager here, on its thread, closes its connections and deletes the replies with it.
    delete m_manager;
    m_manager = nullptr;
}

void RANetworkHandler::shutdown()
{
    // The exchange lets just the first of several callers do the work.
    if (m_shutDown.exchange(true))
        return;
    QThread* thread = m_networkThread;
    // A thread cannot wait for its own end. It is told to quit, and its object is deleted once it
    // has finished.
    if (QThread::currentThread() == thread) {
        releaseNetwork();
        m_threadDeletesItself = true;
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->quit();
        return;
    }
    // Queued behind sends already posted from other threads; those start first and are then
    // aborted by the clean-up.
    QMetaObject::invokeMethod(
        this,
        [this, thread] {
            releaseNetwork();
            thread->quit();
        },
        Qt::QueuedConnection);
    if (!thread->wait(ShutdownWaitMs))
        qWarning() << "RA Network: RANetworkThread did not end within" << ShutdownWaitMs << "ms.";
}
