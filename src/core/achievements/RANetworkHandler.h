#pragma once

#include "achievements/rc_client_types.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <map>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// One client request in flight; owned by the handler until the request ends.
struct AsyncRequestContext
{
    rc_client_server_callback_t callback = nullptr;
    void* callbackData = nullptr;
    // Must outlive the callback call: the client reads the body through a pointer.
    QByteArray responseBody;
    QByteArray errorText;
};

// The achievements client's web transport. Every request and image download, and every callback the client or an
// image requester gets, runs on the handler's own thread "RANetworkThread"; calls from other threads are re-posted
// there. A reply that completed at the HTTP level reaches the client with its status code and body, whatever the
// status; transport failures (no connection, time-out, TLS, oversized body) with
// RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR and cancellation with RC_API_SERVER_RESPONSE_CLIENT_ERROR.
class RANetworkHandler : public QObject
{
    Q_OBJECT

public:
    using ImageCallback = std::function<void(QByteArray)>;

    static constexpr int DefaultTransferTimeoutMs = 30000;
    static constexpr qint64 MaxReplyBytes = 8LL * 1024 * 1024;
    static constexpr qint64 MaxImageBytes = 1024LL * 1024;
    static constexpr int ShutdownWaitMs = 2000;

    explicit RANetworkHandler(QObject* parent = nullptr);
    ~RANetworkHandler() override;

    // Blocks until the text is in place when called from another thread.
    void setUserAgent(rc_client_t* client, const QString& version, const QString& operatingSystem);
    // As set by setUserAgent; read it after setUserAgent has returned.
    QByteArray userAgent() const { return m_userAgent; }
    static QString buildUserAgent(const QString& version, const QString& operatingSystem, const QString& clause);

    // Returns at once; the request goes out on the network thread with copies of its texts. Form data that is absent
    // or empty makes a GET, otherwise a POST of the form.
    void performRequest(const rc_api_request_t* request, rc_client_server_callback_t callback, void* callbackData);
    // The callback gets the body, or an empty array when the download failed or the image passed MaxImageBytes.
    void downloadImage(QUrl url, ImageCallback callback);
    // Returns when every pending request and image download is aborted; none of their callbacks runs afterwards.
    void abortAll();
    // Aborts everything, closes the connections and ends "RANetworkThread", waiting at most ShutdownWaitMs. Call it
    // while the caller's own event loop still runs, not from static destruction; later calls do nothing. After it,
    // requests are answered at once with RC_API_SERVER_RESPONSE_CLIENT_ERROR and images with an empty array.
    void shutdown();
    bool isShutDown() const { return m_shutDown.load(); }

    QThread* networkThread() const { return m_networkThread; }
    // Inactivity time-out of requests and images sent from now on.
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs.store(milliseconds); }

public slots:
    void handleNetworkReplyFinished(QNetworkReply* reply);

private:
    void startThread();
    void createNetworkManager();
    void sendRequest(const QByteArray& url, const QByteArray& formData, rc_client_server_callback_t callback,
                     void* callbackData);
    void sendImageRequest(const QUrl& url, const ImageCallback& callback);
    void handleImageReplyFinished(QNetworkReply* reply, const ImageCallback& callback);
    void watchTransfer(QNetworkReply* reply, qint64 maxBodyBytes);
    void abortPendingRequests();
    void abortImageDownloads();
    void releaseNetwork();
    // Runs work on the network thread and returns when it has run; false when the thread is gone first.
    bool runOnNetworkThread(const std::function<void()>& work);

    QThread* m_networkThread = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    std::map<QNetworkReply*, AsyncRequestContext*> m_pendingRequests;
    QByteArray m_formContentType;
    QByteArray m_userAgent;
    std::map<QNetworkReply*, QUrl> m_pendingImages;
    std::atomic<int> m_transferTimeoutMs{DefaultTransferTimeoutMs};
    std::atomic<bool> m_shutDown{false};
    // Set when shutdown() ran on the network thread itself: the thread object then deletes itself once finished.
    bool m_threadDeletesItself = false;
};
