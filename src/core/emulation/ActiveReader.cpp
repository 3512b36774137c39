/*
 * Shares one non-owning device pointer between threads under a single mutex. The getters hold the
 * lock for the whole device call, not just while reading the pointer, so a thread that calls
 * forget() before deleting the device waits until the call is over. The mutex is not recursive, so
 * device code reached from here must not call back into this object.
 */
#include "emulation/ActiveReader.h"

#include "device/DeviceBase.h"

void ActiveReader::set(DeviceBase* device)
{
    std::lock_guard lock(mLock);
    mDevice = device;
}

// The comparison keeps a late call for an old reader from clearing its successor: after set(A) and
// set(B), forget(A) changes nothing.
void ActiveReader::forget(DeviceBase* device)
{
    std::lock_guard lock(mLock);
    if (mDevice == device)
        mDevice = nullptr;
}

bool ActiveReader::isPresent() const
{
    std::lock_guard lock(mLock);
    return mDevice != nullptr;
}

// Without a reader this gives a value-initialized id, so callers need no separate presence test,
// which could be outdated by the next call anyway.
VidPidPairs::Pid ActiveReader::productId() const
{
    std::lock_guard lock(mLock);
    return mDevice ? mDevice->getProductId() : VidPidPairs::Pid{};
}

Cartridge::ConstPtr ActiveReader::cartridge() const
{
    std::lock_guard lock(mLock);
    return mDevice ? mDevice->getCartridge() : Cartridge::ConstPtr();
}

bool ActiveReader::hasClock() const
{
    std::lock_guard lock(mLock);
    return mDevice && mDevice->isRtcSupported();
}

QByteArray ActiveReader::cameraFrame() const
{
    std::lock_guard lock(mLock);
    return mDevice ? mDevice->getCameraFrame() : QByteArray();
}

// Reads all three values under one lock, so they belong to the same reader; separate getters could
// straddle a change. Without a reader the cartridge is null and the region lock false.
ActiveReader::Snapshot ActiveReader::snapshot() const
{
    std::lock_guard lock(mLock);
    if (!mDevice)
        return {};
    return {mDevice->getCartridge(), mDevice->getSerialNumber(), mDevice->isRegionLocked()};
}
