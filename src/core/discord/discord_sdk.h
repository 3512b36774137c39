/*
 * Declares a C-style interface of opaque client, value structs and callbacks, with the enums
 * nested in discordpp so that callers write names such as discordpp::Client::Status. Callbacks are
 * plain function pointers, so a lambda passed as one cannot capture and context travels through
 * the userData argument. A caller creates a client, registers its callbacks, starts requests and
 * keeps calling Discord_RunCallbacks, without which no answer arrives. The client must finally go
 * back to Discord_Client_Drop.
 */
#pragma once

#include <cstdint>
#include <string>

// The Discord client calls the presence uses, as plain functions over an opaque client: account authorization in the
// browser (OAuth2 with PKCE), token exchange and refresh against the web API, the current user, and the rich presence
// through the Discord desktop client's local socket. Every call and every callback belongs to the GUI thread: answers
// are queued inside and delivered only by Discord_RunCallbacks.

namespace discordpp {

// The values rise with severity and None lies above them all, which lets a message's level be
// compared with a minimum.
enum class LoggingSeverity
{
    Verbose = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    None = 5
};

enum class AuthorizationTokenType
{
    User = 0,
    Bearer = 1
};

// The numbers are those Discord itself uses for activity types, so they must not be renumbered.
enum class ActivityTypes
{
    Playing = 0,
    Streaming = 1,
    Listening = 2,
    Watching = 3,
    CustomStatus = 4,
    Competing = 5
};

// Holds no data and is not the client object, which is Discord_Client; it only gives the two enums
// their scope.
class Client
{
public:
    // Connected and Ready are separate values, so a test for equality with Connected does not
    // cover a client that is already Ready.
    enum class Status
    {
        Disconnected = 0,
        Connecting = 1,
        Connected = 2,
        Ready = 3,
        Reconnecting = 4,
        Disconnecting = 5
    };
    enum class Error
    {
        None = 0,
        ConnectionFailed = 1,
        UnexpectedClose = 2,
        ConnectionCanceled = 3
    };
};

// Like Client, only a scope for its enum; the user's data is in Discord_UserHandle.
class UserHandle
{
public:
    enum class AvatarType
    {
        Gif = 0,
        Webp = 1,
        Png = 2,
        Jpeg = 3
    };
};

} // namespace discordpp

struct Discord_Client;

// Starts out as a success, so whoever reports a failure must clear the flag as well as set the
// text. Callbacks receive it by pointer, while the slots of DiscordRichPresence take a copy
// through the discordpp::ClientResult alias.
struct Discord_ClientResult
{
    bool successful = true;
    std::string error;
    int32_t status = 0; // HTTP status where the answer came from the web API
};

namespace discordpp {
using ClientResult = Discord_ClientResult;
}

// The two halves of one PKCE pair. The challenge is derived from the verifier and may travel
// through the browser; the verifier is kept back until the token exchange, where it proves that
// the same program started the login.
struct Discord_AuthorizationCodeVerifier
{
    std::string verifier;
    std::string challenge;
};

// The id starts at 0 and the texts empty, so all three must be set before the authorization
// starts.
struct Discord_AuthorizationArgs
{
    uint64_t clientId = 0;
    std::string scopes;
    std::string codeChallenge;
};

// An empty avatarHash stands for an account without a picture of its own, which gets a default
// one. The cdnBase carries no trailing slash, as the address builder adds the slash itself.
struct Discord_UserHandle
{
    std::string id;
    std::string username;
    std::string avatarHash;
    std::string cdnBase;
};

struct Discord_Activity
{
    discordpp::ActivityTypes type = discordpp::ActivityTypes::Playing;
    std::string state;
    std::string details;
};

using Discord_Client_LogCallback = void (*)(std::string message, discordpp::LoggingSeverity severity, void* userData);
using Discord_Client_StatusChangedCallback = void (*)(discordpp::Client::Status status, discordpp::Client::Error error,
                                                      int32_t errorDetail, void* userData);
using Discord_Client_OpenUrlCallback = void (*)(std::string url, void* userData);
using Discord_Client_AuthorizationCallback = void (*)(Discord_ClientResult* result, std::string code,
                                                      std::string redirectUri, void* userData);
using Discord_Client_TokenExchangeCallback = void (*)(Discord_ClientResult* result, std::string accessToken,
                                                      std::string refreshToken,
                                                      discordpp::AuthorizationTokenType tokenType, int32_t expiresIn,
                                                      std::string scopes, void* userData);
using Discord_Client_UpdateTokenCallback = void (*)(Discord_ClientResult* result, void* userData);
using Discord_Client_UpdateRichPresenceCallback = void (*)(Discord_ClientResult* result, void* userData);

// The caller owns the returned client. A smart pointer holding it needs Discord_Client_Drop as its
// deleter, because the type is incomplete outside its source file.
Discord_Client* Discord_Client_Init();
void Discord_Client_Drop(Discord_Client* client);
// Callbacks run inside this call, on the thread that makes it, so the interval between calls
// bounds how quickly an answer is noticed. At 500 ms, an answer may wait up to half a second.
void Discord_RunCallbacks();

// minSeverity is the lowest level the callback is registered for.
void Discord_Client_AddLogCallback(Discord_Client* client, Discord_Client_LogCallback callback, void* userData,
                                   discordpp::LoggingSeverity minSeverity);
void Discord_Client_SetStatusChangedCallback(Discord_Client* client, Discord_Client_StatusChangedCallback callback,
                                             void* userData);
// The authorization address for the user's browser: the library never opens a browser itself.
void Discord_Client_SetOpenUrlCallback(Discord_Client* client, Discord_Client_OpenUrlCallback callback, void* userData);

// Create a new pair for each login and keep it until Discord_Client_GetToken has been given the
// verifier.
Discord_AuthorizationCodeVerifier Discord_Client_CreateAuthorizationCodeVerifier(Discord_Client* client);
std::string Discord_AuthorizationCodeVerifier_Challenge(const Discord_AuthorizationCodeVerifier* verifier);
std::string Discord_AuthorizationCodeVerifier_Verifier(const Discord_AuthorizationCodeVerifier* verifier);

void Discord_AuthorizationArgs_Init(Discord_AuthorizationArgs* args);
void Discord_AuthorizationArgs_SetClientId(Discord_AuthorizationArgs* args, uint64_t clientId);
void Discord_AuthorizationArgs_SetScopes(Discord_AuthorizationArgs* args, const std::string& scopes);
void Discord_AuthorizationArgs_SetCodeChallenge(Discord_AuthorizationArgs* args, const std::string& challenge);
std::string Discord_Client_GetDefaultPresenceScopes();

// The callback brings a code and the redirect address, not a token; both go on to
// Discord_Client_GetToken.
void Discord_Client_Authorize(Discord_Client* client, const Discord_AuthorizationArgs* args,
                              Discord_Client_AuthorizationCallback callback, void* userData);
void Discord_Client_GetToken(Discord_Client* client, uint64_t applicationId, const std::string& code,
                             const std::string& codeVerifier, const std::string& redirectUri,
                             Discord_Client_TokenExchangeCallback callback, void* userData);
// Renews access without the browser and answers through the same callback type as the code
// exchange. The answer carries a refresh token too, and since OAuth2 allows the server to replace
// the old one, the caller should store what arrives.
void Discord_Client_RefreshToken(Discord_Client* client, uint64_t applicationId, const std::string& refreshToken,
                                 Discord_Client_TokenExchangeCallback callback, void* userData);
// Hands an access token to the client, with the tokenType that came along with it in the exchange
// callback.
void Discord_Client_UpdateToken(Discord_Client* client, discordpp::AuthorizationTokenType tokenType,
                                const std::string& token, Discord_Client_UpdateTokenCallback callback, void* userData);

void Discord_Client_Connect(Discord_Client* client);
void Discord_Client_Disconnect(Discord_Client* client);
std::string Discord_Client_ErrorToString(discordpp::Client::Error error);

// Returns false when there is no user to give.
bool Discord_Client_GetCurrentUser(Discord_Client* client, Discord_UserHandle* user);
std::string Discord_UserHandle_Username(const Discord_UserHandle* user);
// Returns an empty string when the handle lacks an id or a base address.
std::string Discord_UserHandle_AvatarUrl(const Discord_UserHandle* user, discordpp::UserHandle::AvatarType animatedType,
                                         discordpp::UserHandle::AvatarType staticType);

void Discord_Activity_Init(Discord_Activity* activity);
void Discord_Activity_SetType(Discord_Activity* activity, discordpp::ActivityTypes type);
void Discord_Activity_SetState(Discord_Activity* activity, const std::string& state);
void Discord_Activity_SetDetails(Discord_Activity* activity, const std::string& details);
// Call Discord_Activity_Init and the setters first; the callback later reports whether the update
// succeeded.
void Discord_Client_UpdateRichPresence(Discord_Client* client, const Discord_Activity* activity,
                                       Discord_Client_UpdateRichPresenceCallback callback, void* userData);
void Discord_Client_ClearRichPresence(Discord_Client* client);

// Test this first: the error text is meant for a failed result and is empty by default.
bool Discord_ClientResult_Successful(const Discord_ClientResult* result);
std::string Discord_ClientResult_Error(const Discord_ClientResult* result);
