#include "DeviceUpdateManager.h"

#include "DFUDeviceManager.h"
#include "DeviceManager.h"

DeviceUpdateManager::DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager,
                                         QObject* parent)
    : QObject(parent), m_deviceManager(deviceManager), m_dfuDeviceManager(dfuDeviceManager)
{
    if (deviceManager) {
        connect(this, &DeviceUpdateManager::onUpdateStarted, deviceManager, &DeviceManager::handleDeviceUpdateRequest);
    }
}
