#include "emulation/PlaySpeed.h"

#include "emulation/FramePacer.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RewindManager.h"

#include <QDebug>

PlaySpeed::PlaySpeed(FramePacer* pacer, RetroCoreCallbacks* callbacks, Outlet outlet)
    : mPacer(pacer), mCallbacks(callbacks), mOutlet(std::move(outlet))
{
}

void PlaySpeed::setSpeed(bool activate, int targetMultiplier, bool paused)
{
    if (!activate) {
        mPacer->endSpeedChange();
        mOutlet.start(mPacer->period());
        return;
    }
    bool speedSet = false;
    const std::optional<double> speed = FramePacer::requestedSpeed(targetMultiplier, &speedSet);
    if (!speed)
        return;
    // A request resumes a paused game when it is made; a pause asked for since then holds, and its resume ends the
    // speed change anyway.
    if (paused)
        return;
    RewindManager::instance()->stopRewind();
    const bool slowMotionBlocked = *speed < 1.0 && speedSet && mOutlet.hardcore();
    mOutlet.start(mPacer->fastForward(*speed, slowMotionBlocked));
}

void PlaySpeed::startRewind()
{
    qDebug() << "Starting rewind";
    mCallbacks->setRewinding(true);
    RewindManager::instance()->startRewind();
}

void PlaySpeed::stopRewind()
{
    qDebug() << "Stopping rewind";
    mCallbacks->setRewinding(false);
    RewindManager::instance()->stopRewind();
}

void PlaySpeed::toggleRewind(bool enable, bool paused)
{
    qDebug() << "Toggle rewind:" << enable;
    if (enable) {
        // As for a speed change: a pause asked for since the request holds.
        if (paused)
            return;
        if (mPacer->isFastForward())
            setSpeed(false, 1, paused);
    }
    RewindManager* rewind = RewindManager::instance();
    if (enable)
        rewind->startRewind();
    else
        rewind->stopRewind();
    // The buffer refuses with fewer than two states: the core then runs forwards and is told so.
    mCallbacks->setRewinding(enable && rewind->isRewinding());
}
