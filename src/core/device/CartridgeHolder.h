#pragma once

#include "device/Cartridge.h"

#include <QMutex>

#include <memory>

// The current cartridge of one reader, shared between the reader's thread, which replaces it, and the GUI and
// emulation threads, which read it. Every call takes the lock only to copy the pointer, never while the cartridge is
// used, so a reader of a snapshot never blocks the reader thread and never sees the object freed under it.
class CartridgeHolder
{
public:
    // Any thread: the cartridge as it is now, or null; stays valid for as long as the caller keeps it.
    Cartridge::ConstPtr snapshot() const;
    // Reader's thread only: the same object with write access, for the reader operations that fill it.
    Cartridge::Ptr current() const;
    // Reader's thread only: publishes `next` (may be null) and hands back the previous cartridge, so the caller can
    // disconnect it; it is freed once the last snapshot of it is dropped.
    Cartridge::Ptr replace(Cartridge::Ptr next);
    void clear() { replace(nullptr); }

private:
    mutable QMutex m_lock;
    Cartridge::Ptr m_cartridge;
};
