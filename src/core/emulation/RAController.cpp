/*
 * Runs the achievements client for the loaded game. The library calls back for memory, network and
 * logging; its results come through handler objects whose signals are wired here, enriched with
 * details and an image, and emitted again for the interface. Memory is read through a region table
 * that is built at the first read after a game loads and cleared when the game is unloaded or
 * reset. Settings go into the client before a cartridge's game is loaded, and shutdown takes
 * everything down in a fixed order, after which the handler and client pointers are null and the
 * entry points that check them do nothing.
 */
#include "emulation/RAController.h"

#include "achievements/RACurrentGameData.h"
#include "achievements/RAEventHandler.h"
#include "achievements/RAGameLoader.h"
#include "achievements/RALoginHandler.h"
#include "achievements/RANetworkHandler.h"
#include "achievements/RAServiceAddresses.h"
#include "device/Cartridge.h"
#include "services/CrashReporter.h"
#include "services/NetworkConnectivityChecker.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDebug>
#include <QMetaObject>
#include <QSysInfo>
#include <QThread>

#include <cstring>
#include <utility>

// Lets the memory callbacks find the controller without a context argument. It is stored with
// release and read with acquire, so a reader that sees the pointer also sees what was written
// before it was published.
std::atomic<RAController*> RAController::sCurrentInstance{nullptr};

namespace {

const QString breadcrumbCategory = QStringLiteral("retroachievements");

// The fallback is true: a notification setting with no stored value counts as on.
bool settingOn(const QString& key)
{
    return SettingsStore::instance()->getBool(key, true);
}

} // namespace

RAController::RAController(QObject* parent) : QObject(parent)
{
    mAppVersion = util::getAppVersion();
    mOperatingSystem = QSysInfo::prettyProductName();
    if (mOperatingSystem.isEmpty())
        mOperatingSystem = QSysInfo::kernelType() + QStringLiteral(" ") + QSysInfo::kernelVersion();
    // With kernel type and version both empty, the text above is a single space, which is not
    // empty; hence the trim before the last fallback.
    if (mOperatingSystem.trimmed().isEmpty())
        mOperatingSystem = QStringLiteral("UnknownOS");
    // Published before initialize, so a callback made during setup already finds this controller.
    sCurrentInstance.store(this, std::memory_order_release);
    initialize();
}

RAController::~RAController()
{
    shutdown();
}

void RAController::initialize()
{
    if (mClient)
        return;
    // The library builds every request for the hosts it was last given: the service addresses of the settings.
    RAServiceAddresses::applyToLibrary();
    mClient = rc_client_create(&RAController::readMemoryCallback, &RAController::serverCallCallback);
    // serverCallCallback gets its controller back from this pointer; without it, requests would be
    // answered as unavailable.
    rc_client_set_userdata(mClient, this);
    rc_client_enable_logging(mClient, RC_CLIENT_LOG_LEVEL_INFO, &RAController::logMessageCallback);
    applySettings();
    // It is given no parent, so no QObject tree deletes it: shutdown has to.
    mNetworkHandler = new RANetworkHandler();
    mNetworkHandler->setUserAgent(mClient, mAppVersion, mOperatingSystem);
    mLoginHandler = new RALoginHandler(mClient, this);
    mGameLoader = new RAGameLoader(mClient, this);
    mEventHandler = new RAEventHandler(mClient, this);
    mCurrentGameData = new RACurrentGameData(mClient, this);
    wireSignals();
}

// Needs all four handlers to exist. Signals that are complete as they come are passed straight on;
// those that need a record refresh, an image, text or a settings check go through a handle method
// first.
void RAController::wireSignals()
{
    connect(mLoginHandler, &RALoginHandler::onLoginSucceeded, this, &RAController::handleLoginSucceeded);
    connect(mLoginHandler, &RALoginHandler::onLoginFailed, this, &RAController::onLoginFailed);
    connect(mLoginHandler, &RALoginHandler::onLoggedOut, this, &RAController::handleLoggedOut);
    connect(mGameLoader, &RAGameLoader::onLoadStarted, this, &RAController::onGameLoadStarted);
    connect(mGameLoader, &RAGameLoader::onLoadCompleted, this, &RAController::handleGameLoadCompleted);
    connect(mEventHandler, &RAEventHandler::onAchievementTriggered, this, &RAController::handleAchievementTriggered);
    connect(mEventHandler, &RAEventHandler::onLeaderboardStarted, this, &RAController::handleLeaderboardStarted);
    connect(mEventHandler, &RAEventHandler::onLeaderboardFailed, this, &RAController::handleLeaderboardFailed);
    connect(mEventHandler, &RAEventHandler::onLeaderboardSubmitted, this, &RAController::handleLeaderboardSubmitted);
    // The handler's unsigned id is cast because the controller's own signal is given a signed one.
    connect(mEventHandler, &RAEventHandler::onLeaderboardTrackerShow, this,
            [this](uint32_t id, QString value) { emit onLeaderboardTrackerShow(int32_t(id), value); });
    connect(mEventHandler, &RAEventHandler::onLeaderboardTrackerHide, this,
            [this](uint32_t id) { emit onLeaderboardTrackerHide(int32_t(id)); });
    connect(mEventHandler, &RAEventHandler::onServerErrorOccurred, this, &RAController::onServerErrorOccurred);
    connect(mEventHandler, &RAEventHandler::onDisconnectedFromServer, this, &RAController::onDisconnectedFromServer);
    connect(mEventHandler, &RAEventHandler::onReconnectedToServer, this, &RAController::onReconnectedToServer);
    connect(mEventHandler, &RAEventHandler::onGameCompleted, this, &RAController::handleGameCompleted);
    connect(mEventHandler, &RAEventHandler::onResetRequested, this, &RAController::onResetRequested);
    connect(mEventHandler, &RAEventHandler::onAchievementProgressIndicatorShow, this,
            &RAController::handleAchievementProgressIndicatorShow);
    connect(mEventHandler, &RAEventHandler::onAchievementProgressIndicatorHide, this,
            &RAController::onAchievementProgressIndicatorHide);
    connect(mEventHandler, &RAEventHandler::onAchievementChallengeIndicatorShow, this,
            &RAController::handleAchievementChallengeIndicatorShow);
    connect(mEventHandler, &RAEventHandler::onAchievementChallengeIndicatorHide, this,
            &RAController::handleAchievementChallengeIndicatorHide);
    connect(mCurrentGameData, &RACurrentGameData::onDataRefreshed, this, &RAController::onCurrentGameInfoUpdated);
    connect(mCurrentGameData, &RACurrentGameData::onAchievementRefreshed, this, &RAController::onAchievementRefreshed);
}

// Disconnecting first keeps anything a handler emits while it is being destroyed from reaching
// this half-dismantled controller. Each pointer is set to null right after its delete, since the
// other methods test these pointers to learn whether the handler is still there.
void RAController::destroyHandlers()
{
    for (QObject* handler :
         std::initializer_list<QObject*>{mLoginHandler, mGameLoader, mEventHandler, mCurrentGameData}) {
        if (handler)
            disconnect(handler, nullptr, this, nullptr);
    }
    delete mEventHandler;
    mEventHandler = nullptr;
    delete mGameLoader;
    mGameLoader = nullptr;
    delete mLoginHandler;
    mLoginHandler = nullptr;
    delete mCurrentGameData;
    mCurrentGameData = nullptr;
}

// The exchange lets a single call through, so an explicit shutdown followed by the destructor does
// the work once.
void RAController::shutdown()
{
    if (mShutDown.exchange(true))
        return;
    RAController* self = this;
    // Clears the shared pointer just when it still names this controller; one created later keeps
    // its place. The local copy is needed because a failed exchange overwrites its expected value.
    sCurrentInstance.compare_exchange_strong(self, nullptr, std::memory_order_release);
    if (!mClient)
        return;
    // The game goes while the loader and the network handler still exist to abort their work, and
    // the handlers go before the client whose pointer they were given.
    unloadGame();
    destroyHandlers();
    // Joined before the client goes: no reply may reach a destroyed client.
    if (mNetworkHandler)
        mNetworkHandler->shutdown();
    rc_client_destroy(mClient);
    mClient = nullptr;
    // Its thread has ended: nothing runs on it any more, so it is deleted here rather than by a deferred deletion
    // that no event loop would carry out.
    delete mNetworkHandler;
    mNetworkHandler = nullptr;
}

bool RAController::isLoggedIn() const
{
    return mLoginHandler && mLoginHandler->isLoggedIn();
}

bool RAController::isHardcoreEnabled() const
{
    return isLoggedIn() && mClient && rc_client_get_hardcore_enabled(mClient);
}

// Hardcore falls back to off, as does encore. Runs at setup and again before a cartridge's game is
// loaded, so a setting changed between games reaches the client with the next one.
void RAController::applySettings()
{
    if (!mClient)
        return;
    SettingsStore* settings = SettingsStore::instance();
    const bool hardcore = settings->getBool(SettingsKeys::HARDCORE_MODE, false);
    const bool encore = settings->getBool(SettingsKeys::ENCORE_MODE, false);
    rc_client_set_hardcore_enabled(mClient, hardcore ? 1 : 0);
    rc_client_set_encore_mode_enabled(mClient, encore ? 1 : 0);
}

void RAController::loadGame(QString hash)
{
    if (!isLoggedIn() || !mGameLoader)
        return;
    // The service's hashes are lower-case hex; the cartridge's are upper-case.
    mGameLoader->loadGameByHash(hash.toLower());
}

// Without support, a login or a cartridge, nothing is loaded and a warning is logged. The settings
// go in first because the library evaluates encore mode while it loads a game.
void RAController::loadCartridgeGame(const std::shared_ptr<const Cartridge>& cartridge, bool supported)
{
    if (!supported || !isLoggedIn() || !cartridge) {
        qWarning() << "RetroAchievements not supported or not logged in, skipping game load.";
        return;
    }
    applySettings();
    loadGame(cartridge->romHashMD5);
}

// Stops what could still deliver for the old game, the load and then the requests, before clearing
// the memory table and unloading. The refresh comes after the unload so that the record is taken
// from a client without a game. Also serves logout and shutdown, so each member is checked.
void RAController::unloadGame()
{
    if (mGameLoader)
        mGameLoader->abortLoad();
    if (mNetworkHandler)
        mNetworkHandler->abortAll();
    clearMemoryRegions();
    if (mClient)
        rc_client_unload_game(mClient);
    if (mCurrentGameData)
        mCurrentGameData->refreshData();
    // If the abort cut off the icon download, its callback may not lower the flag, and a flag left
    // up would suppress the next game's unlock notices.
    mAnnouncementPending.store(false);
}

void RAController::doFrame()
{
    // Also covers the client pointer: the login handler is deleted before the client is destroyed,
    // so a login implies a client.
    if (!isLoggedIn())
        return;
    if (rc_client_is_game_loaded(mClient))
        rc_client_do_frame(mClient);
    else
        rc_client_idle(mClient);
}

void RAController::reset()
{
    if (!mClient)
        return;
    rc_client_reset(mClient);
    if (mCurrentGameData)
        mCurrentGameData->refreshData();
    // The next memory read finds no table and builds a new one from the addresses the core reports
    // then.
    clearMemoryRegions();
}

void RAController::clearMemoryRegions()
{
    std::lock_guard<std::mutex> lock(mMemoryMutex);
    // Lowered before the regions are wiped: readMemoryCallback looks at this flag before it takes
    // the mutex.
    mMemoryReady.store(false, std::memory_order_release);
    std::memset(&mMemoryRegions, 0, sizeof(mMemoryRegions));
}

QString RAController::getServiceUrl()
{
    return NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::ACHIEVEMENTS_TARGET).toString();
}

RAGameProgress RAController::getCurrentGameProgress() const
{
    return mCurrentGameData ? mCurrentGameData->getGameProgress() : RAGameProgress();
}

void RAController::loginWithSavedCredentials()
{
    // Emitted ahead of the attempt, so that it precedes the outcome even if the handler reports
    // one at once.
    emit onLoginStarted();
    if (mLoginHandler)
        mLoginHandler->attemptLoginWithSavedToken();
}

void RAController::loginWithPassword(QString username, QString password)
{
    emit onLoginStarted();
    if (mLoginHandler)
        mLoginHandler->attemptLoginWithPassword(username, password);
}

void RAController::logout()
{
    // The game is unloaded while the user is still logged in; the logout follows.
    unloadGame();
    if (mLoginHandler)
        mLoginHandler->logout();
}

void RAController::setMemoryReader(MemoryReader reader)
{
    mMemoryReader = std::move(reader);
}

void RAController::setMemoryMapReader(MemoryMapReader reader)
{
    mMemoryMapReader = std::move(reader);
}

rc_libretro_core_memory_info_t RAController::memoryInfo(uint32_t memoryId) const
{
    rc_libretro_core_memory_info_t info{};
    if (!mMemoryReader)
        return info;
    const auto [size, data] = mMemoryReader(memoryId);
    // Size and address are filled in together or not at all, so a region with a length but no data
    // is not reported.
    if (size != 0 && data) {
        info.data = static_cast<uint8_t*>(data);
        info.size = static_cast<size_t>(size);
    }
    return info;
}

void RAController::getMemoryInfo(uint32_t memoryId, rc_libretro_core_memory_info_t* info)
{
    if (!info)
        return;
    // The library's region callback carries no context: the regions are the current controller's.
    const RAController* self = sCurrentInstance.load(std::memory_order_acquire);
    *info = self ? self->memoryInfo(memoryId) : rc_libretro_core_memory_info_t{};
    if (!info->data)
        qWarning() << "Failed to get memory data.";
}

// Expects the memory mutex to be held, as readMemoryCallback does. The library calls getMemoryInfo
// from within this call, so that function must not lock the mutex itself. With an empty map the
// library relies on getMemoryInfo to find the regions; the console id selects the layout they are
// fitted to.
bool RAController::initializeMemory(uint32_t consoleId)
{
    const retro_memory_map map = mMemoryMapReader ? mMemoryMapReader() : retro_memory_map{};
    const bool ready = rc_libretro_memory_init(&mMemoryRegions, &map, &RAController::getMemoryInfo, consoleId) != 0;
    mMemoryReady.store(ready, std::memory_order_release);
    return ready;
}

// Takes no lock: readMemoryCallback holds the mutex around it. The result is the number of bytes
// read, 0 while there is no table.
uint32_t RAController::readMemory(uint32_t address, uint8_t* buffer, uint32_t numBytes)
{
    if (!mMemoryReady.load(std::memory_order_acquire))
        return 0;
    return rc_libretro_memory_read(&mMemoryRegions, address, buffer, numBytes);
}

// Zero tells the library that nothing was read. The first read after a load finds no table, asks
// the client for the console id, builds the table under the mutex and reads; later reads skip to
// the lock. A failed build leaves the flag down, so the next read tries again.
uint32_t RAController::readMemoryCallback(uint32_t address, uint8_t* buffer, uint32_t numBytes, rc_client_t* client)
{
    Q_UNUSED(client);
    RAController* self = sCurrentInstance.load(std::memory_order_acquire);
    // Core memory and the host's map are valid only on the emulation thread, between frames.
    if (!self || !self->mClient || QThread::currentThread() != self->thread())
        return 0;
    uint32_t consoleId = 0;
    // A ready table belongs to the loaded game: unloading and resetting clear it on this same thread first. So the
    // client is asked only while the table is being built, once per game, and not at each of a frame's reads.
    if (!self->mMemoryReady.load(std::memory_order_acquire)) {
        // Asked before the memory mutex: the client's own lock is never taken while holding it.
        if (!rc_client_is_game_loaded(self->mClient))
            return 0;
        const rc_client_game_t* game = rc_client_get_game_info(self->mClient);
        consoleId = game ? game->console_id : 0;
    }
    std::lock_guard<std::mutex> lock(self->mMemoryMutex);
    if (!self->mMemoryReady.load(std::memory_order_acquire) && !self->initializeMemory(consoleId))
        return 0;
    return self->readMemory(address, buffer, numBytes);
}

// The library waits for an answer to each request, so even without a network handler the callback
// is called, with an error body. Otherwise the request would stay open.
void RAController::serverCallCallback(const rc_api_request_t* request, rc_client_server_callback_t callback,
                                      void* callbackData, rc_client_t* client)
{
    auto* self = static_cast<RAController*>(rc_client_get_userdata(client));
    if (self && self->mNetworkHandler) {
        self->mNetworkHandler->performRequest(request, callback, callbackData);
        return;
    }
    qWarning() << "RA: RAController or RANetworkHandler unavailable in serverCallCallback.";
    if (!callback)
        return;
    static const char body[] = "RA: Controller or NetworkHandler unavailable for server call.";
    rc_api_server_response_t response{};
    response.body = body;
    // sizeof counts the terminating zero, which is not part of the body.
    response.body_length = sizeof(body) - 1;
    response.http_status_code = -1;
    callback(&response, callbackData);
}

void RAController::logMessageCallback(const char* message, const rc_client_t*)
{
    qDebug().noquote() << "RA:" << QString::fromUtf8(message ? message : "");
}

// With cached bytes, or with no network handler, the callback runs before this returns; otherwise
// it runs once the download delivers. Callers must work both ways and capture by value what they
// need. The bytes may be empty, and a notification is then sent without its picture.
void RAController::fetchImage(const QByteArray& cached, const QUrl& url, std::function<void(QByteArray)> callback)
{
    if (!cached.isEmpty() || !mNetworkHandler) {
        callback(cached);
        return;
    }
    mNetworkHandler->downloadImage(url, std::move(callback));
}

RAAchievementDetails RAController::achievementDetails(uint32_t achievementId) const
{
    return getCurrentGameProgress().findAchievement(achievementId);
}

void RAController::handleGameLoadCompleted(bool success, uint gameId, QString errorMsg)
{
    Q_UNUSED(errorMsg);
    const QVariantMap data{{QStringLiteral("gameId"), QString::number(gameId)}};
    if (!success) {
        CrashReporter::addWarningBreadcrumb(breadcrumbCategory, QStringLiteral("RA game load failed"), data);
        qWarning() << "Game load failed.";
        return;
    }
    // A reply queued before the handlers went at shutdown.
    if (!mCurrentGameData)
        return;
    CrashReporter::addInfoBreadcrumb(breadcrumbCategory, QStringLiteral("RA game loaded"), data);
    // Raised before the icon is fetched: until the announcement is out, handleAchievementTriggered
    // drops unlocks, so none is shown ahead of it.
    mAnnouncementPending.store(true);
    mCurrentGameData->refreshData();
    mCurrentGameData->fetchImages(mNetworkHandler);
    const RAGameProgress progress = getCurrentGameProgress();
    // Decides which unlocks are counted and whether the text gains its hardcore line.
    const bool hardcore = isHardcoreEnabled();
    QString text = tr("You have earned %1 of %2 achievements and %3 of %4 points.")
                       .arg(progress.countUnlocked(hardcore))
                       .arg(progress.achievements.size())
                       .arg(progress.earnedPoints)
                       .arg(progress.totalPoints);
    if (hardcore)
        text += tr("\nHardcore mode is active - cheats, rewind, save states and slow motion are disabled.");
    const QString title = progress.title;
    fetchImage(progress.iconData, QUrl(RAGameProgress::getGameImageUrl(mClient)), [this, title, text](QByteArray icon) {
        emit onGameLoadCompleted(icon, title, text);
        // Lowered after the emit, so directly connected slots have shown the announcement before
        // unlocks pass again.
        mAnnouncementPending.store(false);
        // Unlocks dropped while the announcement was pending are in the client: the record catches up with them.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // This runs later from the event loop, and shutdown may have deleted the record in
                // between.
                if (mCurrentGameData)
                    mCurrentGameData->refreshData();
            },
            Qt::QueuedConnection);
    });
}

void RAController::handleLoggedOut()
{
    emit onLoggedOut();
    if (mCurrentGameData)
        mCurrentGameData->refreshData();
}

void RAController::handleAchievementTriggered(uint32_t achievementId)
{
    if (!mCurrentGameData)
        return;
    if (mAnnouncementPending.load())
        return;
    // Refreshed before the details are looked up, so that they already include this unlock.
    mCurrentGameData->refreshData();
    const rc_client_user_t* user = rc_client_get_user_info(mClient);
    const RAAchievementDetails details = achievementDetails(achievementId);
    const QString extra = QStringLiteral("+%1 points").arg(details.points);
    CrashReporter::addInfoBreadcrumb(breadcrumbCategory, QStringLiteral("Achievement unlocked"),
                                     {{QStringLiteral("id"), achievementId},
                                      {QStringLiteral("title"), details.title},
                                      {QStringLiteral("points"), details.points}});
    // The notification may wait for its badge, while the signal after it is emitted without
    // waiting. Their order therefore depends on whether the badge is cached.
    fetchImage(details.iconData, QUrl(details.badgeUrl), [this, details, extra](QByteArray badge) {
        emit onAchievementTriggeredNotification(badge, details.title, details.description, extra);
    });
    emit onAchievementTriggered(details);
    // The library returns no user when nobody is logged in.
    if (user)
        emit onPointsUpdated(user->score, user->score_softcore);
}

void RAController::handleGameCompleted()
{
    if (!mCurrentGameData)
        return;
    // The counts and icon are taken from the record as it stands; the refresh at the end does not
    // alter the text.
    const RAGameProgress progress = getCurrentGameProgress();
    const QString title = QStringLiteral("Mastered ") + progress.title;
    const QString text = tr("You have mastered %1 achievements and earned %2 points.")
                             .arg(progress.numUnlockedAchievements)
                             .arg(progress.earnedPoints);
    fetchImage(progress.iconData, QUrl(RAGameProgress::getGameImageUrl(mClient)),
               [this, title, text](QByteArray icon) { emit onGameCompleted(icon, title, text); });
    mCurrentGameData->refreshData();
}

void RAController::handleLoginSucceeded(QString username, QString displayName, uint score, uint scoreSoftcore)
{
    Q_UNUSED(username);
    const QUrl picture(mLoginHandler ? mLoginHandler->getUserPictureUrl() : QString());
    // No cached picture is passed, so with a network handler the login is announced when the
    // download answers, and without one at once with empty bytes.
    fetchImage(QByteArray(), picture, [this, displayName, score, scoreSoftcore](QByteArray bytes) {
        emit onLoginSucceeded(bytes, displayName, score, scoreSoftcore);
    });
}

void RAController::handleLeaderboardStarted(uint32_t leaderboardId, QString title, QString description)
{
    Q_UNUSED(leaderboardId);
    // Checked before any other work, so a player who turned these notices off causes no image
    // download either.
    if (!settingOn(SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS))
        return;
    const RAGameProgress progress = getCurrentGameProgress();
    const QString text = tr("Leaderboard attempt started: %1").arg(title);
    fetchImage(progress.iconData, QUrl(RAGameProgress::getGameImageUrl(mClient)),
               [this, text, description](QByteArray icon) { emit onLeaderboardStarted(icon, text, description); });
}

void RAController::handleLeaderboardFailed(uint32_t leaderboardId, QString title)
{
    Q_UNUSED(leaderboardId);
    if (!settingOn(SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS))
        return;
    const RAGameProgress progress = getCurrentGameProgress();
    const QString text = tr("Leaderboard attempt failed: %1").arg(title);
    // A failed attempt has no second line, so the signal's last text is empty.
    fetchImage(progress.iconData, QUrl(RAGameProgress::getGameImageUrl(mClient)),
               [this, text](QByteArray icon) { emit onLeaderboardFailed(icon, text, QString()); });
}

void RAController::handleLeaderboardSubmitted(uint32_t leaderboardId, QString title, QString score)
{
    Q_UNUSED(leaderboardId);
    if (!settingOn(SettingsKeys::SHOW_LEADERBOARDS_NOTIFICATIONS))
        return;
    const RAGameProgress progress = getCurrentGameProgress();
    const QString text = tr("Leaderboard attempt submitted: %1").arg(title);
    const QString second = tr("Submitted: %1").arg(score);
    fetchImage(progress.iconData, QUrl(RAGameProgress::getGameImageUrl(mClient)),
               [this, text, second](QByteArray icon) { emit onLeaderboardSubmitted(icon, text, second); });
}

void RAController::handleAchievementProgressIndicatorShow(uint32_t achievementId, QString value)
{
    RAAchievementDetails details = achievementDetails(achievementId);
    // Changes a local copy: the progress text goes out with the signals and is not written back to
    // the record.
    details.measuredProgress = value;
    emit onAchievementRefreshed(details);
    // The setting silences the indicator alone; the refreshed achievement has already been sent.
    if (!settingOn(SettingsKeys::SHOW_PROGRESS_INDICATOR))
        return;
    fetchImage(details.lockedIcon, QUrl(details.lockedBadgeUrl), [this, details, value](QByteArray badge) {
        emit onAchievementProgressIndicatorShow(badge, details.title, details.description, value);
    });
}

void RAController::handleAchievementChallengeIndicatorShow(uint32_t achievementId)
{
    RAAchievementDetails details = achievementDetails(achievementId);
    details.challengeActive = true;
    {
        // The lock ends with this block, before the emit, so a slot that comes back into this
        // class cannot deadlock on it.
        const std::lock_guard lock(mChallengesMutex);
        mActiveChallenges.insert(achievementId);
    }
    emit onAchievementRefreshed(details);
    fetchImage(details.iconData, QUrl(details.badgeUrl), [this, achievementId](QByteArray badge) {
        {
            const std::lock_guard lock(mChallengesMutex);
            // The challenge may have ended while its badge was downloading. Showing it now would
            // leave an indicator whose hide signal has already passed.
            if (!mActiveChallenges.contains(achievementId))
                return;
        }
        if (settingOn(SettingsKeys::SHOW_CHALLENGE_INDICATORS))
            emit onAchievementChallengeIndicatorShow(achievementId, badge);
    });
}

void RAController::handleAchievementChallengeIndicatorHide(uint32_t achievementId)
{
    {
        const std::lock_guard lock(mChallengesMutex);
        // Removed before anything is emitted, so a badge arriving from here on finds the challenge
        // gone.
        mActiveChallenges.remove(achievementId);
    }
    RAAchievementDetails details = achievementDetails(achievementId);
    details.challengeActive = false;
    emit onAchievementRefreshed(details);
    // Sent whatever the setting says, so an indicator shown before the setting was turned off
    // still disappears.
    emit onAchievementChallengeIndicatorHide(achievementId);
}
