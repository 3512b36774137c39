#include "update/DeviceUpdateManager.h"

#include "device/DeviceManager.h"
#include "update/DFUDeviceManager.h"

DeviceUpdateManager::DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager,
                                         QObject* parent)
    : QObject(parent), m_deviceManager(deviceManager), m_dfuDeviceManager(dfuDeviceManager)
{
    if (deviceManager) {
        connect(this, &DeviceUpdateManager::onUpdateStarted, deviceManager, &DeviceManager::handleDeviceUpdateRequest);
    }
}
