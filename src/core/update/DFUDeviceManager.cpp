#include "update/DFUDeviceManager.h"

#include "update/DFUDevice.h"

#include <QMutexLocker>
#include <QTimer>

DFUDeviceManager::DFUDeviceManager(UpdateManager* updateManager, QObject* parent)
    : QObject(parent), m_updateManager(updateManager), m_pollTimer(new QTimer(this))
{
    m_pollTimer->setInterval(PollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &DFUDeviceManager::poll);
}

QMap<QString, DFUDevice*> DFUDeviceManager::getDevices() const
{
    QMutexLocker locker(&m_devicesLock);
    return m_devices;
}

bool DFUDeviceManager::isTimerActive() const
{
    return m_pollTimer->isActive();
}

void DFUDeviceManager::startTimer()
{
    if (!m_pollTimer->isActive()) {
        m_pollTimer->start();
    }
}

void DFUDeviceManager::poll()
{
    // The USB scan for DFU-mode ids joins with the firmware engine; until then no reader is ever found in DFU mode.
    bool empty = false;
    {
        QMutexLocker locker(&m_devicesLock);
        empty = m_devices.isEmpty();
    }
    if (empty) {
        emit onMissing();
    }
}
