/*
 * Joins two ways of talking to Discord behind callback-style methods: web requests through
 * m_network and commands to the desktop client through m_ipc. A caller hands over a callback with
 * an untyped userData pointer, and the answer waits in m_queue as a closure until a later run of
 * the queue. That delay keeps a caller from being re-entered in the middle of its own call.
 */
#pragma once

#include "discord/DiscordIpcConnection.h"
#include "discord/discord_sdk.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>

class DiscordAuthorizationListener;
class QNetworkReply;
class QUrlQuery;

// What stands behind one Discord_Client handle. Lives on the GUI thread; every answer is queued and handed to the
// caller's callback only by runCallbacks.
class DiscordClient : public QObject
{
    Q_OBJECT

public:
    // Half a minute, as Qt counts request timeouts in milliseconds.
    static constexpr int RequestTimeoutMs = 30000;
    static constexpr qint64 MaxReplyBytes = 64 * 1024;

    explicit DiscordClient(QObject* parent = nullptr);
    ~DiscordClient() override;

    static void runAllCallbacks();

    // userData is a bare pointer that is not owned here, so the caller must keep its target alive
    // for as long as the callback can still run.
    void setLogCallback(Discord_Client_LogCallback callback, void* userData, discordpp::LoggingSeverity minSeverity);
    void setStatusCallback(Discord_Client_StatusChangedCallback callback, void* userData);
    void setOpenUrlCallback(Discord_Client_OpenUrlCallback callback, void* userData);

    static Discord_AuthorizationCodeVerifier createVerifier();

    void authorize(const Discord_AuthorizationArgs& args, Discord_Client_AuthorizationCallback callback,
                   void* userData);
    void getToken(uint64_t applicationId, const std::string& code, const std::string& verifier,
                  const std::string& redirectUri, Discord_Client_TokenExchangeCallback callback, void* userData);
    void refreshToken(uint64_t applicationId, const std::string& token, Discord_Client_TokenExchangeCallback callback,
                      void* userData);
    void updateToken(discordpp::AuthorizationTokenType type, const std::string& token,
                     Discord_Client_UpdateTokenCallback callback, void* userData);
    void connectClient();
    void disconnectClient();
    bool currentUser(Discord_UserHandle* user) const;
    void updateRichPresence(const Discord_Activity& activity, Discord_Client_UpdateRichPresenceCallback callback,
                            void* userData);
    void clearRichPresence();

private:
    // The closure takes no parameters, so the callback and its arguments have to be bound in it,
    // by value where they would not outlive the call that posts them.
    void post(std::function<void()> callback);
    void runCallbacks();
    void log(discordpp::LoggingSeverity severity, const QString& message);
    void setStatus(discordpp::Client::Status status, discordpp::Client::Error error, int32_t detail);
    void postTokenRequest(const QUrlQuery& form, Discord_Client_TokenExchangeCallback callback, void* userData);
    QNetworkReply* startRequest(QNetworkRequest request, const QByteArray* postBody);

    QNetworkAccessManager m_network;
    DiscordIpcConnection m_ipc;
    std::deque<std::function<void()>> m_queue;
    Discord_Client_LogCallback m_logCallback = nullptr;
    void* m_logUserData = nullptr;
    discordpp::LoggingSeverity m_minSeverity = discordpp::LoggingSeverity::Info;
    Discord_Client_StatusChangedCallback m_statusCallback = nullptr;
    void* m_statusUserData = nullptr;
    Discord_Client_OpenUrlCallback m_openUrlCallback = nullptr;
    void* m_openUrlUserData = nullptr;
    // A QPointer turns null by itself when its object is destroyed, so this one and the next can
    // be deleted elsewhere without leaving a dangling pointer here. Test them before use.
    QPointer<DiscordAuthorizationListener> m_listener;
    QPointer<QNetworkReply> m_userReply;
    // Held in memory only, never written anywhere.
    QByteArray m_accessToken;
    QString m_applicationId;
    Discord_UserHandle m_user;
    bool m_ready = false;
};
