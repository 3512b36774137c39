#include "emulation/SavestateManager.h"

#include <QMutexLocker>

SavestateManager* SavestateManager::instance()
{
    static SavestateManager manager;
    return &manager;
}

void SavestateManager::initialize(RetroCoreFunctions* functions, QThread* thread)
{
    mRetroCoreFunctions = functions;
    mThread = thread;
}

void SavestateManager::setCoreIdentifier(QString identifier)
{
    QMutexLocker lock(&mMutex);
    mCoreIdentifier = identifier;
}

void SavestateManager::setGameIdentifier(QString identifier)
{
    QMutexLocker lock(&mMutex);
    mGameIdentifier = identifier;
}

void SavestateManager::reset()
{
    QMutexLocker lock(&mMutex);
    mCoreIdentifier.clear();
    mGameIdentifier.clear();
}

QString SavestateManager::getStatePath(int)
{
    return QString();
}

QString SavestateManager::getThumbnailPath(int)
{
    return QString();
}

QDateTime SavestateManager::getSlotTimestamp(int)
{
    return QDateTime();
}

bool SavestateManager::ensureSavestatesDirectory()
{
    return false;
}

bool SavestateManager::serializeToFile(const QString&)
{
    return false;
}

bool SavestateManager::unserializeFromFile(const QString&)
{
    return false;
}

void SavestateManager::setCurrentSlot(int slot)
{
    if (slot < 0 || slot >= getSlotCount())
        return;
    mCurrentSlot = slot;
    emit onSlotChanged(slot);
}

void SavestateManager::incrementSlot()
{
    setCurrentSlot((mCurrentSlot + 1) % 10);
}

void SavestateManager::decrementSlot()
{
    setCurrentSlot((mCurrentSlot + 9) % 10);
}

bool SavestateManager::saveState()
{
    return saveStateToSlot(mCurrentSlot);
}

bool SavestateManager::saveStateToSlot(int)
{
    return false;
}

bool SavestateManager::loadState()
{
    return loadStateFromSlot(mCurrentSlot);
}

bool SavestateManager::loadStateFromSlot(int)
{
    return false;
}

bool SavestateManager::deleteStateFromSlot(int)
{
    return false;
}

void SavestateManager::refreshSlotStates()
{
}
