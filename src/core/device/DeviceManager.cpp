#include "device/DeviceManager.h"

#include "device/CartridgeSaveWrites.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceFactory.h"
#include "device/DeviceMocked.h"
#include "device/DeviceSharedMemory.h"
#include "device/DeviceUpdateAdvisor.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/VidPidPairs.h"
#include "services/util.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

const QString DeviceManager::MockedPortName = QStringLiteral("NO_PATH_MOCKED");

namespace {

// How long the reader thread gets to end at the shutdown when no save write runs.
constexpr qint64 StopWaitMs = 1500;

} // namespace

DeviceManager::DeviceManager(DeviceUpdateAdvisor* updateManager, QObject* parent)
    : QObject(parent), scanTimer(new QTimer(this)), activeDeviceThread(new QThread(this)),
      supportedIds{{0x1D50, 0x6018}, {0x16D0, 0x123D}, {0x16D0, 0x123E}, {0x16D0, 0x134D}},
      updateManager(updateManager), sharedMemory(new DeviceSharedMemory(this)),
      deviceController(new DeviceController(this)), portScanWatcher(new QFutureWatcher<QList<QSerialPortInfo>>(this))
{
    scanTimer->setInterval(searchInterval);
    activeDeviceThread->setObjectName(QStringLiteral("ActiveDeviceThread"));

    connect(this, &DeviceManager::onConnected, this, &DeviceManager::handleDeviceConnected);
    connect(this, &DeviceManager::onLost, this, &DeviceManager::handleDeviceLost);
    connect(this, &DeviceManager::onMissing, this, &DeviceManager::handleDeviceMissing);
    connect(scanTimer, &QTimer::timeout, this, &DeviceManager::searchDevices);
    connect(
        this, &DeviceManager::onActiveDeviceChanged, this, [this]() { scanTimer->setInterval(activeInterval); },
        Qt::DirectConnection);
    connect(
        this, &DeviceManager::onMissing, this, [this]() { scanTimer->setInterval(searchInterval); },
        Qt::DirectConnection);
    connect(deviceController, &DeviceController::onReady, this, &DeviceManager::handleActiveDeviceReady);
    connect(portScanWatcher, &QFutureWatcher<QList<QSerialPortInfo>>::finished, this,
            &DeviceManager::handlePortScanFinished);
}

DeviceManager::~DeviceManager()
{
    scanTimer->stop();
    scanTimer->deleteLater();
    if (deviceController->isOperationInProgress())
        deviceController->cancelDeviceOperation();
    closing = true;
    closeConnections();
    activeDevice.clear();
    stopActiveDeviceThread();
    // A scan still running on the pool hands its result to the watcher; wait for it so the watcher can go.
    portScanWatcher->waitForFinished();
    portScanWatcher->deleteLater();
    delete sharedMemory;
    sharedMemory = nullptr;
}

void DeviceManager::stopActiveDeviceThread()
{
    if (!activeDeviceThread->isRunning())
        return;
    activeDeviceThread->requestInterruption();
    activeDeviceThread->quit();
    // A save write that has begun is waited for whatever it takes: its reader's own time-outs bound it, and a cut one
    // would leave the cartridge half old, half new. Anything else gets the usual bound.
    QElapsedTimer waited;
    waited.start();
    while (!activeDeviceThread->wait(50)) {
        if (CartridgeSaveWrites::instance()->waitWhileRunning())
            continue;
        if (waited.elapsed() < StopWaitMs)
            continue;
        // A reader can sit in a blocking serial call until its own time-out. Ending the thread by force could leave
        // a lock held that the rest of the shutdown needs, so it is left to finish (or to end with the process); the
        // thread object must then outlive this manager, as destroying a running QThread aborts the process.
        qWarning() << "Thread still running after the shutdown wait; leaving it to end with the process";
        activeDeviceThread->setParent(nullptr);
        connect(activeDeviceThread, &QThread::finished, activeDeviceThread, &QObject::deleteLater);
        return;
    }
}

void DeviceManager::clearBusyDevices()
{
    sharedMemory->clearBusyFlags();
}

void DeviceManager::setMockMode(bool enabled, const QString& deviceType, const QString& romPath)
{
    mockMode = enabled;
    mockedDeviceType = enabled ? deviceType : QString();
    mockedRomPath = enabled ? romPath : QString();
}

int DeviceManager::getScanInterval() const
{
    return scanTimer->interval();
}

void DeviceManager::startTimer()
{
    scanTimer->start();
}

void DeviceManager::stopTimer()
{
    scanTimer->stop();
}

void DeviceManager::searchDevices()
{
    if (portScanWatcher->isRunning())
        return;
    portScanWatcher->setFuture(QtConcurrent::run([]() { return QSerialPortInfo::availablePorts(); }));
}

void DeviceManager::handlePortScanFinished()
{
    // Taking a reader down lets queued events run; a scan finishing then must not make readers that nobody removes.
    if (closing)
        return;
    const QList<QSerialPortInfo> ports =
        portScanWatcher->future().isValid() ? portScanWatcher->result() : QList<QSerialPortInfo>();
    QSet<QString> availablePortNames;
    searchHardwareDevices(ports, availablePortNames);
    searchMockedDevices(availablePortNames);
    silentPorts.intersect(availablePortNames);

    const QStringList known = devices.keys();
    for (const QString& portName : known) {
        if (availablePortNames.contains(portName))
            continue;
        DeviceBase* device = devices.value(portName);
        if (device && device == activeDevice.data())
            emit onLost(portName);
        removeDevice(portName);
    }

    syncBusyFlags();

    if (devices.isEmpty() || !activeDevice)
        emit onMissing();
}

bool DeviceManager::isSupportedDevice(quint16 vendorId, quint16 productId) const
{
    return supportedIds.contains(qMakePair(vendorId, productId));
}

void DeviceManager::searchHardwareDevices(QList<QSerialPortInfo> serialPortInfo, QSet<QString>& availablePortNames)
{
    for (const QSerialPortInfo& port : serialPortInfo) {
        if (!port.hasVendorIdentifier() || !port.hasProductIdentifier() ||
            !isSupportedDevice(port.vendorIdentifier(), port.productIdentifier()))
            continue;
        const QString portName = port.systemLocation();
        if (portName.isEmpty())
            continue;
        availablePortNames.insert(portName);
        if (devices.contains(portName) || pendingRemovalPorts.contains(portName) || silentPorts.contains(portName))
            continue;

        qDebug() << "Available port:" << portName;
        const bool busyElsewhere = sharedMemory->getBusyPorts().value(portName, false);
        DeviceBase* device = DeviceFactory::create(port, regionLock);
        if (!device) {
            silentPorts.insert(portName);
            continue;
        }
        if (busyElsewhere && !DeviceFactory::isStreamingOnlyProduct(port.productIdentifier()))
            unprobedPorts.insert(portName);
        bindDevice(device);
        moveDeviceToActiveThread(device);
        registerDevice(device, portName, availablePortNames);
    }
}

void DeviceManager::searchMockedDevices(QSet<QString>& availablePortNames)
{
    if (!mockMode)
        return;
    if (!devices.contains(MockedPortName) && !pendingRemovalPorts.contains(MockedPortName)) {
        auto* device = new DeviceMocked(mockedDeviceType, mockedRomPath, false);
        device->setRegionLock(regionLock);
        bindDevice(device);
        moveDeviceToActiveThread(device);
        registerDevice(device, device->getPortName(), availablePortNames);
    }
    availablePortNames.insert(MockedPortName);
}

void DeviceManager::registerDevice(DeviceBase* device, const QString& portName, QSet<QString>& availablePortNames)
{
    availablePortNames.insert(portName);
    const bool busy = sharedMemory->getBusyPorts().value(portName, false);
    sharedMemory->setPortBusy(portName, busy, false);
    device->setBusy(busy);
    devices.insert(portName, device);
    if (!activeDevice && !busy && !unprobedPorts.contains(portName))
        setActiveDevice(nullptr, device);
    if (activeDevice.data() != device && !busy && !unprobedPorts.contains(portName) &&
        updatingReaders.contains(readerKey(device))) {
        checkOnlyPorts.insert(portName);
        deviceController->openDevicePort(device);
    }
}

QString DeviceManager::readerKey(const DeviceBase* device)
{
    return device->getDeviceType() + u'/' + device->getSerialNumber();
}

void DeviceManager::moveDeviceToActiveThread(DeviceBase* device)
{
    if (device->thread() != activeDeviceThread)
        device->moveToThread(activeDeviceThread);
    if (!activeDeviceThread->isRunning())
        activeDeviceThread->start(QThread::InheritPriority);
    qDebug() << "Moved device" << device << "from" << QThread::currentThread() << "to thread" << device->thread();
}

void DeviceManager::bindDevice(DeviceBase* device)
{
    connect(this, &DeviceManager::onRequestDFUModeEntry, device, &DeviceBase::handleDFUModeEntryRequest);
    connect(device, &DeviceBase::onDeviceError, this, &DeviceManager::handleDeviceError);
    connect(
        device, &DeviceBase::onConnectionEstablished, this,
        [this, device, guarded = QPointer<DeviceBase>(device)]() {
            // A removed reader is being deleted on its own thread: only a reader still listed is alive to hand out
            // (the guard then tells it from a newer reader at the same address).
            if (std::find(devices.cbegin(), devices.cend(), device) != devices.cend() && guarded)
                emit onConnected(device);
        },
        Qt::QueuedConnection);
}

void DeviceManager::setActiveDevice(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    // The registry decides between instances: a reader that another running instance holds is left alone, whatever
    // a snapshot taken a moment ago said.
    if (newDevice && !sharedMemory->setPortBusy(newDevice->getPortName(), true, false)) {
        qWarning() << "Device is in use by another instance:" << newDevice->getPortName();
        newDevice->setBusy(true);
        return;
    }

    activeDevice = newDevice;
    previousDevice = oldDevice;
    deviceController->disconnectDeviceSignals(oldDevice);
    deviceController->connectDeviceSignals(newDevice);

    if (newDevice) {
        // Opened only for its firmware check: closed first, so that opening it as the active reader announces it.
        if (checkOnlyPorts.remove(newDevice->getPortName()))
            deviceController->closeDevicePort(newDevice);
        newDevice->setBusy(true);
        deviceController->setActiveDevice(newDevice);
        emit newDevice->onRegionLocked(newDevice->isRegionLocked());
        // Queued unconditionally: the reader's own open and close keep its port state on its thread, where a
        // close queued just before for the same reader runs first.
        deviceController->openDevicePort(newDevice);
    } else {
        // The front must not keep a reader whose signals it no longer receives: a request would go to a closed port
        // and its end would never arrive.
        deviceController->setActiveDevice(nullptr);
    }
    if (oldDevice && oldDevice != newDevice) {
        oldDevice->setBusy(false);
        sharedMemory->setPortBusy(oldDevice->getPortName(), false, false);
        deviceController->closeDevicePort(oldDevice);
    }
}

DeviceBase* DeviceManager::getActiveDevice()
{
    return activeDevice.data();
}

QMap<QString, DeviceBase*> DeviceManager::getDeviceList()
{
    return devices;
}

bool DeviceManager::isPortNameConnected(QString portName)
{
    return devices.contains(portName);
}

void DeviceManager::closeConnections()
{
    const QStringList known = devices.keys();
    for (const QString& portName : known)
        removeDevice(portName);
}

void DeviceManager::handleDeviceConnected(DeviceBase* device)
{
    if (!device)
        return;
    const VersionProperties::Version core = device->getCoreFirmwareVersion();
    const VersionProperties::Version firmware = device->getDeviceFirmwareVersion();
    qInfo() << "Device connected" << device->getProductName();
    qInfo() << "Device Id" << device->getSystemCode();
    qInfo() << "Device serial number" << device->getSerialNumber();
    qInfo() << "coreVersion" << core.major << core.minor << core.patch;
    qInfo() << "appVersion" << firmware.major << firmware.minor << firmware.patch;
    if (checkOnlyPorts.remove(device->getPortName()) && device != activeDevice.data()) {
        if (updateManager && updateManager->isMetadataFetched())
            handleDeviceUpdateCheck(device);
        deviceController->closeDevicePort(device);
    }
    CrashReporter::addInfoBreadcrumb(QStringLiteral("device"), QStringLiteral("Device connected"),
                                     {{QStringLiteral("name"), device->getProductName()},
                                      {QStringLiteral("serial"), device->getSerialNumber()},
                                      {QStringLiteral("deviceFirmware"), firmware.toString()},
                                      {QStringLiteral("coreFirmware"), core.toString()}});
}

void DeviceManager::handleDeviceLost(QString portName)
{
    DeviceBase* device = devices.value(portName);
    const QString name = device ? device->getProductName() : QStringLiteral("Unknown");
    CrashReporter::addWarningBreadcrumb(QStringLiteral("device"), QStringLiteral("Device disconnected"),
                                        {{QStringLiteral("name"), name}, {QStringLiteral("port"), portName}});
    if (device && activeDevice.data() == device) {
        activeDevice.clear();
        deviceController->setActiveDevice(nullptr);
        qInfo() << "Active device disconnected:" << name;
    }
    if (devices.size() == 1 && devices.contains(portName))
        emit onMissing();
}

void DeviceManager::handleDeviceMissing()
{
}

void DeviceManager::handleDeviceError(QString error, QString portName)
{
    qCritical() << error;
    DeviceBase* device = devices.value(portName);
    const QString name = device ? device->getProductName() : QStringLiteral("Unknown");
    CrashReporter::addErrorBreadcrumb(
        QStringLiteral("device"), QStringLiteral("Device error"),
        {{QStringLiteral("name"), name}, {QStringLiteral("port"), portName}, {QStringLiteral("error"), error}});
    if (!devices.contains(portName))
        return;
    if (activeDevice && activeDevice.data() == device) {
        emit onLost(portName);
        activeDevice.clear();
        deviceController->setActiveDevice(nullptr);
        qInfo() << "Active device disconnected due to error:" << name;
    }
    if (devices.size() == 1 && devices.contains(portName)) {
        qWarning() << "Last available device errored:" << error;
        emit onMissing();
    }
    removeDevice(portName);
}

void DeviceManager::handleActiveDeviceReady()
{
    if (!activeDevice)
        return;
    if (updateManager && updateManager->isMetadataFetched())
        handleDeviceUpdateCheck(activeDevice.data());
    emit onActiveDeviceChanged(previousDevice.data(), activeDevice.data());
}

void DeviceManager::removeDevice(const QString& portName)
{
    DeviceBase* device = devices.take(portName);
    if (!device)
        return;
    emit onDeviceRemoving(device);
    pendingRemovalPorts.insert(portName);
    updateCheckedPorts.remove(portName);
    checkOnlyPorts.remove(portName);
    unprobedPorts.remove(portName);
    connect(device, &QObject::destroyed, this, [this, portName]() { pendingRemovalPorts.remove(portName); });
    stopDevice(device);
    releaseDevice(device, portName);
    disposeDevice(device);
    emit onUpdateConnectedDevices(devices, activeDevice.data());
}

void DeviceManager::stopDevice(DeviceBase* device)
{
    device->requestCancel();
    if (deviceController->isOperationInProgress()) {
        deviceController->cancelDeviceOperation();
        QCoreApplication::processEvents();
    }
    deviceController->closeDevicePort(device);
}

void DeviceManager::releaseDevice(DeviceBase* device, const QString& portName)
{
    sharedMemory->removePort(portName);
    if (activeDevice.data() == device) {
        activeDevice.clear();
        deviceController->setActiveDevice(nullptr);
    }
    selectNextActiveDevice(device);
}

void DeviceManager::disposeDevice(DeviceBase* device)
{
    deviceController->disconnectDeviceSignals(device);
    device->blockSignals(true);
    QCoreApplication::removePostedEvents(device);
    // Its destructor closes the port on the reader's own thread. A deletion posted from this thread would be carried
    // out inside a running operation of the reader, which lets queued events run (Qt delivers a cross-thread deferred
    // delete at any event-loop depth). It is posted from the reader's thread instead, once that thread has nothing on
    // its stack (about to wait for events) or when it finishes.
    QThread* thread = device->thread();
    QAbstractEventDispatcher* dispatcher = thread ? thread->eventDispatcher() : nullptr;
    if (!dispatcher || !thread->isRunning()) {
        device->deleteLater();
        return;
    }
    const auto release = [device]() { device->deleteLater(); };
    const auto once = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection);
    connect(thread, &QThread::finished, device, release, once);
    // Once the release hangs on aboutToBlock the reader may be deleted at any moment, so nothing here may touch it
    // after that: the reader's thread makes that connection itself (which also wakes it if idle).
    QMetaObject::invokeMethod(
        device,
        [device, dispatcher, release, once]() {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, device, release, once);
        },
        Qt::QueuedConnection);
}

void DeviceManager::selectNextActiveDevice(DeviceBase* previous)
{
    if (closing || activeDevice || devices.isEmpty())
        return;
    if (DeviceBase* next = findFirstFreeDevice())
        setActiveDevice(previous, next);
}

DeviceBase* DeviceManager::findFirstFreeDevice()
{
    const QMap<QString, bool> busyPorts = sharedMemory->getBusyPorts();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (!busyPorts.value(it.key(), false) && !unprobedPorts.contains(it.key()))
            return it.value();
    }
    return nullptr;
}

void DeviceManager::syncBusyFlags()
{
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        sharedMemory->setPortBusy(it.key(), false, true);
    if (activeDevice)
        sharedMemory->setPortBusy(activeDevice->getPortName(), true, false);

    const QMap<QString, bool> busyPorts = sharedMemory->getBusyPorts();
    for (auto it = busyPorts.cbegin(); it != busyPorts.cend(); ++it) {
        if (DeviceBase* device = devices.value(it.key()))
            device->setBusy(it.value());
        else
            sharedMemory->removePort(it.key());
    }

    // A reader made while another instance held its port is made again, now with its dialect probe.
    const QStringList unprobed(unprobedPorts.cbegin(), unprobedPorts.cend());
    for (const QString& portName : unprobed) {
        if (devices.contains(portName) && !busyPorts.value(portName, false))
            removeDevice(portName);
    }

    selectNextActiveDevice(activeDevice.data());
    emit onUpdateConnectedDevices(devices, activeDevice.data());
}

void DeviceManager::handleUpdateDataReady()
{
    const QList<DeviceBase*> readers = devices.values();
    for (DeviceBase* device : readers) {
        if (device && devices.values().contains(device) && device->propertiesRead())
            handleDeviceUpdateCheck(device);
    }
}

void DeviceManager::handleDeviceUpdateCheck(DeviceBase* device)
{
    if (!device || !updateManager)
        return;
    const QString portName = device->getPortName();
    if (updateCheckedPorts.contains(portName))
        return;
    updateCheckedPorts.insert(portName);
    updatingReaders.remove(readerKey(device));

    const QString deviceType = device->getDeviceType();
    DeviceUpdateAdvisor::Reader reader;
    reader.deviceType = deviceType;
    reader.productName = device->getProductName();
    reader.boardRevision = device->getBoardRevision();
    reader.productId = device->getProductId();
    reader.coreFirmwareVersion = device->getCoreFirmwareVersion();
    reader.deviceFirmwareVersion = device->getDeviceFirmwareVersion();
    const DeviceUpdateAdvisor::Advice advice = updateManager->adviseDeviceUpdate(reader);
    const QString hardwareKey = QStringLiteral("hw%1").arg(reader.boardRevision);

    // The serial number comes from the reader; the key builders escape it before it becomes part of a settings key.
    const QString serialNumber = device->getSerialNumber();
    const QString prefix = SettingsKeys::deviceUpdatePrefix(deviceType, serialNumber);
    emit onReaderFirmwareChecked(
        portName, deviceType, serialNumber, advice.type, advice.versionText,
        QStringLiteral("core %1, reader %2")
            .arg(reader.coreFirmwareVersion.toString(), reader.deviceFirmwareVersion.toString()));
    if (advice.type != UpdateMetadata::NoUpdate) {
        const QString key = SettingsKeys::deviceUpdateKey(deviceType, serialNumber, hardwareKey, advice.versionText);
        emit onRequestDeviceUpdateUserNotification(device, advice.type, key);
    } else {
        emit onClearDeviceUpdateNotification(prefix);
    }
}

void DeviceManager::handleDeviceUpdateRequest(QString portName, UpdateMetadata::DeviceUpdateType type)
{
    if (DeviceBase* device = devices.value(portName); device && updateManager) {
        const QString deviceType = device->getDeviceType();
        updateManager->setDeviceBoardRevision(deviceType, device->getBoardRevision());
        updateManager->setDeviceSerialNumber(deviceType, device->getSerialNumber());
        updatingReaders.insert(readerKey(device));
    }
    emit onRequestDFUModeEntry(portName, type);
}
