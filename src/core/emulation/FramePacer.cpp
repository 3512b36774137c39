#include "emulation/FramePacer.h"

#include "emulation/AudioDevice.h"
#include "emulation/MicroTimer.h"
#include "emulation/RetroCoreCallbacks.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double NanosecondsPerSecond = 1e9;
// Fast-forward frames run at one tick of the frame timer at most, whatever it missed.
constexpr int MaximumFastForwardBatch = 64;

} // namespace

FramePacer::FramePacer(RetroCoreCallbacks* callbacks) : mCallbacks(callbacks)
{
}

MicroTimer* FramePacer::createTimer()
{
    mTimer = new MicroTimer();
    return mTimer;
}

double FramePacer::period(double speed) const
{
    return NanosecondsPerSecond / (mFrameRate * speed);
}

double FramePacer::audioSpeed(double periodNanoseconds) const
{
    return NanosecondsPerSecond / (mFrameRate * periodNanoseconds);
}

std::optional<double> FramePacer::requestedSpeed(int targetMultiplier, bool* fromSettings)
{
    SettingsStore* settings = SettingsStore::instance();
    const bool speedSet = settings->contains(SettingsKeys::TESSIK_PLAYBACK_SPEED);
    const double speed =
        speedSet ? settings->getValue(SettingsKeys::TESSIK_PLAYBACK_SPEED, 0.0).toDouble() : double(targetMultiplier);
    if (fromSettings)
        *fromSettings = speedSet;
    if (!(speed > 0 && std::isfinite(speed))) {
        qWarning() << "Refusing playback speed" << speed;
        return std::nullopt;
    }
    return speed;
}

double FramePacer::fastForward(double speed, bool slowMotionBlocked)
{
    mFastForward = true;
    mCallbacks->setFastForwarding(true);
    if (slowMotionBlocked) {
        qDebug() << "Slow motion blocked due to retroachievements hardcore mode being enabled";
        mCallbacks->setFastForwarding(false);
        mCallbacks->setSpeedMultiplier(1.0);
        return period();
    }
    mCallbacks->setSpeedMultiplier(speed);
    return period(speed);
}

void FramePacer::endSpeedChange()
{
    mFastForward = false;
    mCallbacks->setFastForwarding(false);
    mCallbacks->setSpeedMultiplier(1.0);
}

void FramePacer::tick(bool canRun, bool hardwareRender, const std::function<void(bool present)>& runFrame)
{
    const int missed = std::exchange(mMissedFrames, 0);
    if (!canRun)
        return;
    if (!mFastForward || hardwareRender) {
        runFrame(true);
        return;
    }
    // Fast forward: the deadlines the timer passed while a frame ran are run now, back to back, and only a frame at
    // least one display refresh after the last shown one goes to the view; the rest would only be copied, uploaded
    // and thrown away. The batch ends after one refresh, so queued commands still come through.
    const auto refresh = static_cast<qint64>(period());
    QElapsedTimer batch;
    batch.start();
    if (!mFrameClock.isValid())
        mFrameClock.start();
    for (int frames = 1 + std::min(missed, MaximumFastForwardBatch); frames > 0 && mFastForward; --frames) {
        const qint64 now = mFrameClock.nsecsElapsed();
        const bool present = now - mLastPresented >= refresh;
        if (present)
            mLastPresented = now;
        runFrame(present);
        if (batch.nsecsElapsed() >= refresh)
            break;
    }
}

void FramePacer::passFrameTime(bool paused)
{
    const retro_frame_time_callback_t frameTime = mCallbacks->frameTimeCallback();
    if (!frameTime)
        return;
    // A pause may come from the GUI thread between two frames: the first frame after it starts the count again.
    if (paused || mFrameTimeRestart.exchange(false)) {
        mLastFrameTime = 0;
        if (paused)
            return;
    }
    const auto duration = static_cast<qint64>(mTimer->interval() * 1000);
    frameTime(mLastFrameTime == 0 || mFastForward ? mCallbacks->frameTimeReference() : duration);
    mLastFrameTime = duration;
}

void FramePacer::adjustAudio(bool framesEnabled)
{
    const retro_audio_buffer_status_callback_t status = mCallbacks->audioBufferStatusCallback();
    if (!framesEnabled || !status)
        return;
    const AudioDevice* audio = AudioDevice::instance();
    status(true, static_cast<unsigned>(std::clamp(audio->getBufferFillPercent(), 0, 100)), audio->isUnderrunLikely());
}
