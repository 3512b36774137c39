/*
 * Logs the user in to Discord, keeps the refresh token in the settings and publishes the current
 * activity. A login starts from the stored token or from the browser, then goes on from callback
 * to callback: code, tokens, token update, connection, and at last the user's name and picture.
 * The callbacks receive this object as userData and run when callbackTimer polls for them. The
 * ready flag, set once the connection reports Ready, decides whether an activity is sent or just
 * remembered.
 */
#include "discord/DiscordRichPresence.h"

#include "services/NetworkConnectivityChecker.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/WebServicePolicy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QSettings>
#include <QSysInfo>

#include <utility>

#ifndef VISTREL_DISCORD_APPLICATION_ID
#define VISTREL_DISCORD_APPLICATION_ID ""
#endif

namespace {

// One mebibyte, 1048576 bytes, passed to the watch on the picture download.
constexpr qint64 maxProfilePictureBytes = 1024 * 1024;
constexpr int profilePictureTimeoutMs = 30000;

QString severityName(discordpp::LoggingSeverity severity)
{
    switch (severity) {
    case discordpp::LoggingSeverity::Verbose:
        return QStringLiteral("Verbose");
    case discordpp::LoggingSeverity::Info:
        return QStringLiteral("Info");
    case discordpp::LoggingSeverity::Warning:
        return QStringLiteral("Warning");
    case discordpp::LoggingSeverity::Error:
        return QStringLiteral("Error");
    case discordpp::LoggingSeverity::None:
        break;
    }
    // Reached for None and for a value outside the enumeration.
    return QStringLiteral("None");
}

QString errorText(const discordpp::ClientResult& result)
{
    return QString::fromStdString(Discord_ClientResult_Error(&result));
}

// Valid only for callbacks registered with a DiscordRichPresence pointer as userData, as the calls
// below do by passing this. The cast checks nothing, and the object must still exist when the
// callback runs.
DiscordRichPresence* self(void* userData)
{
    return static_cast<DiscordRichPresence*>(userData);
}

void logCallback(std::string message, discordpp::LoggingSeverity severity, void* userData)
{
    self(userData)->processLog(std::move(message), severity);
}

void statusCallback(discordpp::Client::Status status, discordpp::Client::Error error, int32_t detail, void* userData)
{
    self(userData)->processStatusChange(status, error, detail);
}

void openUrlCallback(std::string url, void* userData)
{
    // Strict parsing turns a malformed address into an invalid QUrl instead of repairing it. The
    // signal goes out either way, so receivers have to check isValid.
    emit self(userData)->onOpenUrlRequested(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void authorizationCallback(Discord_ClientResult* result, std::string code, std::string redirectUri, void* userData)
{
    self(userData)->processAuthorization(*result, std::move(code), std::move(redirectUri));
}

// Has the same signature as tokenCallback but a different way to fail: a refused refresh falls
// back to the browser, while a refused code exchange ends the login.
void refreshCallback(Discord_ClientResult* result, std::string accessToken, std::string refreshToken,
                     discordpp::AuthorizationTokenType tokenType, int32_t expiresIn, std::string scope, void* userData)
{
    self(userData)->processRefreshTokenResponse(*result, std::move(accessToken), std::move(refreshToken), tokenType,
                                                expiresIn, std::move(scope));
}

void tokenCallback(Discord_ClientResult* result, std::string accessToken, std::string refreshToken,
                   discordpp::AuthorizationTokenType tokenType, int32_t expiresIn, std::string scope, void* userData)
{
    self(userData)->processTokenReception(*result, std::move(accessToken), std::move(refreshToken), tokenType,
                                          expiresIn, std::move(scope));
}

void updateTokenCallback(Discord_ClientResult* result, void* userData)
{
    self(userData)->processTokenUpdate(*result);
}

void richPresenceCallback(Discord_ClientResult* result, void* userData)
{
    self(userData)->processRichPresenceUpdate(*result);
}

} // namespace

DiscordRichPresence::DiscordRichPresence(QObject* parent) : QObject(parent)
{
    // Discord_Client_Drop is the deleter, so the handle is released when the last shared_ptr to it
    // goes.
    client = std::shared_ptr<Discord_Client>(Discord_Client_Init(), Discord_Client_Drop);
    codeVerifier = Discord_Client_CreateAuthorizationCodeVerifier(client.get());
    // Both values are in milliseconds: callbacks are polled twice a second, and the browser has
    // half a minute to answer.
    callbackInterval = 500;
    authenticationTimeout = 30000;
    Discord_Client_AddLogCallback(client.get(), logCallback, this, discordpp::LoggingSeverity::Info);
    Discord_Client_SetStatusChangedCallback(client.get(), statusCallback, this);
    Discord_Client_SetOpenUrlCallback(client.get(), openUrlCallback, this);
    // An activity set before the connection was ready is sent by this link as soon as it is.
    connect(this, &DiscordRichPresence::onAuthenticated, this, &DiscordRichPresence::updateRichPresence);
    connect(&callbackTimer, &QTimer::timeout, this, &DiscordRichPresence::processEvents);
    callbackTimer.start(callbackInterval);
}

DiscordRichPresence::~DiscordRichPresence()
{
    shutdown();
}

// Stopping the timer ends the polling that would deliver callbacks to this object. Exchanging the
// flag makes a second call harmless, which matters because the destructor calls this again after
// an explicit shutdown. The presence is cleared before disconnecting, while there is still a
// connection to clear it through.
void DiscordRichPresence::shutdown()
{
    callbackTimer.stop();
    if (client && std::exchange(ready, false)) {
        Discord_Client_ClearRichPresence(client.get());
        Discord_Client_Disconnect(client.get());
    }
}

QString DiscordRichPresence::getServiceUrl()
{
    return NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::DISCORD_TARGET).toString();
}

// The setting takes precedence over the id built into the program, and a blank setting counts as
// none. Text that is not a number gives 0, which isAvailable reads as no id: " 123 " yields 123,
// but "12a" yields 0 without trying the built-in id.
uint64_t DiscordRichPresence::applicationId()
{
    QString text = SettingsStore::instance()->getString(SettingsKeys::DISCORD_APPLICATION_ID, QString()).trimmed();
    if (text.isEmpty())
        text = QStringLiteral(VISTREL_DISCORD_APPLICATION_ID).trimmed();
    bool ok = false;
    const qulonglong id = text.toULongLong(&ok);
    return ok ? id : 0;
}

bool DiscordRichPresence::isAvailable()
{
    return applicationId() != 0;
}

// An explicit login reports the missing id at every attempt, an automatic one just the first time,
// so that repeated automatic attempts do not fill the log.
bool DiscordRichPresence::checkApplicationId(bool reportEveryTime)
{
    if (isAvailable())
        return true;
    if (reportEveryTime || !autoLoginReportedMissingId) {
        qCritical().noquote() << "Discord is unavailable: this build has no application id (set the CMake variable"
                              << "VISTREL_DISCORD_APPLICATION_ID or the setting" << SettingsKeys::DISCORD_APPLICATION_ID
                              << "to the id of the Discord application)";
    }
    if (!reportEveryTime)
        autoLoginReportedMissingId = true;
    return false;
}

// XOR with the same key undoes itself, so this one function serves for storing and for loading.
// The key has 32 bytes and repeats: byte 32 of a token meets key byte 0 again, and a 40-byte token
// ends at key byte 7.
QByteArray DiscordRichPresence::scrambleToken(const QByteArray& token)
{
    // Computed once per run. Where the system gives no machine id the application id takes its
    // place, and a change of that setting does not alter the key until the next start. A value
    // stored under another key does not come back as the same token.
    static const QByteArray key = [] {
        QByteArray source = QSysInfo::machineUniqueId();
        if (source.isEmpty())
            source = QByteArray::number(qulonglong(applicationId()));
        return QCryptographicHash::hash(source, QCryptographicHash::Sha256);
    }();
    QByteArray scrambled = token;
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        scrambled[i] = char(scrambled.at(i) ^ key.at(i % key.size()));
    return scrambled;
}

// A stored token that has not expired spares the user the browser; otherwise the browser
// authorization starts straight away.
void DiscordRichPresence::login()
{
    emit onLoginStarted();
    if (!checkApplicationId(true)) {
        emit onLoginFailed();
        return;
    }
    const QByteArray token = loadRefreshToken();
    if (token.isEmpty())
        startAuthorization();
    else
        refreshWithToken(token);
}

// Without a usable stored token this does not open the browser. With one it follows the same path
// as login, including the fall back to the browser if the token is refused.
void DiscordRichPresence::autoLogin()
{
    emit onLoginStarted();
    if (!checkApplicationId(false))
        return;
    const QByteArray token = loadRefreshToken();
    if (!token.isEmpty())
        refreshWithToken(token);
}

void DiscordRichPresence::logout()
{
    // Lowered before the signals below, so that a receiver which sets an activity does not publish
    // it.
    ready = false;
    username.clear();
    activityState.clear();
    activityDetails.clear();
    if (client) {
        Discord_Client_ClearRichPresence(client.get());
        Discord_Client_Disconnect(client.get());
    }
    // With the token and its expiry gone, the next login goes through the browser and autoLogin
    // has nothing to start from.
    SettingsStore::instance()->remove(SettingsKeys::DISCORD_REFRESH_TOKEN);
    SettingsStore::instance()->remove(SettingsKeys::DISCORD_TOKEN_EXPIRES);
    emit onActivityChanged(QString(), QString());
    emit onLoggedOut();
}

// The texts are kept and announced even without a connection. They reach Discord later, when
// onAuthenticated triggers updateRichPresence.
void DiscordRichPresence::setActivity(const QString& state, const QString& details)
{
    activityState = state;
    activityDetails = details;
    emit onActivityChanged(state, details);
    if (ready)
        updateRichPresence();
}

void DiscordRichPresence::clearActivity()
{
    activityState.clear();
    activityDetails.clear();
    emit onActivityChanged(QString(), QString());
    if (client && ready)
        Discord_Client_ClearRichPresence(client.get());
}

// Needs both texts: with state "Paused" and empty details nothing is sent. The result comes back
// in processRichPresenceUpdate, which just logs it.
void DiscordRichPresence::updateRichPresence()
{
    if (!ready || activityState.isEmpty() || activityDetails.isEmpty())
        return;
    Discord_Activity activity;
    Discord_Activity_Init(&activity);
    Discord_Activity_SetType(&activity, discordpp::ActivityTypes::Playing);
    Discord_Activity_SetState(&activity, activityState.toStdString());
    Discord_Activity_SetDetails(&activity, activityDetails.toStdString());
    Discord_Client_UpdateRichPresence(client.get(), &activity, richPresenceCallback, this);
}

void DiscordRichPresence::processEvents()
{
    // Callbacks run inside this call, on the thread of the timer, so the process methods may touch
    // the members without locking.
    Discord_RunCallbacks();
}

void DiscordRichPresence::processLog(std::string message, discordpp::LoggingSeverity severity)
{
    qDebug().noquote() << "[" + severityName(severity) + "]" << QString::fromStdString(message);
}

void DiscordRichPresence::processStatusChange(discordpp::Client::Status status, discordpp::Client::Error error,
                                              int32_t errorDetail)
{
    if (status == discordpp::Client::Status::Ready) {
        // Must come first: fetchUserInfo and updateRichPresence, the latter run by
        // onAuthenticated, both return at once while ready is false. When all goes well
        // onAuthenticated precedes onLoginSucceeded, because the picture is still downloading at
        // this point.
        ready = true;
        fetchUserInfo();
        emit onAuthenticated();
        return;
    }
    // A change of status without an error, such as a step on the way to Ready, passes without a
    // signal.
    if (error != discordpp::Client::Error::None) {
        qWarning().noquote() << "Connection Error:" << QString::fromStdString(Discord_Client_ErrorToString(error))
                             << "- Details:" << errorDetail;
        emit onLoginFailed();
    }
}

void DiscordRichPresence::processAuthorization(discordpp::ClientResult result, std::string code,
                                               std::string redirectUri)
{
    // Stopped whatever the result, or the timeout would report a second failure after the answer
    // had already come.
    if (authenticationTimer && authenticationTimer->isActive())
        authenticationTimer->stop();
    if (!Discord_ClientResult_Successful(&result)) {
        qWarning().noquote() << "Authentication Error:" << errorText(result);
        emit onLoginFailed();
        return;
    }
    // The verifier has to be the one whose challenge startAuthorization sent, and the redirect
    // address the one used for the authorization, or the exchange is refused.
    Discord_Client_GetToken(client.get(), applicationId(), code,
                            Discord_AuthorizationCodeVerifier_Verifier(&codeVerifier), redirectUri, tokenCallback,
                            this);
}

// The user may have revoked the stored token, so a refusal leads to a new authorization instead of
// a failed login. A success joins the path of a fresh code exchange.
void DiscordRichPresence::processRefreshTokenResponse(discordpp::ClientResult result, std::string accessToken,
                                                      std::string refreshToken,
                                                      discordpp::AuthorizationTokenType tokenType, int32_t expiresIn,
                                                      std::string scope)
{
    if (!Discord_ClientResult_Successful(&result)) {
        qWarning().noquote() << "Failed to authenticate with refresh token:" << errorText(result)
                             << "Falling back to browser authentication.";
        startAuthorization();
        return;
    }
    processTokenReception(std::move(result), std::move(accessToken), std::move(refreshToken), tokenType, expiresIn,
                          std::move(scope));
}

void DiscordRichPresence::processTokenReception(discordpp::ClientResult result, std::string accessToken,
                                                std::string refreshToken, discordpp::AuthorizationTokenType tokenType,
                                                int32_t expiresIn, std::string)
{
    if (!Discord_ClientResult_Successful(&result)) {
        qWarning().noquote() << "Failed to get token:" << errorText(result);
        emit onLoginFailed();
        return;
    }
    // Saved before the connection is attempted, so a failure further on does not cost the user the
    // token. An empty token or a lifetime of zero or less leaves the stored one untouched.
    if (!refreshToken.empty() && expiresIn > 0)
        storeRefreshToken(refreshToken, expiresIn);
    Discord_Client_UpdateToken(client.get(), tokenType, accessToken, updateTokenCallback, this);
}

void DiscordRichPresence::processTokenUpdate(discordpp::ClientResult result)
{
    if (Discord_ClientResult_Successful(&result)) {
        // Connecting waits for this answer because the connection relies on the token just handed
        // over.
        Discord_Client_Connect(client.get());
        return;
    }
    qWarning().noquote() << "Failed to update token:" << errorText(result);
    emit onLoginFailed();
}

void DiscordRichPresence::processRichPresenceUpdate(discordpp::ClientResult result)
{
    if (Discord_ClientResult_Successful(&result))
        qDebug() << "Rich Presence updated successfully!";
    else
        qWarning().noquote() << "Rich Presence update failed:" << errorText(result);
}

// An empty result means that there is no usable token. A missing expiry reads as 0, which is long
// past, so a token stored without one is not used. The last valid second is the expiry itself:
// with 1003600 stored, the token loads at 1003600 and no longer at 1003601.
QByteArray DiscordRichPresence::loadRefreshToken()
{
    SettingsStore* store = SettingsStore::instance();
    const qint64 expires = store->getInt64(SettingsKeys::DISCORD_TOKEN_EXPIRES, 0);
    if (expires < QDateTime::currentSecsSinceEpoch())
        return QByteArray();
    const QByteArray stored = store->getByteArray(SettingsKeys::DISCORD_REFRESH_TOKEN, QByteArray());
    return stored.isEmpty() ? QByteArray() : scrambleToken(stored);
}

void DiscordRichPresence::storeRefreshToken(const std::string& refreshToken, int32_t expiresIn)
{
    SettingsStore* store = SettingsStore::instance();
    store->setValue(SettingsKeys::DISCORD_REFRESH_TOKEN, scrambleToken(QByteArray::fromStdString(refreshToken)));
    // Stored as a point in time, not a duration: a lifetime of 3600 seconds saved at 1000000
    // becomes 1003600. The sum is 64 bits wide, so adding the 32-bit lifetime cannot overflow it.
    store->setValue(SettingsKeys::DISCORD_TOKEN_EXPIRES, QDateTime::currentSecsSinceEpoch() + expiresIn);
    // Called after both values are set. A failure is logged, and the token stays stored.
    if (!store->restrictFileToOwner())
        qWarning() << "The settings file could not be made readable by its owner only";
}

void DiscordRichPresence::refreshWithToken(const QByteArray& token)
{
    Discord_Client_RefreshToken(client.get(), applicationId(), token.toStdString(), refreshCallback, this);
}

void DiscordRichPresence::startAuthorization()
{
    // A verifier of its own for every authorization: one reused for the object's life would let a code intercepted
    // from one redirect be exchanged with the verifier of a later one.
    codeVerifier = Discord_Client_CreateAuthorizationCodeVerifier(client.get());
    Discord_AuthorizationArgs args;
    Discord_AuthorizationArgs_Init(&args);
    Discord_AuthorizationArgs_SetClientId(&args, applicationId());
    Discord_AuthorizationArgs_SetScopes(&args, Discord_Client_GetDefaultPresenceScopes());
    // Only the challenge derived from the verifier goes out now. The verifier itself stays in
    // codeVerifier until processAuthorization exchanges the code.
    Discord_AuthorizationArgs_SetCodeChallenge(&args, Discord_AuthorizationCodeVerifier_Challenge(&codeVerifier));
    // Runs before the request, so the time taken to open the browser counts towards the limit.
    startAuthenticationTimeout();
    Discord_Client_Authorize(client.get(), &args, authorizationCallback, this);
}

// One timer is made on first use and kept. Starting it while it runs begins the interval anew, so
// a second authorization gets the full 30 seconds.
void DiscordRichPresence::startAuthenticationTimeout()
{
    if (!authenticationTimer) {
        authenticationTimer = new QTimer(this);
        authenticationTimer->setSingleShot(true);
        connect(authenticationTimer, &QTimer::timeout, this, &DiscordRichPresence::handleAuthenticationTimeout);
    }
    authenticationTimer->start(authenticationTimeout);
}

void DiscordRichPresence::handleAuthenticationTimeout()
{
    qWarning() << "Discord authentication timed out - no response from browser";
    emit onLoginFailed();
}

void DiscordRichPresence::fetchUserInfo()
{
    if (!ready)
        return;
    Discord_UserHandle user;
    // If this call fails, a name kept from an earlier connection still serves; logout clears it.
    if (Discord_Client_GetCurrentUser(client.get(), &user))
        username = QString::fromStdString(Discord_UserHandle_Username(&user));
    if (username.isEmpty()) {
        qWarning() << "No Discord username available";
        emit onLoginFailed();
        return;
    }
    fetchProfilePicture();
}

void DiscordRichPresence::fetchProfilePicture()
{
    if (!ready)
        return;
    Discord_UserHandle user;
    std::string address;
    if (Discord_Client_GetCurrentUser(client.get(), &user)) {
        address = Discord_UserHandle_AvatarUrl(&user, discordpp::UserHandle::AvatarType::Png,
                                               discordpp::UserHandle::AvatarType::Png);
    }
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // The address comes from outside the program, so it has to pass the web service policy before
    // a request is made. An invalid address ends up here too.
    if (address.empty() || !WebServicePolicy::isPermitted(url)) {
        qWarning() << "No Discord avatar URL available";
        emit onLoginFailed();
        return;
    }
    QNetworkReply* reply = network.get(WebServicePolicy::request(url, profilePictureTimeoutMs));
    WebServicePolicy::watch(reply, maxProfilePictureBytes);
    // Passing this as the context drops the connection when the object is destroyed, so the lambda
    // cannot run on a dead object.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Placed first so that both ways out free the reply. It stays readable below, since the
        // deletion waits for the event loop.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qWarning().noquote() << "Failed to download Discord profile picture:" << WebServicePolicy::errorText(reply);
            emit onLoginFailed();
            return;
        }
        // The one place where a login is reported as successful, as the signal carries the
        // picture. The name is read now, not when the download began.
        emit onLoginSucceeded(WebServicePolicy::takeBody(reply), username);
    });
}
