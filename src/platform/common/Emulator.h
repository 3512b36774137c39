#pragma once

#include "device/DeviceBase.h"
#include "device/DeviceOperationStatus.h"
#include "emulation/IEmulator.h"
#include "platform/common/GLCapabilities.h"
#include "platform/common/IEmulatorDialogs.h"
#include "platform/common/ViewportInfo.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QPair>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class DeviceManager;
class EmulatorProfiling;
class EmulatorShader;
class EmulatorVideo;
class QOpenGLContext;
class QTimer;

// The OpenGL widget that shows the running game. It lives on the GUI thread; the host drives it through IEmulator,
// calling the synchronous operations on "RetroThread" and the rest through queued connections.
class Emulator : public QOpenGLWidget, protected QOpenGLExtraFunctions, public IEmulator
{
    Q_OBJECT

public:
    static constexpr int DuplicateUploadInterval = 120;
    static constexpr int MaxTextureSizeCap = 4096;
    static constexpr int SaveWriteTimeoutMs = 60000;

    Emulator(DeviceManager* deviceManager, QWidget* parent = nullptr);
    ~Emulator() override;

    void setDialogs(std::shared_ptr<IEmulatorDialogs> dialogs);
    IEmulatorDialogs* getDialogs() const { return dialogs.get(); }
    DeviceBase* getActiveDevice() const { return activeDevice; }
    void setProfilingEnabled(bool enabled);
    double getAverageRenderTime() const;
    bool isProfilingEnabled() const;
    void setMouseCaptured(const bool& captured);
    bool isMouseCaptured() const { return mouseCaptured; }
    bool isMouseEnabled() const { return mouseEnabled; }
    void setPiPMode(const bool& enabled) { pipMode = enabled; }
    bool isPiPMode() const { return pipMode; }
    void setCameraEnabled(const bool& enabled);
    bool isCameraEnabled() const { return cameraEnabled; }
    ViewportInfo getViewportInfo() const;
    bool appendOverlayShader(const QString& presetPath);
    void removeOverlayShader();
    QString getShaderFile() const { return shaderFile; }
    void setShaderFile(const QString& path) { shaderFile = path; }
    GLuint getGameTexture() const;

    const GLCapabilities& getCapabilities() const { return capabilities; }
    ShaderComplexity getShaderComplexity() const { return shaderComplexity; }
    bool isForcePowerOfTwo() const { return forcePowerOfTwo; }
    bool isLowEndGpu() const { return lowEndGpu; }
    int getMaxTextureSizeLimit() const { return maxTextureSizeLimit; }
    int getDuplicateFrameCount() const { return duplicateFrameCount; }
    // Shortens the wait for a save and quit's write to begin, for tests; once begun it is waited for to its end.
    void setSaveWriteTimeout(int milliseconds) { saveWriteTimeoutMs = milliseconds; }
    // After the last save and quit: the reader reported the vault copy it made before the write as stored.
    bool isSaveKeptInVault() const { return saveKeptInVault; }

    retro_hw_render_callback* getHardwareRenderCallback() override;
    bool isRunning() override { return running; }
    QOpenGLContext* getContext() override;
    QOpenGLContext* getSharedContext() override { return sharedContext; }
    unsigned int getCurrentFramebuffer() override;
    retro_proc_address_t getProcAddress(const char* name) override;
    QObject* getObject() override { return this; }
    void setMouseEnabled(const bool& enabled) override;
    // The host asks after every frame it runs; the widget repaints only for a picture it has not shown yet, and not
    // again within most of a display refresh.
    void update() override;
    void resetHardwareRender() override;
    void storeHardwareRender(const retro_hw_render_callback& render) override;

signals:
    void onReady();
    void onInitialize();
    void onShutdownAccepted(bool accepted);
    void onRequestShutdown();
    void onReadyToShutdown();
    void onShutdown();
    void onIncompatibleDriver();
    void onRequestCorePause();
    void onRequestCoreResume();
    void onRequestSaveDifferenceCheck();
    void onRequestWriteSave();
    void onRequestCoreLoadIntegrityCheckFailedCart();
    void onRequestCoreLoadMismatchedSaveSize();
    void onUpdateStatus(DeviceOperationStatus status, int value);
    void onEscapePressed();
    void onKeyboardKeyPress(uint index, uint retroKey, int axisValue);
    void onKeyboardKeyRelease(uint index, uint retroKey);
    void onMouseEnable(bool isEnabled);
    void onMouseCapture(bool isCaptured);
    void onCameraEnable(bool isEnabled);
    void onResizeGL(ViewportInfo viewportInfo);
    void onSettingsChanged();
    void onFullscreenToggle(bool isNotFullscreen);
    // Save and quit could not write the cartridge; isSaveKeptInVault tells whether the vault has the save. `begun`: the
    // write began and did not end whole, so the cartridge's save may be half-written rather than unchanged.
    void onSaveWriteFailed(bool begun);

public slots:
    void initialize();
    void forceShutdown();
    void shutdown();
    void requestShutdown();
    void videoRefresh(const void* data, uint width, uint height, uint pitch) override;
    void configureEmulator(retro_system_info systemInfo, retro_system_av_info avInfo) override;
    bool setPixelFormat(retro_pixel_format format) override;
    void showLoadFailMessage(int reason) override;
    int displayShutdownOptions(bool isSaveDifferent) override;
    int handleSaveDifferentState();
    int handleSaveNotDifferentState();
    bool waitForSaveWrite();
    void initKeyboardInputMap();
    bool handleHotkey(int key, bool pressed);
    bool configureVideo(const QString& shaderFile);
    void refreshSizeGL();
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    bool detectOpenGLCapabilities();
    // Tries what the view needs on a context of its own, before any window paints through OpenGL: a platform with
    // OpenGL windows, a context, and a driver that meets the minimum. False, reported once through
    // onIncompatibleDriver, when one is missing.
    bool checkOpenGLSupport();
    void configureRendererForHardware(const GLCapabilities& detected);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void connectDeviceSignals();
    void updateViewport(uint width, uint height);
    void uploadPendingShaderTextures();
    void setRunningContext(bool isRunning);
    void ensureGLInitialized();
    void acceptGameIntegrity();
    void handleGameIntegrityAccepted();
    qint64 refreshIntervalNs() const;

    std::unique_ptr<EmulatorVideo> video;
    // The host's copy of the core's hardware-render request, written on "RetroThread" while a core loads and
    // unloads; the GUI thread reads it only under the lock, into the video's own record, when it configures.
    QMutex hardwareRenderLock;
    retro_hw_render_callback hardwareRenderRecord{};
    std::unique_ptr<EmulatorShader> shader;
    std::unique_ptr<EmulatorProfiling> profiling;
    std::shared_ptr<IEmulatorDialogs> dialogs;
    QOpenGLContext* sharedContext = nullptr;
    DeviceManager* deviceManager = nullptr;
    // The reader layer may delete a reader before it announces the next one.
    QPointer<DeviceBase> activeDevice;
    QMetaObject::Connection integrityConnection;
    retro_system_info systemInfo{};
    retro_system_av_info avInfo{};
    ViewportInfo viewport;
    int keyboardPort = 0;
    int keyboardEntryCount = 0;
    QString shaderFile;
    std::atomic<bool> running{false};
    std::atomic<bool> mouseEnabled{false};
    bool mouseCaptured = false;
    bool pipMode = false;
    bool cameraEnabled = false;
    bool deviceOperationActive = false;
    bool forceNextUpload = false;
    bool glInitialized = false;
    // A quit question or the save wait is open; a second shutdown request would nest another.
    bool shutdownQuestionOpen = false;
    int saveWriteTimeoutMs = SaveWriteTimeoutMs;
    bool saveKeptInVault = false;
    GLCapabilities capabilities;
    ShaderComplexity shaderComplexity = ShaderComplexity::Medium;
    bool forcePowerOfTwo = false;
    bool lowEndGpu = false;
    int maxTextureSizeLimit = MaxTextureSizeCap;
    QByteArray lastFrame;
    // A picture reached the game texture (or the framebuffer, from a hardware-rendered core) since the last paint.
    bool pictureChanged = false;
    QElapsedTimer sinceLastPaint;
    QTimer* repaintTimer = nullptr;

    // One view per process: the keyboard map outlives a game and follows the active reader.
    static QList<QPair<int, int>> keyboardInputMap;
    static int duplicateFrameCount;
};
