/*
 * Two semaphores form the handshake: the queued call releases mEntered to report its arrival, then
 * blocks its thread on mGate until release() opens it.
 */
#include "support/ThreadHold.h"

bool ThreadHold::hold(QThread* thread, int timeoutMs)
{
    auto* anchor = new QObject;
    anchor->moveToThread(thread);
    QMetaObject::invokeMethod(
        anchor,
        [this, anchor] {
            mEntered.release();
            mGate.acquire();
            anchor->deleteLater();
        },
        Qt::QueuedConnection);
    mHeld = mEntered.tryAcquire(1, timeoutMs);
    return mHeld;
}

void ThreadHold::release()
{
    if (mHeld)
        mGate.release();
    mHeld = false;
}
