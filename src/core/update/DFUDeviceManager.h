#pragma once

#include "services/VidPidPairs.h"
#include "update/DFUDevice.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;
class QTimer;
class UpdateManager;
struct libusb_context;

// Watches the USB bus for readers in DFU mode and gives each one a DFUDevice on a "DFUDeviceThread" of its own.
// The scan runs on the global thread pool and only lists the ids on the bus; the GUI thread owns the maps, creates
// and tears down the threads and devices, and is never made to wait for a reader's thread.
class DFUDeviceManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 1500;
    // Runs of one device type in a row without its reader coming back as a serial reader: a firmware that never
    // starts would otherwise be flashed for ever.
    static constexpr int MaxRunsInARow = 3;

    // One USB device with DFU-mode ids as a scan saw it.
    struct Found
    {
        VidPidPairs::VidPid ids;
        QString name;
        // Bus and address: a device that leaves and comes back is another appearance.
        quint32 instance = 0;
        bool accessDenied = false;
    };

    explicit DFUDeviceManager(UpdateManager* updateManager, QObject* parent = nullptr);
    ~DFUDeviceManager() override;

    static QString deviceName(VidPidPairs::VidPid ids);

    // A copy taken under the lock.
    QMap<QString, DFUDevice*> getDevices() const;
    bool isTimerActive() const;
    void closeDevice(const QString& name);

    void setPollInterval(int milliseconds);
    // For the readers created from then on.
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

public slots:
    void startTimer();
    void searchDevices();
    void bindDevice(DFUDevice* device, QThread* deviceThread);
    void closeConnections();
    void handleDeviceError(QString errorMessage);
    // A reader of this device type came back as a serial reader: its DFU runs start counting again.
    void handleReaderConnected(const QString& deviceType);

signals:
    void onConnected(DFUDevice* device);
    void onLost(QString dfuDeviceName);
    void onMissing();
    void onUpdateEnded(DFUDevice* device, bool success);
    // The reader's run was refused before anything was written to it; onUpdateEnded follows.
    void onRefused(QString dfuDeviceName, DFUDevice::Refusal reason);
    void onError(QString message);
    void onProgress(QString dfuDeviceName, int percent);
    // Once per device name: the user has no access to the reader's USB device.
    void onPermissionDenied(QString dfuDeviceName);

private:
    void tick();
    void applyScan(const QList<Found>& found, bool clean, quint64 serial);
    void applyMissingOnly();
    void startDevice(const Found& found);
    void relayEnded(const QString& name, DFUDevice* device, bool success);
    void reportPermissionDenied(const QString& name);

    struct Run
    {
        DFUDevice* device = nullptr;
        QThread* thread = nullptr;
        std::shared_ptr<std::atomic<bool>> cancel;
        quint32 instance = 0;
    };

    QTimer* m_pollTimer = nullptr;
    QFuture<void> m_scan;
    libusb_context* m_context = nullptr;
    bool m_contextInitialised = false;
    UpdateManager* m_updateManager = nullptr;
    QList<VidPidPairs::VidPid> m_dfuIds;
    mutable QMutex m_devicesLock;
    QMap<QString, DFUDevice*> m_devices;
    QMap<QString, QThread*> m_threads;

    // GUI thread only.
    QMap<QString, Run> m_runs;
    // Threads asked to stop that have not deleted themselves yet.
    QList<QPointer<QThread>> m_closingThreads;
    // Per device name, the appearances (bus and address) that have had their run and are still on the bus.
    QMap<QString, QSet<quint32>> m_served;
    QMap<QString, int> m_runsInARow;
    // Runs that failed while their reader may have left the bus (a pulled cable fails the engine at once): the
    // first scan started after the end tells whether the reader was lost.
    struct FailedRun
    {
        quint32 instance = 0;
        quint64 lastScanBefore = 0;
    };
    QMap<QString, FailedRun> m_failedRuns;
    quint64 m_scanSerial = 0;
    std::atomic<quint64> m_scanning{0};
    QSet<QString> m_reportedErrors;
    QSet<QString> m_permissionReported;
    std::atomic<int> m_transferTimeoutMs{0};
    // The names known when a scan started: the scan opens only the others to learn whether it may.
    QSet<QString> m_scanSkipsOpen;
    QMutex m_scanLock;
};
