/*
 * Runs the achievements client on top of the rcheevos runtime and request builders: login, game
 * load, evaluation per frame, delivery of unlocks and leaderboard entries, pings and retries. An
 * entry point with outside effects locks the client, changes its state, collects the effects in a
 * Deferred, snapshots the callbacks and lets flush() hand everything out after unlocking. Answers
 * return through serverCallback, which finds their context by token and goes through the same
 * cycle, so that a game load advances one request at a time. Runtime events are queued during a
 * frame and turned into client events and submissions after it. A login must succeed before a game
 * can be loaded.
 */
#include "achievements/rc_client.h"

#include <rcheevos/rc_api_runtime.h>
#include <rcheevos/rc_api_user.h>
#include <rcheevos/rc_runtime.h>
#include <rcheevos/rc_runtime_types.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr rc_clock_t PingIntervalMs = 120000;
constexpr rc_clock_t FirstRetryDelayMs = 1000;
constexpr rc_clock_t MaxRetryDelayMs = 120000;
// Old game records stay readable for a while: a caller may still hold the pointer rc_client_get_game_info gave.
constexpr size_t RetiredGamesKept = 8;

// The public record together with the strings it points into. Once buildGame has set those
// pointers, the object may not move and its title and description may not change.
struct Achievement
{
    rc_client_achievement_t pub{};
    std::string title;
    std::string description;
    std::string definition;
    // Set when the runtime refuses the definition or reports memory that does not exist. It stays
    // set for as long as this game record is used.
    bool unsupported = false;
    // Mirrors whether the runtime holds this trigger; whoever activates or deactivates it there
    // has to update the flag as well.
    bool runtimeActive = false;
    // Keeps the show and hide events from being sent twice in a row.
    bool challengeShown = false;
};

// The public tracker_value points at trackerValue, so writing a new text there shows through the
// public record without touching the pointer.
struct Leaderboard
{
    rc_client_leaderboard_t pub{};
    std::string title;
    std::string description;
    std::string definition;
    char trackerValue[24] = {};
    uint32_t trackerId = 0;
    bool trackerShown = false;
};

// Held by shared_ptr: the client, achievement lists and pending events each keep a reference, so
// that the texts behind the public pointers stay alive.
struct Game
{
    rc_client_game_t pub{};
    std::string title;
    std::string hash;
    std::string badgeName;
    std::string richPresence;
    std::vector<Achievement> achievements;
    std::vector<Leaderboard> leaderboards;

    // Returns null for an unknown id, which the runtime event handler takes as a reason to ignore
    // the event.
    Achievement* findAchievement(uint32_t id)
    {
        for (Achievement& a : achievements) {
            if (a.pub.id == id)
                return &a;
        }
        return nullptr;
    }
    Leaderboard* findLeaderboard(uint32_t id)
    {
        for (Leaderboard& l : leaderboards) {
            if (l.pub.id == id)
                return &l;
        }
        return nullptr;
    }
};

// A login or a load the caller may abandon through its handle.
struct Operation
{
    // The caller's handle is the address of this field, so it points at something for as long as
    // the operation exists.
    rc_client_async_handle_t handle{};
    rc_client_callback_t callback = nullptr;
    void* userdata = nullptr;
};

// Gathers the results of the load steps: the hash from the caller, then the game id, the game and
// the hardcore unlocks from the replies. None of it reaches the client's current game before
// finishLoad.
struct LoadState : Operation
{
    std::string hash;
    uint32_t gameId = 0;
    std::shared_ptr<Game> game;
    std::vector<unsigned> hardcoreUnlocks;
};

// Tells serverCallback which handler and parser a reply needs. ResolveHash to SoftcoreUnlocks are
// the steps of a game load, in the order in which they run.
enum class Api
{
    Login,
    ResolveHash,
    Patch,
    StartSession,
    HardcoreUnlocks,
    SoftcoreUnlocks,
    Award,
    Submit,
    Ping
};

// An award or a leaderboard entry: kept and sent again while the service cannot be reached.
struct Submission
{
    Api api = Api::Award;
    uint32_t id = 0;
    int hardcore = 0;
    int score = 0;
    std::string hash;
    // Counts the failed deliveries so far, from which the next delay is worked out.
    unsigned attempts = 0;
    // The time on the client's clock from which processScheduled may send it again.
    rc_clock_t due = 0;
};

// Holds copies of the records, because the originals can change between the moment of the event
// and its delivery. The flags tell flush() which pointers of the public event to set; they are not
// set earlier, since the vector moves its elements when it grows.
struct PendingEvent
{
    uint32_t type = 0;
    bool hasAchievement = false;
    bool hasLeaderboard = false;
    bool hasTracker = false;
    bool hasError = false;
    rc_client_achievement_t achievement{};
    rc_client_leaderboard_t leaderboard{};
    rc_client_leaderboard_tracker_t tracker{};
    rc_client_server_error_t error{};
    std::string errorMessage;
    // Kept as a bare pointer, so it has to name a text that outlives the event, such as a literal.
    const char* api = nullptr;
};

struct Outgoing
{
    std::string url;
    std::string postData;
    uintptr_t token = 0;
};

// What a call collects under the lock and hands out after releasing it: server calls, log lines, events and the
// caller's completion callbacks never run with the client's lock held.
struct Deferred
{
    std::vector<std::string> logs;
    std::vector<PendingEvent> events;
    std::vector<std::function<void()>> callbacks;
    std::vector<Outgoing> requests;
    // The event copies still point at the game's texts. This reference keeps them readable even if
    // a handler unloads the game in the middle of the delivery.
    std::shared_ptr<Game> keepGame;
    rc_client_event_handler_t eventHandler = nullptr;
    rc_client_message_callback_t logCallback = nullptr;
    rc_client_server_call_t serverCall = nullptr;
};

struct RequestContext;

// A monotonic clock, so that setting the system time neither delays nor hurries pings and retries.
rc_clock_t steadyMillis(const rc_client_t*)
{
    return static_cast<rc_clock_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

// The client owns itself through self until rc_client_destroy lets go; request contexts hold
// further references, so the object survives while a reply is being handled. The mutex is
// recursive because the memory and clock callbacks run with it held and may call back into the
// client.
struct rc_client_t
{
    std::recursive_mutex mutex;
    std::shared_ptr<rc_client_t> self;
    bool destroyed = false;

    rc_client_read_memory_func_t readMemory = nullptr;
    rc_client_server_call_t serverCall = nullptr;
    rc_client_event_handler_t eventHandler = nullptr;
    rc_client_message_callback_t logCallback = nullptr;
    int logLevel = RC_CLIENT_LOG_LEVEL_NONE;
    rc_get_time_millisecs_func_t clock = steadyMillis;
    void* userdata = nullptr;
    bool hardcore = true;
    bool encore = false;

    bool loggedIn = false;
    std::string username;
    std::string displayName;
    std::string token;
    std::string avatarUrl;
    rc_client_user_t user{};
    std::shared_ptr<Operation> login;

    std::shared_ptr<LoadState> load;
    std::shared_ptr<Game> game;
    std::vector<std::shared_ptr<Game>> retiredGames;
    rc_runtime_t runtime{};
    // Filled while the runtime works through a frame and emptied by rc_client_do_frame afterwards.
    std::vector<rc_runtime_event_t> runtimeEvents;
    // While this is set, frames are not evaluated. A reset, a finished load or an unload clears
    // it.
    bool waitingForReset = false;
    bool addressCheckPending = false;
    // The id of the achievement whose progress indicator is up, or 0 when none is.
    uint32_t progressShownFor = 0;
    std::string richPresence;

    std::vector<Submission> retries;
    rc_clock_t nextPing = 0;
    bool disconnected = false;

    rc_client_t() { rc_runtime_init(&runtime); }
    ~rc_client_t() { rc_runtime_destroy(&runtime); }
    rc_client_t(const rc_client_t&) = delete;
    rc_client_t& operator=(const rc_client_t&) = delete;
};

namespace {

// What a reply needs to find its way back. The client reference keeps the client alive until the
// reply is handled; of login, load and submission, the one that fits api is filled in, and a ping
// uses none.
struct RequestContext
{
    std::shared_ptr<rc_client_t> client;
    Api api = Api::Ping;
    std::shared_ptr<Operation> login;
    std::shared_ptr<LoadState> load;
    Submission submission;
};

// Replies find their context by a number, never by a pointer: a request that is dropped without an answer, or
// answered after the client is gone, leaves nothing behind to touch.
std::mutex g_requestsMutex;
std::unordered_map<uintptr_t, std::unique_ptr<RequestContext>> g_requests;
// Starts at 1, so that no token looks like a null pointer when it travels as callback data.
uintptr_t g_nextToken = 1;

// The runtime's event and address callbacks carry no user data, so the client in whose frame they
// run is found here. Being per thread, it keeps clients running on different threads apart.
thread_local rc_client_t* tl_frameClient = nullptr;

uintptr_t registerRequest(std::unique_ptr<RequestContext> context)
{
    std::lock_guard<std::mutex> lock(g_requestsMutex);
    const uintptr_t token = g_nextToken++;
    g_requests.emplace(token, std::move(context));
    return token;
}

// Taking the context out under the lock makes a second answer to the same request find nothing.
std::unique_ptr<RequestContext> takeRequest(uintptr_t token)
{
    std::lock_guard<std::mutex> lock(g_requestsMutex);
    auto found = g_requests.find(token);
    if (found == g_requests.end())
        return nullptr;
    std::unique_ptr<RequestContext> context = std::move(found->second);
    g_requests.erase(found);
    return context;
}

void dropRequestsOf(const rc_client_t* client)
{
    // Declared outside the locked block so that the contexts are freed after the lock is released,
    // since freeing one also lets go of the client, login or load it refers to.
    std::vector<std::unique_ptr<RequestContext>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_requestsMutex);
        for (auto it = g_requests.begin(); it != g_requests.end();) {
            if (it->second->client.get() == client) {
                dropped.push_back(std::move(it->second));
                it = g_requests.erase(it);
            } else {
                ++it;
            }
        }
    }
}

rc_clock_t now(const rc_client_t* client)
{
    return client->clock ? client->clock(client) : steadyMillis(client);
}

void logLine(rc_client_t* client, Deferred& d, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Higher levels are more talkative, so a line above the client's level is skipped. The text is
// formatted now, under the lock, and delivered by flush(); anything beyond 511 bytes is cut off.
void logLine(rc_client_t* client, Deferred& d, int level, const char* format, ...)
{
    if (!client->logCallback || level > client->logLevel)
        return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    d.logs.emplace_back(buffer);
}

// The returned reference is valid until the next event is pushed, because the vector may then move
// its elements. The first event also pins the current game.
PendingEvent& pushEvent(rc_client_t* client, Deferred& d, uint32_t type)
{
    if (!d.keepGame)
        d.keepGame = client->game;
    d.events.emplace_back();
    d.events.back().type = type;
    return d.events.back();
}

// The record is copied as it is now, so state, unlock bits and time have to be updated before the
// event is pushed if the handler is to see the new values.
void pushAchievementEvent(rc_client_t* client, Deferred& d, uint32_t type, const Achievement& achievement)
{
    PendingEvent& event = pushEvent(client, d, type);
    event.hasAchievement = true;
    event.achievement = achievement.pub;
}

void pushLeaderboardEvent(rc_client_t* client, Deferred& d, uint32_t type, const Leaderboard& leaderboard)
{
    PendingEvent& event = pushEvent(client, d, type);
    event.hasLeaderboard = true;
    event.leaderboard = leaderboard.pub;
}

void pushTrackerEvent(rc_client_t* client, Deferred& d, uint32_t type, const Leaderboard& leaderboard)
{
    PendingEvent& event = pushEvent(client, d, type);
    event.hasTracker = true;
    event.tracker.id = leaderboard.trackerId;
    std::snprintf(event.tracker.display, sizeof(event.tracker.display), "%s", leaderboard.trackerValue);
}

// The pointers to the message and the API name are filled in by flush(); until then the event owns
// the message as a string.
void pushServerError(rc_client_t* client, Deferred& d, const char* api, const std::string& message, int result,
                     uint32_t relatedId)
{
    PendingEvent& event = pushEvent(client, d, RC_CLIENT_EVENT_SERVER_ERROR);
    event.hasError = true;
    event.api = api;
    event.errorMessage = message;
    event.error.result = result;
    event.error.related_id = relatedId;
}

// The last step under the lock: flush() uses these copies, so callbacks replaced by another thread
// meanwhile do not disturb it. For a destroyed client the copies stay null, and the collected log
// lines and events are dropped.
void snapshot(rc_client_t* client, Deferred& d)
{
    if (client->destroyed)
        return;
    d.eventHandler = client->eventHandler;
    d.logCallback = client->logCallback;
    d.serverCall = client->serverCall;
}

void serverCallback(const rc_api_server_response_t* response, void* callbackData);

// To be called with the client's lock released, because the callbacks may call back into the
// client or wait for another thread that does. The order is log lines, events, completions and
// then requests. Requests come last because a server call may answer before it returns, and the
// events of that answer would otherwise overtake those collected earlier.
void flush(rc_client_t* client, Deferred& d)
{
    if (d.logCallback) {
        for (const std::string& line : d.logs)
            d.logCallback(line.c_str(), client);
    }
    if (d.eventHandler) {
        for (PendingEvent& pending : d.events) {
            rc_client_event_t event{};
            event.type = pending.type;
            if (pending.hasAchievement)
                event.achievement = &pending.achievement;
            if (pending.hasLeaderboard)
                event.leaderboard = &pending.leaderboard;
            if (pending.hasTracker)
                event.leaderboard_tracker = &pending.tracker;
            if (pending.hasError) {
                // Set here, where the vector no longer grows; the pointers are good for the
                // duration of the handler call.
                pending.error.api = pending.api;
                pending.error.error_message = pending.errorMessage.c_str();
                event.server_error = &pending.error;
            }
            d.eventHandler(&event, client);
        }
    }
    for (const std::function<void()>& callback : d.callbacks)
        callback();
    for (const Outgoing& outgoing : d.requests) {
        rc_api_request_t request{};
        request.url = outgoing.url.c_str();
        // A null post_data tells the transport to send a GET.
        request.post_data = outgoing.postData.empty() ? nullptr : outgoing.postData.c_str();
        if (d.serverCall) {
            // The texts belong to the Deferred and go away with it, so a transport that works
            // later has to copy them.
            d.serverCall(&request, serverCallback, reinterpret_cast<void*>(outgoing.token), client);
        } else {
            // Without a server call the request is answered as a client error, so that a pending
            // login or load ends with a result instead of waiting for a reply that cannot come.
            rc_api_server_response_t refused{};
            refused.body = "";
            refused.http_status_code = RC_API_SERVER_RESPONSE_CLIENT_ERROR;
            serverCallback(&refused, reinterpret_cast<void*>(outgoing.token));
        }
    }
}

// Takes the request the builder made (its texts are copied) and registers what its reply needs.
void queueRequest(Deferred& d, rc_api_request_t& request, std::unique_ptr<RequestContext> context)
{
    Outgoing outgoing;
    outgoing.url = request.url ? request.url : "";
    outgoing.postData = request.post_data ? request.post_data : "";
    rc_api_destroy_request(&request);
    // The context is registered before the request is sent, since the answer may arrive while the
    // server call is still running.
    outgoing.token = registerRequest(std::move(context));
    d.requests.push_back(std::move(outgoing));
}

std::unique_ptr<RequestContext> makeContext(rc_client_t* client, Api api)
{
    auto context = std::make_unique<RequestContext>();
    context->client = client->self;
    context->api = api;
    return context;
}

// Parses without copying the body, which has to outlive just this call. Malformed JSON or a
// top-level array gives an empty object, so the callers' lookups then find missing values and fall
// back to their defaults.
QJsonObject bodyObject(const std::string& body)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())));
    return document.isObject() ? document.object() : QJsonObject();
}

// The range is tested before the cast, because converting a double that does not fit is undefined.
// A text, a negative number or 4294967296 gives 0, and 12.9 gives 12.
uint32_t readUnsigned(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < 0 || number > 4294967295.0)
        return 0;
    return static_cast<uint32_t>(number);
}

// Brings the value into the range 0 to 100: 120.5 becomes 100, and a missing or non-numeric value
// 0.
float readRarity(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0.0f;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return 0.0f;
    return static_cast<float>(std::clamp(number, 0.0, 100.0));
}

// A missing or null type reads as an empty text and so ends up as the standard type, like a name
// that is not known here.
uint8_t readType(const QJsonValue& value)
{
    const QString type = value.toString();
    if (type == QLatin1String("missable"))
        return RC_CLIENT_ACHIEVEMENT_TYPE_MISSABLE;
    if (type == QLatin1String("progression"))
        return RC_CLIENT_ACHIEVEMENT_TYPE_PROGRESSION;
    if (type == QLatin1String("win_condition"))
        return RC_CLIENT_ACHIEVEMENT_TYPE_WIN;
    return RC_CLIENT_ACHIEVEMENT_TYPE_STANDARD;
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

// No answer from the service: a transport failure or a server-side error; worth trying again later.
bool isRetryable(int status)
{
    // A 4xx status is an answer from the service and is not tried again; a status of 0 counts as
    // no answer at all.
    return status == RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR || status >= 500 || status == 0;
}

// The cases are tried from special to general: 401 and 403 have results of their own, a negative
// or retryable status means no response, and what remains, such as 404, is an API failure.
int resultForStatus(int status)
{
    if (status == 401)
        return RC_INVALID_CREDENTIALS;
    if (status == 403)
        return RC_ACCESS_DENIED;
    if (status < 0 || isRetryable(status))
        return RC_NO_RESPONSE;
    return RC_API_FAILURE;
}

// The failure of a reply that did not succeed: the parser's own result when it refused the body, the service's
// message when it gave one.
void describeFailure(int status, int parseResult, const rc_api_response_t& parsed, const std::string& body, int& result,
                     std::string& message)
{
    // The service's message is preferred, except when a reply with a success status could not be
    // parsed; then the parser's error explains more. The text is copied here, so callers may free
    // the parsed reply afterwards but not before.
    if (parsed.error_message && *parsed.error_message && (parseResult == RC_OK || !isSuccessStatus(status)))
        message = parsed.error_message;
    else if (parseResult != RC_OK)
        message = rc_error_str(parseResult);
    else
        message = "The service refused the request.";
    // A negative status comes from the transport and not from the service, and its body is the
    // transport's own error text.
    if (status < 0 && !body.empty())
        message = body;
    else if (!isSuccessStatus(status) && message.empty())
        message = "HTTP status " + std::to_string(status);
    // The HTTP status outranks the parser: a 403 with an unreadable body gives RC_ACCESS_DENIED,
    // while a 200 with an unreadable body gives the parser's code.
    if (!isSuccessStatus(status))
        result = resultForStatus(status);
    else
        result = parseResult != RC_OK ? parseResult : RC_API_FAILURE;
}

void completeOperation(Deferred& d, rc_client_t* client, const Operation& operation, int result,
                       const std::string& message)
{
    const rc_client_callback_t callback = operation.callback;
    void* userdata = operation.userdata;
    if (!callback)
        return;
    // Everything is captured by value, since the operation may be gone when flush() runs this.
    // Success passes a null message; otherwise the text is valid during the callback and no
    // longer.
    d.callbacks.emplace_back([callback, userdata, client, result, message] {
        callback(result, result == RC_OK ? nullptr : message.c_str(), client, userdata);
    });
}

// Moves the current game to the end of the retired ones and frees the oldest beyond the limit:
// with eight kept, the ninth to arrive pushes out the first. Lists or events that still refer to
// that game keep it alive by their own reference.
void retireGame(rc_client_t* client)
{
    if (!client->game)
        return;
    client->retiredGames.push_back(std::move(client->game));
    if (client->retiredGames.size() > RetiredGamesKept)
        client->retiredGames.erase(client->retiredGames.begin());
    client->game.reset();
}

// A hardcore unlock sets both bits and so counts in either mode. A softcore unlock sets one and is
// still open in hardcore.
bool unlockedInMode(const rc_client_t* client, const Achievement& achievement)
{
    const uint8_t bit =
        client->hardcore ? RC_CLIENT_ACHIEVEMENT_UNLOCKED_HARDCORE : RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE;
    return (achievement.pub.unlocked & bit) != 0;
}

// The core achievements not unlocked in the current mode are evaluated (every core one in encore mode); a
// definition the runtime refuses makes its achievement unsupported.
void applyActivation(rc_client_t* client, Deferred& d)
{
    // Needs a loaded game. It runs after a load, a change of mode and a reset, and brings the
    // runtime in line with the current unlocks by activating or deactivating just the triggers
    // whose state differs.
    Game& game = *client->game;
    for (Achievement& a : game.achievements) {
        if (a.unsupported)
            continue;
        const bool unlocked = unlockedInMode(client, a);
        const bool wanted = a.pub.category == RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE && (client->encore || !unlocked);
        // An achievement unlocked in softcore alone is inactive in softcore mode. After a switch
        // to hardcore it counts as locked, so it is wanted and its definition is handed to the
        // runtime again.
        if (wanted && !a.runtimeActive) {
            const int result =
                rc_runtime_activate_achievement(&client->runtime, a.pub.id, a.definition.c_str(), nullptr, 0);
            if (result != RC_OK) {
                logLine(client, d, RC_CLIENT_LOG_LEVEL_WARN, "Achievement %u cannot be evaluated: %s", a.pub.id,
                        rc_error_str(result));
                a.unsupported = true;
                a.pub.state = RC_CLIENT_ACHIEVEMENT_STATE_DISABLED;
                // Skips the state assignment at the end of the loop, which would overwrite the
                // disabled state.
                continue;
            }
            a.runtimeActive = true;
        } else if (!wanted && a.runtimeActive) {
            rc_runtime_deactivate_achievement(&client->runtime, a.pub.id);
            a.runtimeActive = false;
            a.challengeShown = false;
        }
        // An achievement that is neither evaluated nor unlocked, such as an unofficial one, is
        // shown as inactive.
        a.pub.state = a.runtimeActive
                          ? RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE
                          : (unlocked ? RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED : RC_CLIENT_ACHIEVEMENT_STATE_INACTIVE);
    }
}

// Builds the request from the current login, so a retry goes out with the newest user name and
// token. The hash travels in the submission itself, because another game may be loaded by the time
// of a retry. The parameters point into the submission, which is therefore moved into the context
// only after the builder has made its texts.
void queueSubmission(rc_client_t* client, Deferred& d, Submission submission)
{
    rc_api_request_t request{};
    int result = RC_INVALID_STATE;
    if (submission.api == Api::Award) {
        rc_api_award_achievement_request_t params{};
        params.username = client->username.c_str();
        params.api_token = client->token.c_str();
        params.achievement_id = submission.id;
        params.hardcore = submission.hardcore;
        params.game_hash = submission.hash.c_str();
        result = rc_api_init_award_achievement_request(&request, &params);
    } else {
        rc_api_submit_lboard_entry_request_t params{};
        params.username = client->username.c_str();
        params.api_token = client->token.c_str();
        params.leaderboard_id = submission.id;
        params.score = submission.score;
        params.game_hash = submission.hash.c_str();
        result = rc_api_init_submit_lboard_entry_request(&request, &params);
    }
    // A request that cannot be built is logged and given up; it does not enter the retry list.
    if (result != RC_OK) {
        rc_api_destroy_request(&request);
        logLine(client, d, RC_CLIENT_LOG_LEVEL_ERROR, "Could not build the request for %u: %s", submission.id,
                rc_error_str(result));
        return;
    }
    auto context = makeContext(client, submission.api);
    context->submission = std::move(submission);
    queueRequest(d, request, std::move(context));
}

// With false, as on an unload, just the progress indicator is hidden; with true, as on a reset,
// the challenge indicators and trackers follow. Each flag is cleared along with its event, so a
// second call sends nothing more.
void hideIndicators(rc_client_t* client, Deferred& d, bool challengesAndTrackers)
{
    if (!client->game)
        return;
    if (client->progressShownFor != 0) {
        pushEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_HIDE);
        client->progressShownFor = 0;
    }
    if (!challengesAndTrackers)
        return;
    for (Achievement& a : client->game->achievements) {
        if (a.challengeShown) {
            a.challengeShown = false;
            pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE, a);
        }
    }
    for (Leaderboard& l : client->game->leaderboards) {
        // A reset abandons a running leaderboard attempt, so the entry goes back to waiting for
        // its start.
        if (l.pub.state == RC_CLIENT_LEADERBOARD_STATE_TRACKING)
            l.pub.state = RC_CLIENT_LEADERBOARD_STATE_ACTIVE;
        if (l.trackerShown) {
            l.trackerShown = false;
            pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE, l);
        }
    }
}

// Unsupported achievements are left out: with ten core ones, one of them unsupported, nine unlocks
// are enough. A game without a supported core achievement yields false and so does not count as
// complete.
bool everyCoreUnlocked(const rc_client_t* client)
{
    bool any = false;
    for (const Achievement& a : client->game->achievements) {
        if (a.pub.category != RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE || a.unsupported)
            continue;
        any = true;
        if (!unlockedInMode(client, a))
            return false;
    }
    return any;
}

// Turns a trigger into an unlock. The record is updated first, then the runtime, then the
// indicators; the triggered event and the award follow, and the game-completed event comes last.
void handleTriggered(rc_client_t* client, Deferred& d, Achievement& a)
{
    // The trigger is deactivated further down, so another trigger event for it in the same queue
    // is ignored and the unlock is counted once.
    if (!a.runtimeActive)
        return;
    // Taken before the unlock bits change, so that the comparison at the end finds the unlock that
    // completes the game. In encore mode with everything unlocked already this is true, and the
    // completed event is not repeated.
    const bool wasComplete = everyCoreUnlocked(client);
    // A hardcore unlock includes the softcore one.
    a.pub.unlocked |= client->hardcore ? RC_CLIENT_ACHIEVEMENT_UNLOCKED_BOTH : RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE;
    a.pub.state = RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED;
    a.pub.unlock_time = std::time(nullptr);
    rc_runtime_deactivate_achievement(&client->runtime, a.pub.id);
    a.runtimeActive = false;
    if (a.challengeShown) {
        a.challengeShown = false;
        pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE, a);
    }
    if (client->progressShownFor == a.pub.id) {
        client->progressShownFor = 0;
        pushEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_HIDE);
    }
    logLine(client, d, RC_CLIENT_LOG_LEVEL_INFO, "Achievement %u unlocked (%s)", a.pub.id,
            client->hardcore ? "hardcore" : "softcore");
    // The score a handler of the event reads counts this unlock already; the award's reply then sets the service's
    // own count.
    if (client->hardcore)
        client->user.score += a.pub.points;
    else
        client->user.score_softcore += a.pub.points;
    pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED, a);
    Submission award;
    award.api = Api::Award;
    award.id = a.pub.id;
    award.hardcore = client->hardcore ? 1 : 0;
    award.hash = client->game->hash;
    queueSubmission(client, d, std::move(award));
    if (a.pub.category == RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE && !wasComplete && everyCoreUnlocked(client))
        pushEvent(client, d, RC_CLIENT_EVENT_GAME_COMPLETED);
}

// Works out the percentage from the runtime's counters: 3 of 8 gives 37.5, and a value beyond the
// target is held at 100. Without a target the old values stay, which also avoids a division by
// zero.
void updateMeasured(rc_client_t* client, Achievement& a)
{
    unsigned value = 0;
    unsigned target = 0;
    if (!rc_runtime_get_achievement_measured(&client->runtime, a.pub.id, &value, &target) || target == 0)
        return;
    rc_runtime_format_achievement_measured(&client->runtime, a.pub.id, a.pub.measured_progress,
                                           sizeof(a.pub.measured_progress));
    a.pub.measured_percent = std::clamp(static_cast<float>(value) * 100.0f / static_cast<float>(target), 0.0f, 100.0f);
}

void formatTracker(Leaderboard& l, int value)
{
    rc_runtime_format_lboard_value(l.trackerValue, sizeof(l.trackerValue), value, l.pub.format);
}

// Runs after the runtime has finished its frame, so triggers may be deactivated here. An id that
// the game does not contain is ignored.
void handleRuntimeEvent(rc_client_t* client, Deferred& d, const rc_runtime_event_t& event)
{
    Game& game = *client->game;
    switch (event.type) {
    case RC_RUNTIME_EVENT_ACHIEVEMENT_TRIGGERED:
        if (Achievement* a = game.findAchievement(event.id))
            handleTriggered(client, d, *a);
        break;
    case RC_RUNTIME_EVENT_ACHIEVEMENT_PRIMED:
        if (Achievement* a = game.findAchievement(event.id); a && a->runtimeActive && !a->challengeShown) {
            a->challengeShown = true;
            pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_SHOW, *a);
        }
        break;
    case RC_RUNTIME_EVENT_ACHIEVEMENT_UNPRIMED:
        if (Achievement* a = game.findAchievement(event.id); a && a->challengeShown) {
            a->challengeShown = false;
            pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE, *a);
        }
        break;
    case RC_RUNTIME_EVENT_ACHIEVEMENT_PROGRESS_UPDATED:
        if (Achievement* a = game.findAchievement(event.id); a && a->runtimeActive) {
            updateMeasured(client, *a);
            // One achievement holds the progress indicator at a time. Further progress of the same
            // one is an update; progress of another takes the indicator over with a new show
            // event.
            const uint32_t type = client->progressShownFor == a->pub.id
                                      ? RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_UPDATE
                                      : RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_SHOW;
            client->progressShownFor = a->pub.id;
            pushAchievementEvent(client, d, type, *a);
        }
        break;
    case RC_RUNTIME_EVENT_ACHIEVEMENT_DISABLED:
        if (Achievement* a = game.findAchievement(event.id)) {
            logLine(client, d, RC_CLIENT_LOG_LEVEL_WARN, "Achievement %u reads memory that does not exist", event.id);
            // The runtime is told to drop the trigger, and since the record is now unsupported,
            // applyActivation will not bring it back.
            if (a->runtimeActive)
                rc_runtime_deactivate_achievement(&client->runtime, a->pub.id);
            a->runtimeActive = false;
            a->unsupported = true;
            a->pub.state = RC_CLIENT_ACHIEVEMENT_STATE_DISABLED;
            if (a->challengeShown) {
                a->challengeShown = false;
                pushAchievementEvent(client, d, RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE, *a);
            }
        }
        break;
    case RC_RUNTIME_EVENT_LBOARD_STARTED:
        if (Leaderboard* l = game.findLeaderboard(event.id)) {
            l->pub.state = RC_CLIENT_LEADERBOARD_STATE_TRACKING;
            // The first value is formatted before either event is pushed, so that both the started
            // event and the new tracker show it.
            formatTracker(*l, event.value);
            pushLeaderboardEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_STARTED, *l);
            l->trackerShown = true;
            pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW, *l);
        }
        break;
    case RC_RUNTIME_EVENT_LBOARD_UPDATED:
        // Without a visible tracker there is nothing to refresh, so the value is dropped.
        if (Leaderboard* l = game.findLeaderboard(event.id); l && l->trackerShown) {
            formatTracker(*l, event.value);
            pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_UPDATE, *l);
        }
        break;
    case RC_RUNTIME_EVENT_LBOARD_CANCELED:
        if (Leaderboard* l = game.findLeaderboard(event.id)) {
            // The state is changed before the failed event copies the record, so the handler sees
            // a leaderboard that is waiting again.
            l->pub.state = RC_CLIENT_LEADERBOARD_STATE_ACTIVE;
            pushLeaderboardEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_FAILED, *l);
            if (l->trackerShown) {
                l->trackerShown = false;
                pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE, *l);
            }
        }
        break;
    case RC_RUNTIME_EVENT_LBOARD_TRIGGERED:
        if (Leaderboard* l = game.findLeaderboard(event.id)) {
            l->pub.state = RC_CLIENT_LEADERBOARD_STATE_ACTIVE;
            // The tracker text gets the final value before the submitted event is pushed. The
            // request itself carries the raw number from the event and not this text.
            formatTracker(*l, event.value);
            logLine(client, d, RC_CLIENT_LOG_LEVEL_INFO, "Leaderboard %u submitting %s", l->pub.id, l->trackerValue);
            pushLeaderboardEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_SUBMITTED, *l);
            if (l->trackerShown) {
                l->trackerShown = false;
                pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE, *l);
            }
            Submission entry;
            entry.api = Api::Submit;
            entry.id = l->pub.id;
            entry.score = event.value;
            entry.hash = game.hash;
            queueSubmission(client, d, std::move(entry));
        }
        break;
    case RC_RUNTIME_EVENT_LBOARD_DISABLED:
        if (Leaderboard* l = game.findLeaderboard(event.id)) {
            l->pub.state = RC_CLIENT_LEADERBOARD_STATE_DISABLED;
            if (l->trackerShown) {
                l->trackerShown = false;
                pushTrackerEvent(client, d, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE, *l);
            }
        }
        break;
    default:
        break;
    }
}

// Just stores the event. Handling it here would change the runtime's triggers while the runtime is
// still going through them.
void runtimeEventHandler(const rc_runtime_event_t* event)
{
    if (tl_frameClient && event)
        tl_frameClient->runtimeEvents.push_back(*event);
}

// Assembles the value with the lowest address as the lowest byte, so the bytes 34 12 (hex) read as
// 0x1234. A short read gives 0 instead of a partly filled value, and more than four bytes are cut
// to the size of the buffer.
unsigned peekMemory(unsigned address, unsigned numBytes, void* userdata)
{
    auto* client = static_cast<rc_client_t*>(userdata);
    uint8_t bytes[4] = {};
    numBytes = std::min(numBytes, 4u);
    if (!client->readMemory || client->readMemory(address, bytes, numBytes, client) < numBytes)
        return 0;
    unsigned value = 0;
    for (unsigned i = 0; i < numBytes; ++i)
        value |= static_cast<unsigned>(bytes[i]) << (8 * i);
    return value;
}

// An address counts as valid when one byte can be read from it. It runs within a frame, where
// tl_frameClient is set; elsewhere it reports the address as invalid.
int validateAddress(unsigned address)
{
    rc_client_t* client = tl_frameClient;
    uint8_t byte = 0;
    return client && client->readMemory && client->readMemory(address, &byte, 1, client) == 1;
}

// Needs a loaded game. The rich presence text is the one a frame stored earlier, because this also
// runs where memory may not be read. If the request cannot be built, this ping is skipped; the
// caller has already set the time of the next.
void buildPing(rc_client_t* client, Deferred& d)
{
    rc_api_ping_request_t params{};
    params.username = client->username.c_str();
    params.api_token = client->token.c_str();
    params.game_id = client->game->pub.id;
    params.rich_presence = client->richPresence.empty() ? nullptr : client->richPresence.c_str();
    rc_api_request_t request{};
    if (rc_api_init_ping_request(&request, &params) != RC_OK) {
        rc_api_destroy_request(&request);
        return;
    }
    queueRequest(d, request, makeContext(client, Api::Ping));
}

// Pings and retries that are due. Memory is not read here.
void processScheduled(rc_client_t* client, Deferred& d)
{
    // Pings and submissions carry the user name and token, so nothing is due before a login.
    if (!client->loggedIn)
        return;
    const rc_clock_t current = now(client);
    if (client->game && current >= client->nextPing) {
        // Counted from now and not from the missed time, so a long pause is followed by one ping
        // and not by a burst of them.
        client->nextPing = current + PingIntervalMs;
        buildPing(client, d);
    }
    // The index moves on only past entries that stay, because an erase shifts the next entry into
    // the same place. Sending adds nothing to this list; a failed reply puts the submission back
    // later.
    for (size_t i = 0; i < client->retries.size();) {
        if (client->retries[i].due <= current) {
            Submission submission = std::move(client->retries[i]);
            client->retries.erase(client->retries.begin() + static_cast<std::ptrdiff_t>(i));
            queueSubmission(client, d, std::move(submission));
        } else {
            ++i;
        }
    }
}

// Sends the reconnected event on the change of state alone, so ordinary successful replies stay
// quiet.
void noteReached(rc_client_t* client, Deferred& d)
{
    if (client->disconnected) {
        client->disconnected = false;
        pushEvent(client, d, RC_CLIENT_EVENT_RECONNECTED);
    }
}

// Ten failed deliveries in a row give one warning and one disconnected event; the next one can
// follow only after noteReached.
void noteUnreachable(rc_client_t* client, Deferred& d)
{
    if (!client->disconnected) {
        client->disconnected = true;
        logLine(client, d, RC_CLIENT_LOG_LEVEL_WARN, "The achievements service cannot be reached");
        pushEvent(client, d, RC_CLIENT_EVENT_DISCONNECTED);
    }
}

// The delay doubles with each failure: 1 s, 2 s, 4 s and so on up to 64 s, then 128 s cut to 120
// s. The loop stops once the limit is passed, so a large number of attempts cannot overflow the
// delay.
void scheduleRetry(rc_client_t* client, Submission submission)
{
    rc_clock_t delay = FirstRetryDelayMs;
    for (unsigned i = 0; i < submission.attempts && delay < MaxRetryDelayMs; ++i)
        delay *= 2;
    submission.attempts++;
    submission.due = now(client) + std::min(delay, MaxRetryDelayMs);
    client->retries.push_back(std::move(submission));
}

// Ends a submission in one of three ways: back to the retry list when the service gave no answer,
// quietly done when it was accepted, or reported as a server error when it was refused.
void handleSubmissionReply(rc_client_t* client, Deferred& d, RequestContext& context, int status,
                           const std::string& body)
{
    Submission& submission = context.submission;
    const bool award = submission.api == Api::Award;
    if (isRetryable(status)) {
        logLine(client, d, RC_CLIENT_LOG_LEVEL_WARN, "%s %u not delivered, trying again later",
                award ? "Unlock of" : "Entry of leaderboard", submission.id);
        noteUnreachable(client, d);
        // Moved out of the context, which is freed after this reply; the list in the client owns
        // it from here on.
        scheduleRetry(client, std::move(submission));
        return;
    }
    int parseResult = RC_OK;
    bool succeeded = false;
    std::string message;
    int result = RC_OK;
    if (award) {
        rc_api_award_achievement_response_t response{};
        parseResult = rc_api_process_award_achievement_response(&response, body.c_str());
        succeeded = parseResult == RC_OK && response.response.succeeded;
        // A repeated unlock is no failure: the service already has it.
        if (parseResult == RC_OK && !succeeded && isSuccessStatus(status) && response.response.error_message &&
            std::strstr(response.response.error_message, "already"))
            succeeded = true;
        if (succeeded && isSuccessStatus(status)) {
            const QJsonObject object = bodyObject(body);
            // The parser gives 0 for a score the reply does not contain, so the body is asked
            // first and the locally counted score stays if the field is missing.
            if (object.contains(QLatin1String("Score")))
                client->user.score = response.new_player_score;
            if (object.contains(QLatin1String("SoftcoreScore")))
                client->user.score_softcore = readUnsigned(object.value(QLatin1String("SoftcoreScore")));
        } else {
            describeFailure(status, parseResult, response.response, body, result, message);
        }
        rc_api_destroy_award_achievement_response(&response);
    } else {
        rc_api_submit_lboard_entry_response_t response{};
        parseResult = rc_api_process_submit_lboard_entry_response(&response, body.c_str());
        succeeded = parseResult == RC_OK && response.response.succeeded;
        if (!succeeded || !isSuccessStatus(status))
            describeFailure(status, parseResult, response.response, body, result, message);
        rc_api_destroy_submit_lboard_entry_response(&response);
    }
    // A client error arises on this side, for instance from a cancelled transfer, and says nothing
    // about whether the service can be reached.
    if (status != RC_API_SERVER_RESPONSE_CLIENT_ERROR)
        noteReached(client, d);
    if (succeeded && isSuccessStatus(status))
        return;
    // A refusal is final: the submission goes away with its context and is not sent again.
    logLine(client, d, RC_CLIENT_LOG_LEVEL_ERROR, "%s %u refused: %s", award ? "Unlock of" : "Entry of leaderboard",
            submission.id, message.c_str());
    pushServerError(client, d, award ? "award_achievement" : "submit_lboard_entry", message, result, submission.id);
}

// The load passed in has to be the caller's own pointer and not client->load, which is reset
// before the load is used once more. A newer load that has taken its place is left alone.
void failLoad(rc_client_t* client, Deferred& d, const std::shared_ptr<LoadState>& load, int result,
              const std::string& message)
{
    logLine(client, d, RC_CLIENT_LOG_LEVEL_ERROR, "Game load failed: %s", message.c_str());
    if (client->load == load)
        client->load.reset();
    completeOperation(d, client, *load, result, message);
}

// Sends the request for one step after the hash has been resolved. The last branch serves both
// unlock lists, which differ in the hardcore flag alone. A request that cannot be built ends the
// whole load.
void queueLoadStep(rc_client_t* client, Deferred& d, const std::shared_ptr<LoadState>& load, Api api)
{
    rc_api_request_t request{};
    int result = RC_OK;
    if (api == Api::Patch) {
        rc_api_fetch_game_data_request_t params{};
        params.username = client->username.c_str();
        params.api_token = client->token.c_str();
        params.game_id = load->gameId;
        result = rc_api_init_fetch_game_data_request(&request, &params);
    } else if (api == Api::StartSession) {
        rc_api_start_session_request_t params{};
        params.username = client->username.c_str();
        params.api_token = client->token.c_str();
        params.game_id = load->gameId;
        result = rc_api_init_start_session_request(&request, &params);
    } else {
        rc_api_fetch_user_unlocks_request_t params{};
        params.username = client->username.c_str();
        params.api_token = client->token.c_str();
        params.game_id = load->gameId;
        params.hardcore = api == Api::HardcoreUnlocks ? 1 : 0;
        result = rc_api_init_fetch_user_unlocks_request(&request, &params);
    }
    if (result != RC_OK) {
        rc_api_destroy_request(&request);
        failLoad(client, d, load, result, rc_error_str(result));
        return;
    }
    auto context = makeContext(client, api);
    context->load = load;
    queueRequest(d, request, std::move(context));
}

// Builds the game from two readings of the same reply: the parsed structure, and the raw JSON for
// the fields taken from there, matched by achievement id. The texts are copied, so the parsed
// reply can be freed afterwards.
std::shared_ptr<Game> buildGame(const rc_api_fetch_game_data_response_t& patch, const std::string& body,
                                const std::string& hash)
{
    auto game = std::make_shared<Game>();
    game->title = patch.title ? patch.title : "";
    game->badgeName = patch.image_name ? patch.image_name : "";
    game->hash = hash;
    game->richPresence = patch.rich_presence_script ? patch.rich_presence_script : "";
    game->pub.id = patch.id;
    game->pub.console_id = patch.console_id;

    // Read from the body as they stand: the packaged parser does not know them.
    std::unordered_map<uint32_t, QJsonObject> extras;
    const QJsonObject patchData = bodyObject(body).value(QLatin1String("PatchData")).toObject();
    for (const QJsonValue& value : patchData.value(QLatin1String("Achievements")).toArray()) {
        const QJsonObject object = value.toObject();
        // Should an id occur twice, the first entry is kept.
        extras.emplace(readUnsigned(object.value(QLatin1String("ID"))), object);
    }

    game->achievements.reserve(patch.num_achievements);
    for (unsigned i = 0; i < patch.num_achievements; ++i) {
        const rc_api_achievement_definition_t& source = patch.achievements[i];
        // Achievements in neither of the two known categories are left out of the game and so
        // appear in no list or count.
        uint8_t category = 0;
        if (source.category == RC_ACHIEVEMENT_CATEGORY_CORE)
            category = RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE;
        else if (source.category == RC_ACHIEVEMENT_CATEGORY_UNOFFICIAL)
            category = RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL;
        else
            continue;
        Achievement a;
        a.title = source.title ? source.title : "";
        a.description = source.description ? source.description : "";
        a.definition = source.definition ? source.definition : "";
        a.pub.id = source.id;
        a.pub.points = source.points;
        a.pub.category = category;
        std::snprintf(a.pub.badge_name, sizeof(a.pub.badge_name), "%s", source.badge_name ? source.badge_name : "");
        const auto extra = extras.find(source.id);
        // An achievement without a matching JSON object keeps the zero-initialised type and
        // rarities.
        if (extra != extras.end()) {
            a.pub.type = readType(extra->second.value(QLatin1String("Type")));
            a.pub.rarity = readRarity(extra->second.value(QLatin1String("Rarity")));
            a.pub.rarity_hardcore = readRarity(extra->second.value(QLatin1String("RarityHardcore")));
        }
        game->achievements.push_back(std::move(a));
    }
    game->leaderboards.reserve(patch.num_leaderboards);
    for (unsigned i = 0; i < patch.num_leaderboards; ++i) {
        const rc_api_leaderboard_definition_t& source = patch.leaderboards[i];
        Leaderboard l;
        l.title = source.title ? source.title : "";
        l.description = source.description ? source.description : "";
        l.definition = source.definition ? source.definition : "";
        l.pub.id = source.id;
        l.pub.format = static_cast<uint8_t>(source.format);
        l.pub.lower_is_better = source.lower_is_better ? 1 : 0;
        // Numbered from 1, so that 0, the field's initial value, does not name a tracker.
        l.trackerId = i + 1;
        game->leaderboards.push_back(std::move(l));
    }
    // The texts are in place and the vectors no longer move: the public records may point into them.
    game->pub.title = game->title.c_str();
    game->pub.hash = game->hash.c_str();
    game->pub.badge_name = game->badgeName.c_str();
    for (Achievement& a : game->achievements) {
        a.pub.title = a.title.c_str();
        a.pub.description = a.description.c_str();
    }
    for (Leaderboard& l : game->leaderboards) {
        l.pub.title = l.title.c_str();
        l.pub.description = l.description.c_str();
        l.pub.tracker_value = l.trackerValue;
    }
    return game;
}

// Puts the loaded game in place once both unlock lists are there. The order matters: unlock bits
// first, then the old game and its triggers go, then the new game is set, and only then can
// applyActivation decide which definitions the runtime gets.
void finishLoad(rc_client_t* client, Deferred& d, const std::shared_ptr<LoadState>& load,
                const std::vector<unsigned>& softcoreUnlocks)
{
    Game& game = *load->game;
    for (Achievement& a : game.achievements) {
        // An id in the hardcore list gets both bits; the softcore list below adds the ones
        // unlocked in softcore alone.
        if (std::find(load->hardcoreUnlocks.begin(), load->hardcoreUnlocks.end(), a.pub.id) !=
            load->hardcoreUnlocks.end())
            a.pub.unlocked |= RC_CLIENT_ACHIEVEMENT_UNLOCKED_BOTH;
        if (std::find(softcoreUnlocks.begin(), softcoreUnlocks.end(), a.pub.id) != softcoreUnlocks.end())
            a.pub.unlocked |= RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE;
    }
    retireGame(client);
    // Destroying and initialising the runtime again removes the previous game's triggers,
    // leaderboards and rich presence in one step.
    rc_runtime_destroy(&client->runtime);
    rc_runtime_init(&client->runtime);
    client->game = load->game;
    client->load.reset();
    client->waitingForReset = false;
    client->progressShownFor = 0;
    client->richPresence.clear();
    client->runtimeEvents.clear();
    client->runtimeEvents.reserve(64);
    applyActivation(client, d);
    // Leaderboards are activated in both modes. One whose definition the runtime refuses is
    // disabled, and the load goes on.
    for (Leaderboard& l : game.leaderboards) {
        const int result = rc_runtime_activate_lboard(&client->runtime, l.pub.id, l.definition.c_str(), nullptr, 0);
        l.pub.state = result == RC_OK ? RC_CLIENT_LEADERBOARD_STATE_ACTIVE : RC_CLIENT_LEADERBOARD_STATE_DISABLED;
    }
    if (!game.richPresence.empty() &&
        rc_runtime_activate_richpresence(&client->runtime, game.richPresence.c_str(), nullptr, 0) != RC_OK)
        logLine(client, d, RC_CLIENT_LOG_LEVEL_WARN, "The rich presence script of game %u is not valid", game.pub.id);
    // Reading memory belongs to the emulation thread: the addresses are checked at the first frame.
    client->addressCheckPending = true;
    // The session was started a moment ago, so the first ping follows a full interval later.
    client->nextPing = now(client) + PingIntervalMs;
    logLine(client, d, RC_CLIENT_LOG_LEVEL_INFO, "Game %u loaded: %s (%zu achievements, %zu leaderboards)", game.pub.id,
            game.title.c_str(), game.achievements.size(), game.leaderboards.size());
    completeOperation(d, client, *load, RC_OK, {});
}

// Advances the load by one step: a good reply stores its result and queues the next request, and a
// bad one ends the load through failLoad. The parsed reply is freed on each path, after its
// message or ids have been copied.
void handleLoadReply(rc_client_t* client, Deferred& d, RequestContext& context, int status, const std::string& body)
{
    // A reference of its own keeps the load alive when client->load is reset further down.
    const std::shared_ptr<LoadState> load = context.load;
    // A reply to a load that was aborted or replaced is ignored, without a callback to its caller.
    if (!load || client->load != load || load->handle.aborted)
        return;
    // Unlike submissions, a load is not repeated by itself; the caller is told and may start
    // another.
    if (isRetryable(status) || status < 0) {
        failLoad(client, d, load, RC_NO_RESPONSE,
                 status < 0 && !body.empty() ? body : "The achievements service did not answer.");
        return;
    }
    int result = RC_OK;
    std::string message;
    switch (context.api) {
    case Api::ResolveHash: {
        rc_api_resolve_hash_response_t response{};
        const int parsed = rc_api_process_resolve_hash_response(&response, body.c_str());
        if (parsed != RC_OK || !response.response.succeeded || !isSuccessStatus(status)) {
            describeFailure(status, parsed, response.response, body, result, message);
            rc_api_destroy_resolve_hash_response(&response);
            failLoad(client, d, load, result, message);
            return;
        }
        load->gameId = response.game_id;
        rc_api_destroy_resolve_hash_response(&response);
        // The service answers an unknown hash successfully, but with game id 0.
        if (load->gameId == 0) {
            failLoad(client, d, load, RC_NO_GAME_LOADED, "Unknown game");
            return;
        }
        queueLoadStep(client, d, load, Api::Patch);
        return;
    }
    case Api::Patch: {
        rc_api_fetch_game_data_response_t response{};
        const int parsed = rc_api_process_fetch_game_data_response(&response, body.c_str());
        if (parsed != RC_OK || !response.response.succeeded || !isSuccessStatus(status)) {
            describeFailure(status, parsed, response.response, body, result, message);
            rc_api_destroy_fetch_game_data_response(&response);
            failLoad(client, d, load, result, message);
            return;
        }
        load->game = buildGame(response, body, load->hash);
        rc_api_destroy_fetch_game_data_response(&response);
        queueLoadStep(client, d, load, Api::StartSession);
        return;
    }
    case Api::StartSession: {
        rc_api_start_session_response_t response{};
        const int parsed = rc_api_process_start_session_response(&response, body.c_str());
        const bool ok = parsed == RC_OK && response.response.succeeded && isSuccessStatus(status);
        if (!ok)
            describeFailure(status, parsed, response.response, body, result, message);
        rc_api_destroy_start_session_response(&response);
        if (!ok) {
            failLoad(client, d, load, result, message);
            return;
        }
        queueLoadStep(client, d, load, Api::HardcoreUnlocks);
        return;
    }
    case Api::HardcoreUnlocks:
    case Api::SoftcoreUnlocks: {
        rc_api_fetch_user_unlocks_response_t response{};
        const int parsed = rc_api_process_fetch_user_unlocks_response(&response, body.c_str());
        if (parsed != RC_OK || !response.response.succeeded || !isSuccessStatus(status)) {
            describeFailure(status, parsed, response.response, body, result, message);
            rc_api_destroy_fetch_user_unlocks_response(&response);
            failLoad(client, d, load, result, message);
            return;
        }
        // The ids are copied because the array belongs to the reply, which is freed on the next
        // line.
        std::vector<unsigned> ids(response.achievement_ids, response.achievement_ids + response.num_achievement_ids);
        rc_api_destroy_fetch_user_unlocks_response(&response);
        // The hardcore list is kept until the softcore list arrives, since finishLoad needs both.
        if (context.api == Api::HardcoreUnlocks) {
            load->hardcoreUnlocks = std::move(ids);
            queueLoadStep(client, d, load, Api::SoftcoreUnlocks);
        } else {
            finishLoad(client, d, load, ids);
        }
        return;
    }
    default:
        return;
    }
}

// Ends a login attempt. A failure leaves an earlier successful login as it was, because the
// client's user data is not touched until the reply has been accepted.
void handleLoginReply(rc_client_t* client, Deferred& d, RequestContext& context, int status, const std::string& body)
{
    const std::shared_ptr<Operation> login = context.login;
    if (!login || client->login != login || login->handle.aborted)
        return;
    // Cleared before the outcome is known, so the login no longer counts as pending in either
    // case; the local reference keeps it alive for the completion.
    client->login.reset();
    if (isRetryable(status) || status < 0) {
        completeOperation(d, client, *login, RC_NO_RESPONSE,
                          status < 0 && !body.empty() ? body : "The achievements service did not answer.");
        return;
    }
    rc_api_login_response_t response{};
    const int parsed = rc_api_process_login_response(&response, body.c_str());
    if (parsed != RC_OK || !response.response.succeeded || !isSuccessStatus(status)) {
        int result = RC_OK;
        std::string message;
        describeFailure(status, parsed, response.response, body, result, message);
        rc_api_destroy_login_response(&response);
        logLine(client, d, RC_CLIENT_LOG_LEVEL_ERROR, "Login failed: %s", message.c_str());
        completeOperation(d, client, *login, result, message);
        return;
    }
    client->username = response.username ? response.username : "";
    client->token = response.api_token ? response.api_token : "";
    // An absent or empty display name falls back to the user name.
    client->displayName = response.display_name && *response.display_name ? response.display_name : client->username;
    const QJsonObject object = bodyObject(body);
    client->avatarUrl = object.value(QLatin1String("AvatarUrl")).toString().toStdString();
    // The record points into the strings above, so it is filled after they have been assigned; an
    // assignment may move their storage. Pointers a caller kept from an earlier login are no
    // longer good from here on.
    client->user = rc_client_user_t{};
    client->user.username = client->username.c_str();
    client->user.display_name = client->displayName.c_str();
    client->user.token = client->token.c_str();
    client->user.avatar_url = client->avatarUrl.empty() ? nullptr : client->avatarUrl.c_str();
    client->user.score = response.score;
    client->user.score_softcore = readUnsigned(object.value(QLatin1String("SoftcoreScore")));
    client->user.num_unread_messages = response.num_unread_messages;
    client->loggedIn = true;
    rc_api_destroy_login_response(&response);
    logLine(client, d, RC_CLIENT_LOG_LEVEL_INFO, "%s logged in", client->username.c_str());
    completeOperation(d, client, *login, RC_OK, {});
}

// The entry point for answers, on whatever thread the transport uses. Taking the context makes a
// repeated answer harmless, and an answer to a dropped request finds none and is ignored.
void serverCallback(const rc_api_server_response_t* response, void* callbackData)
{
    std::unique_ptr<RequestContext> context = takeRequest(reinterpret_cast<uintptr_t>(callbackData));
    if (!context || !response)
        return;
    // Declared before the lock, so that the client and its mutex still exist when the lock is
    // released and flush() runs, even if the client is destroyed meanwhile.
    const std::shared_ptr<rc_client_t> keep = context->client;
    rc_client_t* client = keep.get();
    // The parsers want a terminated text; the transport's body is not.
    const std::string body = response->body ? std::string(response->body, response->body_length) : std::string();
    const int status = response->http_status_code;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        // After rc_client_destroy the reply changes nothing and no callback is made.
        if (client->destroyed)
            return;
        switch (context->api) {
        case Api::Login:
            handleLoginReply(client, d, *context, status, body);
            break;
        case Api::ResolveHash:
        case Api::Patch:
        case Api::StartSession:
        case Api::HardcoreUnlocks:
        case Api::SoftcoreUnlocks:
            handleLoadReply(client, d, *context, status, body);
            break;
        case Api::Award:
        case Api::Submit:
            handleSubmissionReply(client, d, *context, status, body);
            break;
        case Api::Ping:
            // The content of a ping reply is not looked at; it just shows whether the service can
            // be reached. A failed ping is not repeated, as the next one is scheduled already.
            if (isRetryable(status))
                noteUnreachable(client, d);
            else if (status != RC_API_SERVER_RESPONSE_CLIENT_ERROR)
                noteReached(client, d);
            break;
        }
        snapshot(client, d);
    }
    flush(client, d);
}

// Serves both kinds of login; the caller passes null for the secret it does not use. A null client
// gives a null handle and no callback, while other failures to start are reported through the
// callback.
rc_client_async_handle_t* beginLogin(rc_client_t* client, const char* username, const char* password, const char* token,
                                     rc_client_callback_t callback, void* userdata)
{
    if (!client)
        return nullptr;
    Deferred d;
    rc_client_async_handle_t* handle = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        auto login = std::make_shared<Operation>();
        login->callback = callback;
        login->userdata = userdata;
        rc_api_login_request_t params{};
        params.username = username;
        params.password = password;
        params.api_token = token;
        rc_api_request_t request{};
        // Blank input is turned away before the builder sees it: a user name and at least one of
        // password and token are required.
        const int result = (username && *username && ((password && *password) || (token && *token)))
                               ? rc_api_init_login_request(&request, &params)
                               : RC_INVALID_STATE;
        if (result != RC_OK) {
            rc_api_destroy_request(&request);
            completeOperation(d, client, *login, result, "Username and password or token required.");
        } else {
            // A newer login replaces a pending one, whose reply is then ignored and whose callback
            // does not run.
            if (client->login)
                client->login->handle.aborted = 1;
            client->login = login;
            auto context = makeContext(client, Api::Login);
            context->login = login;
            queueRequest(d, request, std::move(context));
            handle = &login->handle;
        }
        snapshot(client, d);
    }
    flush(client, d);
    // If the server call answered during flush(), the operation may have ended already. The handle
    // is meant for rc_client_abort_async, which compares the address and does not follow it for an
    // ended operation.
    return handle;
}

// The caller holds the lock. The hide event is pushed while the game is still set, because
// pushEvent pins the current game for the delivery. A load in progress is not touched.
void unloadLocked(rc_client_t* client, Deferred& d)
{
    if (!client->game)
        return;
    hideIndicators(client, d, false);
    rc_runtime_destroy(&client->runtime);
    rc_runtime_init(&client->runtime);
    retireGame(client);
    client->waitingForReset = false;
    client->addressCheckPending = false;
    client->richPresence.clear();
}

// The order of the tests decides where an achievement goes when several apply: unsupported comes
// before unlocked, and unlocked before an active challenge. Challenges form a bucket of their own
// just in the grouping by progress; otherwise such an achievement counts as locked or unofficial.
uint8_t bucketFor(const rc_client_t* client, const Achievement& a, int grouping)
{
    if (a.unsupported)
        return RC_CLIENT_ACHIEVEMENT_BUCKET_UNSUPPORTED;
    if (unlockedInMode(client, a))
        return RC_CLIENT_ACHIEVEMENT_BUCKET_UNLOCKED;
    if (grouping == RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS && a.challengeShown)
        return RC_CLIENT_ACHIEVEMENT_BUCKET_ACTIVE_CHALLENGE;
    if (a.pub.category == RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL)
        return RC_CLIENT_ACHIEVEMENT_BUCKET_UNOFFICIAL;
    return RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED;
}

// The labels are literals, so bucket entries can point at them without owning a copy.
const char* bucketLabel(uint8_t bucket)
{
    switch (bucket) {
    case RC_CLIENT_ACHIEVEMENT_BUCKET_UNSUPPORTED:
        return "Unsupported";
    case RC_CLIENT_ACHIEVEMENT_BUCKET_ACTIVE_CHALLENGE:
        return "Active Challenges";
    case RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED:
        return "Locked";
    case RC_CLIENT_ACHIEVEMENT_BUCKET_UNOFFICIAL:
        return "Unofficial";
    default:
        return "Unlocked";
    }
}

// Extends the public list with the storage behind it: buckets point into pointers, which point
// into copies. None of the vectors may grow once those addresses are taken. The game reference
// keeps the texts of the copied records valid after an unload.
struct AchievementList : rc_client_achievement_list_t
{
    std::shared_ptr<Game> game;
    std::vector<rc_client_achievement_t> copies;
    std::vector<rc_client_achievement_t*> pointers;
    std::vector<rc_client_achievement_bucket_t> bucketStore;
};

int copyUrl(const rc_api_fetch_image_request_t& params, char buffer[], size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return RC_INSUFFICIENT_BUFFER;
    rc_api_request_t request{};
    const int result = rc_api_init_fetch_image_request(&request, &params);
    if (result != RC_OK) {
        rc_api_destroy_request(&request);
        return result;
    }
    const size_t length = request.url ? std::strlen(request.url) : 0;
    // The terminator needs a place too: an address of 99 bytes fits a buffer of 100, one of 100
    // does not. On failure the buffer is left unchanged.
    const int copied = length < bufferSize ? RC_OK : RC_INSUFFICIENT_BUFFER;
    if (copied == RC_OK)
        std::memcpy(buffer, request.url, length + 1);
    rc_api_destroy_request(&request);
    return copied;
}

} // namespace

extern "C" {

// The client holds a reference to itself, so it stays alive when the local pointer goes and exists
// until rc_client_destroy is called.
rc_client_t* rc_client_create(rc_client_read_memory_func_t read_memory_function,
                              rc_client_server_call_t server_call_function)
{
    auto client = std::make_shared<rc_client_t>();
    client->readMemory = read_memory_function;
    client->serverCall = server_call_function;
    client->self = client;
    return client.get();
}

void rc_client_destroy(rc_client_t* client)
{
    if (!client)
        return;
    // Declared outside the locked block, so that the last reference is released after the mutex
    // has been unlocked.
    std::shared_ptr<rc_client_t> keep;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        client->destroyed = true;
        // With the callbacks cleared and both operations aborted, a call still in progress on
        // another thread that takes its snapshot later has nothing left to call.
        client->eventHandler = nullptr;
        client->logCallback = nullptr;
        client->serverCall = nullptr;
        client->readMemory = nullptr;
        if (client->load)
            client->load->handle.aborted = 1;
        if (client->login)
            client->login->handle.aborted = 1;
        keep = std::move(client->self);
    }
    // The contexts hold references to the client; without this step, requests that are never
    // answered would keep it in memory.
    dropRequestsOf(client);
    // A reply being handled on another thread holds the client until it is done.
}

void rc_client_set_hardcore_enabled(rc_client_t* client, int enabled)
{
    if (!client)
        return;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        const bool wanted = enabled != 0;
        // Setting the mode it already has does nothing, so a running game is not made to wait for
        // another reset.
        if (wanted == client->hardcore)
            return;
        client->hardcore = wanted;
        // Without a game the mode is just stored, and the next load activates achievements by it.
        if (client->game) {
            applyActivation(client, d);
            if (wanted) {
                // Hardcore counts only from a reset of the emulated system on.
                client->waitingForReset = true;
                logLine(client, d, RC_CLIENT_LOG_LEVEL_INFO, "Hardcore enabled, waiting for a reset");
                pushEvent(client, d, RC_CLIENT_EVENT_RESET);
            }
        }
        snapshot(client, d);
    }
    flush(client, d);
}

int rc_client_get_hardcore_enabled(const rc_client_t* client)
{
    if (!client)
        return 0;
    // The getters take a const client but still have to lock its mutex, hence the cast.
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->hardcore ? 1 : 0;
}

// Takes effect at the next applyActivation, that is after a load, a change of the hardcore mode or
// a reset.
void rc_client_set_encore_mode_enabled(rc_client_t* client, int enabled)
{
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    client->encore = enabled != 0;
}

int rc_client_get_encore_mode_enabled(const rc_client_t* client)
{
    if (!client)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->encore ? 1 : 0;
}

// The pointer is stored for the caller and not used by the client itself.
void rc_client_set_userdata(rc_client_t* client, void* userdata)
{
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    client->userdata = userdata;
}

void* rc_client_get_userdata(const rc_client_t* client)
{
    if (!client)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->userdata;
}

// A null handler brings back the steady clock. Times already set for pings and retries stay in the
// old clock's terms, so a clock is best set before a game is loaded.
void rc_client_set_get_time_millisecs(rc_client_t* client, rc_get_time_millisecs_func_t handler)
{
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    client->clock = handler ? handler : steadyMillis;
}

// Marks the operation and forgets it, so that its reply is ignored and no completion is queued
// from then on. The request itself is not taken back from the transport.
void rc_client_abort_async(rc_client_t* client, rc_client_async_handle_t* async_handle)
{
    if (!client || !async_handle)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    // Compared, never followed: a handle whose operation has ended may already be gone.
    if (client->load && &client->load->handle == async_handle) {
        client->load->handle.aborted = 1;
        client->load.reset();
    } else if (client->login && &client->login->handle == async_handle) {
        client->login->handle.aborted = 1;
        client->login.reset();
    }
}

void rc_client_enable_logging(rc_client_t* client, int level, rc_client_message_callback_t callback)
{
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    client->logLevel = level;
    client->logCallback = callback;
}

void rc_client_set_event_handler(rc_client_t* client, rc_client_event_handler_t handler)
{
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    client->eventHandler = handler;
}

rc_client_async_handle_t* rc_client_begin_login_with_password(rc_client_t* client, const char* username,
                                                              const char* password, rc_client_callback_t callback,
                                                              void* callback_userdata)
{
    return beginLogin(client, username, password, nullptr, callback, callback_userdata);
}

rc_client_async_handle_t* rc_client_begin_login_with_token(rc_client_t* client, const char* username, const char* token,
                                                           rc_client_callback_t callback, void* callback_userdata)
{
    return beginLogin(client, username, nullptr, token, callback, callback_userdata);
}

// The pointer leads into the client. Its scores change with unlocks and its texts with the next
// login, so values needed for longer have to be copied.
const rc_client_user_t* rc_client_get_user_info(const rc_client_t* client)
{
    if (!client)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->loggedIn ? &client->user : nullptr;
}

// Starts the chain of requests that ends in finishLoad or failLoad. A null handle means that no
// request was queued; unless the client is null, the reason reaches the callback before this
// returns.
rc_client_async_handle_t* rc_client_begin_load_game(rc_client_t* client, const char* hash,
                                                    rc_client_callback_t callback, void* callback_userdata)
{
    if (!client)
        return nullptr;
    Deferred d;
    rc_client_async_handle_t* handle = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        auto load = std::make_shared<LoadState>();
        load->callback = callback;
        load->userdata = callback_userdata;
        if (!hash || !*hash) {
            completeOperation(d, client, *load, RC_INVALID_STATE, "No hash given.");
        } else if (!client->loggedIn) {
            completeOperation(d, client, *load, RC_LOGIN_REQUIRED, "Login required.");
        } else {
            // The service's hashes are lower-case hexadecimal; callers may hand over upper case.
            load->hash = hash;
            // Converts ASCII letters alone, independent of the locale: "AB12" becomes "ab12".
            std::transform(load->hash.begin(), load->hash.end(), load->hash.begin(),
                           [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
            // The old game goes as soon as the new load starts, so no game is loaded until the
            // load succeeds, and none afterwards if it fails.
            unloadLocked(client, d);
            // A load still running is replaced; its replies are ignored and its callback does not
            // run.
            if (client->load)
                client->load->handle.aborted = 1;
            client->load = load;
            rc_api_resolve_hash_request_t params{};
            params.game_hash = load->hash.c_str();
            rc_api_request_t request{};
            const int result = rc_api_init_resolve_hash_request(&request, &params);
            if (result != RC_OK) {
                rc_api_destroy_request(&request);
                failLoad(client, d, load, result, rc_error_str(result));
            } else {
                auto context = makeContext(client, Api::ResolveHash);
                context->load = load;
                queueRequest(d, request, std::move(context));
                handle = &load->handle;
            }
        }
        snapshot(client, d);
    }
    flush(client, d);
    return handle;
}

const rc_client_game_t* rc_client_get_game_info(const rc_client_t* client)
{
    if (!client)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->game ? &client->game->pub : nullptr;
}

int rc_client_is_game_loaded(const rc_client_t* client)
{
    if (!client)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    return client->game ? 1 : 0;
}

void rc_client_unload_game(rc_client_t* client)
{
    if (!client)
        return;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        unloadLocked(client, d);
        snapshot(client, d);
    }
    flush(client, d);
}

int rc_client_game_get_image_url(const rc_client_game_t* game, char buffer[], size_t buffer_size)
{
    if (!game || !game->badge_name || !*game->badge_name)
        return RC_INVALID_STATE;
    rc_api_fetch_image_request_t params{};
    params.image_name = game->badge_name;
    params.image_type = RC_IMAGE_TYPE_GAME;
    return copyUrl(params, buffer, buffer_size);
}

// Counts in the current mode. The summary is zeroed first, so a null client or a missing game
// gives zeros and not leftovers.
void rc_client_get_user_game_summary(const rc_client_t* client, rc_client_user_game_summary_t* summary)
{
    if (!summary)
        return;
    *summary = rc_client_user_game_summary_t{};
    if (!client)
        return;
    std::lock_guard<std::recursive_mutex> lock(const_cast<rc_client_t*>(client)->mutex);
    if (!client->game)
        return;
    bool allUnlocked = true;
    bool anyGoal = false;
    bool goalsUnlocked = true;
    bool winUnlocked = false;
    bool anyWin = false;
    time_t lastUnlock = 0;
    time_t lastGoal = 0;
    for (const Achievement& a : client->game->achievements) {
        if (a.pub.category == RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL) {
            summary->num_unofficial_achievements++;
            continue;
        }
        summary->num_core_achievements++;
        summary->points_core += a.pub.points;
        // An unsupported achievement adds to the core count and points, but it neither counts as
        // unlocked nor stands in the way of completion.
        if (a.unsupported) {
            summary->num_unsupported_achievements++;
            continue;
        }
        const bool unlocked = unlockedInMode(client, a);
        if (unlocked) {
            summary->num_unlocked_achievements++;
            summary->points_unlocked += a.pub.points;
            lastUnlock = std::max(lastUnlock, a.pub.unlock_time);
        } else {
            allUnlocked = false;
        }
        // A game is beaten when its progression achievements are all unlocked and, if it has win
        // conditions, at least one of them is. With three progression unlocks and one of two win
        // conditions, it is beaten, and the time is the latest of those four unlock times.
        if (a.pub.type == RC_CLIENT_ACHIEVEMENT_TYPE_PROGRESSION) {
            anyGoal = true;
            goalsUnlocked = goalsUnlocked && unlocked;
            if (unlocked)
                lastGoal = std::max(lastGoal, a.pub.unlock_time);
        } else if (a.pub.type == RC_CLIENT_ACHIEVEMENT_TYPE_WIN) {
            anyWin = true;
            if (unlocked) {
                winUnlocked = true;
                lastGoal = std::max(lastGoal, a.pub.unlock_time);
            }
        }
    }
    // The count guards against a game without supported core achievements, for which allUnlocked
    // would still be true.
    if (summary->num_unlocked_achievements > 0 && allUnlocked)
        summary->completed_time = lastUnlock;
    if ((anyGoal || anyWin) && goalsUnlocked && (!anyWin || winUnlocked))
        summary->beaten_time = lastGoal;
}

// Builds a list of copies, grouped into buckets and independent of later changes to the
// achievements' state. The caller owns it and gives it back through
// rc_client_destroy_achievement_list; without a game there is no list.
rc_client_achievement_list_t* rc_client_create_achievement_list(rc_client_t* client, int category, int grouping)
{
    if (!client)
        return nullptr;
    auto list = std::make_unique<AchievementList>();
    list->buckets = nullptr;
    list->num_buckets = 0;
    std::lock_guard<std::recursive_mutex> lock(client->mutex);
    if (!client->game)
        return nullptr;
    list->game = client->game;
    // The order in which the buckets appear. It contains each value bucketFor can return, so no
    // chosen achievement is lost.
    static const uint8_t order[] = {RC_CLIENT_ACHIEVEMENT_BUCKET_UNSUPPORTED,
                                    RC_CLIENT_ACHIEVEMENT_BUCKET_ACTIVE_CHALLENGE, RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED,
                                    RC_CLIENT_ACHIEVEMENT_BUCKET_UNOFFICIAL, RC_CLIENT_ACHIEVEMENT_BUCKET_UNLOCKED};
    std::vector<const Achievement*> chosen;
    for (const Achievement& a : client->game->achievements) {
        // The category is a set of bits, so a caller may ask for core and unofficial achievements
        // together.
        if ((a.pub.category & category) != 0)
            chosen.push_back(&a);
    }
    list->copies.reserve(chosen.size());
    list->pointers.reserve(chosen.size());
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const uint8_t bucket : order) {
        // One pass per bucket puts its members next to each other. Positions are noted instead of
        // addresses, because the pointers do not exist yet: five locked and two unlocked ones give
        // the ranges (0, 5) and (5, 2).
        const size_t first = list->copies.size();
        for (const Achievement* a : chosen) {
            if (bucketFor(client, *a, grouping) != bucket)
                continue;
            list->copies.push_back(a->pub);
            list->copies.back().bucket = bucket;
        }
        // A bucket without members is left out of the list.
        if (list->copies.size() > first) {
            rc_client_achievement_bucket_t entry{};
            entry.bucket_type = bucket;
            entry.label = bucketLabel(bucket);
            entry.subset_id = client->game->pub.id;
            list->bucketStore.push_back(entry);
            ranges.emplace_back(first, list->copies.size() - first);
        }
    }
    // Addresses are taken after the last copy has been added, when the vector no longer moves.
    for (rc_client_achievement_t& copy : list->copies)
        list->pointers.push_back(&copy);
    for (size_t i = 0; i < list->bucketStore.size(); ++i) {
        list->bucketStore[i].achievements = list->pointers.data() + ranges[i].first;
        list->bucketStore[i].num_achievements = static_cast<uint32_t>(ranges[i].second);
    }
    list->buckets = list->bucketStore.data();
    list->num_buckets = static_cast<uint32_t>(list->bucketStore.size());
    return list.release();
}

void rc_client_destroy_achievement_list(rc_client_achievement_list_t* list)
{
    // The cast restores the full type, so that the vectors and the game reference are freed too.
    // It is valid for lists made by rc_client_create_achievement_list; null is allowed.
    delete static_cast<AchievementList*>(list);
}

int rc_client_achievement_get_image_url(const rc_client_achievement_t* achievement, int state, char buffer[],
                                        size_t buffer_size)
{
    if (!achievement || !achievement->badge_name[0])
        return RC_INVALID_STATE;
    rc_api_fetch_image_request_t params{};
    params.image_name = achievement->badge_name;
    // The state asked for decides and not the achievement's own; anything but unlocked gets the
    // locked picture.
    params.image_type =
        state == RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED ? RC_IMAGE_TYPE_ACHIEVEMENT : RC_IMAGE_TYPE_ACHIEVEMENT_LOCKED;
    return copyUrl(params, buffer, buffer_size);
}

// Evaluates one frame and then sends what has become due. Memory is read here with the lock held,
// so this belongs on the thread that may read the emulated memory.
void rc_client_do_frame(rc_client_t* client)
{
    if (!client)
        return;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        // While a reset is awaited, the evaluation is skipped, but pings and retries below still
        // go out.
        if (client->game && !client->waitingForReset) {
            // The previous value is put back afterwards, so a frame run from within another
            // client's callback does not lose the outer one.
            rc_client_t* const outer = tl_frameClient;
            tl_frameClient = client;
            if (client->addressCheckPending) {
                // Cleared first, so the check runs once per loaded game. Triggers with bad
                // addresses come back as disabled events and are handled with those of the frame.
                client->addressCheckPending = false;
                rc_runtime_validate_addresses(&client->runtime, runtimeEventHandler, validateAddress);
            }
            rc_runtime_do_frame(&client->runtime, runtimeEventHandler, peekMemory, client, nullptr);
            tl_frameClient = outer;
            // Worked off by index after the runtime is done.
            for (size_t i = 0; i < client->runtimeEvents.size() && client->game; ++i)
                handleRuntimeEvent(client, d, client->runtimeEvents[i]);
            client->runtimeEvents.clear();
            // The same condition as for the ping in processScheduled, so the text is refreshed
            // just before the ping that carries it and not on each frame.
            if (client->game && client->loggedIn && now(client) >= client->nextPing) {
                char text[256];
                if (rc_runtime_get_richpresence(&client->runtime, text, sizeof(text), peekMemory, client, nullptr) > 0)
                    client->richPresence = text;
            }
        }
        processScheduled(client, d);
        snapshot(client, d);
    }
    flush(client, d);
}

// Keeps pings and retries going while no frames run, for instance during a pause. It reads no
// memory, so a ping repeats the last rich presence text.
void rc_client_idle(rc_client_t* client)
{
    if (!client)
        return;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        processScheduled(client, d);
        snapshot(client, d);
    }
    flush(client, d);
}

// To be called when the emulated system is reset; it also ends the wait that switching to hardcore
// began.
void rc_client_reset(rc_client_t* client)
{
    if (!client)
        return;
    Deferred d;
    {
        std::lock_guard<std::recursive_mutex> lock(client->mutex);
        if (client->game) {
            // Hidden first, while the flags still tell which indicators are up.
            hideIndicators(client, d, true);
            client->waitingForReset = false;
            applyActivation(client, d);
            // Comes after the activation, so that triggers just added start from the reset state
            // as well.
            rc_runtime_reset(&client->runtime);
        }
        snapshot(client, d);
    }
    flush(client, d);
}

} // extern "C"
