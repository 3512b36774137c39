#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>

class MicroTimer;
class RetroCoreCallbacks;

// The pace of the game on "RetroThread": which frames run at a tick of the frame timer and which of them the view
// gets, the frame period for a speed, what the core is told of fast forward, and the frame-time and audio-buffer
// reports cores ask for. The host decides whether a game runs at all and what one frame does.
class FramePacer
{
public:
    explicit FramePacer(RetroCoreCallbacks* callbacks);

    // Made on "RetroThread", whose event loop its deadlines wake; the host owns it.
    MicroTimer* createTimer();
    MicroTimer* timer() const { return mTimer; }

    void setFrameRate(double fps) { mFrameRate = fps; }
    // Nanoseconds from frame to frame at the core's rate times speed.
    double period(double speed = 1.0) const;
    // What the audio's pace is for a frame period: 1 at the core's own rate.
    double audioSpeed(double periodNanoseconds) const;

    // The speed the player asked for: the stored playback speed, or the target multiplier without one. Empty when
    // it would make the frame period infinite or negative.
    static std::optional<double> requestedSpeed(int targetMultiplier, bool* fromSettings = nullptr);
    bool isFastForward() const { return mFastForward; }
    // Fast forward at speed, or at the normal pace with the core still told it runs fast when slowMotionBlocked;
    // answers the period the timer is to run at.
    double fastForward(double speed, bool slowMotionBlocked);
    // Back to the normal pace with nothing telling the core otherwise.
    void endSpeedChange();

    // Counted from the frame timer: deadlines passed without a tick of their own.
    void addMissed(int missed) { mMissedFrames += missed; }
    // One tick of the frame timer; runFrame(present) runs one frame, present saying whether the view is to get it.
    void tick(bool canRun, bool hardwareRender, const std::function<void(bool present)>& runFrame);

    // Any thread, at a pause: the next frame passes the core its reference frame time again.
    void restartFrameTime() { mFrameTimeRestart = true; }
    void passFrameTime(bool paused);
    void adjustAudio(bool framesEnabled);

private:
    RetroCoreCallbacks* mCallbacks;
    MicroTimer* mTimer = nullptr;
    double mFrameRate = 60.0;
    bool mFastForward = false;
    int mMissedFrames = 0;
    QElapsedTimer mFrameClock;
    qint64 mLastPresented = 0;
    qint64 mLastFrameTime = 0;
    std::atomic<bool> mFrameTimeRestart{false};
};
