#pragma once

#include "device/DeviceOperationStatus.h"
#include "emulation/IEmulator.h"
#include "platform/common/IEmulatorDialogs.h"

#include <QWidget>

#include <memory>

class DeviceBase;
class DeviceManager;

// The game view as the main window, the router and the dialogs see it. The host reaches it through IEmulator.
class Emulator : public QWidget, public IEmulator
{
    Q_OBJECT

public:
    Emulator(DeviceManager* deviceManager, QWidget* parent = nullptr);
    ~Emulator() override;

    void setDialogs(std::shared_ptr<IEmulatorDialogs> dialogs);
    IEmulatorDialogs* getDialogs() const { return m_dialogs.get(); }
    DeviceBase* getActiveDevice() const;
    bool isPiPMode() const { return m_pipMode; }
    void setPiPMode(bool enabled) { m_pipMode = enabled; }
    void setProfilingEnabled(bool enabled) { m_profilingEnabled = enabled; }
    bool isProfilingEnabled() const { return m_profilingEnabled; }
    double getAverageRenderTime() const { return 0.0; }

    retro_hw_render_callback* getHardwareRenderCallback() override { return nullptr; }
    bool isRunning() override { return m_running; }
    QOpenGLContext* getContext() override { return nullptr; }
    QOpenGLContext* getSharedContext() override { return nullptr; }
    unsigned int getCurrentFramebuffer() override { return 0; }
    retro_proc_address_t getProcAddress(const char*) override { return nullptr; }
    QObject* getObject() override { return this; }
    void configureEmulator(retro_system_info, retro_system_av_info) override {}
    void videoRefresh(const void*, uint, uint, uint) override {}
    bool setPixelFormat(retro_pixel_format) override { return true; }
    void showLoadFailMessage(int) override {}
    int displayShutdownOptions(bool isSaveDifferent) override;
    void setMouseEnabled(const bool&) override {}
    void update() override { QWidget::update(); }
    void resetHardwareRender() override {}

signals:
    void onReady();
    void onShutdown();
    void onShutdownAccepted(bool accepted);
    void onRequestShutdown();
    void onRequestCorePause();
    void onRequestCoreResume();
    void onRequestWriteSave();
    void onRequestSaveDifferenceCheck();
    void onRequestCoreLoadMismatchedSaveSize();
    void onRequestCoreLoadIntegrityCheckFailedCart();
    void onFullscreenToggle(bool isNotFullscreen);
    void onIncompatibleDriver();
    void onMouseCapture(bool isCaptured);
    void onInitialize();
    void onUpdateStatus(DeviceOperationStatus status, int value);

public slots:
    void initialize();
    void requestShutdown();

private:
    DeviceManager* m_deviceManager = nullptr;
    std::shared_ptr<IEmulatorDialogs> m_dialogs;
    bool m_running = false;
    bool m_pipMode = false;
    bool m_profilingEnabled = false;
};
