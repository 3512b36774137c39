/*
 * Passes frames through two slots guarded by one mutex: offer fills the waiting slot, and take
 * moves it to the shown slot and returns a copy sharing its buffer.
 */
#include "emulation/FrameHandOff.h"

#include <QMutexLocker>

bool FrameHandOff::offer(const void* data, unsigned width, unsigned height, size_t pitch, bool& accepted)
{
    accepted = false;
    // Pitch is bounded before the multiplication, so the product cannot overflow a 64-bit size.
    if (!data || height == 0 || pitch == 0 || pitch > static_cast<size_t>(MaxFrameBytes) ||
        static_cast<qsizetype>(pitch) * height > MaxFrameBytes)
        return false;
    Frame frame;
    frame.bytes =
        std::make_shared<const QByteArray>(static_cast<const char*>(data), static_cast<qsizetype>(pitch) * height);
    frame.width = width;
    frame.height = height;
    frame.pitch = static_cast<unsigned>(pitch);
    accepted = true;
    Frame replaced;
    QMutexLocker lock(&mMutex);
    const bool wasWaiting = mWaiting.bytes != nullptr;
    replaced = std::exchange(mWaiting, std::move(frame));
    lock.unlock();
    // Two offers without a take answer true, then false, so the view is told once.
    return !wasWaiting;
}

FrameHandOff::Frame FrameHandOff::take()
{
    // Declared before the lock, so a large buffer is freed after the mutex is released.
    Frame previous;
    QMutexLocker lock(&mMutex);
    if (!mWaiting.bytes)
        return Frame();
    previous = std::exchange(mShown, std::exchange(mWaiting, Frame()));
    return mShown;
}

bool FrameHandOff::hasWaiting() const
{
    QMutexLocker lock(&mMutex);
    return mWaiting.bytes != nullptr;
}

void FrameHandOff::clear()
{
    Frame waiting;
    Frame shown;
    QMutexLocker lock(&mMutex);
    waiting = std::exchange(mWaiting, Frame());
    shown = std::exchange(mShown, Frame());
}
