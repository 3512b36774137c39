#pragma once

#include "achievements/rc_client.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

// Logs the user in to the achievements service through the client, with a typed password or the stored token, and
// keeps the login state every gate of the integration reads. Lives on "RetroThread"; the client answers on
// "RANetworkThread", so the credentials sit behind a mutex and the flag is atomic. The token is never logged.
class RALoginHandler : public QObject
{
    Q_OBJECT

public:
    RALoginHandler(rc_client_t* client, QObject* parent = nullptr);

    void attemptLoginWithPassword(QString username, QString password);
    void attemptLoginWithToken(QString username, QString token);
    void attemptLoginWithSavedToken();
    void logout();

    bool isLoggedIn() const { return m_loggedIn.load(); }
    QString getUserPictureUrl() const;

    static void loginCallback(int result, const char* errorMessage, rc_client_t* client, void* userdata);
    void handleLoginResponse(int result, QString message);

signals:
    void onLoginSucceeded(QString username, QString displayName, uint score, uint scoreSoftcore);
    void onLoginFailed(QString errorMessage);
    void onLoggedOut();

private:
    void loadSavedCredentials();
    void saveCredentials(const QString& username, const QString& token);
    void clearSavedCredentials();

    rc_client_t* m_client = nullptr;
    QString m_userPictureBase;
    mutable QMutex m_mutex;
    QString m_username;
    QString m_token;
    std::atomic<bool> m_loggedIn{false};
};
