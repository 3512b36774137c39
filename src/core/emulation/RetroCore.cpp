/*
 * Hosts a libretro core on "RetroThread" and gives the rest of the program one object to steer it
 * by. setup() builds the helpers on the GUI thread, hands the host over to "RetroThread" and only
 * then wires the signals; other work relies on it having run. A timer tick enters frame(), the
 * pacer calls back into runFrame(), the session runs the core, and onFrame then drives the save
 * backup. Slots with the thread check do their work between frames, since frames run on that same
 * thread, while pause() and resume() may come from elsewhere and post their work. The helpers
 * share mFlags, mPaused and the current reader, and mostly report back through callbacks that
 * become signals of the host.
 */
#include "emulation/RetroCore.h"

#include "device/DeviceManager.h"
#include "emulation/CameraFeed.h"
#include "emulation/ControllerPorts.h"
#include "emulation/CoreAvConfig.h"
#include "emulation/CoreGame.h"
#include "emulation/CoreLibrary.h"
#include "emulation/CoreLoader.h"
#include "emulation/CoreQuirks.h"
#include "emulation/CoreWatchdog.h"
#include "emulation/ExitSave.h"
#include "emulation/FramePacer.h"
#include "emulation/GameLifecycle.h"
#include "emulation/GameSession.h"
#include "emulation/HostAudioLink.h"
#include "emulation/HostGLContext.h"
#include "emulation/HostReaderLink.h"
#include "emulation/HostThread.h"
#include "emulation/HostViewLink.h"
#include "emulation/IEmulator.h"
#include "emulation/IRetroInput.h"
#include "emulation/MicroTimer.h"
#include "emulation/PlaySpeed.h"
#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RewindManager.h"
#include "emulation/SaveExchange.h"
#include "emulation/SavestateManager.h"
#include "services/CrashReporter.h"
#include "services/util.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

// Opens a slot that may only run on "RetroThread": elsewhere the check logs the call and the slot returns.
#define RETRO_THREAD_ONLY(...)                                                                                         \
    do {                                                                                                               \
        if (!VISTREL_ON_THREAD(__func__))                                                                              \
            return __VA_ARGS__;                                                                                        \
    } while (false)

RetroCore* RetroCore::instance()
{
    // Built on the first call and destroyed with the other static objects after main() has
    // returned. The application object may be gone by then, which is why the destructor asks for
    // QCoreApplication::instance() before it deletes the watchdog and the GL context.
    static RetroCore core;
    return &core;
}

RetroCore::RetroCore()
{
    qDebug() << "RetroCore constructor called";
    // Registered before any signal can be emitted, because a queued connection stores its
    // arguments and needs the metatypes to do so.
    qRegisterMetaType<const retro_core_options_v2_intl*>("retro_core_options_v2_intl");
    qRegisterMetaType<retro_system_info>("retro_system_info");
    qRegisterMetaType<retro_system_av_info>("retro_system_av_info");
    qRegisterMetaType<retro_pixel_format>("retro_pixel_format");
    // The frame address of onRequestVideoRefresh crosses to the view's thread.
    qRegisterMetaType<const void*>("const void*");
}

RetroCore::~RetroCore()
{
    // Cuts only the connections in which the host is the sender, so nothing emitted during the
    // teardown reaches a listener. The thread's finished signal has another sender and still
    // reaches deinit().
    disconnect();
    if (mRetroThread && !stopRetroThread()) {
        // The thread still runs our objects: leave everything it can touch alive rather than free it under it.
        qCritical() << "RetroThread did not stop; leaving its objects in place";
        for (QObject* child : children())
            child->setParent(nullptr);
        return;
    }
    if (mTimer) {
        // Dropped when the thread no longer runs, as it normally does by now; the timer then simply stays.
        QMetaObject::invokeMethod(mTimer, &MicroTimer::stop, Qt::QueuedConnection);
        mTimer->deleteLater();
    }
    // It reads the entry points' stamps: it goes first. Made on the GUI thread, it is deleted only there.
    if (mWatchdog && QCoreApplication::instance() && QThread::currentThread() == mWatchdog->thread())
        delete mWatchdog;
    delete mRetroCoreFunctions;
    delete mRetroCoreCallbacks;
    // Its surface is destroyed only while the application that owns it exists; after that it stays referenced here.
    if (QCoreApplication::instance())
        delete mGLContext;
}

bool RetroCore::isRetroThreadRunning() const
{
    return mRetroThread && mRetroThread->isRunning();
}

bool RetroCore::stopRetroThread(std::chrono::milliseconds timeout)
{
    // A thread that was never created counts as stopped, so a caller may read true as "nothing
    // runs any more". False means that the thread did not end and may still be using the host's
    // objects.
    return !mRetroThread || mRetroThread->stop(mRAController, timeout);
}

void RetroCore::setup(DeviceManager* deviceManager, IEmulator* emulator)
{
    qDebug() << "RetroCore::setup called";
    // A second run would replace the helpers while the thread still uses the first ones. The flag
    // is set on the last line, so it also tells that the signals are connected.
    if (mInitialized) {
        qDebug() << "RetroCore already initialized";
        return;
    }
    mDeviceManager = deviceManager;
    mEmulator = emulator;
    // The order follows the constructor arguments: each helper keeps to pointers made above it, as
    // CoreAvConfig does with the functions, the callbacks and the pacer. Moving a line up can hand
    // over a null pointer without any complaint from the compiler. Ownership is mixed: the library
    // and the achievements controller are children of the host, the functions and callbacks are
    // deleted in the destructor, and the rest sits in smart pointers.
    mCoreLibrary = new CoreLibrary(this);
    mRetroCoreFunctions = new RetroCoreFunctions();
    mCoreLoader = std::make_unique<CoreLoader>(mCoreLibrary, mRetroCoreFunctions);
    mRetroCoreCallbacks = new RetroCoreCallbacks();
    mPacer = std::make_unique<FramePacer>(mRetroCoreCallbacks);
    mGame = std::make_unique<CoreGame>(mRetroCoreFunctions);
    mAvConfig = std::make_unique<CoreAvConfig>(mRetroCoreFunctions, mRetroCoreCallbacks, mPacer.get());
    mSaves = std::make_unique<SaveExchange>(
        mGame.get(),
        SaveExchange::Outlet{
            [this](const QByteArray& save, qulonglong size, bool request) { emit writeSaveReady(save, size, request); },
            [this](const QByteArray& save, qulonglong size, bool request, const QByteArray& rtc) {
                emit writeSaveAndRTCReady(save, size, request, rtc);
            },
            [this](const QByteArray& save, qulonglong size) { emit onRequestArchiveSave(save, size); }});
    mCamera = std::make_unique<CameraFeed>(mRetroCoreCallbacks, &mReader);
    // The second callback reads mRAController when it is called, not when it is made, so it may be
    // built here although the controller is created a few lines further down. Asking anew also
    // means that a change of the hardcore setting counts from the next question on.
    mSpeed = std::make_unique<PlaySpeed>(
        mPacer.get(), mRetroCoreCallbacks,
        PlaySpeed::Outlet{[this](double period) { emit onStart(period); },
                          [this] { return mRetroAchievementsSupported && mRAController->isHardcoreEnabled(); }});
    mPorts = std::make_unique<ControllerPorts>(mRetroCoreFunctions, mRetroCoreCallbacks);
    // As a child it moves to "RetroThread" together with the host. Both readers have to be set
    // before that move, so they follow here at once.
    mRAController = new RAController(this);
    mRAController->setMemoryReader([this](unsigned id) { return getMemoryData(id); });
    RetroCoreCallbacks* callbacks = mRetroCoreCallbacks;
    mRAController->setMemoryMapReader([callbacks] { return callbacks->getMemoryMap(); });
    mRetroThread = std::make_unique<HostThread>(this);
    mRetroCoreCallbacks->setEmulator(mEmulator);
    mRetroCoreCallbacks->setInput(mInput);
    // Read here, on the GUI thread, where screens and surfaces must be made; cores ask on "RetroThread".
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // A program without a GUI application has no screens, and even with one the primary screen
        // can be null. In both cases the callbacks keep the refresh rate they had.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            RetroCoreCallbacks::setTargetRefreshRate(screen->refreshRate());
    }
    mGLContext = new HostGLContext();
    // These are plain pointers and the host remains the owner. Every part must exist by this line,
    // because the session and the lifecycle receive the values as they are now and would not
    // notice a pointer set later.
    const GameSession::Parts parts{.functions = mRetroCoreFunctions,
                                   .callbacks = mRetroCoreCallbacks,
                                   .loader = mCoreLoader.get(),
                                   .reader = &mReader,
                                   .game = mGame.get(),
                                   .saves = mSaves.get(),
                                   .camera = mCamera.get(),
                                   .gl = mGLContext,
                                   .emulator = mEmulator,
                                   .pacer = mPacer.get(),
                                   .achievements = mRAController};
    mSession = std::make_unique<GameSession>(parts);
    // Gives the lifecycle its way back into the host: its results leave as signals, and a frame it
    // asks for goes through frame() like one from the timer, with the same checks.
    mLifecycle = std::make_unique<GameLifecycle>(
        mSession.get(), mCoreLoader.get(), parts, &mFlags,
        GameLifecycle::Outlet{.coreLoaded = [this] { emit onCoreLoaded(); },
                              .coreFallback = [this](const QString& reason) { emit onCoreFallback(reason); },
                              .gameLoaded = [this] { emit onCartridgeDataLoaded(); },
                              .gameFailed = [this](int reason) { emit onCartridgeDataFailed(reason); },
                              .stopped = [this] { emit onStop(); },
                              .frame = [this] { frame(); }});
    if (mInput)
        mInput->initialize();
    // From here on the host lives on "RetroThread", so calls posted to it run there. Whatever its
    // slots use has to be built above this line.
    mRetroThread->start(this, mRetroCoreFunctions, mRetroCoreCallbacks);
    if (mInput) {
        mInput->connectToRetroCore(mRetroCoreCallbacks);
        if (mDeviceManager && mDeviceManager->getActiveDevice())
            mInput->setActiveDevice(mDeviceManager->getActiveDevice());
    }
    // Waits until the timer exists, because it has to be created on the thread it will run on and
    // later code uses mTimer without a check. Called from "RetroThread" itself, a blocking call
    // like this would wait for itself forever.
    QMetaObject::invokeMethod(this, &RetroCore::createFrameTimer, Qt::BlockingQueuedConnection);
    connectSignals();
    // Not a child: it stays on the GUI thread while the host moves to "RetroThread".
    mWatchdog = new CoreWatchdog(mRetroCoreFunctions);
    mInitialized = true;
}

void RetroCore::createFrameTimer()
{
    mTimer = mPacer->createTimer();
    qDebug() << "MicroTimer created in thread:" << QThread::currentThread();
    MicroTimer* timer = mTimer;
    // The pacer's period is in nanoseconds and the timer takes milliseconds: at 60 frames a
    // second, 16666667 becomes about 16.67.
    connect(
        this, &RetroCore::onStart, timer, [timer](double nanoseconds) { timer->start(nanoseconds / 1000000.0); },
        Qt::QueuedConnection);
    // Emitted on "RetroThread" only, where the timer lives: the timer has stopped when the pause has run.
    connect(this, &RetroCore::onPause, timer, &MicroTimer::stop);
    // Direct, so the frame runs inside the timer's own signal. Through the event queue, a core
    // slower than its period would leave more and more frames waiting.
    connect(timer, &MicroTimer::timeout, this, &RetroCore::frame, Qt::DirectConnection);
    connect(
        timer, &MicroTimer::missedTimeouts, this, [this](int missed) { mPacer->addMissed(missed); },
        Qt::DirectConnection);
    // The emulator is known only through its interface, which offers a plain QObject, so the
    // signal is connected by name. A renamed signal or slot shows up as a warning at run time, not
    // as a compile error.
    connect(mEmulator->getObject(), SIGNAL(onShutdown()), timer, SLOT(stop()), Qt::QueuedConnection);
}

void RetroCore::connectSignals()
{
    connect(this, &RetroCore::onCartridgeDataLoaded, this, &RetroCore::configure);
    connect(this, &RetroCore::onFrame, this, &RetroCore::vaultBackupTick);
    HostAudioLink::connect(this, mPacer.get());
    connect(mRetroCoreCallbacks, &RetroCoreCallbacks::onSaveUpdated, this, &RetroCore::saveUpdated);
    // The signal is emitted on the ending thread, where the host lives, so deinit() runs at once
    // and the core ends on the thread that ran it. A queued call would find no event loop left to
    // deliver it.
    connect(mRetroThread->thread(), &QThread::finished, this, &RetroCore::deinit);
    HostReaderLink::connect(this, mDeviceManager, mRetroCoreCallbacks, mSaves.get(), &mReader);
    HostViewLink::connect(this, mEmulator, mRetroCoreCallbacks);
    connect(this, &RetroCore::onReset, mRAController, &RAController::reset);
    // At once, so that a rewind asked for after the pause is not undone by it.
    connect(this, &RetroCore::onPause, this, &RetroCore::stopRewind);
}

bool RetroCore::isGameLoaded() const
{
    return mSession && mSession->isLoaded();
}

bool RetroCore::isRetroAchievementsSupported() const
{
    return mRetroAchievementsSupported && mRetroCoreCallbacks && mRetroCoreCallbacks->isAchievementsSupported();
}

bool RetroCore::isHardcoreModeActive() const
{
    return isRetroAchievementsSupported() && mRAController && mRAController->isHardcoreEnabled();
}

QPair<qulonglong, void*> RetroCore::getMemoryData(unsigned int id) const
{
    if (!mRetroCoreFunctions) {
        qCritical() << "mRetroCoreFunctions is null!";
        return {0, nullptr};
    }
    // Both answers are needed, since a core may report a size without an address or the reverse;
    // either gap becomes (0, null), the form the controller's memory reader promises. The address
    // points into the core's own memory and must not be used after the core is unloaded.
    const auto size = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetMemorySize, size_t>(id);
    void* data = mRetroCoreFunctions->callFunction<RetroCoreFunctions::GetMemoryData, void*>(id);
    if (size == 0 || !data) {
        qCritical() << "Failed to get memory data from core";
        return {0, nullptr};
    }
    return {static_cast<qulonglong>(size), data};
}

void RetroCore::frame()
{
    RETRO_THREAD_ONLY();
    // Frames stay enabled across a reader change; without a game the core is never run.
    mPacer->tick(mFlags.framesEnabled && isGameLoaded(), CoreQuirks::of(mCoreLoader->productId()).hardwareRender,
                 [this](bool present) { runFrame(present); });
}

void RetroCore::runFrame(bool present)
{
    // onFrame comes after the session's work, so the backup tick it triggers sees what this frame
    // wrote to the save memory.
    mSession->runFrame(present, mPaused, mFlags.framesEnabled);
    emit onFrame();
}

void RetroCore::adjustAudio()
{
    RETRO_THREAD_ONLY();
    mPacer->adjustAudio(mFlags.framesEnabled);
}

void RetroCore::coreStart()
{
    RETRO_THREAD_ONLY();
    // Tells keepSaveBeforeExit() that emulation has begun; until then it reports success without
    // looking at the save.
    mFlags.started = true;
    emit onStart(mPacer->period());
}

void RetroCore::pause()
{
    // The flags answer isPaused and the core's pause query at once, from any thread. The work is posted behind
    // whatever the caller asked of "RetroThread" before, and skipped when a resume has come since.
    mPaused = true;
    mPacer->restartFrameTime();
    mRetroCoreCallbacks->setPaused(true);
    if (QThread::currentThread() != thread()) {
        // The check happens when the work runs, not when it is posted. With pause, resume and
        // pause posted in a row, mPaused is true throughout: the first pause runs, the resume is
        // skipped and the last pause runs too. Receivers of onPause must therefore bear being told
        // twice.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (mPaused)
                    pauseOnThread();
            },
            Qt::QueuedConnection);
        return;
    }
    pauseOnThread();
}

void RetroCore::pauseOnThread()
{
    CrashReporter::addInfoBreadcrumb(QStringLiteral("emulator"), QStringLiteral("Emulation paused"));
    emit onPause();
}

void RetroCore::resume()
{
    mPaused = false;
    mRetroCoreCallbacks->setPaused(false);
    // A pause that comes before the posted work reaches "RetroThread" cancels it.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!mPaused)
                    resumeOnThread();
            },
            Qt::QueuedConnection);
        return;
    }
    resumeOnThread();
}

void RetroCore::resumeOnThread()
{
    CrashReporter::addInfoBreadcrumb(QStringLiteral("emulator"), QStringLiteral("Emulation resumed"));
    emit onResume();
    // The resume restarts the normal pace, so a fast-forward from before the pause ends with it, or the core would
    // still be told it runs fast.
    mPacer->endSpeedChange();
    // Comes after endSpeedChange() because it sends the pacer's current period to the timer.
    coreStart();
}

void RetroCore::emulatorReady()
{
    RETRO_THREAD_ONLY();
    mFlags.framesEnabled = true;
}

void RetroCore::emulatorShutdown()
{
    RETRO_THREAD_ONLY();
    // The backup tick passes this flag on with every frame, so the exchange no longer counts on
    // the core to announce its save changes.
    mRetroCoreCallbacks->setSaveUpdateCallbackRegistered(false);
    emit onSuspend();
}

void RetroCore::loadRAGame()
{
    RETRO_THREAD_ONLY();
    mRAController->loadCartridgeGame(mReader.cartridge(), mRetroAchievementsSupported);
}

void RetroCore::resetRewindManager()
{
    RETRO_THREAD_ONLY();
    RewindManager::instance()->reset();
    SavestateManager::instance()->reset();
}

void RetroCore::loadRewindManagerSettings()
{
    RETRO_THREAD_ONLY();
    RewindManager::instance()->loadSettings();
}

void RetroCore::handleActiveDeviceChange(DeviceBase*, DeviceBase* newDevice)
{
    mReader.set(newDevice);
}

void RetroCore::forgetDevice(DeviceBase* device)
{
    mReader.forget(device);
}

void RetroCore::restart()
{
    RETRO_THREAD_ONLY();
    RewindManager::instance()->stopRewind();
    // The rewind ends before the core is reset, and onReset follows the reset, so the achievements
    // controller starts over only once the core has.
    mRetroCoreFunctions->callFunction<RetroCoreFunctions::HardwareReset, void>();
    emit onReset();
}

void RetroCore::setSpeedMultiplier(bool shouldActivate, int targetFastForwardMultiplier)
{
    RETRO_THREAD_ONLY();
    mSpeed->setSpeed(shouldActivate, targetFastForwardMultiplier, mPaused);
}

void RetroCore::startRewind()
{
    RETRO_THREAD_ONLY();
    mSpeed->startRewind();
}

void RetroCore::stopRewind()
{
    RETRO_THREAD_ONLY();
    mSpeed->stopRewind();
}

void RetroCore::toggleRewind(bool enable)
{
    RETRO_THREAD_ONLY();
    mSpeed->toggleRewind(enable, mPaused);
}

void RetroCore::saveState()
{
    RETRO_THREAD_ONLY();
    qDebug() << "Saving state to current slot";
    SavestateManager::instance()->saveState();
}

void RetroCore::saveStateWithThumbnail(QByteArray thumbnail)
{
    RETRO_THREAD_ONLY();
    qDebug() << "Saving state to current slot";
    SavestateManager::instance()->saveState(thumbnail);
}

void RetroCore::saveStateToSlot(int slot)
{
    RETRO_THREAD_ONLY();
    qDebug() << "Saving state to slot" << slot;
    SavestateManager::instance()->saveStateToSlot(slot);
}

void RetroCore::loadState()
{
    RETRO_THREAD_ONLY();
    qDebug() << "Loading state from current slot";
    SavestateManager::instance()->loadState();
}

void RetroCore::loadStateFromSlot(int slot)
{
    RETRO_THREAD_ONLY();
    qDebug() << "Loading state from slot" << slot;
    SavestateManager::instance()->loadStateFromSlot(slot);
}

void RetroCore::deleteStateFromSlot(int slot)
{
    RETRO_THREAD_ONLY();
    qDebug() << "Deleting state from slot" << slot;
    SavestateManager::instance()->deleteStateFromSlot(slot);
}

void RetroCore::incrementSavestateSlot()
{
    RETRO_THREAD_ONLY();
    SavestateManager::instance()->incrementSlot();
}

void RetroCore::decrementSavestateSlot()
{
    RETRO_THREAD_ONLY();
    SavestateManager::instance()->decrementSlot();
}

void RetroCore::resetCheats()
{
    RETRO_THREAD_ONLY();
    // The cheat screen sends its codes whenever it likes, also when emulation stops after a game failed to load:
    // cores take cheats only for a loaded game (some crash without one).
    if (!mFlags.coreLoaded || !isGameLoaded())
        return;
    mGame->resetCheats();
}

void RetroCore::applyCheats(QStringList codes)
{
    RETRO_THREAD_ONLY();
    if (!mFlags.coreLoaded || !isGameLoaded())
        return;
    // Only applying is barred in hardcore mode. resetCheats() has no such check, so codes that are
    // already active can still be removed.
    if (mRetroAchievementsSupported && mRAController->isHardcoreEnabled()) {
        qDebug() << "Cheat activation blocked due to retroachievements hardcore mode being enabled";
        return;
    }
    mGame->applyCheats(codes);
}

void RetroCore::unloadGame()
{
    RETRO_THREAD_ONLY();
    mLifecycle->unloadGame();
}

unsigned RetroCore::platformMask(int platformCode)
{
    return CoreLoader::platformMask(platformCode);
}

bool RetroCore::isPlatformSupported(int platformCode, unsigned supportedPlatforms)
{
    return CoreLoader::isPlatformSupported(platformCode, supportedPlatforms);
}

bool RetroCore::loadCartridgeData()
{
    RETRO_THREAD_ONLY(false);
    return mLifecycle->loadGame();
}

bool RetroCore::writeSaveToCartridge()
{
    RETRO_THREAD_ONLY(false);
    return mSaves->writeToCartridge();
}

void RetroCore::writeSaveToArchive()
{
    RETRO_THREAD_ONLY();
    mSaves->writeToVault();
}

bool RetroCore::isSaveDifferentFromCartridge()
{
    // False also answers a call from the wrong thread, so it means "no difference" only on
    // "RetroThread". checkSaveDifference() makes its own thread check first and emits nothing when
    // that fails.
    RETRO_THREAD_ONLY(false);
    return mSaves->isDifferent();
}

void RetroCore::checkSaveDifference()
{
    RETRO_THREAD_ONLY();
    // Always the real difference: a write the reader refused or failed leaves it, and the user is asked.
    if (mEmulator && sender() == mEmulator->getObject())
        qDebug() << "Emulator requested save difference check.";
    emit onCoreSaveDifference(isSaveDifferentFromCartridge());
}

void RetroCore::saveUpdated()
{
    RETRO_THREAD_ONLY();
    mSaves->saveUpdated();
}

void RetroCore::vaultBackupTick()
{
    RETRO_THREAD_ONLY();
    // Runs once per emulated frame. The timer's interval goes along so that the exchange can
    // reckon in time rather than in frames, whose length changes with the pace.
    mSaves->backupTick(mTimer->interval(), mRetroCoreCallbacks->isSaveUpdateCallbackRegistered());
}

bool RetroCore::keepSaveBeforeExit(std::chrono::milliseconds timeout)
{
    // True means that nothing is left to lose, which includes a thread that has ended and an
    // emulation that never started.
    if (!isRetroThreadRunning() || !mFlags.started)
        return true;
    // Nothing is taken from a core that stopped responding: its save memory may be half written.
    if (mWatchdog && mWatchdog->hasFired())
        return false;
    // Pausing comes first: on "RetroThread" it stops the timer at once, so no further frame
    // changes the save memory while it is taken. The argument is true only with a loaded game and
    // a reader that is present.
    const auto take = [this] {
        pause();
        return mSaves->takeBeforeExit(isGameLoaded() && mReader.isPresent());
    };
    return ExitSave::keep(this, take, mDeviceManager ? mDeviceManager->getDeviceController() : nullptr, timeout);
}

void RetroCore::init()
{
    RETRO_THREAD_ONLY();
    mLifecycle->loadCore();
}

QString RetroCore::coreLoadFailure() const
{
    // Empty before setup() as well, so an empty text alone does not prove that a core was loaded.
    return mCoreLoader ? mCoreLoader->failure() : QString();
}

void RetroCore::deinit()
{
    RETRO_THREAD_ONLY();
    mLifecycle->endCore();
}

void RetroCore::configure()
{
    RETRO_THREAD_ONLY();
    // Runs when the game data has been loaded, since a libretro core can give its audio and video
    // details only for a loaded game. The signal below sends what this call has filled in, so the
    // two cannot change places.
    mAvConfig->configure(mReader.cartridge());
    emit onConfigured(mAvConfig->systemInfo(), mAvConfig->avInfo());
}

void RetroCore::setRetroInputDevice(VidPidPairs::Pid tessikType, QString deviceIdentifier)
{
    RETRO_THREAD_ONLY();
    // The result also switches the mouse off again when the new device is not a pointing one.
    const bool pointing = mPorts->assign(mInput, tessikType, deviceIdentifier);
    if (mEmulator)
        mEmulator->setMouseEnabled(pointing);
}
