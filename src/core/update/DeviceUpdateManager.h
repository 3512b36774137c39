#pragma once

#include "services/UpdateMetadata.h"
#include "update/UpdateItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>

class DeviceManager;
class DFUDeviceManager;

// The queue of approved reader firmware updates, run one at a time on the application's worker thread. The
// in-progress flag is written there and read on the GUI thread.
class DeviceUpdateManager : public QObject
{
    Q_OBJECT

public:
    DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager, QObject* parent = nullptr);

    bool isUpdateInProgress() const { return m_updateInProgress.load(std::memory_order_acquire); }
    // The queue has no lock: enqueueUpdate and getQueue belong to the object's thread, and a call from elsewhere is
    // refused.
    void enqueueUpdate(UpdateItem item);
    QList<UpdateItem> getQueue() const;

signals:
    void onUpdateStarted(QString portName, UpdateMetadata::DeviceUpdateType type);
    void onUpdateQueueEmpty(bool success);

private:
    DeviceManager* m_deviceManager = nullptr;
    DFUDeviceManager* m_dfuDeviceManager = nullptr;
    QList<UpdateItem> m_queue;
    std::atomic<bool> m_updateInProgress{false};
};
