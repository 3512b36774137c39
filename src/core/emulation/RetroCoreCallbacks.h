#pragma once

#include <libretro.h>

#include <QObject>

#include <atomic>
#include <cstdint>

class IEmulator;

// Answers the loaded core: its environment commands and callbacks. This form holds the view and the flags the host
// sets and reads; the environment handler and the callbacks are not built yet.
class RetroCoreCallbacks : public QObject
{
    Q_OBJECT

public:
    explicit RetroCoreCallbacks(QObject* parent = nullptr);

    void setEmulator(IEmulator* emulator) { mEmulator = emulator; }
    void setFps(double fps) { mFps = fps; }
    // Called from the GUI thread as well as from "RetroThread".
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }
    void setRewinding(bool rewinding) { mRewinding = rewinding; }
    void setFastForwarding(bool fastForwarding) { mFastForwarding = fastForwarding; }
    void setSpeedMultiplier(double multiplier) { mSpeedMultiplier = multiplier; }
    void setSaveUpdateCallbackRegistered(bool registered) { mSaveUpdateCallbackRegistered = registered; }
    bool isSaveUpdateCallbackRegistered() const { return mSaveUpdateCallbackRegistered; }
    bool isAchievementsSupported() const { return mAchievementsSupported; }
    retro_memory_map getMemoryMap() const { return retro_memory_map{nullptr, 0}; }

signals:
    void onSetPixelFormat(retro_pixel_format format);
    void onRequestVideoRefresh(const void* data, uint width, uint height, uint pitch);
    void onRumble(uint port, uint16_t effect, uint strength);
    void onSaveUpdated();
    void onRequestShutdown();
    void onCameraStart();
    void onCameraStop();

public slots:
    void requestEnvReloadVars() { mVariablesUpdated = true; }

private:
    IEmulator* mEmulator = nullptr;
    bool mVariablesUpdated = false;
    bool mFastForwarding = false;
    std::atomic<bool> mPaused{false};
    bool mRewinding = false;
    bool mSaveUpdateCallbackRegistered = false;
    std::atomic<bool> mAchievementsSupported{true};
    double mSpeedMultiplier = 1.0;
    double mFps = 0;
};
