#include "update/DeviceUpdateManager.h"

#include "device/DeviceManager.h"
#include "update/DFUDeviceManager.h"

#include <QDebug>
#include <QThread>

DeviceUpdateManager::DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager,
                                         QObject* parent)
    : QObject(parent), m_deviceManager(deviceManager), m_dfuDeviceManager(dfuDeviceManager)
{
    if (deviceManager) {
        connect(this, &DeviceUpdateManager::onUpdateStarted, deviceManager, &DeviceManager::handleDeviceUpdateRequest);
    }
}

void DeviceUpdateManager::enqueueUpdate(UpdateItem item)
{
    if (QThread::currentThread() != thread()) {
        qCritical() << "DeviceUpdateManager::enqueueUpdate called off its thread; update of" << item.portName
                    << "dropped";
        return;
    }
    if (item.type == UpdateMetadata::Both) {
        m_queue.append({item.portName, UpdateMetadata::CoreFirmware});
        m_queue.append({item.portName, UpdateMetadata::DeviceFirmware});
    } else {
        m_queue.append(item);
    }
}

QList<UpdateItem> DeviceUpdateManager::getQueue() const
{
    if (QThread::currentThread() != thread())
        return {};
    return m_queue;
}
