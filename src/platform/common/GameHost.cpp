/*
 * Stands between the user interface and the emulator core object, passing requests down and the
 * core's signals up. Plain queries and a few urgent calls go straight to the core on the caller's
 * thread. Most other requests are queued to the thread the receiving object belongs to, so they
 * return before the work is done and run there in the order they were posted. The RetroCore
 * pointer taken in the constructor is shared by all of these methods.
 */
#include "platform/common/GameHost.h"

#include "emulation/FramePacer.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RewindManager.h"
#include "platform/common/RetroInputBridge.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

namespace {

// Runs the call on the host's thread, after everything posted there before it.
template <typename Call> void postToHost(RetroCore* core, Call call)
{
    // With the core as context object, the call runs on the core's thread and is dropped if the
    // core is destroyed first. The lambda holds copies, because the caller has usually returned by
    // then.
    QMetaObject::invokeMethod(
        core, [core, call] { call(core); }, Qt::QueuedConnection);
}

} // namespace

GameHost::GameHost(QObject* parent) : QObject(parent), m_core(RetroCore::instance())
{
    // Automatic: a signal the host emits on its own thread arrives here queued, one emitted on the GUI thread at once.
    connect(m_core, &RetroCore::onStart, this, &GameHost::onStart);
    connect(m_core, &RetroCore::onStop, this, &GameHost::onStop);
    connect(m_core, &RetroCore::onSuspend, this, &GameHost::onSuspend);
    connect(m_core, &RetroCore::onReset, this, &GameHost::onReset);
    connect(m_core, &RetroCore::onFrame, this, &GameHost::onFrame);
    connect(m_core, &RetroCore::onCoreNotLoaded, this, &GameHost::onCoreNotLoaded);
    connect(m_core, &RetroCore::onCoreFallback, this, &GameHost::onCoreFallback);
    connect(m_core, &RetroCore::onCartridgeDataFailed, this, &GameHost::onCartridgeDataFailed);
}

// The input source is handed over before setup(), so it is already in place when the core sets
// itself up.
void GameHost::setup(DeviceManager* deviceManager, IEmulator* view)
{
    m_core->setInput(RetroInputBridge::instance());
    m_core->setup(deviceManager, view);
}

bool GameHost::stopRetroThread()
{
    return m_core->stopRetroThread();
}

bool GameHost::isRetroThreadRunning() const
{
    return m_core->isRetroThreadRunning();
}

bool GameHost::keepSaveBeforeExit()
{
    return m_core->keepSaveBeforeExit();
}

CoreWatchdog* GameHost::getWatchdog() const
{
    return m_core->getWatchdog();
}

RetroCoreCallbacks* GameHost::getCallbacks() const
{
    return m_core->getCallbacks();
}

RAController* GameHost::getRAController() const
{
    return m_core->getRAController();
}

bool GameHost::isCoreLoaded() const
{
    return m_core->isCoreLoaded();
}

QString GameHost::coreLoadFailure() const
{
    return m_core->coreLoadFailure();
}

bool GameHost::isHardcoreModeActive() const
{
    return m_core->isHardcoreModeActive();
}

// Runs on the caller's thread straight away, whereas requestPause() queues the same call behind
// whatever was posted earlier.
void GameHost::pause()
{
    m_core->pause();
}

void GameHost::resume()
{
    m_core->resume();
}

// Raises the core's own signal, so every listener connected to the core hears it, including the
// connection made in this constructor.
void GameHost::reportCoreNotLoaded()
{
    emit m_core->onCoreNotLoaded();
}

// Returns before init() has run, so isCoreLoaded() asked right afterwards can still give the
// earlier answer.
void GameHost::loadCore()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::init, Qt::QueuedConnection);
}

void GameHost::loadCoreIfPending()
{
    if (m_core->isCoreLoadPending())
        loadCore();
}

// Queued like loadCore(), so an unload asked for after a load also runs after it.
void GameHost::unloadCore()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::deinit, Qt::QueuedConnection);
}

void GameHost::settingsSaved()
{
    // Without a callbacks object the variable reload is skipped, but the achievements settings are
    // still applied.
    if (RetroCoreCallbacks* callbacks = m_core->getCallbacks())
        QMetaObject::invokeMethod(callbacks, &RetroCoreCallbacks::requestEnvReloadVars, Qt::QueuedConnection);
    applyAchievementsSettings();
}

void GameHost::setInputDevice(VidPidPairs::Pid readerType, const QString& deviceIdentifier)
{
    postToHost(m_core, [readerType, deviceIdentifier](RetroCore* core) {
        core->setRetroInputDevice(readerType, deviceIdentifier);
    });
}

void GameHost::setAchievementsSupported(bool supported)
{
    postToHost(m_core, [supported](RetroCore* core) { core->setRetroAchievementsSupported(supported); });
}

// Works out the switch from hardcore mode and the rewind setting as they are at this moment, so it
// has to be called again after either changes.
void GameHost::updateRewindAllowed()
{
    // The host keeps a rewind history only while a rewind can be asked for: otherwise every frame would serialise the
    // whole core into a history that holds its memory for nothing.
    RewindManager::instance()->setEnabled(!m_core->isHardcoreModeActive() &&
                                          SettingsStore::instance()->isOn(SettingsKeys::TESSIK_REWIND_ENABLED,
                                                                          SettingsKeys::DEFAULT_TESSIK_REWIND_ENABLED));
}

void GameHost::applyCheats(const QStringList& codes)
{
    postToHost(m_core, [codes](RetroCore* core) { core->applyCheats(codes); });
}

void GameHost::resetCheats()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::resetCheats, Qt::QueuedConnection);
}

void GameHost::requestPause()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::pause, Qt::QueuedConnection);
}

void GameHost::requestResume()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::resume, Qt::QueuedConnection);
}

void GameHost::restart()
{
    QMetaObject::invokeMethod(m_core, &RetroCore::restart, Qt::QueuedConnection);
}

void GameHost::setSpeedMultiplier(bool shouldActivate, int targetFastForwardMultiplier)
{
    // A paused game resumes when the button is pressed, not when "RetroThread" gets to the request, so a pause asked
    // for in between (the savestate list opening) holds. An unusable speed leaves it paused.
    if (shouldActivate && m_core->isPaused()) {
        // Returning here also skips the request below, so an unusable speed changes nothing in a
        // paused game.
        if (!FramePacer::requestedSpeed(targetFastForwardMultiplier))
            return;
        m_core->resume();
    }
    // Switching off is posted as well, but never resumes a paused game; only activation does that
    // above.
    postToHost(m_core, [shouldActivate, targetFastForwardMultiplier](RetroCore* core) {
        core->setSpeedMultiplier(shouldActivate, targetFastForwardMultiplier);
    });
}

// Only switching rewind on resumes a paused game; switching it off leaves the pause alone. The
// switch itself is queued either way.
void GameHost::toggleRewind(bool enable)
{
    // Resumed at the request, as fast forward is.
    if (enable && m_core->isPaused())
        m_core->resume();
    postToHost(m_core, [enable](RetroCore* core) { core->toggleRewind(enable); });
}

void GameHost::saveState(const QByteArray& thumbnail)
{
    postToHost(m_core, [thumbnail](RetroCore* core) { core->saveStateWithThumbnail(thumbnail); });
}

void GameHost::loadState()
{
    // loadState has more than one overload, so its name alone would be ambiguous; the empty
    // qOverload picks the one without arguments.
    QMetaObject::invokeMethod(m_core, qOverload<>(&RetroCore::loadState), Qt::QueuedConnection);
}

void GameHost::deleteStateFromSlot(int slot)
{
    // The method is looked up by its name and argument type at run time, so a rename or a changed
    // parameter in RetroCore still compiles here but makes the call fail.
    QMetaObject::invokeMethod(m_core, "deleteStateFromSlot", Qt::QueuedConnection, Q_ARG(int, slot));
}

// Does nothing without a controller. Otherwise the login runs on the controller's thread with its
// own copies of both strings, and is dropped if the controller is destroyed first.
void GameHost::loginAchievements(const QString& username, const QString& password)
{
    if (RAController* controller = m_core->getRAController())
        QMetaObject::invokeMethod(
            controller, [controller, username, password] { controller->loginWithPassword(username, password); },
            Qt::QueuedConnection);
}

void GameHost::logoutAchievements()
{
    if (RAController* controller = m_core->getRAController())
        QMetaObject::invokeMethod(controller, &RAController::logout, Qt::QueuedConnection);
}

// Also the last step of settingsSaved(); without a controller there is nothing to update.
void GameHost::applyAchievementsSettings()
{
    if (RAController* controller = m_core->getRAController())
        QMetaObject::invokeMethod(controller, &RAController::applySettings, Qt::QueuedConnection);
}
