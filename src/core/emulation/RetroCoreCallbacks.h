#pragma once

#include "emulation/CoreOptionsCopy.h"
#include "emulation/FrameHandOff.h"
#include "emulation/LibretroExtensions.h"

#include <libretro.h>

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class IEmulator;
class IRetroInput;
class QOpenGLContext;
class RetroCoreFunctions;
class RetroMemoryMap;

// Answers the loaded core: its environment commands and the callbacks it calls directly. Lives on "RetroThread";
// the static callbacks serve the instance published in sCurrentInstance.
class RetroCoreCallbacks : public QObject
{
    Q_OBJECT

public:
    struct MouseState
    {
        int x = 0;
        int y = 0;
        bool leftButtonPressed = false;
        bool rightButtonPressed = false;
        bool middleButtonPressed = false;
        int absoluteX = 0;
        int absoluteY = 0;
    };

    explicit RetroCoreCallbacks(QObject* parent = nullptr);
    ~RetroCoreCallbacks() override;

    bool sendCommand(unsigned cmd, void* data);
    void setEmulator(IEmulator* emulator) { mEmulator = emulator; }
    void setInput(IRetroInput* input) { mInput = input; }
    void setFps(double fps) { mFps = fps; }
    // Called from the GUI thread as well as from "RetroThread".
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }
    void setRewinding(bool rewinding) { mRewinding = rewinding; }
    void setFastForwarding(bool fastForwarding) { mFastForwarding = fastForwarding; }
    void setSpeedMultiplier(double multiplier) { mSpeedMultiplier = multiplier; }
    // "RetroThread": while set, the software frames the core draws are not handed to the view.
    void setVideoSkipped(bool skipped) { mVideoSkipped = skipped; }
    void setSaveUpdateCallbackRegistered(bool registered) { mSaveUpdateCallbackRegistered = registered; }
    bool isSaveUpdateCallbackRegistered() const { return mSaveUpdateCallbackRegistered; }
    bool isAchievementsSupported() const { return mAchievementsSupported; }
    void clearHardwareRender() { mHardwareRender = nullptr; }
    void setSharedContext(QOpenGLContext* context) { mSharedContext = context; }
    retro_memory_map getMemoryMap() const;
    unsigned findControllerSubclass(unsigned port, unsigned baseDeviceType) const;
    // Drops every pointer that came from the core library (callbacks, records, arrays, the memory map) and the
    // option defaults it declared; called before the library goes away, so nothing of it is called afterwards.
    void forgetCorePointers();
    // Set from the GUI thread, where the screen lives; read by the core on "RetroThread".
    static void setTargetRefreshRate(double rate) { sTargetRefreshRate = rate; }

    int16_t queryInputState(unsigned port, unsigned device, unsigned index, unsigned id);
    void startCamera();
    void stopCamera();
    // The frame the view is to show next, taken on the GUI thread; empty when none waits.
    FrameHandOff::Frame takeFrame() { return mFrames.take(); }
    bool hasWaitingFrame() const { return mFrames.hasWaiting(); }

    // Hands a freshly resolved core the six front-end callbacks, in the order cores expect them.
    static void installFrontEndCallbacks(RetroCoreFunctions& functions);
    static bool coreEnvironment(unsigned cmd, void* data);
    static void coreVideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch);
    static void coreInputPoll();
    static int16_t coreInputState(unsigned port, unsigned device, unsigned index, unsigned id);
    static void coreAudioSample(int16_t left, int16_t right);
    static size_t coreAudioSampleBatch(const int16_t* data, size_t frames);
    static void coreLog(retro_log_level level, const char* format, ...);
    static bool coreSetRumbleState(unsigned port, retro_rumble_effect effect, uint16_t strength);
    static bool coreSetSensorState(unsigned port, retro_sensor_action action, unsigned rate);
    static float coreGetSensorInput(unsigned port, unsigned id);
    static bool coreCameraStart();
    static void coreCameraStop();
    static uintptr_t coreGetCurrentFramebuffer();
    static retro_proc_address_t coreGetProcAddress(const char* sym);
    static void coreSaveUpdated();
    static bool coreClearAllThreadWaits(unsigned, void*);

    static std::atomic<RetroCoreCallbacks*> sCurrentInstance;

    // What the core registered; read on "RetroThread" only, null when it registered nothing.
    retro_audio_buffer_status_callback_t audioBufferStatusCallback() const { return mAudioBufferStatusCallback; }
    retro_frame_time_callback_t frameTimeCallback() const { return mFrameTimeCallback; }
    retro_usec_t frameTimeReference() const { return mFrameTimeReference; }
    const retro_hw_render_callback* hardwareRender() const { return mHardwareRender; }
    const retro_camera_callback* cameraInterface() const { return mCameraInterface; }
    retro_camera_frame_raw_framebuffer_t cameraFrameCallback() const { return mCameraFrameCallback; }

signals:
    void onRetroCoreSetCoreOptionsIntl(const retro_core_options_intl* vars);
    void onRetroCoreSetCoreOptionsV2Intl(const retro_core_options_v2_intl* vars, retro_core_options_v2* simpleVars);
    void onSetPixelFormat(retro_pixel_format format);
    void onRequestVideoRefresh(const void* data, uint width, uint height, uint pitch);
    void onRumble(uint port, uint16_t effect, uint strength);
    void onSaveUpdated();
    void onRequestShutdown();
    void onCameraStart();
    void onCameraStop();

public slots:
    void requestEnvReloadVars() { mVariablesUpdated = true; }
    void mouseMoveEvent(int x, int y, int absoluteX, int absoluteY);
    void mousePressEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed);
    void mouseReleaseEvent(bool leftButtonPressed, bool rightButtonPressed, bool middleButtonPressed);
    void mouseEndEvent();

private:
    bool getVariable(retro_variable* variable);
    void setHardwareRender(retro_hw_render_callback* render);
    void writeThrottleState(retro_throttle_state* state) const;
    void keepOptions(std::unique_ptr<CoreOptionsCopy>& slot, std::unique_ptr<CoreOptionsCopy> copy);
    int16_t analogAxis(unsigned port, unsigned negativeId, unsigned positiveId);

    retro_audio_buffer_status_callback_t mAudioBufferStatusCallback = nullptr;
    retro_frame_time_callback_t mFrameTimeCallback = nullptr;
    retro_usec_t mFrameTimeReference = 0;
    retro_hw_render_callback* mHardwareRender = nullptr;
    retro_camera_callback* mCameraInterface = nullptr;
    retro_camera_frame_raw_framebuffer_t mCameraFrameCallback = nullptr;
    bool mVariablesUpdated = false;
    bool mFastForwarding = false;
    std::atomic<bool> mPaused{false};
    bool mRewinding = false;
    bool mSaveUpdateCallbackRegistered = false;
    std::atomic<bool> mAchievementsSupported{true};
    double mSpeedMultiplier = 1.0;
    bool mVideoSkipped = false;
    double mFps = 0;
    IEmulator* mEmulator = nullptr;
    IRetroInput* mInput = nullptr;
    QOpenGLContext* mSharedContext = nullptr;
    QByteArray mSystemDirectory;
    QByteArray mSaveDirectory;
    QMap<QString, QByteArray> mVariableValues;
    QMap<QString, QByteArray> mOptionDefaults;
    const retro_controller_info* mControllerInfo = nullptr;
    std::unique_ptr<CoreOptionsCopy> mCoreOptionsIntl;
    std::unique_ptr<CoreOptionsCopy> mCoreOptionsV2;
    std::unique_ptr<CoreOptionsCopy> mCoreOptionsV2Intl;
    RetroMemoryMap* mMemoryMap = nullptr;
    MouseState mMouse;
    FrameHandOff mFrames;

    static std::atomic<double> sTargetRefreshRate;
};
