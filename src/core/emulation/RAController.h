#pragma once

#include "achievements/RAAchievementDetails.h"
#include "achievements/RAGameProgress.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>

// The achievements front-end as the host uses it. Nobody is logged in here, so no game is ever identified: the
// calls are accepted and do nothing, and the memory callback reads the core through the host.
class RAController : public QObject
{
    Q_OBJECT

public:
    // The host's answer for a libretro memory id: the region's size and address, or (0, null) when there is none.
    using MemoryReader = std::function<QPair<qulonglong, void*>(unsigned memoryId)>;

    explicit RAController(QObject* parent = nullptr);

    // Set by the host before the controller moves to its thread, and only read there afterwards.
    void setMemoryReader(MemoryReader reader);

    bool isLoggedIn() const { return false; }
    bool isHardcoreEnabled() const { return false; }
    void applySettings() {}
    void loadGame(QString hash);
    void unloadGame() {}
    void doFrame() {}
    // The achievements library's memory callback: copies up to numBytes of the region of a libretro memory id from
    // address on, answering the bytes copied.
    uint32_t getMemoryInfo(uint32_t address, uint8_t* buffer, uint32_t numBytes, unsigned memoryId) const;
    // The address probed before an automatic login: the connectivity checker's target of the service.
    static QString getServiceUrl();
    // A copy, safe from any thread.
    RAGameProgress getCurrentGameProgress() const;

signals:
    void onLoginSucceeded(QByteArray iconData, QString displayName, uint score, uint scoreSoftcore);
    void onLoginFailed(QString errorMessage);
    void onLoggedOut();
    void onGameLoadStarted();
    void onGameLoadCompleted(QByteArray iconData, QString title, QString description);
    void onCurrentGameInfoUpdated(RAGameProgress gameProgress);
    void onAchievementTriggered(RAAchievementDetails achievement);
    void onAchievementTriggeredNotification(QByteArray iconData, QString title, QString description, QString extraInfo);
    void onLeaderboardStarted(QByteArray iconData, QString title, QString description);
    void onLeaderboardFailed(QByteArray iconData, QString title, QString description);
    void onLeaderboardSubmitted(QByteArray iconData, QString title, QString score);
    void onLeaderboardTrackerShow(int32_t achievementId, QString value);
    void onLeaderboardTrackerHide(int32_t achievementId);
    void onAchievementProgressIndicatorShow(QByteArray iconData, QString title, QString description, QString progress);
    void onAchievementProgressIndicatorHide();
    void onAchievementChallengeIndicatorShow(uint32_t achievementId, QByteArray iconData);
    void onAchievementChallengeIndicatorHide(uint32_t achievementId);
    void onServerErrorOccurred(QString apiName, QString errorMessage, int resultCode);
    void onDisconnectedFromServer();
    void onReconnectedToServer();
    void onGameCompleted(QByteArray iconData, QString title, QString description);
    void onResetRequested();
    void onAchievementRefreshed(RAAchievementDetails achievement);
    void onPointsUpdated(uint score, uint scoreSoftcore);
    void onLoginStarted();

public slots:
    void reset() {}
    void loginWithSavedCredentials();
    void loginWithPassword(QString username, QString password);
    void logout();

private:
    MemoryReader memoryReader;
    mutable QMutex progressLock;
    RAGameProgress progress;
};
