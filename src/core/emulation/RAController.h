#pragma once

#include "achievements/RAAchievementDetails.h"
#include "achievements/RAGameProgress.h"
#include "achievements/rc_client.h"
#include "achievements/rc_libretro.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class Cartridge;
class RANetworkHandler;
class RALoginHandler;
class RAGameLoader;
class RAEventHandler;
class RACurrentGameData;

// The achievements front end of the host: owns the client, drives it once per emulated frame and turns its events
// into signals with the texts and images the interface shows. Lives on "RetroThread"; the client also answers on
// "RANetworkThread", where the image callbacks run too. Core memory and the host's memory map belong to
// "RetroThread": the client reads them only there, and the region table is cleared before the core unloads.
class RAController : public QObject
{
    Q_OBJECT

public:
    // The host's answer for a libretro memory id: the region's size and address, or (0, null) when there is none.
    using MemoryReader = std::function<QPair<qulonglong, void*>(unsigned memoryId)>;
    // The memory map the loaded core announced; empty when it announced none.
    using MemoryMapReader = std::function<retro_memory_map()>;

    explicit RAController(QObject* parent = nullptr);
    ~RAController() override;

    // Set by the host before the controller moves to its thread, and only read there afterwards.
    void setMemoryReader(MemoryReader reader);
    void setMemoryMapReader(MemoryMapReader reader);
    // The region of a libretro memory id as the host's reader reports it; empty without a reader or a region.
    rc_libretro_core_memory_info_t memoryInfo(uint32_t memoryId) const;

    bool isLoggedIn() const;
    bool isHardcoreEnabled() const;
    void applySettings();
    void loadGame(QString hash);
    // The cartridge's game, when the host supports achievements for the loaded core and a user is logged in.
    void loadCartridgeGame(const std::shared_ptr<const Cartridge>& cartridge, bool supported);
    void unloadGame();
    void doFrame();
    // Ends the client and joins "RANetworkThread"; run it on "RetroThread" while event loops still run. Later calls
    // do nothing.
    void shutdown();
    // The address probed before an automatic login: the connectivity checker's target of the service.
    static QString getServiceUrl();
    // A copy, safe from any thread.
    RAGameProgress getCurrentGameProgress() const;

    static uint32_t readMemoryCallback(uint32_t address, uint8_t* buffer, uint32_t numBytes, rc_client_t* client);
    static void serverCallCallback(const rc_api_request_t* request, rc_client_server_callback_t callback,
                                   void* callbackData, rc_client_t* client);
    static void logMessageCallback(const char* message, const rc_client_t* client);
    static void getMemoryInfo(uint32_t memoryId, rc_libretro_core_memory_info_t* info);

    RANetworkHandler* networkHandler() const { return mNetworkHandler; }
    bool isMemoryReady() const { return mMemoryReady.load(std::memory_order_acquire); }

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
    void handleGameLoadCompleted(bool success, uint gameId, QString errorMsg);
    void handleLoggedOut();
    void handleAchievementTriggered(uint32_t achievementId);
    void handleGameCompleted();
    void handleLoginSucceeded(QString username, QString displayName, uint score, uint scoreSoftcore);
    void handleLeaderboardStarted(uint32_t leaderboardId, QString title, QString description);
    void handleLeaderboardFailed(uint32_t leaderboardId, QString title);
    void handleLeaderboardSubmitted(uint32_t leaderboardId, QString title, QString score);
    void handleAchievementProgressIndicatorShow(uint32_t achievementId, QString value);
    void handleAchievementChallengeIndicatorShow(uint32_t achievementId);
    void handleAchievementChallengeIndicatorHide(uint32_t achievementId);
    void reset();
    void loginWithSavedCredentials();
    void loginWithPassword(QString username, QString password);
    void logout();

private:
    void initialize();
    void wireSignals();
    void destroyHandlers();
    bool initializeMemory(uint32_t consoleId);
    uint32_t readMemory(uint32_t address, uint8_t* buffer, uint32_t numBytes);
    void clearMemoryRegions();
    void fetchImage(const QByteArray& cached, const QUrl& url, std::function<void(QByteArray)> callback);
    RAAchievementDetails achievementDetails(uint32_t achievementId) const;

    rc_client_t* mClient = nullptr;
    MemoryReader mMemoryReader;
    MemoryMapReader mMemoryMapReader;
    rc_libretro_memory_regions_t mMemoryRegions{};
    QString mAppVersion;
    QString mOperatingSystem;
    std::atomic<bool> mMemoryReady{false};
    std::atomic<bool> mAnnouncementPending{false};
    // Challenges shown and not yet hidden. The indicator waits for its badge on the network thread; a challenge that
    // ended meanwhile shows none.
    std::mutex mChallengesMutex;
    QSet<uint32_t> mActiveChallenges;
    std::mutex mMemoryMutex;
    RANetworkHandler* mNetworkHandler = nullptr;
    RALoginHandler* mLoginHandler = nullptr;
    RAGameLoader* mGameLoader = nullptr;
    RAEventHandler* mEventHandler = nullptr;
    RACurrentGameData* mCurrentGameData = nullptr;
    std::atomic<bool> mShutDown{false};

    static std::atomic<RAController*> sCurrentInstance;
};
