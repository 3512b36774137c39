#pragma once

#include "services/UpdateMetadata.h"
#include "update/DFUDevice.h"
#include "update/UpdateItem.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

class DeviceManager;
class DFUDeviceManager;
class QTimer;

// The queue of approved reader firmware updates, run one at a time on the application's worker thread. All state
// but the in-progress flag belongs to that thread; the flag is written there and read on the GUI thread. Reader
// presence arrives as queued signals, so no wait ever holds the thread, which the update manager shares.
class DeviceUpdateManager : public QObject
{
    Q_OBJECT

public:
    // Why a queue ended failed, where the user can be told more than that it did. All but Unspecified are runs
    // refused before anything was written: the reader stays as it was.
    enum class FailureReason
    {
        Unspecified,
        // The image did not match its digest.
        DigestMismatch,
        // The image could not be deciphered.
        ImageUndecipherable,
        // The manifest lists no image for the reader's type and board revision.
        NoManifestEntry,
        // The reader's board revision is not known.
        NoBoardRevision,
    };
    Q_ENUM(FailureReason)

    static constexpr int RebootTimeoutMs = 30000;
    static constexpr int ReturnTimeoutMs = 60000;

    DeviceUpdateManager(DeviceManager* deviceManager, DFUDeviceManager* dfuDeviceManager, QObject* parent = nullptr);

    bool isUpdateInProgress() const { return m_updateInProgress.load(std::memory_order_acquire); }
    // The queue has no lock: enqueueUpdate, getQueue and getCurrentItem belong to the object's thread, and a call
    // from elsewhere is refused.
    void enqueueUpdate(UpdateItem item);
    QList<UpdateItem> getQueue() const;
    std::optional<UpdateItem> getCurrentItem() const;

    // How long a reboot request may take to bring up a reader in DFU mode, and a finished run to see a reader back.
    void setRebootTimeout(int milliseconds) { m_rebootTimeoutMs = milliseconds; }
    void setReturnTimeout(int milliseconds) { m_returnTimeoutMs = milliseconds; }

public slots:
    void startNextUpdate();
    void handleUpdateEnded(DFUDevice* device, bool success);
    void handleRefused(QString dfuDeviceName, DFUDevice::Refusal reason);

signals:
    void onUpdateStarted(QString portName, UpdateMetadata::DeviceUpdateType type);
    void onUpdateEnded(UpdateItem item, bool success);
    void onUpdateQueueEmpty(bool success, DeviceUpdateManager::FailureReason reason = FailureReason::Unspecified);

private:
    void handleSerialReaders(bool present);
    void handleDFUReaderConnected();
    void handleDFUReaders();
    void handleReaderFirmwareChecked(const QString& portName, const QString& deviceType, const QString& serialNumber,
                                     UpdateMetadata::DeviceUpdateType requiredUpdate, const QString& offeredVersions,
                                     const QString& reportedVersions);
    // A good run of a queued item counts only once its reader has come back no longer needing that firmware.
    bool awaitsFirmwareCheck() const { return m_awaitingReturn && m_current && m_runSucceeded; }
    void handleRebootTimeout();
    void handleReturnTimeout();
    void finishItem(bool success, FailureReason reason = FailureReason::Unspecified);

    DeviceManager* m_deviceManager = nullptr;
    DFUDeviceManager* m_dfuDeviceManager = nullptr;
    QList<UpdateItem> m_queue;
    std::optional<UpdateItem> m_current;
    std::atomic<bool> m_updateInProgress{false};
    bool m_allSucceeded = true;
    FailureReason m_failureReason = FailureReason::Unspecified;

    struct ReaderIdentity
    {
        QString deviceType;
        QString serialNumber;
    };
    // The last firmware check of the reader at each port, and the reader the current item updates.
    QMap<QString, ReaderIdentity> m_checkedReaders;
    std::optional<ReaderIdentity> m_currentReader;

    bool m_serialReaderPresent = false;
    bool m_dfuReaderPresent = false;
    // A run has ended and its outcome waits for a reader to be present.
    bool m_awaitingReturn = false;
    bool m_runSucceeded = true;
    // The run about to end was refused: why.
    std::optional<DFUDevice::Refusal> m_refusal;
    QTimer* m_rebootTimer = nullptr;
    QTimer* m_returnTimer = nullptr;
    std::atomic<int> m_rebootTimeoutMs{RebootTimeoutMs};
    std::atomic<int> m_returnTimeoutMs{ReturnTimeoutMs};
};
