#pragma once

#include "emulation/IEmulator.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>

// A game view for host tests: offers the signals and the slot the host connects to by name, and records the
// operations it receives with the thread they ran on.
class FakeEmulatorView : public QObject, public IEmulator
{
    Q_OBJECT

public:
    explicit FakeEmulatorView(QObject* parent = nullptr);

    QStringList calls() const;
    bool allQueuedCallsOnOwnThread() const { return !mForeignThreadCall; }
    void setRunning(bool running) { mRunning = running; }
    bool isMouseEnabled() const { return mMouseEnabled; }
    // The bytes of the last software frame shown (height x pitch), copied when the view received it.
    QByteArray lastFrame() const;

    retro_hw_render_callback* getHardwareRenderCallback() override;
    bool isRunning() override { return mRunning; }
    QOpenGLContext* getContext() override { return nullptr; }
    QOpenGLContext* getSharedContext() override { return nullptr; }
    unsigned int getCurrentFramebuffer() override { return 0; }
    retro_proc_address_t getProcAddress(const char*) override { return nullptr; }
    QObject* getObject() override { return this; }
    void configureEmulator(retro_system_info system, retro_system_av_info av) override;
    void videoRefresh(const void* data, uint width, uint height, uint pitch) override;
    bool setPixelFormat(retro_pixel_format format) override;
    void showLoadFailMessage(int reason) override;
    int displayShutdownOptions(bool isSaveDifferent) override;
    void setMouseEnabled(const bool& enabled) override { mMouseEnabled = enabled; }
    void update() override;
    void resetHardwareRender() override;

signals:
    void onReady();
    void onShutdown();
    void onRequestCorePause();
    void onRequestCoreResume();
    void onRequestWriteSave();
    void onRequestSaveDifferenceCheck();
    void onRequestCoreLoadMismatchedSaveSize();
    void onRequestCoreLoadIntegrityCheckFailedCart();

public slots:
    void requestShutdown();

private:
    void record(const QString& call);

    mutable QMutex mMutex;
    QStringList mCalls;
    QByteArray mLastFrame;
    std::atomic<bool> mForeignThreadCall{false};
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mMouseEnabled{false};
    retro_hw_render_callback mHardwareRender{};
};
