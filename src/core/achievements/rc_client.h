/*
 * Declares the client surface the achievements integration calls: create a client, log in, load a
 * game, run frames and receive events. Data enters through two function pointers given at
 * creation, one that reads emulated memory and one that sends web requests. Results come back
 * through a completion callback for each begin call and through one event handler for what happens
 * during play. The client pointer is passed to these callbacks, so the owner's state can be
 * reached through its userdata. Structs and constants use plain C types, since the declarations
 * have C linkage.
 */
#pragma once

// The calls of the rcheevos client API that the achievements integration makes, under the client API's names, types
// and event numbering. With an rcheevos that ships its own client this header hands over to it; otherwise the layer
// of our own (rc_client.cpp, over the packaged library's request builders, parsers and runtime) provides them.

#include "achievements/rc_client_types.h"

#if !__has_include(<rcheevos/rc_client.h>)

#include <rcheevos/rc_error.h>

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

// Result codes the packaged rc_error.h does not have yet.
#define RC_API_FAILURE (-27)
// These share one int with the codes of the packaged rc_error.h, where RC_OK is 0, so a caller can
// test for success without knowing which header a failure code comes from. A new code needs a
// value that neither header uses.
#define RC_LOGIN_REQUIRED (-28)
#define RC_NO_GAME_LOADED (-29)
#define RC_HARDCORE_DISABLED (-30)
#define RC_ABORTED (-31)
#define RC_NO_RESPONSE (-32)
#define RC_ACCESS_DENIED (-33)
#define RC_INVALID_CREDENTIALS (-34)
#define RC_EXPIRED_TOKEN (-35)
#define RC_INSUFFICIENT_BUFFER (-36)

// Returns the number of bytes it put into buffer, which may be fewer than num_bytes, and 0 for an
// address with no memory behind it. rc_libretro_memory_read counts the same way, so its result can
// be returned unchanged.
typedef uint32_t (*rc_client_read_memory_func_t)(uint32_t address, uint8_t* buffer, uint32_t num_bytes,
                                                 rc_client_t* client);
// Completion of a begin call. Test result first; error_message describes a failure, and
// callback_userdata is the pointer given to that begin call, separate from the client's own
// userdata.
typedef void (*rc_client_callback_t)(int result, const char* error_message, rc_client_t* client,
                                     void* callback_userdata);
typedef void (*rc_client_message_callback_t)(const char* message, const rc_client_t* client);
// Milliseconds in 64 bits. A 32-bit count would wrap after about 49.7 days (4294967296 ms) and
// upset comparisons between due times.
typedef uint64_t rc_clock_t;
typedef rc_clock_t (*rc_get_time_millisecs_func_t)(const rc_client_t* client);

// Names one running begin call, so that rc_client_abort_async can cancel it alone.
typedef struct rc_client_async_handle_t
{
    uint8_t aborted;
} rc_client_async_handle_t;

// Both functions are fixed for the life of the client. The server call must report each request's
// outcome through the callback and callback_data it receives, as the client learns of replies and
// failures in no other way.
rc_client_t* rc_client_create(rc_client_read_memory_func_t read_memory_function,
                              rc_client_server_call_t server_call_function);
// Ends the life of the client; pointers obtained from it, such as user and game info, must not be
// used afterwards.
void rc_client_destroy(rc_client_t* client);

// Enabling hardcore while a game is loaded raises RC_CLIENT_EVENT_RESET, and the emulator must
// then restart the game. Settle the mode before loading where possible.
void rc_client_set_hardcore_enabled(rc_client_t* client, int enabled);
int rc_client_get_hardcore_enabled(const rc_client_t* client);
// Encore mode lets achievements that are already unlocked trigger again; it is read when a game
// loads, so set it first.
void rc_client_set_encore_mode_enabled(rc_client_t* client, int enabled);
int rc_client_get_encore_mode_enabled(const rc_client_t* client);
void rc_client_set_userdata(rc_client_t* client, void* userdata);
void* rc_client_get_userdata(const rc_client_t* client);
// The clock of pings and retries; a monotonic millisecond clock unless set.
void rc_client_set_get_time_millisecs(rc_client_t* client, rc_get_time_millisecs_func_t handler);
void rc_client_abort_async(rc_client_t* client, rc_client_async_handle_t* async_handle);

// The levels are cumulative: INFO (3) also lets through WARN (2) and ERROR (1), and NONE (0)
// silences the callback.
#define RC_CLIENT_LOG_LEVEL_NONE 0
#define RC_CLIENT_LOG_LEVEL_ERROR 1
#define RC_CLIENT_LOG_LEVEL_WARN 2
#define RC_CLIENT_LOG_LEVEL_INFO 3
#define RC_CLIENT_LOG_LEVEL_VERBOSE 4
void rc_client_enable_logging(rc_client_t* client, int level, rc_client_message_callback_t callback);

// The strings belong to the client; copy them if they must outlive the login.
typedef struct rc_client_user_t
{
    const char* display_name;
    const char* username;
    // Can be kept and passed to rc_client_begin_login_with_token later, so the password need not
    // be stored. Treat it like a password and keep it out of logs.
    const char* token;
    uint32_t score;
    uint32_t score_softcore;
    uint32_t num_unread_messages;
    const char* avatar_url;
} rc_client_user_t;

rc_client_async_handle_t* rc_client_begin_login_with_password(rc_client_t* client, const char* username,
                                                              const char* password, rc_client_callback_t callback,
                                                              void* callback_userdata);
rc_client_async_handle_t* rc_client_begin_login_with_token(rc_client_t* client, const char* username, const char* token,
                                                           rc_client_callback_t callback, void* callback_userdata);
// Null while no user is logged in, so check it before reading a field.
const rc_client_user_t* rc_client_get_user_info(const rc_client_t* client);

typedef struct rc_client_game_t
{
    uint32_t id;
    uint32_t console_id;
    const char* title;
    const char* hash;
    const char* badge_name;
    const char* badge_url;
} rc_client_game_t;

// A snapshot that the caller owns and rc_client_get_user_game_summary fills; it does not follow
// later unlocks and has to be fetched again.
typedef struct rc_client_user_game_summary_t
{
    uint32_t num_core_achievements;
    uint32_t num_unofficial_achievements;
    uint32_t num_unlocked_achievements;
    uint32_t num_unsupported_achievements;
    uint32_t points_core;
    uint32_t points_unlocked;
    time_t beaten_time;
    time_t completed_time;
} rc_client_user_game_summary_t;

// Identifies the game by its hash, not by a title or file name. The game counts as loaded only
// once the callback reports success, so game info should not be relied on before then.
rc_client_async_handle_t* rc_client_begin_load_game(rc_client_t* client, const char* hash,
                                                    rc_client_callback_t callback, void* callback_userdata);
const rc_client_game_t* rc_client_get_game_info(const rc_client_t* client);
int rc_client_is_game_loaded(const rc_client_t* client);
void rc_client_unload_game(rc_client_t* client);
// Writes the address into the caller's buffer and returns a result code, not a length, unlike
// rc_client_get_user_agent_clause.
int rc_client_game_get_image_url(const rc_client_game_t* game, char buffer[], size_t buffer_size);
void rc_client_get_user_game_summary(const rc_client_t* client, rc_client_user_game_summary_t* summary);

// Exclusive states, not bits: DISABLED (3) does not mean ACTIVE and UNLOCKED together. Compare
// with equality.
#define RC_CLIENT_ACHIEVEMENT_STATE_INACTIVE 0
#define RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE 1
#define RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED 2
#define RC_CLIENT_ACHIEVEMENT_STATE_DISABLED 3

// These are bits: CORE (1) and UNOFFICIAL (2) combine to 3, which asks a list for both. Test them
// with a mask.
#define RC_CLIENT_ACHIEVEMENT_CATEGORY_NONE 0
#define RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE 1
#define RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL 2
#define RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE_AND_UNOFFICIAL 3

#define RC_CLIENT_ACHIEVEMENT_TYPE_STANDARD 0
#define RC_CLIENT_ACHIEVEMENT_TYPE_MISSABLE 1
#define RC_CLIENT_ACHIEVEMENT_TYPE_PROGRESSION 2
#define RC_CLIENT_ACHIEVEMENT_TYPE_WIN 3

// Buckets are the display groups of an achievement list. The grouping passed to
// rc_client_create_achievement_list decides which of them are used.
#define RC_CLIENT_ACHIEVEMENT_BUCKET_UNKNOWN 0
#define RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED 1
#define RC_CLIENT_ACHIEVEMENT_BUCKET_UNLOCKED 2
#define RC_CLIENT_ACHIEVEMENT_BUCKET_UNSUPPORTED 3
#define RC_CLIENT_ACHIEVEMENT_BUCKET_UNOFFICIAL 4
#define RC_CLIENT_ACHIEVEMENT_BUCKET_RECENTLY_UNLOCKED 5
#define RC_CLIENT_ACHIEVEMENT_BUCKET_ACTIVE_CHALLENGE 6
#define RC_CLIENT_ACHIEVEMENT_BUCKET_ALMOST_THERE 7
#define RC_CLIENT_ACHIEVEMENT_BUCKET_UNSYNCED 8

// Also bits: an achievement earned in both modes holds 1 | 2 = 3, so test the bit of the mode in
// question instead of comparing for equality.
#define RC_CLIENT_ACHIEVEMENT_UNLOCKED_NONE 0
#define RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE 1
#define RC_CLIENT_ACHIEVEMENT_UNLOCKED_HARDCORE 2
#define RC_CLIENT_ACHIEVEMENT_UNLOCKED_BOTH 3

typedef struct rc_client_achievement_t
{
    const char* title;
    const char* description;
    // Room for seven characters and the terminator.
    char badge_name[8];
    // Progress as display text, such as "5/10", limited to 23 characters and the terminator;
    // measured_percent carries the same progress as a number.
    char measured_progress[24];
    float measured_percent;
    uint32_t id;
    uint32_t points;
    time_t unlock_time;
    uint8_t state;
    uint8_t category;
    uint8_t bucket;
    uint8_t unlocked;
    float rarity;
    float rarity_hardcore;
    uint8_t type;
    const char* badge_url;
    const char* badge_locked_url;
} rc_client_achievement_t;

int rc_client_achievement_get_image_url(const rc_client_achievement_t* achievement, int state, char buffer[],
                                        size_t buffer_size);

// An array of num_achievements pointers. The achievements belong to the client, and only the
// grouping belongs to the list.
typedef struct rc_client_achievement_bucket_t
{
    rc_client_achievement_t** achievements;
    uint32_t num_achievements;
    const char* label;
    uint32_t subset_id;
    uint8_t bucket_type;
} rc_client_achievement_bucket_t;

typedef struct rc_client_achievement_list_t
{
    rc_client_achievement_bucket_t* buckets;
    uint32_t num_buckets;
} rc_client_achievement_list_t;

#define RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_LOCK_STATE 0
#define RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS 1

// The caller owns the returned list and must release it with rc_client_destroy_achievement_list,
// not with free, because its buckets and pointer arrays go with it.
rc_client_achievement_list_t* rc_client_create_achievement_list(rc_client_t* client, int category, int grouping);
void rc_client_destroy_achievement_list(rc_client_achievement_list_t* list);

#define RC_CLIENT_LEADERBOARD_STATE_INACTIVE 0
#define RC_CLIENT_LEADERBOARD_STATE_ACTIVE 1
#define RC_CLIENT_LEADERBOARD_STATE_TRACKING 2
#define RC_CLIENT_LEADERBOARD_STATE_DISABLED 3

typedef struct rc_client_leaderboard_t
{
    const char* title;
    const char* description;
    const char* tracker_value;
    uint32_t id;
    uint8_t state;
    uint8_t format;
    uint8_t lower_is_better;
} rc_client_leaderboard_t;

// One on-screen value, identified by id. Leaderboards that show the same value can share a
// tracker, so show, update and hide events are to be matched by this id and not by leaderboard.
typedef struct rc_client_leaderboard_tracker_t
{
    char display[24];
    uint32_t id;
} rc_client_leaderboard_tracker_t;

// Declared but not defined here, so an event can carry pointers to these types while code using
// this header cannot look inside them.
typedef struct rc_client_leaderboard_scoreboard_t rc_client_leaderboard_scoreboard_t;
typedef struct rc_client_subset_t rc_client_subset_t;

typedef struct rc_client_server_error_t
{
    const char* error_message;
    const char* api;
    int result;
    uint32_t related_id;
} rc_client_server_error_t;

enum
{
    RC_CLIENT_EVENT_TYPE_NONE = 0,
    RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED = 1,
    RC_CLIENT_EVENT_LEADERBOARD_STARTED = 2,
    RC_CLIENT_EVENT_LEADERBOARD_FAILED = 3,
    RC_CLIENT_EVENT_LEADERBOARD_SUBMITTED = 4,
    RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_SHOW = 5,
    RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE = 6,
    RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_SHOW = 7,
    RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_HIDE = 8,
    RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_UPDATE = 9,
    RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW = 10,
    RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE = 11,
    RC_CLIENT_EVENT_LEADERBOARD_TRACKER_UPDATE = 12,
    RC_CLIENT_EVENT_LEADERBOARD_SCOREBOARD = 13,
    RC_CLIENT_EVENT_RESET = 14,
    RC_CLIENT_EVENT_GAME_COMPLETED = 15,
    RC_CLIENT_EVENT_SERVER_ERROR = 16,
    RC_CLIENT_EVENT_DISCONNECTED = 17,
    RC_CLIENT_EVENT_RECONNECTED = 18,
    RC_CLIENT_EVENT_SUBSET_COMPLETED = 19
};

// The type decides which pointer is meaningful: an achievement event fills achievement, a tracker
// event leaderboard_tracker. Check the type before following a pointer, and copy what must outlast
// the handler.
typedef struct rc_client_event_t
{
    uint32_t type;
    rc_client_achievement_t* achievement;
    rc_client_leaderboard_t* leaderboard;
    rc_client_leaderboard_tracker_t* leaderboard_tracker;
    rc_client_leaderboard_scoreboard_t* leaderboard_scoreboard;
    rc_client_server_error_t* server_error;
    rc_client_subset_t* subset;
} rc_client_event_t;

typedef void (*rc_client_event_handler_t)(const rc_client_event_t* event, rc_client_t* client);
void rc_client_set_event_handler(rc_client_t* client, rc_client_event_handler_t handler);

// Evaluates one frame: reads memory through the client's reader, raises events, sends awards and entries.
void rc_client_do_frame(rc_client_t* client);
// Pings, retries and other scheduled work, without reading memory.
void rc_client_idle(rc_client_t* client);
// To be called when the emulated machine restarts, so that hit counts and running leaderboard
// attempts from before do not carry over.
void rc_client_reset(rc_client_t* client);

#ifdef __cplusplus
}
#endif

#endif
