#pragma once

#include "services/VidPidPairs.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class CoreWatchdog;
class DeviceManager;
class IEmulator;
class RAController;
class RetroCore;
class RetroCoreCallbacks;

// The interface's one door to the game host: the windows, pages, screens and the play view are handed it by the
// application object and never reach the host themselves. It lives on the GUI thread; the host's signals arrive here
// as they would at any receiver on this thread, and every command that runs on the host's thread is posted there.
class GameHost : public QObject
{
    Q_OBJECT

public:
    explicit GameHost(QObject* parent = nullptr);

    // Once, on the GUI thread, after the game view exists: the host and its thread come up here.
    void setup(DeviceManager* deviceManager, IEmulator* view);
    // Asks the host's thread to end and waits a bounded time; false when it still runs.
    bool stopRetroThread();
    bool isRetroThreadRunning() const;
    bool keepSaveBeforeExit();

    // Null before setup.
    CoreWatchdog* getWatchdog() const;
    RetroCoreCallbacks* getCallbacks() const;
    RAController* getRAController() const;

    bool isCoreLoaded() const;
    QString coreLoadFailure() const;
    bool isHardcoreModeActive() const;

    // Direct calls: both are safe from the GUI thread and post the rest of their work to the host's thread.
    void pause();
    void resume();

public slots:
    // START found no core: the host's own signal is emitted, and reaches the settings window through this object.
    void reportCoreNotLoaded();
    // The core of the active reader is loaded again (the host refuses while a game runs and marks it pending).
    void loadCore();
    void loadCoreIfPending();
    void unloadCore();
    // One call for every saved setting the running core and the achievements client read.
    void settingsSaved();
    void setInputDevice(VidPidPairs::Pid readerType, const QString& deviceIdentifier);
    void setAchievementsSupported(bool supported);
    // Rewind is allowed while the user's Enable Rewind option is on and hardcore achievements are not active.
    void updateRewindAllowed();
    void applyCheats(const QStringList& codes);
    void resetCheats();
    // The whole pause or resume runs on the host's thread, as the game view's dialogs ask for it.
    void requestPause();
    void requestResume();
    void restart();
    void setSpeedMultiplier(bool shouldActivate, int targetFastForwardMultiplier);
    void toggleRewind(bool enable);
    // thumbnail: a PNG of the picture the user saw, written with the state.
    void saveState(const QByteArray& thumbnail);
    void loadState();
    void deleteStateFromSlot(int slot);
    void loginAchievements(const QString& username, const QString& password);
    void logoutAchievements();

signals:
    void onStart(double msec);
    void onStop();
    void onSuspend();
    void onReset();
    void onFrame();
    void onCoreNotLoaded();
    void onCoreFallback(QString reason);
    void onCartridgeDataFailed(int failReason);

private:
    void applyAchievementsSettings();

    RetroCore* m_core;
};
