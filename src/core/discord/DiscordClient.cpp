/*
 * Signs a user in through the browser, trades codes and refresh tokens for access tokens, reads
 * the current user and passes activity updates to m_ipc. Callers get their results through
 * m_queue: post() fills it and runAllCallbacks() delivers. A full sign-in goes createVerifier(),
 * authorize(), getToken() with that verifier and the redirect address handed back, updateToken(),
 * then connectClient(), which needs the stored token. The activity calls use the application id
 * that authorize(), getToken() or refreshToken() stored last.
 */
#include "discord/DiscordClient.h"

#include "discord/DiscordAuthorizationListener.h"
#include "services/SettingsKeys.h"
#include "services/WebServicePolicy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

const QString defaultAuthorizeUrl = QStringLiteral("https://discord.com/oauth2/authorize");
const QString defaultTokenUrl = QStringLiteral("https://discord.com/api/oauth2/token");
const QString defaultApiUrl = QStringLiteral("https://discord.com/api");
// Limits how much of an answer's error code can reach an error text.
constexpr qsizetype maxErrorCodeChars = 64;

QList<DiscordClient*>& clients()
{
    // Made at the first call, so a client created during static initialisation finds it ready.
    static QList<DiscordClient*> list;
    return list;
}

QByteArray randomUrlSafe(int bytes)
{
    // bytes must be a multiple of 4, because the generator fills whole 32-bit words. The callers
    // ask for 32 and 24, which encode to 43 and 32 characters.
    QByteArray raw(bytes, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(raw.data()),
                                         reinterpret_cast<quint32*>(raw.data() + raw.size()));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A status of 0 stands for a failure that has no HTTP status to report.
Discord_ClientResult failure(const QString& error, int32_t status = 0)
{
    Discord_ClientResult result;
    result.successful = false;
    result.error = error.toStdString();
    result.status = status;
    return result;
}

// The reply's failure without anything the service echoed back: an OAuth error code at most.
QString replyError(QNetworkReply* reply, const QJsonObject& body)
{
    QString text = WebServicePolicy::errorText(reply);
    const QString code = body.value(QStringLiteral("error")).toString().left(maxErrorCodeChars);
    // Only a code made of these plain characters is appended, so "invalid_grant" gives "
    // (invalid_grant)". Anything else, such as a sentence or an empty value, is left out.
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (plainCode.match(code).hasMatch())
        text += QStringLiteral(" (%1)").arg(code);
    return text;
}

} // namespace

DiscordClient::DiscordClient(QObject* parent) : QObject(parent)
{
    // Registered from construction to destruction, which is what lets runAllCallbacks() reach this
    // client.
    clients().append(this);
}

DiscordClient::~DiscordClient()
{
    clients().removeAll(this);
}

void DiscordClient::runAllCallbacks()
{
    // Works on a copy because a callback may create or destroy clients. A new client waits for the
    // next round.
    const QList<DiscordClient*> current = clients();
    for (DiscordClient* client : current) {
        // The copy may still hold a client that an earlier callback destroyed, so the pointer is
        // looked up in the live list before it is used.
        if (clients().contains(client))
            client->runCallbacks();
    }
}

void DiscordClient::runCallbacks()
{
    // Only what was due on entry: a callback may queue more, which waits for the next round.
    std::deque<std::function<void()>> due;
    due.swap(m_queue);
    // A callback may delete this client. The loop then stops, and the callbacks still in the local
    // queue are dropped with it.
    const QPointer<DiscordClient> self(this);
    while (!due.empty() && self) {
        std::function<void()> callback = std::move(due.front());
        due.pop_front();
        callback();
    }
}

void DiscordClient::post(std::function<void()> callback)
{
    // The queue is not locked, so posting and running belong on the same thread.
    m_queue.push_back(std::move(callback));
}

void DiscordClient::setLogCallback(Discord_Client_LogCallback callback, void* userData,
                                   discordpp::LoggingSeverity minSeverity)
{
    m_logCallback = callback;
    m_logUserData = userData;
    m_minSeverity = minSeverity;
}

void DiscordClient::setStatusCallback(Discord_Client_StatusChangedCallback callback, void* userData)
{
    m_statusCallback = callback;
    m_statusUserData = userData;
}

void DiscordClient::setOpenUrlCallback(Discord_Client_OpenUrlCallback callback, void* userData)
{
    m_openUrlCallback = callback;
    m_openUrlUserData = userData;
}

void DiscordClient::log(discordpp::LoggingSeverity severity, const QString& message)
{
    // Filtered when the message is made, not when it is delivered: a later change of the minimum
    // does not affect messages already queued.
    if (!m_logCallback || int(severity) < int(m_minSeverity))
        return;
    post([this, severity, text = message.toStdString()] { m_logCallback(text, severity, m_logUserData); });
}

void DiscordClient::setStatus(discordpp::Client::Status status, discordpp::Client::Error error, int32_t detail)
{
    // A status change is not kept for later: with no callback set at this moment it is lost.
    if (!m_statusCallback)
        return;
    post([this, status, error, detail] { m_statusCallback(status, error, detail, m_statusUserData); });
}

Discord_AuthorizationCodeVerifier DiscordClient::createVerifier()
{
    // 32 random bytes give the 43 characters RFC 7636 asks for at least.
    Discord_AuthorizationCodeVerifier verifier;
    // The verifier is the encoded text itself, and the challenge is the hash of that text, not of
    // the raw random bytes. The service repeats the same calculation on the verifier it gets from
    // getToken().
    const QByteArray secret = randomUrlSafe(32);
    verifier.verifier = secret.toStdString();
    verifier.challenge = QCryptographicHash::hash(secret, QCryptographicHash::Sha256)
                             .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                             .toStdString();
    return verifier;
}

void DiscordClient::authorize(const Discord_AuthorizationArgs& args, Discord_Client_AuthorizationCallback callback,
                              void* userData)
{
    // Even an immediate refusal is queued, so the callback does not run before authorize() has
    // returned.
    auto fail = [this, callback, userData](const QString& error) {
        post([callback, userData, result = failure(error)]() mutable {
            callback(&result, std::string(), std::string(), userData);
        });
    };
    // One authorization at a time: a new one retires the listener of the one before.
    if (m_listener)
        m_listener->deleteLater();
    m_applicationId = QString::number(args.clientId);
    QUrl url = WebServicePolicy::serviceUrl(SettingsKeys::DISCORD_AUTHORIZE_URL, defaultAuthorizeUrl, QString());
    if (!url.isValid()) {
        fail(QStringLiteral("the authorization address is refused"));
        return;
    }
    // Ties the browser's answer to this attempt. The listener refuses a redirect that carries
    // another value.
    const QString state = QString::fromLatin1(randomUrlSafe(24));
    auto* listener = new DiscordAuthorizationListener(state, this);
    if (!listener->listen()) {
        // Nothing is connected to this listener yet, so it can be deleted on the spot.
        delete listener;
        fail(QStringLiteral("no local port for the browser's answer"));
        return;
    }
    m_listener = listener;
    // Kept for the callback as well as the request: the token request has to repeat exactly the
    // address used here, and its port differs from one attempt to the next.
    const QUrl redirect = listener->redirectUri();
    connect(listener, &DiscordAuthorizationListener::onFinished, this,
            [this, listener, callback, userData, redirect](const QString& code, const QString& error) {
                // This runs inside the listener's own signal, so the deletion has to wait for the
                // event loop.
                listener->deleteLater();
                if (!error.isEmpty()) {
                    log(discordpp::LoggingSeverity::Warning, QStringLiteral("Authorization ended: %1").arg(error));
                    post([callback, userData, result = failure(error)]() mutable {
                        callback(&result, std::string(), std::string(), userData);
                    });
                    return;
                }
                // Hands over the code and the redirect address together, since getToken() needs
                // both.
                post([callback, userData, code = code.toStdString(),
                      uri = redirect.toString(QUrl::FullyEncoded).toStdString()]() mutable {
                    Discord_ClientResult result;
                    callback(&result, code, uri, userData);
                });
            });
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), m_applicationId);
    query.addQueryItem(QStringLiteral("scope"), QString::fromStdString(args.scopes));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirect.toString(QUrl::FullyEncoded));
    // Only the challenge goes through the browser. The verifier stays with the caller until
    // getToken() sends it.
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromStdString(args.codeChallenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Every value fully percent-encoded: QUrlQuery would leave "+" as it is, which the service reads as a space.
    QString encoded;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!encoded.isEmpty())
            encoded += QLatin1Char('&');
        encoded += key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // The text is encoded already, so strict mode takes it as it stands. It replaces any query the
    // configured address had.
    url.setQuery(encoded, QUrl::StrictMode);
    log(discordpp::LoggingSeverity::Info,
        QStringLiteral("Authorization started in the browser at %1").arg(WebServicePolicy::loggedUrl(url)));
    if (m_openUrlCallback) {
        post([this, address = url.toString(QUrl::FullyEncoded).toStdString()] {
            // Checked again because the callback may have been cleared between queueing and
            // delivery.
            if (m_openUrlCallback)
                m_openUrlCallback(address, m_openUrlUserData);
        });
    }
}

QNetworkReply* DiscordClient::startRequest(QNetworkRequest request, const QByteArray* postBody)
{
    // A null body means GET. Both the token and the user request pass through here, so the size
    // limit is set for both in one place.
    QNetworkReply* reply = postBody ? m_network.post(request, *postBody) : m_network.get(request);
    WebServicePolicy::watch(reply, MaxReplyBytes);
    return reply;
}

void DiscordClient::getToken(uint64_t applicationId, const std::string& code, const std::string& verifier,
                             const std::string& redirectUri, Discord_Client_TokenExchangeCallback callback,
                             void* userData)
{
    m_applicationId = QString::number(applicationId);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
    // Must equal the address given to authorize(), which its callback hands back along with the
    // code.
    form.addQueryItem(QStringLiteral("redirect_uri"), QString::fromStdString(redirectUri));
    form.addQueryItem(QStringLiteral("client_id"), m_applicationId);
    // Proves that this request comes from whoever made the challenge, so a code alone is not
    // enough.
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromStdString(verifier));
    postTokenRequest(form, callback, userData);
}

void DiscordClient::refreshToken(uint64_t applicationId, const std::string& token,
                                 Discord_Client_TokenExchangeCallback callback, void* userData)
{
    m_applicationId = QString::number(applicationId);
    QUrlQuery form;
    // Needs neither verifier nor redirect address: the stored refresh token stands in for the
    // browser step.
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromStdString(token));
    form.addQueryItem(QStringLiteral("client_id"), m_applicationId);
    postTokenRequest(form, callback, userData);
}

void DiscordClient::postTokenRequest(const QUrlQuery& form, Discord_Client_TokenExchangeCallback callback,
                                     void* userData)
{
    const QUrl url = WebServicePolicy::serviceUrl(SettingsKeys::DISCORD_TOKEN_URL, defaultTokenUrl, QString());
    if (!url.isValid()) {
        // The caller still gets its one callback, with empty tokens and a lifetime of 0.
        post([callback, userData, result = failure(QStringLiteral("the token address is refused"))]() mutable {
            callback(&result, {}, {}, discordpp::AuthorizationTokenType::Bearer, 0, {}, userData);
        });
        return;
    }
    QNetworkRequest request = WebServicePolicy::request(url, RequestTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QString body;
    // Encoded by hand for the same reason as the query in authorize(): a "+" in a code or token
    // goes out as %2B instead of being read as a space.
    for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
        if (!body.isEmpty())
            body += QLatin1Char('&');
        body += key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // Loses nothing: the keys are plain ASCII and the values are percent-encoded.
    const QByteArray encoded = body.toLatin1();
    QNetworkReply* reply = startRequest(request, &encoded);
    // With this client as the context, the handler is not called once the client has been
    // destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback, userData] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Read before the error check, because a refused request can carry its OAuth error code in
        // the body. A body that is not JSON becomes an empty object.
        const QJsonObject body = QJsonDocument::fromJson(WebServicePolicy::takeBody(reply)).object();
        const std::string access = body.value(QStringLiteral("access_token")).toString().toStdString();
        // A successful HTTP answer without an access token is a failure too.
        if (reply->error() != QNetworkReply::NoError || access.empty()) {
            const QString error = reply->error() != QNetworkReply::NoError
                                      ? replyError(reply, body)
                                      : QStringLiteral("the token answer holds no access token");
            log(discordpp::LoggingSeverity::Warning, QStringLiteral("Token request failed: %1").arg(error));
            post([callback, userData, result = failure(error, status)]() mutable {
                callback(&result, {}, {}, discordpp::AuthorizationTokenType::Bearer, 0, {}, userData);
            });
            return;
        }
        const std::string refresh = body.value(QStringLiteral("refresh_token")).toString().toStdString();
        const double expires = body.value(QStringLiteral("expires_in")).toDouble();
        // The range check keeps the conversion within int32_t: 604800 stays as it is, while a
        // missing, negative or huge value becomes 0.
        const int32_t expiresIn = expires > 0 && expires < 1e9 ? int32_t(expires) : 0;
        const std::string scope = body.value(QStringLiteral("scope")).toString().toStdString();
        // Only passed on, not stored: the client uses a token after updateToken() was called with
        // it.
        post([callback, userData, access, refresh, expiresIn, scope, status]() mutable {
            Discord_ClientResult result;
            result.status = status;
            callback(&result, access, refresh, discordpp::AuthorizationTokenType::Bearer, expiresIn, scope, userData);
        });
    });
}

void DiscordClient::updateToken(discordpp::AuthorizationTokenType type, const std::string& token,
                                Discord_Client_UpdateTokenCallback callback, void* userData)
{
    Discord_ClientResult result;
    // A refused token leaves the one stored before in place.
    if (type != discordpp::AuthorizationTokenType::Bearer || token.empty()) {
        result = failure(QStringLiteral("only a non-empty bearer token is accepted"));
    } else {
        // Sends nothing by itself. The next connectClient() is what puts the token to use.
        m_accessToken = QByteArray::fromStdString(token);
    }
    post([callback, userData, result]() mutable { callback(&result, userData); });
}

void DiscordClient::connectClient()
{
    using Status = discordpp::Client::Status;
    using Error = discordpp::Client::Error;
    // Aborting makes the older request's handler run with a cancelled error, which it ignores, so
    // only the new request reports a status.
    if (m_userReply)
        m_userReply->abort();
    setStatus(Status::Connecting, Error::None, 0);
    const QUrl url =
        WebServicePolicy::serviceUrl(SettingsKeys::DISCORD_API_URL, defaultApiUrl, QStringLiteral("/users/@me"));
    // Without a valid address or a token no request is made, and the caller sees Connecting
    // followed by Disconnected.
    if (!url.isValid() || m_accessToken.isEmpty()) {
        setStatus(Status::Disconnected, Error::ConnectionFailed, 0);
        return;
    }
    QNetworkRequest request = WebServicePolicy::request(url, RequestTimeoutMs);
    request.setRawHeader("Authorization", QByteArrayLiteral("Bearer ") + m_accessToken);
    QNetworkReply* reply = startRequest(request, nullptr);
    m_userReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject body = QJsonDocument::fromJson(WebServicePolicy::takeBody(reply)).object();
        // A cancelled request was dropped by connectClient() or disconnectClient() and reports
        // nothing. One stopped by the web service policy also ends as cancelled, but counts as a
        // failure and goes on to the next check.
        if (reply->error() == QNetworkReply::OperationCanceledError && !WebServicePolicy::wasRefused(reply))
            return;
        if (reply->error() != QNetworkReply::NoError) {
            log(discordpp::LoggingSeverity::Warning,
                QStringLiteral("Current user request failed: %1").arg(replyError(reply, body)));
            setStatus(Status::Disconnected, Error::ConnectionFailed, status);
            return;
        }
        static const QRegularExpression snowflake(QStringLiteral("^[0-9]{1,20}$"));
        static const QRegularExpression avatarHash(QStringLiteral("^(a_)?[0-9a-fA-F]{1,64}$"));
        Discord_UserHandle user;
        const QString id = body.value(QStringLiteral("id")).toString();
        const QString avatar = body.value(QStringLiteral("avatar")).toString();
        // Values from the answer are kept only in the expected form, otherwise they become empty.
        // Twenty digits are enough for any 64-bit id, and the avatar hash may start with "a_".
        user.id = snowflake.match(id).hasMatch() ? id.toStdString() : std::string();
        user.avatarHash = avatarHash.match(avatar).hasMatch() ? avatar.toStdString() : std::string();
        user.username = body.value(QStringLiteral("username")).toString().left(64).toStdString();
        user.cdnBase = WebServicePolicy::serviceUrl(SettingsKeys::DISCORD_CDN_URL,
                                                    QStringLiteral("https://cdn.discordapp.com"), QString())
                           .toString(QUrl::FullyEncoded)
                           .toStdString();
        m_user = user;
        // User and flag are set before the statuses are queued, so a status callback that calls
        // currentUser() already finds the user.
        m_ready = true;
        // Both are delivered in this order: there is no further step between being connected and
        // being ready.
        setStatus(Status::Connected, Error::None, 0);
        setStatus(Status::Ready, Error::None, 0);
    });
}

void DiscordClient::disconnectClient()
{
    // Ends a request under way without a failure status, since its handler ignores the
    // cancellation.
    if (m_userReply)
        m_userReply->abort();
    m_ipc.close();
    m_accessToken.clear();
    m_user = Discord_UserHandle();
    // Remembered before the flag is cleared: Disconnected is reported only for a client that had
    // become ready.
    const bool wasReady = m_ready;
    m_ready = false;
    if (wasReady)
        setStatus(discordpp::Client::Status::Disconnected, discordpp::Client::Error::None, 0);
}

bool DiscordClient::currentUser(Discord_UserHandle* user) const
{
    // On false the caller's object is left untouched.
    if (!m_ready || !user)
        return false;
    *user = m_user;
    return true;
}

void DiscordClient::updateRichPresence(const Discord_Activity& activity,
                                       Discord_Client_UpdateRichPresenceCallback callback, void* userData)
{
    const QJsonObject fields{{QStringLiteral("type"), int(activity.type)},
                             {QStringLiteral("state"), QString::fromStdString(activity.state)},
                             {QStringLiteral("details"), QString::fromStdString(activity.details)}};
    // The activity is tied to this process by its id, and clearRichPresence() names the same
    // process.
    const QJsonObject args{{QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                           {QStringLiteral("activity"), fields}};
    // The answer may come after this client is gone, so the handler holds a guarded pointer and
    // gives up when it is null.
    const QPointer<DiscordClient> self(this);
    m_ipc.send(m_applicationId, QStringLiteral("SET_ACTIVITY"), args,
               [self, callback, userData](bool ok, const QString& error) {
                   if (!self)
                       return;
                   Discord_ClientResult result = ok ? Discord_ClientResult() : failure(error);
                   // Queued like the other results, so the callback runs from runCallbacks() and
                   // not from inside the connection's handler.
                   self->post([callback, userData, result]() mutable { callback(&result, userData); });
               });
}

void DiscordClient::clearRichPresence()
{
    // With no connection nothing is sent, and the caller is not told.
    if (!m_ipc.isConnected())
        return;
    const QJsonObject args{{QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())}};
    // The same command without an activity field removes what was shown. The answer is ignored, as
    // there is no callback to pass it to.
    m_ipc.send(m_applicationId, QStringLiteral("SET_ACTIVITY"), args, [](bool, const QString&) {});
}
