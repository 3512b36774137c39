#include "emulation/RAController.h"

#include "emulation/RetroCore.h"
#include "services/NetworkConnectivityChecker.h"

#include <cstring>

RAController::RAController(QObject* parent) : QObject(parent)
{
}

void RAController::loadGame(QString)
{
}

QString RAController::getServiceUrl()
{
    return NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::ACHIEVEMENTS_TARGET).toString();
}

RAGameProgress RAController::getCurrentGameProgress() const
{
    QMutexLocker lock(&progressLock);
    return progress;
}

void RAController::loginWithSavedCredentials()
{
    emit onLoginStarted();
}

uint32_t RAController::getMemoryInfo(uint32_t address, uint8_t* buffer, uint32_t numBytes, unsigned memoryId)
{
    const auto [size, data] = RetroCore::instance()->getMemoryData(memoryId);
    if (!data || !buffer || address >= size)
        return 0;
    const auto count = static_cast<uint32_t>(qMin<qulonglong>(numBytes, size - address));
    std::memcpy(buffer, static_cast<const uint8_t*>(data) + address, count);
    return count;
}
