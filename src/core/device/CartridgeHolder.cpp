/*
 * Swaps and copies one shared cartridge pointer under a mutex; the replaced cartridge is returned,
 * so its destructor never runs under the lock.
 */
#include "device/CartridgeHolder.h"

#include <QMutexLocker>

#include <utility>

Cartridge::ConstPtr CartridgeHolder::snapshot() const
{
    QMutexLocker locker(&m_lock);
    return m_cartridge;
}

Cartridge::Ptr CartridgeHolder::current() const
{
    QMutexLocker locker(&m_lock);
    return m_cartridge;
}

Cartridge::Ptr CartridgeHolder::replace(Cartridge::Ptr next)
{
    QMutexLocker locker(&m_lock);
    std::swap(m_cartridge, next);
    return next;
}
