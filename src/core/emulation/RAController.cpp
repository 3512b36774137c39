#include "emulation/RAController.h"

#include "services/NetworkConnectivityChecker.h"

#include <cstring>
#include <utility>

RAController::RAController(QObject* parent) : QObject(parent)
{
}

void RAController::setMemoryReader(MemoryReader reader)
{
    memoryReader = std::move(reader);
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

void RAController::loginWithPassword(QString, QString)
{
    emit onLoginStarted();
}

void RAController::logout()
{
    emit onLoggedOut();
}

uint32_t RAController::getMemoryInfo(uint32_t address, uint8_t* buffer, uint32_t numBytes, unsigned memoryId) const
{
    if (!memoryReader)
        return 0;
    const auto [size, data] = memoryReader(memoryId);
    if (!data || !buffer || address >= size)
        return 0;
    const auto count = static_cast<uint32_t>(qMin<qulonglong>(numBytes, size - address));
    std::memcpy(buffer, static_cast<const uint8_t*>(data) + address, count);
    return count;
}
