/*
 * Plays an OAuth2 sign-in through handlers that share this object's state. authorize() stores the
 * challenge and issues a code, token() checks the verifier or the refresh token and sets m_access,
 * and user() answers for that access token. A test steers the answers through the public fields
 * and reads there what was received and handed out. reset() restores the starting state but leaves
 * the handlers and the server's recorded requests in place.
 */
#include "support/FakeDiscordService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString avatarHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// This is the encoding PKCE uses for an S256 challenge: a 32-byte SHA-256 digest becomes 43
// characters, with no trailing "=".
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The code goes into the JSON text unescaped, so it must not hold quotes or backslashes.
LoopbackHttpServer::Response jsonError(const char* code, int status)
{
    return LoopbackHttpServer::Response::json(QByteArray("{\"error\":\"") + code + "\"}", status);
}

} // namespace

const QString FakeDiscordService::AuthorizePath = QStringLiteral("/oauth2/authorize");
const QString FakeDiscordService::TokenPath = QStringLiteral("/api/oauth2/token");
const QString FakeDiscordService::ApiPath = QStringLiteral("/api");
const QString FakeDiscordService::CdnPath = QStringLiteral("/cdn");
const QString FakeDiscordService::UserId = QStringLiteral("80351110224678912");
const QString FakeDiscordService::Username = QStringLiteral("tester");
const QByteArray FakeDiscordService::Picture = QByteArrayLiteral("\x89PNG\r\n\x1a\n-test-avatar-");

// Three of the handlers capture this, and m_server is a reference: the server must outlive this
// object, and this object must live as long as those handlers can be called.
FakeDiscordService::FakeDiscordService(LoopbackHttpServer& server, const QString& applicationId)
    : m_server(server), m_applicationId(applicationId)
{
    server.setHandler(AuthorizePath, [this](const auto& request) { return authorize(request); });
    server.setHandler(TokenPath, [this](const auto& request) { return token(request); });
    server.setHandler(ApiPath + QStringLiteral("/users/@me"), [this](const auto& request) { return user(request); });
    server.setHandler(CdnPath + QStringLiteral("/avatars/%1/%2.png").arg(UserId, avatarHash), [](const auto&) {
        return LoopbackHttpServer::Response{200, {}, Picture};
    });
}

void FakeDiscordService::reset()
{
    challenges.clear();
    verifiers.clear();
    // The numbers in codes and tokens come from the size of this list, so they start at 0 again
    // and can repeat values from before the reset.
    issued.clear();
    acceptedRefreshToken.clear();
    wrongState = false;
    withRefreshToken = true;
    expiresIn = 604800;
    userStatus = 200;
    m_access.clear();
}

QList<LoopbackHttpServer::Request> FakeDiscordService::requestsTo(const QString& path) const
{
    QList<LoopbackHttpServer::Request> found;
    for (const auto& request : m_server.requests()) {
        // The query is left out of the comparison, so "/oauth2/authorize?state=x" is found under
        // AuthorizePath.
        if (request.path() == path)
            found.append(request);
    }
    return found;
}

LoopbackHttpServer::Response FakeDiscordService::authorize(const LoopbackHttpServer::Request& request)
{
    const QUrlQuery query(request.query());
    // A request without a challenge adds an empty string, which no verifier can match later, since
    // a computed challenge has 43 characters.
    challenges.append(query.queryItemValue(QStringLiteral("code_challenge")));
    // The list grows with each value handed out, which keeps the numbers distinct: a first sign-in
    // yields fake-code-0, fake-access-1 and fake-refresh-2, and the next code is fake-code-3.
    const QString code = QStringLiteral("fake-code-%1-q7Xv").arg(issued.size());
    issued.append(code);
    // The address is percent-encoded inside the query and must be fully decoded to be parsed as a
    // URL. Setting the answer below replaces any query it already had.
    QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QUrlQuery answer;
    answer.addQueryItem(QStringLiteral("code"), code);
    answer.addQueryItem(QStringLiteral("state"),
                        wrongState ? QStringLiteral("forged") : query.queryItemValue(QStringLiteral("state")));
    redirect.setQuery(answer);
    return {302, {{"Location", redirect.toEncoded()}}, {}};
}

LoopbackHttpServer::Response FakeDiscordService::token(const LoopbackHttpServer::Request& request)
{
    const QUrlQuery form(QString::fromLatin1(request.body));
    auto value = [&form](const char* key) { return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    if (value("client_id") != m_applicationId)
        return jsonError("invalid_client", 401);
    const QString grant = value("grant_type");
    if (grant == QLatin1String("authorization_code")) {
        const QString verifier = value("code_verifier");
        // Recorded before the checks, so verifiers of refused exchanges are listed too.
        verifiers.append(verifier);
        const QString challenge = base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
        // Only the newest challenge counts: after two authorizations, the verifier belonging to
        // the first is refused.
        if (!issued.contains(value("code")) || challenges.isEmpty() || challenge != challenges.last())
            return jsonError("invalid_grant", 400);
    } else if (grant != QLatin1String("refresh_token") || acceptedRefreshToken.isEmpty() ||
               value("refresh_token") != acceptedRefreshToken) {
        return jsonError("invalid_grant", 400);
    }
    // This replaces the previous access token, which user() answers with 401 from now on.
    m_access = QStringLiteral("fake-access-%1-q7Xv").arg(issued.size());
    issued.append(m_access);
    QJsonObject body{{QStringLiteral("access_token"), m_access},
                     {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                     {QStringLiteral("expires_in"), expiresIn},
                     {QStringLiteral("scope"), QStringLiteral("identify")}};
    // A new refresh token takes the place of the old one, which is then refused. With
    // withRefreshToken off, the reply has none and the token accepted so far stays valid.
    if (withRefreshToken) {
        acceptedRefreshToken = QStringLiteral("fake-refresh-%1-q7Xv").arg(issued.size());
        issued.append(acceptedRefreshToken);
        body.insert(QStringLiteral("refresh_token"), acceptedRefreshToken);
    }
    return LoopbackHttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

LoopbackHttpServer::Response FakeDiscordService::user(const LoopbackHttpServer::Request& request) const
{
    // The token is checked before userStatus, so a scripted failure shows only to a caller with
    // the current token; until a token has been issued, the answer is 401.
    if (m_access.isEmpty() || request.header("Authorization") != "Bearer " + m_access.toLatin1())
        return LoopbackHttpServer::Response::json(R"({"message":"401: Unauthorized"})", 401);
    if (userStatus != 200)
        return LoopbackHttpServer::Response::json(R"({"message":"refused"})", userStatus);
    const QJsonObject body{
        {QStringLiteral("id"), UserId}, {QStringLiteral("username"), Username}, {QStringLiteral("avatar"), avatarHash}};
    return LoopbackHttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}
