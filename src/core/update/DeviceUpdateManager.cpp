/*
 * Takes queued firmware items one at a time through a reboot request, a DFU run and the reader's
 * return, then reports each item and the batch. startNextUpdate announces an item and starts the
 * reboot timer; a DFU reader connecting stops it, the end of the run opens the wait for a return,
 * and finishItem closes the item and calls startNextUpdate again. Refusals, timeouts and failed
 * checks end in the same finishItem, which resets the shared wait state. A run may also end with
 * no current item; a reader's presence is then enough to settle it.
 */
#include "update/DeviceUpdateManager.h"

#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "services/util.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/UpdateDownloadDecryptor.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

DeviceUpdateManager::FailureReason failureReason(DFUDevice::Refusal refusal)
{
    switch (refusal) {
    case DFUDevice::Refusal::DigestMismatch:
        return DeviceUpdateManager::FailureReason::DigestMismatch;
    case DFUDevice::Refusal::Undecipherable:
        return DeviceUpdateManager::FailureReason::ImageUndecipherable;
    case DFUDevice::Refusal::NoManifestEntry:
        return DeviceUpdateManager::FailureReason::NoManifestEntry;
    case DFUDevice::Refusal::NoBoardRevision:
        return DeviceUpdateManager::FailureReason::NoBoardRevision;
    }
    // Reached only by a value outside the four cases; leaving out a default label lets compilers
    // warn when a new refusal has no mapping.
    return DeviceUpdateManager::FailureReason::Unspecified;
}

} // namespace

DeviceUpdateManager::DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager,
                                         QObject* parent)
    : QObject(parent), m_deviceManager(deviceManager), m_dfuDeviceManager(dfuDeviceManager)
{
    m_rebootTimer = new QTimer(this);
    m_rebootTimer->setSingleShot(true);
    connect(m_rebootTimer, &QTimer::timeout, this, &DeviceUpdateManager::handleRebootTimeout);
    m_returnTimer = new QTimer(this);
    m_returnTimer->setSingleShot(true);
    connect(m_returnTimer, &QTimer::timeout, this, &DeviceUpdateManager::handleReturnTimeout);

    // Only whether a list is empty crosses over: the readers themselves belong to other threads.
    if (deviceManager) {
        // Emitting onUpdateStarted is what passes the reboot request on; this class calls no
        // reader itself. The presence flags are read once here because signals sent before the
        // connections exist are not delivered.
        connect(this, &DeviceUpdateManager::onUpdateStarted, deviceManager, &DeviceManager::handleDeviceUpdateRequest);
        m_serialReaderPresent = !deviceManager->getDeviceList().isEmpty();
        connect(deviceManager, &DeviceManager::onUpdateConnectedDevices, this,
                [this](QMap<QString, DeviceBase*> connectedDevices, DeviceBase*) {
                    handleSerialReaders(!connectedDevices.isEmpty());
                });
        connect(deviceManager, &DeviceManager::onReaderFirmwareChecked, this,
                &DeviceUpdateManager::handleReaderFirmwareChecked);
    }
    if (dfuDeviceManager) {
        m_dfuReaderPresent = !dfuDeviceManager->getDevices().isEmpty();
        connect(dfuDeviceManager, &DFUDeviceManager::onRefused, this, &DeviceUpdateManager::handleRefused);
        connect(dfuDeviceManager, &DFUDeviceManager::onUpdateEnded, this, &DeviceUpdateManager::handleUpdateEnded);
        connect(dfuDeviceManager, &DFUDeviceManager::onConnected, this, &DeviceUpdateManager::handleDFUReaderConnected);
        connect(dfuDeviceManager, &DFUDeviceManager::onLost, this, &DeviceUpdateManager::handleDFUReaders);
        connect(dfuDeviceManager, &DFUDeviceManager::onMissing, this, &DeviceUpdateManager::handleDFUReaders);
    }
}

void DeviceUpdateManager::enqueueUpdate(UpdateItem item)
{
    if (QThread::currentThread() != thread()) {
        qCritical() << "DeviceUpdateManager::enqueueUpdate called off its thread; update of" << item.portName
                    << "dropped";
        return;
    }
    // A combined item becomes two, core first, so each firmware gets its own run and its own check
    // of the returned reader before the next begins.
    if (item.type == UpdateMetadata::Both) {
        m_queue.append({item.portName, UpdateMetadata::CoreFirmware});
        m_queue.append({item.portName, UpdateMetadata::DeviceFirmware});
    } else {
        m_queue.append(item);
    }
    // A run that ended while the queue was idle still waits for its reader: its end starts the queue.
    if (!isUpdateInProgress() && !m_awaitingReturn)
        startNextUpdate();
}

QList<UpdateItem> DeviceUpdateManager::getQueue() const
{
    if (QThread::currentThread() != thread())
        return {};
    return m_queue;
}

std::optional<UpdateItem> DeviceUpdateManager::getCurrentItem() const
{
    if (QThread::currentThread() != thread())
        return std::nullopt;
    return m_current;
}

void DeviceUpdateManager::startNextUpdate()
{
    if (!VISTREL_ON_THREAD("DeviceUpdateManager::startNextUpdate"))
        return;
    m_current.reset();
    if (m_queue.isEmpty()) {
        m_updateInProgress.store(false, std::memory_order_release);
        // The outcome is copied and the members are reset before the emit, so a slot that enqueues
        // from within it starts a new batch without the old failure.
        const bool success = m_allSucceeded;
        const FailureReason reason = std::exchange(m_failureReason, FailureReason::Unspecified);
        m_allSucceeded = true;
        emit onUpdateQueueEmpty(success, reason);
        return;
    }
    m_updateInProgress.store(true, std::memory_order_release);
    m_current = m_queue.takeFirst();
    // The identity is fixed when the item starts, because m_checkedReaders keeps changing as
    // checks arrive. If the port has had no check, it stays empty and handleReaderFirmwareChecked
    // accepts any reader's result.
    if (m_checkedReaders.contains(m_current->portName))
        m_currentReader = m_checkedReaders.value(m_current->portName);
    else
        m_currentReader.reset();
    qInfo() << "Starting firmware update, type:" << static_cast<int>(m_current->type);
    // Without key material the reader would be left waiting in DFU mode for an image that cannot be deciphered.
    if (!UpdateDownloadDecryptor::hasKeyMaterial()) {
        qCritical() << "Firmware update of" << m_current->portName
                    << "not started: this build has no firmware key material";
        // This comes back into startNextUpdate, but finishItem has cleared the queue by then, so
        // the nested call only reports the failed batch and returns.
        finishItem(false);
        return;
    }
    // The timer runs before the signal goes out, so a handler called directly within the emit
    // already finds it started.
    m_rebootTimer->start(m_rebootTimeoutMs.load());
    emit onUpdateStarted(m_current->portName, m_current->type);
}

void DeviceUpdateManager::handleUpdateEnded(DFUDevice*, bool success)
{
    if (!VISTREL_ON_THREAD("DeviceUpdateManager::handleUpdateEnded"))
        return;
    m_rebootTimer->stop();
    // Nothing reached the reader, which stays as it was (in DFU mode): no return to wait for.
    if (const std::optional<DFUDevice::Refusal> refusal = std::exchange(m_refusal, std::nullopt)) {
        qCritical() << "Firmware update failed: the run was refused before the reader was written:" << *refusal;
        finishItem(false, failureReason(*refusal));
        return;
    }
    // The reader just flashed has left the DFU list before this call; a run of another reader may still be listed.
    if (m_dfuDeviceManager)
        m_dfuReaderPresent = !m_dfuDeviceManager->getDevices().isEmpty();
    // If another run ends while a return is still awaited, the results are combined: a success
    // followed by a failure counts as failed, and a later success does not undo it.
    m_runSucceeded = m_awaitingReturn ? (m_runSucceeded && success) : success;
    m_awaitingReturn = true;
    // A good run of a queued item needs a firmware check, so presence alone does not finish it. A
    // failed run, or one without an item, has nothing to confirm and ends as soon as some reader
    // is there.
    if (!awaitsFirmwareCheck() && (m_serialReaderPresent || m_dfuReaderPresent)) {
        finishItem(m_runSucceeded);
        return;
    }
    // Left running if already active, so further runs ending during the wait do not extend the
    // limit.
    if (!m_returnTimer->isActive())
        m_returnTimer->start(m_returnTimeoutMs.load());
}

void DeviceUpdateManager::handleRefused(QString, DFUDevice::Refusal reason)
{
    if (!VISTREL_ON_THREAD("DeviceUpdateManager::handleRefused"))
        return;
    m_refusal = reason;
}

void DeviceUpdateManager::handleSerialReaders(bool present)
{
    m_serialReaderPresent = present;
    // Covers the runs that need no check; where one is needed, handleReaderFirmwareChecked
    // finishes the item instead.
    if (present && m_awaitingReturn && !awaitsFirmwareCheck())
        finishItem(m_runSucceeded);
}

void DeviceUpdateManager::handleDFUReaderConnected()
{
    m_dfuReaderPresent = true;
    // The reboot reached a reader: from here the run's own end bounds the item.
    m_rebootTimer->stop();
    if (!m_awaitingReturn)
        return;
    // A reader flashed successfully should return as a serial reader, so DFU mode here means
    // failure. Otherwise its arrival is just the presence being waited for, and the run's own
    // result stands.
    if (awaitsFirmwareCheck()) {
        qCritical() << "Firmware update of" << m_current->portName
                    << "failed: the reader came back in DFU mode instead of with its new firmware";
        finishItem(false);
        return;
    }
    finishItem(m_runSucceeded);
}

void DeviceUpdateManager::handleReaderFirmwareChecked(const QString& portName, const QString& deviceType,
                                                      const QString& serialNumber,
                                                      UpdateMetadata::DeviceUpdateType requiredUpdate,
                                                      const QString& offeredVersions, const QString& reportedVersions)
{
    // Recorded even when no item is waiting, and before finishItem can run, so that the next item
    // finds the identity under the port the reader now uses.
    m_checkedReaders.insert(portName, {deviceType, serialNumber});
    if (!awaitsFirmwareCheck())
        return;
    // Another reader's check says nothing of the one just flashed, which may come back at another port.
    if (m_currentReader && (m_currentReader->deviceType != deviceType || m_currentReader->serialNumber != serialNumber))
        return;
    // Only the firmware just written counts: after a core run, a reader that still needs device
    // firmware passes, as that is the next item's work, while one that still needs core fails.
    if (requiredUpdate & m_current->type) {
        qCritical().noquote() << "Firmware update of" << deviceType << serialNumber
                              << "failed: the reader came back reporting" << reportedVersions << "while"
                              << offeredVersions << "was expected";
        finishItem(false);
        return;
    }
    qInfo().noquote() << "Reader" << deviceType << serialNumber << "came back reporting" << reportedVersions;
    // A reader that enumerates again may come back at another port: its remaining items follow it there.
    if (portName != m_current->portName) {
        // If the core item ran at port A and the reader returned at B, the queued device item is
        // moved to B; left at A, its reboot request would name a port the reader has left.
        for (UpdateItem& queued : m_queue) {
            if (queued.portName == m_current->portName)
                queued.portName = portName;
        }
    }
    finishItem(true);
}

void DeviceUpdateManager::handleDFUReaders()
{
    // Only refreshes the flag. An item waiting for a return is finished by an arrival, not by a
    // reader leaving.
    m_dfuReaderPresent = m_dfuDeviceManager && !m_dfuDeviceManager->getDevices().isEmpty();
}

void DeviceUpdateManager::handleRebootTimeout()
{
    if (!m_current)
        return;
    qCritical() << "Firmware update of" << m_current->portName << "failed: reboot request reached no reader within"
                << m_rebootTimeoutMs.load() << "ms";
    finishItem(false);
}

void DeviceUpdateManager::handleReturnTimeout()
{
    if (!m_awaitingReturn)
        return;
    // Both branches fail the item; the test only picks the message, telling a reader that is
    // present but unconfirmed from none at all.
    if (awaitsFirmwareCheck() && m_serialReaderPresent)
        qCritical() << "Firmware update failed: no returning reader confirmed its new firmware within"
                    << m_returnTimeoutMs.load() << "ms of the run";
    else
        qCritical() << "Firmware update failed: no reader came back within" << m_returnTimeoutMs.load()
                    << "ms of the run";
    finishItem(false);
}

void DeviceUpdateManager::finishItem(bool success, FailureReason reason)
{
    // Timers and wait flags are cleared before anything is emitted or started, so a late timeout
    // of this item cannot fail the next one.
    m_rebootTimer->stop();
    m_returnTimer->stop();
    m_awaitingReturn = false;
    m_runSucceeded = true;
    if (success) {
        qInfo() << "Firmware update completed";
    } else {
        qCritical() << "Firmware update failed";
        // One failure drops everything still queued, including items for other readers: if the
        // core half of a combined update fails, its device half never starts.
        m_queue.clear();
        m_allSucceeded = false;
        m_failureReason = reason;
    }
    // Emitted while m_current is still set, since startNextUpdate resets it. A run that belonged
    // to no item is reported with a default UpdateItem.
    emit onUpdateEnded(m_current.value_or(UpdateItem{}), success);
    startNextUpdate();
}
