#pragma once

class IEmulator;
class QOffscreenSurface;
class QOpenGLContext;
class RetroCoreCallbacks;

// The host's OpenGL context for cores that render with hardware: shared with the view's context and current on an
// offscreen surface on "RetroThread", never on the view's window. Made on the GUI thread (the surface must be), used
// on "RetroThread".
class HostGLContext
{
public:
    // GUI thread: makes the surface when the application has a display.
    HostGLContext();
    // On the thread that made it, while the application exists, the surface goes; elsewhere it is left.
    ~HostGLContext();
    HostGLContext(const HostGLContext&) = delete;
    HostGLContext& operator=(const HostGLContext&) = delete;

    // Before a hardware-rendered frame: the context is made once per game and the core is told to reset its own.
    void prepareFrame(IEmulator* emulator, RetroCoreCallbacks* callbacks);
    bool isInitialized() const { return mInitialized; }
    // The next game's first frame tells the core to reset its context again.
    void forgetHardwareReset() { mHardwareReset = false; }
    void destroy(RetroCoreCallbacks* callbacks);

private:
    void initialize(IEmulator* emulator, RetroCoreCallbacks* callbacks);
    static void resetHardwareContext(RetroCoreCallbacks* callbacks);

    QOpenGLContext* mContext = nullptr;
    QOffscreenSurface* mSurface = nullptr;
    bool mInitialized = false;
    bool mHardwareReset = false;
};
