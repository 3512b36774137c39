#pragma once

#include "device/DeviceBase.h"
#include "emulation/ActiveReader.h"
#include "emulation/CartridgeSaveSync.h"
#include "emulation/GameLifecycle.h"
#include "services/VidPidPairs.h"

#include <libretro.h>

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class CameraFeed;
class ControllerPorts;
class CoreAvConfig;
class CoreGame;
class CoreLibrary;
class CoreLoader;
class CoreWatchdog;
class DeviceManager;
class FramePacer;
class GameSession;
class HostGLContext;
class HostThread;
class IEmulator;
class IRetroInput;
class MicroTimer;
class PlaySpeed;
class QThread;
class RAController;
class RetroCoreCallbacks;
class RetroCoreFunctions;
class SaveExchange;

// The libretro host: owns the loaded core and runs it frame by frame on "RetroThread", between the reader layer,
// the game view (through IEmulator) and the achievements front-end. After setup every slot runs on "RetroThread" and
// opens with the thread check; pause and resume, called from elsewhere, post themselves there.
class RetroCore : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ThreadStopTimeout{3000};
    static constexpr std::chrono::milliseconds ExitSaveTimeout{1500};

    static RetroCore* instance();
    ~RetroCore() override;

    // The layer above the input library hands its input state over before setup.
    void setInput(IRetroInput* input) { mInput = input; }
    void setup(DeviceManager* deviceManager, IEmulator* emulator);
    // Asks "RetroThread" to end and waits at most timeout; false when it still runs (nothing it uses may go then).
    bool stopRetroThread(std::chrono::milliseconds timeout = ThreadStopTimeout);
    // Any thread: true while "RetroThread" has been started and has not ended.
    bool isRetroThreadRunning() const;
    // GUI thread, before a quit that ends the process during play: pauses the game, puts its save in the vault when
    // the cartridge does not hold it, and with autosave on writes it to the cartridge, waiting at most timeout for
    // both. False when that did not finish in time or the core is stuck (nothing is taken from it then).
    bool keepSaveBeforeExit(std::chrono::milliseconds timeout = ExitSaveTimeout);
    // Made by setup on the GUI thread; null before.
    CoreWatchdog* getWatchdog() const { return mWatchdog; }

    RetroCoreCallbacks* getCallbacks() const { return mRetroCoreCallbacks; }
    RAController* getRAController() const { return mRAController; }
    MicroTimer* getFrameTimer() const { return mTimer; }
    void setRetroAchievementsSupported(bool supported) { mRetroAchievementsSupported = supported; }
    // Any thread: what the core selector last said about the chosen core, whatever core is loaded.
    bool isRetroAchievementsSupportedBySelection() const { return mRetroAchievementsSupported; }
    bool isCoreLoaded() const { return mFlags.coreLoaded; }
    bool isCoreLoadPending() const { return mFlags.coreLoadPending; }
    // Any thread: why the last core load left no core, for the user; empty once a core is loaded.
    QString coreLoadFailure() const;
    bool isRetroAchievementsSupported() const;
    bool isHardcoreModeActive() const;
    bool isPaused() const { return mPaused; }
    bool isStarted() const { return mFlags.started; }
    QPair<qulonglong, void*> getMemoryData(unsigned int id) const;

    // On "RetroThread".
    bool isSaveDifferentFromCartridge();
    static unsigned platformMask(int platformCode);
    static bool isPlatformSupported(int platformCode, unsigned supportedPlatforms);

signals:
    void onStart(double msec);
    void onPause();
    void onResume();
    void onStop();
    void onSuspend();
    void onReset();
    void onFrame();
    void onCoreLoaded();
    void onCoreNotLoaded();
    // The chosen core could not be used and the built-in core was loaded in its place; the reason is for the user.
    void onCoreFallback(QString reason);
    void onConfigured(retro_system_info system, retro_system_av_info av);
    void onCartridgeDataLoaded();
    void onCartridgeDataFailed(int failReason);
    void onCoreSaveDifference(bool isDifferent);
    void onRequestArchiveSave(QByteArray data, qulonglong size);
    void writeSaveReady(QByteArray data, qulonglong size, bool emulatorRequest);
    void writeSaveAndRTCReady(QByteArray data, qulonglong size, bool emulatorRequest, QByteArray rtcData);

public slots:
    void frame();
    void adjustAudio();
    void coreStart();
    void resume();
    void pause();
    void restart();
    void setSpeedMultiplier(bool shouldActivate, int targetFastForwardMultiplier);
    void startRewind();
    void stopRewind();
    void toggleRewind(bool enable);
    void saveState();
    // thumbnail: the PNG the savestate manager writes beside the state.
    void saveStateWithThumbnail(QByteArray thumbnail);
    void saveStateToSlot(int slot);
    void loadState();
    void loadStateFromSlot(int slot);
    void deleteStateFromSlot(int slot);
    void incrementSavestateSlot();
    void decrementSavestateSlot();
    void resetCheats();
    void applyCheats(QStringList codes);
    void unloadGame();
    void loadRAGame();
    void emulatorReady();
    void emulatorShutdown();
    void resetRewindManager();
    void loadRewindManagerSettings();
    void init();
    void deinit();
    void configure();
    void setRetroInputDevice(VidPidPairs::Pid tessikType, QString deviceIdentifier);
    bool loadCartridgeData();
    bool writeSaveToCartridge();
    void writeSaveToArchive();
    void checkSaveDifference();
    void saveUpdated();
    void vaultBackupTick();
    // Both run on the reader manager's thread, from any thread in tests.
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void forgetDevice(DeviceBase* device);

private:
    RetroCore();

    void createFrameTimer();
    void connectSignals();
    // False before setup too, when there is no session yet.
    bool isGameLoaded() const;
    // What pause and resume do besides their flags; on "RetroThread".
    void pauseOnThread();
    void resumeOnThread();
    void runFrame(bool present);

    GameLifecycle::Flags mFlags;
    std::unique_ptr<HostThread> mRetroThread;
    RetroCoreFunctions* mRetroCoreFunctions = nullptr;
    RetroCoreCallbacks* mRetroCoreCallbacks = nullptr;
    RAController* mRAController = nullptr;
    DeviceManager* mDeviceManager = nullptr;
    ActiveReader mReader;
    IEmulator* mEmulator = nullptr;
    MicroTimer* mTimer = nullptr;
    std::unique_ptr<FramePacer> mPacer;
    std::unique_ptr<CoreGame> mGame;
    std::unique_ptr<SaveExchange> mSaves;
    std::unique_ptr<CameraFeed> mCamera;
    std::unique_ptr<PlaySpeed> mSpeed;
    std::unique_ptr<GameSession> mSession;
    std::unique_ptr<GameLifecycle> mLifecycle;
    std::unique_ptr<CoreAvConfig> mAvConfig;
    std::unique_ptr<ControllerPorts> mPorts;
    CoreLibrary* mCoreLibrary = nullptr;
    std::unique_ptr<CoreLoader> mCoreLoader;
    CoreWatchdog* mWatchdog = nullptr;
    // Made on the GUI thread during setup.
    HostGLContext* mGLContext = nullptr;
    std::atomic<bool> mRetroAchievementsSupported{false};
    std::atomic<bool> mPaused{false};
    bool mInitialized = false;
    IRetroInput* mInput = nullptr;
};
