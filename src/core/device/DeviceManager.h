#pragma once

#include "services/UpdateMetadata.h"

#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSerialPortInfo>
#include <QSet>
#include <QString>

#include <cstdint>

class DeviceBase;
class DeviceController;
class DeviceSharedMemory;
class QThread;
class QTimer;
class DeviceUpdateAdvisor;

// Owns every reader of this instance: polls the serial ports, makes one reader object per supported USB port, keeps
// them all on "ActiveDeviceThread", picks the active one and binds the operation front to it, and shares which
// readers are in use with the other running instances. Lives on the GUI thread; every slot runs there.
class DeviceManager : public QObject
{
    Q_OBJECT

public:
    static const QString MockedPortName;

    explicit DeviceManager(DeviceUpdateAdvisor* updateManager, QObject* parent = nullptr);
    ~DeviceManager() override;

    DeviceController* getDeviceController() const { return deviceController; }
    DeviceSharedMemory* getSharedMemory() const { return sharedMemory; }
    void clearBusyDevices();

    // The simulated reader (a device type such as "gb-tessik" and a ROM file) joins at the next scan; switching it
    // off lets that scan drop it. Region lock applies to readers created from then on.
    void setMockMode(bool enabled, const QString& deviceType = QString(), const QString& romPath = QString());
    bool isMockMode() const { return mockMode; }
    void setRegionLock(bool enabled) { regionLock = enabled; }
    int getScanInterval() const;

signals:
    void onActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice);
    void onUpdateConnectedDevices(QMap<QString, DeviceBase*> connectedDevices, DeviceBase* activeDevice);
    void onConnected(DeviceBase* device);
    void onLost(QString portName);
    // On this object's thread, before a reader is let go: it may be deleted on its own thread at any moment after the
    // emission, so a holder on another thread connects directly and drops the pointer before returning.
    void onDeviceRemoving(DeviceBase* device);
    void onMissing();
    void onRequestDeviceUpdateUserNotification(DeviceBase* device, UpdateMetadata::DeviceUpdateType type,
                                               QString notificationKey);
    void onClearDeviceUpdateNotification(QString notificationPrefix);
    void onRequestDFUModeEntry(QString portName, UpdateMetadata::DeviceUpdateType type);
    // The firmware check of one reader appearance: what it still needs, the versions offered for that, and the
    // versions it reports.
    void onReaderFirmwareChecked(QString portName, QString deviceType, QString serialNumber,
                                 UpdateMetadata::DeviceUpdateType requiredUpdate, QString offeredVersions,
                                 QString reportedVersions);

public slots:
    void startTimer();
    void stopTimer();
    void searchDevices();
    void searchHardwareDevices(QList<QSerialPortInfo> serialPortInfo, QSet<QString>& availablePortNames);
    void searchMockedDevices(QSet<QString>& availablePortNames);
    void handleUpdateDataReady();
    void handleDeviceUpdateRequest(QString portName, UpdateMetadata::DeviceUpdateType type);
    void setActiveDevice(DeviceBase* oldDevice, DeviceBase* newDevice);
    DeviceBase* getActiveDevice();
    void bindDevice(DeviceBase* device);
    QMap<QString, DeviceBase*> getDeviceList();
    bool isPortNameConnected(QString portName);
    void closeConnections();
    void handleDeviceConnected(DeviceBase* device);
    void handleDeviceUpdateCheck(DeviceBase* device);
    void handleDeviceLost(QString portName);
    void handleDeviceMissing();
    void handleDeviceError(QString error, QString portName);
    void handleActiveDeviceReady();
    void handlePortScanFinished();

private:
    void moveDeviceToActiveThread(DeviceBase* device);
    bool isSupportedDevice(quint16 vendorId, quint16 productId) const;
    void registerDevice(DeviceBase* device, const QString& portName, QSet<QString>& availablePortNames);
    void removeDevice(const QString& portName);
    void stopDevice(DeviceBase* device);
    void releaseDevice(DeviceBase* device, const QString& portName);
    void disposeDevice(DeviceBase* device);
    void selectNextActiveDevice(DeviceBase* previous);
    DeviceBase* findFirstFreeDevice();
    void syncBusyFlags();
    void stopActiveDeviceThread();
    static QString readerKey(const DeviceBase* device);

    bool mockMode = false;
    QString mockedDeviceType;
    QString mockedRomPath;
    bool regionLock = false;
    // Set while the destructor takes the readers down: no other reader is made active on the way.
    bool closing = false;
    int searchInterval = 100;
    int activeInterval = 1000;
    QTimer* scanTimer = nullptr;
    QPointer<DeviceBase> activeDevice;
    QPointer<DeviceBase> previousDevice;
    QThread* activeDeviceThread = nullptr;
    QList<QPair<quint16, quint16>> supportedIds;
    QMap<QString, DeviceBase*> devices;
    QSet<QString> pendingRemovalPorts;
    QSet<QString> updateCheckedPorts;
    // Readers asked into DFU mode (type and serial number), and the ports of those that came back beside another
    // active reader: the update queue counts a run only once the returning reader's firmware check has run, so such a
    // port is opened for that one check and closed again.
    QSet<QString> updatingReaders;
    QSet<QString> checkOnlyPorts;
    // Readers made while another instance held their port: the dialect probe could not reach them, so they are made
    // again once the port is free instead of being used with a guessed dialect.
    QSet<QString> unprobedPorts;
    // Readers that never answered the dialect probe: not used, and not probed again (each probe holds this thread)
    // until their port goes away.
    QSet<QString> silentPorts;
    DeviceUpdateAdvisor* updateManager = nullptr;
    DeviceSharedMemory* sharedMemory = nullptr;
    DeviceController* deviceController = nullptr;
    QFutureWatcher<QList<QSerialPortInfo>>* portScanWatcher = nullptr;
};
