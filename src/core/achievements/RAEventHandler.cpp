/*
 * Receives the rcheevos client's events through a static callback and re-emits them as Qt signals.
 * The callback finds the object through one process-wide atomic pointer, so the handler
 * constructed last receives the events. handleEvent then chooses the signal by event type and
 * copies texts into QString, so a queued receiver does not depend on the client's memory after the
 * callback returns.
 */
#include "achievements/RAEventHandler.h"

#include "achievements/RAAchievementDetails.h"

#include <QDebug>

// The client's event callback has no user-data argument, so the object has to be found through
// this static pointer. Null means no handler, and events are dropped.
std::atomic<RAEventHandler*> RAEventHandler::s_currentHandler{nullptr};

namespace {
QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// The client's fixed-size texts are not trusted to be terminated.
template <size_t N> QString fixedText(const char (&value)[N])
{
    return QString::fromUtf8(value, qsizetype(qstrnlen(value, N)));
}
} // namespace

RAEventHandler::RAEventHandler(rc_client_t* client, QObject* parent) : QObject(parent), m_client(client)
{
    // Published before the callback is registered, so the first event already finds its handler.
    s_currentHandler.store(this);
    if (m_client)
        rc_client_set_event_handler(m_client, eventCallback);
}

RAEventHandler::~RAEventHandler()
{
    // Unregistered before the pointer is cleared, the reverse of construction.
    if (m_client)
        rc_client_set_event_handler(m_client, nullptr);
    RAEventHandler* self = this;
    // Clears the pointer only if it still names this object; a handler created later keeps its
    // place. The local copy is needed because a failed exchange overwrites its expected value.
    s_currentHandler.compare_exchange_strong(self, nullptr);
}

void RAEventHandler::eventCallback(const rc_client_event_t* event, rc_client_t*)
{
    if (RAEventHandler* handler = s_currentHandler.load())
        handler->handleEvent(event);
}

// A null event and types without a case are ignored. Each case tests the pointer it reads, because
// the client fills in only the one that belongs to the event's type.
void RAEventHandler::handleEvent(const rc_client_event_t* event)
{
    if (!event)
        return;
    const rc_client_achievement_t* achievement = event->achievement;
    const rc_client_leaderboard_t* leaderboard = event->leaderboard;
    const rc_client_leaderboard_tracker_t* tracker = event->leaderboard_tracker;
    switch (event->type) {
    case RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED:
        // The reserved id is filtered here and in the other achievement cases that carry an id,
        // matching the list that RACurrentGameData builds.
        if (achievement && achievement->id != RAAchievementDetails::ReservedId)
            emit onAchievementTriggered(achievement->id);
        break;
    case RC_CLIENT_EVENT_LEADERBOARD_STARTED:
        if (leaderboard)
            emit onLeaderboardStarted(leaderboard->id, text(leaderboard->title), text(leaderboard->description));
        break;
    case RC_CLIENT_EVENT_LEADERBOARD_FAILED:
        if (leaderboard)
            emit onLeaderboardFailed(leaderboard->id, text(leaderboard->title));
        break;
    case RC_CLIENT_EVENT_LEADERBOARD_SUBMITTED:
        if (leaderboard)
            emit onLeaderboardSubmitted(leaderboard->id, text(leaderboard->title), text(leaderboard->tracker_value));
        break;
    case RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_SHOW:
        if (achievement && achievement->id != RAAchievementDetails::ReservedId)
            emit onAchievementChallengeIndicatorShow(achievement->id);
        break;
    case RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE:
        if (achievement && achievement->id != RAAchievementDetails::ReservedId)
            emit onAchievementChallengeIndicatorHide(achievement->id);
        break;
    // Show and update share one signal, so a receiver must accept it repeatedly and treat each one
    // as the new text to display. The hide signal carries no id.
    case RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_SHOW:
    case RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_UPDATE:
        if (achievement && achievement->id != RAAchievementDetails::ReservedId)
            emit onAchievementProgressIndicatorShow(achievement->id, fixedText(achievement->measured_progress));
        break;
    case RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_HIDE:
        emit onAchievementProgressIndicatorHide();
        break;
    // As with progress, an update repeats the show signal; here the tracker id tells several
    // trackers apart.
    case RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW:
    case RC_CLIENT_EVENT_LEADERBOARD_TRACKER_UPDATE:
        if (tracker)
            emit onLeaderboardTrackerShow(tracker->id, fixedText(tracker->display));
        break;
    case RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE:
        if (tracker)
            emit onLeaderboardTrackerHide(tracker->id);
        break;
    case RC_CLIENT_EVENT_RESET:
        emit onResetRequested();
        break;
    case RC_CLIENT_EVENT_GAME_COMPLETED:
        emit onGameCompleted();
        break;
    case RC_CLIENT_EVENT_SERVER_ERROR:
        if (const rc_client_server_error_t* error = event->server_error) {
            const QString api = text(error->api);
            // A missing message gets a fixed text, so the log and the signal always have something
            // to show; the result code is passed on unchanged.
            const QString message =
                error->error_message ? text(error->error_message) : QStringLiteral("Unknown server error");
            qWarning().noquote() << "Server Error -" << api << ":" << message;
            emit onServerErrorOccurred(api, message, error->result);
        }
        break;
    case RC_CLIENT_EVENT_DISCONNECTED:
        qWarning() << "Disconnected from server.";
        emit onDisconnectedFromServer();
        break;
    case RC_CLIENT_EVENT_RECONNECTED:
        emit onReconnectedToServer();
        break;
    default:
        break;
    }
}
