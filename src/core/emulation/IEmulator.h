#pragma once

#include <libretro.h>

#include <QtGlobal>

class QObject;
class QOpenGLContext;

// The host's contract with the game view. The synchronous operations are called on "RetroThread" while the view
// lives on the GUI thread; the rest reach the view through queued connections with getObject() as context.
class IEmulator
{
public:
    virtual ~IEmulator() = default;

    virtual retro_hw_render_callback* getHardwareRenderCallback() = 0;
    virtual bool isRunning() = 0;
    virtual QOpenGLContext* getContext() = 0;
    virtual QOpenGLContext* getSharedContext() = 0;
    virtual unsigned int getCurrentFramebuffer() = 0;
    virtual retro_proc_address_t getProcAddress(const char* name) = 0;
    // Must offer the signals "onReady()", "onShutdown()", "onRequestCorePause()", "onRequestCoreResume()",
    // "onRequestWriteSave()", "onRequestSaveDifferenceCheck()", "onRequestCoreLoadMismatchedSaveSize()",
    // "onRequestCoreLoadIntegrityCheckFailedCart()" and the slot "requestShutdown()": the host connects by name.
    virtual QObject* getObject() = 0;
    virtual void configureEmulator(retro_system_info system, retro_system_av_info av) = 0;
    // The height x pitch bytes at data stay readable and unchanged until the view has copied them.
    virtual void videoRefresh(const void* data, uint width, uint height, uint pitch) = 0;
    virtual bool setPixelFormat(retro_pixel_format format) = 0;
    virtual void showLoadFailMessage(int reason) = 0;
    virtual int displayShutdownOptions(bool isSaveDifferent) = 0;
    virtual void setMouseEnabled(const bool& enabled) = 0;
    virtual void update() = 0;
    virtual void resetHardwareRender() = 0;
    // On "RetroThread", while a core loads: copies the core's whole request into the record of
    // getHardwareRenderCallback. A view whose GUI thread reads that record overrides it to copy under its lock.
    virtual void storeHardwareRender(const retro_hw_render_callback& render)
    {
        if (retro_hw_render_callback* record = getHardwareRenderCallback())
            *record = render;
    }
};
