#pragma once

#include "achievements/rc_client.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

// Turns the client's events into signals with plain values. Events arrive on "RetroThread" (frames) and on
// "RANetworkThread" (replies); the handler holds nothing but the client, so only the current-handler pointer the
// static callback reads needs care.
class RAEventHandler : public QObject
{
    Q_OBJECT

public:
    RAEventHandler(rc_client_t* client, QObject* parent = nullptr);
    ~RAEventHandler() override;

    static void eventCallback(const rc_client_event_t* event, rc_client_t* client);
    void handleEvent(const rc_client_event_t* event);

signals:
    void onAchievementTriggered(uint32_t id);
    void onLeaderboardStarted(uint32_t id, QString title, QString description);
    void onLeaderboardFailed(uint32_t id, QString title);
    void onLeaderboardSubmitted(uint32_t id, QString title, QString score);
    void onLeaderboardTrackerShow(uint32_t id, QString value);
    void onLeaderboardTrackerHide(uint32_t id);
    void onAchievementChallengeIndicatorShow(uint32_t id);
    void onAchievementChallengeIndicatorHide(uint32_t id);
    void onAchievementProgressIndicatorShow(uint32_t id, QString value);
    void onAchievementProgressIndicatorHide();
    void onServerErrorOccurred(QString apiName, QString errorMessage, int resultCode);
    void onDisconnectedFromServer();
    void onReconnectedToServer();
    void onGameCompleted();
    void onResetRequested();

private:
    rc_client_t* m_client = nullptr;
    static std::atomic<RAEventHandler*> s_currentHandler;
};
