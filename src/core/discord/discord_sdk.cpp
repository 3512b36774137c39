/*
 * Implements the plain-function interface as a thin layer over DiscordClient. Functions that take
 * a Discord_Client mostly forward to the DiscordClient inside it, while the ones for arguments,
 * activities, users and results read or write those structs directly. A login runs from a verifier
 * and filled arguments through authorization to the token exchange, and a stored refresh token
 * skips the browser step. The answers come through callbacks registered with a userData pointer,
 * so that pointer has to stay valid until they have run. Pointer arguments are dereferenced
 * without a null check, so callers must pass real objects.
 */
#include "discord/discord_sdk.h"

#include "discord/DiscordClient.h"

#include <QString>

#include <memory>

// The header only declares this type, so callers can hold a pointer but never see DiscordClient.
// The member initializer creates the implementation together with the wrapper, which is why the
// functions below use impl without testing it.
struct Discord_Client
{
    std::unique_ptr<DiscordClient> impl = std::make_unique<DiscordClient>();
};

Discord_Client* Discord_Client_Init()
{
    return new Discord_Client();
}

// Destroys the wrapper and, through its unique_ptr, the DiscordClient. The deletion belongs in
// this file because the type is complete only here: a plain delete elsewhere would not run the
// destructor. A null pointer is harmless, as delete ignores it.
void Discord_Client_Drop(Discord_Client* client)
{
    delete client;
}

// Takes no client because the call is static and serves all of them: one timer is enough however
// many clients exist.
void Discord_RunCallbacks()
{
    DiscordClient::runAllCallbacks();
}

void Discord_Client_AddLogCallback(Discord_Client* client, Discord_Client_LogCallback callback, void* userData,
                                   discordpp::LoggingSeverity minSeverity)
{
    client->impl->setLogCallback(callback, userData, minSeverity);
}

void Discord_Client_SetStatusChangedCallback(Discord_Client* client, Discord_Client_StatusChangedCallback callback,
                                             void* userData)
{
    client->impl->setStatusCallback(callback, userData);
}

void Discord_Client_SetOpenUrlCallback(Discord_Client* client, Discord_Client_OpenUrlCallback callback, void* userData)
{
    client->impl->setOpenUrlCallback(callback, userData);
}

// The client argument is unused, since the pair is made by a static function. Each login needs one
// pair kept whole: the challenge goes into the authorization arguments and the verifier into the
// later token exchange.
Discord_AuthorizationCodeVerifier Discord_Client_CreateAuthorizationCodeVerifier(Discord_Client*)
{
    return DiscordClient::createVerifier();
}

std::string Discord_AuthorizationCodeVerifier_Challenge(const Discord_AuthorizationCodeVerifier* verifier)
{
    return verifier->challenge;
}

std::string Discord_AuthorizationCodeVerifier_Verifier(const Discord_AuthorizationCodeVerifier* verifier)
{
    return verifier->verifier;
}

// Assigns a fresh value, so a reused struct loses its earlier id, scopes and challenge. Call it
// before the setters, not after.
void Discord_AuthorizationArgs_Init(Discord_AuthorizationArgs* args)
{
    *args = Discord_AuthorizationArgs();
}

void Discord_AuthorizationArgs_SetClientId(Discord_AuthorizationArgs* args, uint64_t clientId)
{
    args->clientId = clientId;
}

void Discord_AuthorizationArgs_SetScopes(Discord_AuthorizationArgs* args, const std::string& scopes)
{
    args->scopes = scopes;
}

void Discord_AuthorizationArgs_SetCodeChallenge(Discord_AuthorizationArgs* args, const std::string& challenge)
{
    args->codeChallenge = challenge;
}

// OAuth2 separates scopes by spaces, so this one string asks for three of them.
std::string Discord_Client_GetDefaultPresenceScopes()
{
    return "openid identify sdk.social_layer_presence";
}

void Discord_Client_Authorize(Discord_Client* client, const Discord_AuthorizationArgs* args,
                              Discord_Client_AuthorizationCallback callback, void* userData)
{
    client->impl->authorize(*args, callback, userData);
}

// The code and redirectUri are the ones the authorization callback delivered, and codeVerifier
// must come from the same pair as the challenge sent then. OAuth2 servers refuse the exchange when
// either the redirect address or the verifier does not match.
void Discord_Client_GetToken(Discord_Client* client, uint64_t applicationId, const std::string& code,
                             const std::string& codeVerifier, const std::string& redirectUri,
                             Discord_Client_TokenExchangeCallback callback, void* userData)
{
    client->impl->getToken(applicationId, code, codeVerifier, redirectUri, callback, userData);
}

void Discord_Client_RefreshToken(Discord_Client* client, uint64_t applicationId, const std::string& refreshToken,
                                 Discord_Client_TokenExchangeCallback callback, void* userData)
{
    client->impl->refreshToken(applicationId, refreshToken, callback, userData);
}

void Discord_Client_UpdateToken(Discord_Client* client, discordpp::AuthorizationTokenType tokenType,
                                const std::string& token, Discord_Client_UpdateTokenCallback callback, void* userData)
{
    client->impl->updateToken(tokenType, token, callback, userData);
}

void Discord_Client_Connect(Discord_Client* client)
{
    client->impl->connectClient();
}

void Discord_Client_Disconnect(Discord_Client* client)
{
    client->impl->disconnectClient();
}

std::string Discord_Client_ErrorToString(discordpp::Client::Error error)
{
    // There is no default label, so a compiler can warn when a new enumerator is left out. A value
    // outside the enum falls through to "Unknown".
    switch (error) {
    case discordpp::Client::Error::None:
        return "None";
    case discordpp::Client::Error::ConnectionFailed:
        return "ConnectionFailed";
    case discordpp::Client::Error::UnexpectedClose:
        return "UnexpectedClose";
    case discordpp::Client::Error::ConnectionCanceled:
        return "ConnectionCanceled";
    }
    return "Unknown";
}

// The user is an output that the caller owns. Look at the returned flag before reading it.
bool Discord_Client_GetCurrentUser(Discord_Client* client, Discord_UserHandle* user)
{
    return client->impl->currentUser(user);
}

std::string Discord_UserHandle_Username(const Discord_UserHandle* user)
{
    return user->username;
}

// Builds the picture's address from the user's fields without any network access. The caller picks
// one format for animated pictures and one for still ones, and the hash decides which of them
// applies.
std::string Discord_UserHandle_AvatarUrl(const Discord_UserHandle* user, discordpp::UserHandle::AvatarType animatedType,
                                         discordpp::UserHandle::AvatarType staticType)
{
    // Without a base or an account id no address can be formed, so the caller gets an empty string
    // and has to check for it before downloading.
    if (user->cdnBase.empty() || user->id.empty())
        return {};
    auto extension = [](discordpp::UserHandle::AvatarType type) {
        switch (type) {
        case discordpp::UserHandle::AvatarType::Gif:
            return QStringLiteral("gif");
        case discordpp::UserHandle::AvatarType::Webp:
            return QStringLiteral("webp");
        case discordpp::UserHandle::AvatarType::Jpeg:
            return QStringLiteral("jpg");
        // Png shares the final return with values outside the enum, so the lambda yields an
        // extension for any input.
        case discordpp::UserHandle::AvatarType::Png:
            break;
        }
        return QStringLiteral("png");
    };
    const QString base = QString::fromStdString(user->cdnBase);
    const QString id = QString::fromStdString(user->id);
    if (user->avatarHash.empty()) {
        // The default pictures are numbered by the account id, as the service assigns them.
        const quint64 index = (id.toULongLong() >> 22) % 6;
        // For example, id 41943040 shifted right by 22 bits is 10, and 10 % 6 is 4, which selects
        // 4.png. An id that is not a number converts to 0 and selects 0.png.
        return QStringLiteral("%1/embed/avatars/%2.png").arg(base).arg(index).toStdString();
    }
    const QString hash = QString::fromStdString(user->avatarHash);
    // Discord marks the hash of an animated picture with the prefix "a_". With Gif and Png
    // requested, "a_12" ends in a_12.gif and "12" in 12.png; the prefix stays part of the file
    // name.
    const bool animated = hash.startsWith(QLatin1String("a_"));
    // The four-argument form of arg() substitutes everything in one pass, so a percent sign inside
    // one value is not taken for a placeholder of the next.
    return QStringLiteral("%1/avatars/%2/%3.%4")
        .arg(base, id, hash, extension(animated ? animatedType : staticType))
        .toStdString();
}

// Resets the type to Playing and empties both texts, so nothing from an earlier activity is
// carried into the next update.
void Discord_Activity_Init(Discord_Activity* activity)
{
    *activity = Discord_Activity();
}

void Discord_Activity_SetType(Discord_Activity* activity, discordpp::ActivityTypes type)
{
    activity->type = type;
}

void Discord_Activity_SetState(Discord_Activity* activity, const std::string& state)
{
    activity->state = state;
}

void Discord_Activity_SetDetails(Discord_Activity* activity, const std::string& details)
{
    activity->details = details;
}

void Discord_Client_UpdateRichPresence(Discord_Client* client, const Discord_Activity* activity,
                                       Discord_Client_UpdateRichPresenceCallback callback, void* userData)
{
    client->impl->updateRichPresence(*activity, callback, userData);
}

// Unlike the update, this takes no callback, so the caller gets no result of its own for it.
void Discord_Client_ClearRichPresence(Discord_Client* client)
{
    client->impl->clearRichPresence();
}

bool Discord_ClientResult_Successful(const Discord_ClientResult* result)
{
    return result->successful;
}

std::string Discord_ClientResult_Error(const Discord_ClientResult* result)
{
    return result->error;
}
