/*
 * Gives a hardware-rendering core a current OpenGL context that shares objects with the view's.
 * prepareFrame does the work lazily, guarded by two flags: one for making the context, one for
 * telling the core. destroy undoes the first, forgetHardwareReset the second.
 */
#include "emulation/HostGLContext.h"

#include "emulation/IEmulator.h"
#include "emulation/RetroCoreCallbacks.h"

#include <QDebug>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>

HostGLContext::HostGLContext()
{
    // An offscreen surface needs a QGuiApplication; under a plain QCoreApplication mSurface stays
    // null.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        mSurface = new QOffscreenSurface();
        mSurface->create();
    }
}

HostGLContext::~HostGLContext()
{
    if (mSurface && QCoreApplication::instance() && QThread::currentThread() == mSurface->thread())
        delete mSurface;
}

void HostGLContext::prepareFrame(IEmulator* emulator, RetroCoreCallbacks* callbacks)
{
    // The flag rises before the attempt, so a failed one is not repeated at each frame.
    if (!mInitialized) {
        mInitialized = true;
        initialize(emulator, callbacks);
    }
    if (!mHardwareReset) {
        mHardwareReset = true;
        resetHardwareContext(callbacks);
    }
}

void HostGLContext::initialize(IEmulator* emulator, RetroCoreCallbacks* callbacks)
{
    if (mContext)
        return;
    if (!emulator) {
        qCritical() << "Cannot initialize OpenGL context - no emulator";
        return;
    }
    QOpenGLContext* viewContext = emulator->getContext();
    mContext = new QOpenGLContext();
    // Sharing and format only count if set before create.
    mContext->setShareContext(viewContext);
    if (viewContext)
        mContext->setFormat(viewContext->format());
    if (!mContext->create()) {
        qCritical() << "Failed to create the shared OpenGL context in RetroCore";
        return;
    }
    if (!mSurface || !mContext->makeCurrent(mSurface))
        qCritical() << "Failed to make the shared OpenGL context current in RetroCore";
    callbacks->setSharedContext(mContext);
}

void HostGLContext::resetHardwareContext(RetroCoreCallbacks* callbacks)
{
    const retro_hw_render_callback* render = callbacks->hardwareRender();
    if (!render)
        return;
    // Destroy comes before reset, so the core drops objects of its former context before it builds
    // new ones.
    if (render->context_destroy)
        render->context_destroy();
    if (render->context_reset)
        render->context_reset();
}

void HostGLContext::destroy(RetroCoreCallbacks* callbacks)
{
    if (!mContext)
        return;
    // The callbacks lose their pointer before the context goes.
    callbacks->setSharedContext(nullptr);
    mContext->doneCurrent();
    mContext->deleteLater();
    mContext = nullptr;
    mInitialized = false;
}
