#pragma once

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The Discord web side on a loopback server, written from OAuth2 (RFC 6749, PKCE per RFC 7636) and the service's
// JSON: an authorization page that redirects to the caller's redirect_uri with a code and the state, a token
// endpoint that checks the verifier against the last challenge, the current user for the last access token, and the
// user's avatar on the image host.
class FakeDiscordService
{
public:
    static const QString AuthorizePath; // "/oauth2/authorize"
    static const QString TokenPath;     // "/api/oauth2/token"
    static const QString ApiPath;       // "/api"
    static const QString CdnPath;       // "/cdn"
    static const QString UserId;
    static const QString Username;
    static const QByteArray Picture;

    FakeDiscordService(LoopbackHttpServer& server, const QString& applicationId);

    void reset();
    QList<LoopbackHttpServer::Request> requestsTo(const QString& path) const;

    QStringList challenges;
    QStringList verifiers;
    QStringList issued; // every code, access token and refresh token handed out
    QString acceptedRefreshToken;
    bool wrongState = false;
    bool withRefreshToken = true;
    int expiresIn = 604800;
    int userStatus = 200; // the current user's answer while the access token is right

private:
    LoopbackHttpServer::Response authorize(const LoopbackHttpServer::Request& request);
    LoopbackHttpServer::Response token(const LoopbackHttpServer::Request& request);
    LoopbackHttpServer::Response user(const LoopbackHttpServer::Request& request) const;

    LoopbackHttpServer& m_server;
    QString m_applicationId;
    QString m_access;
};
