#pragma once

#include "device/Cartridge.h"
#include "services/VidPidPairs.h"

#include <QByteArray>
#include <QString>

#include <mutex>

class DeviceBase;

// The reader a game is played from, as the reader manager last named it. Set and cleared on the manager's thread the
// moment it changes or lets go of the reader, and used on "RetroThread" only under the lock: a pulled reader is
// deleted on its own thread while a game may still be running.
class ActiveReader
{
public:
    // What a game load keeps of the reader: its cartridge, and for a vault copy after the reader is gone, its serial
    // number and region lock.
    struct Snapshot
    {
        Cartridge::ConstPtr cartridge;
        QString serialNumber;
        bool regionLocked = false;
    };

    void set(DeviceBase* device);
    // Only when it is the reader held.
    void forget(DeviceBase* device);

    bool isPresent() const;
    VidPidPairs::Pid productId() const;
    Cartridge::ConstPtr cartridge() const;
    bool hasClock() const;
    QByteArray cameraFrame() const;
    Snapshot snapshot() const;

private:
    mutable std::mutex mLock;
    DeviceBase* mDevice = nullptr;
};
