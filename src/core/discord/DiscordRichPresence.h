#pragma once

#include "discord/discord_sdk.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <string>

// Links the user's Discord account (OAuth2 with PKCE in the browser), keeps the refresh token in the settings and
// shows the game being played as the account's activity. Lives on the GUI thread, where its timer pumps the Discord
// layer's callbacks.
class DiscordRichPresence : public QObject
{
    Q_OBJECT

public:
    explicit DiscordRichPresence(QObject* parent = nullptr);
    ~DiscordRichPresence() override;

    // What the destruction does, for an exit that ends the process without it: the callbacks stop, and a connected
    // account's presence is cleared and the connection closed (the close flushes both to the desktop client).
    // Repeatable.
    void shutdown();

    // The address probed before an automatic login: the connectivity checker's target of the service.
    static QString getServiceUrl();
    // False while the build and the settings give no application id: no account can be linked then.
    static bool isAvailable();
    // Each byte XOR-ed with the machine's key; its own inverse.
    static QByteArray scrambleToken(const QByteArray& token);

    QString getActivityState() const { return activityState; }
    QString getActivityDetails() const { return activityDetails; }
    void setAuthenticationTimeout(int milliseconds) { authenticationTimeout = milliseconds; }

signals:
    void onAuthenticated();
    void onLoginSucceeded(QByteArray profilePicture, QString username);
    void onLoginFailed();
    void onLoggedOut();
    void onLoginStarted();
    void onActivityChanged(QString state, QString details);
    // The authorization page, for the desktop to open in the user's browser.
    void onOpenUrlRequested(const QUrl& url);

public slots:
    void login();
    void autoLogin();
    void logout();
    void setActivity(const QString& state, const QString& details);
    void clearActivity();
    void updateRichPresence();

    void processEvents();
    void processLog(std::string message, discordpp::LoggingSeverity severity);
    void processStatusChange(discordpp::Client::Status status, discordpp::Client::Error error, int32_t errorDetail);
    void processAuthorization(discordpp::ClientResult result, std::string code, std::string redirectUri);
    void processRefreshTokenResponse(discordpp::ClientResult result, std::string accessToken, std::string refreshToken,
                                     discordpp::AuthorizationTokenType tokenType, int32_t expiresIn, std::string scope);
    void processTokenReception(discordpp::ClientResult result, std::string accessToken, std::string refreshToken,
                               discordpp::AuthorizationTokenType tokenType, int32_t expiresIn, std::string scope);
    void processTokenUpdate(discordpp::ClientResult result);
    void processRichPresenceUpdate(discordpp::ClientResult result);

private:
    static uint64_t applicationId();
    bool checkApplicationId(bool reportEveryTime);
    QByteArray loadRefreshToken();
    void storeRefreshToken(const std::string& refreshToken, int32_t expiresIn);
    void refreshWithToken(const QByteArray& token);
    void startAuthorization();
    void startAuthenticationTimeout();
    void handleAuthenticationTimeout();
    void fetchUserInfo();
    void fetchProfilePicture();

    QTimer callbackTimer;
    QTimer* authenticationTimer = nullptr;
    std::shared_ptr<Discord_Client> client;
    Discord_AuthorizationCodeVerifier codeVerifier;
    QString activityState;
    QString activityDetails;
    bool ready = false;
    QString username;
    int callbackInterval = 500;
    int authenticationTimeout = 30000;
    QNetworkAccessManager network;
    bool autoLoginReportedMissingId = false;
};
