/*
 * Looks for readers in DFU mode on the USB bus and gives each one it takes on a DFUDevice with a
 * thread of its own. A timer tick starts a scan on a pool thread, and the result returns as a
 * queued call to applyScan, which closes runs whose reader has gone and starts new ones. The run
 * bookkeeping is kept on the manager's thread; the names a scan must not open and the device maps
 * are shared under their locks. A run that ends comes back through relayEnded, which closes it and
 * passes the result on.
 */
#include "update/DFUDeviceManager.h"

#include "update/DFUDevice.h"
#include "update/UpdateManager.h"
#include "update/dfu.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <libusb-1.0/libusb.h>

DFUDeviceManager::DFUDeviceManager(UpdateManager* updateManager, QObject* parent)
    : QObject(parent), m_pollTimer(new QTimer(this)), m_updateManager(updateManager)
{
    // Filled before the first scan can start; scans read the list without a lock.
    for (const dfu::UsbIds& ids : dfu::ReaderDfuIds)
        m_dfuIds.append(VidPidPairs::VidPid(ids.vendor, ids.product));
    m_pollTimer->setInterval(PollIntervalMs);
    // Scans emit onError from a pool thread. The automatic connection then queues the handler to
    // the manager's thread, so the set of reported errors needs no lock.
    connect(this, &DFUDeviceManager::onError, this, &DFUDeviceManager::handleDeviceError);
    connect(m_pollTimer, &QTimer::timeout, this, &DFUDeviceManager::tick);
}

DFUDeviceManager::~DFUDeviceManager()
{
    // The order matters: no new scan may start, the running one must be done with the context and
    // this object, and libusb is released last.
    m_pollTimer->stop();
    m_scan.waitForFinished();
    closeConnections();
    // Shutdown is the one place that waits for the readers' threads: a cancelled run returns within a sleep slice.
    for (const QPointer<QThread>& thread : std::as_const(m_closingThreads)) {
        // The pointer is null when the thread has already deleted itself. Waiting comes before the
        // delete, because destroying a running QThread ends the program.
        if (thread) {
            thread->wait();
            delete thread.data();
        }
    }
    if (m_contextInitialised)
        libusb_exit(m_context);
}

QString DFUDeviceManager::deviceName(VidPidPairs::VidPid ids)
{
    // In decimal: 0x16D0 and 0x123B give 5840:4667. Two readers with the same ids share one name.
    return QStringLiteral("%1:%2").arg(ids.vid).arg(ids.pid);
}

QMap<QString, DFUDevice*> DFUDeviceManager::getDevices() const
{
    // Returns a copy made under the lock; a device in it can still be deleted once its run is
    // closed.
    QMutexLocker locker(&m_devicesLock);
    return m_devices;
}

bool DFUDeviceManager::isTimerActive() const
{
    return m_pollTimer->isActive();
}

void DFUDeviceManager::setPollInterval(int milliseconds)
{
    m_pollTimer->setInterval(milliseconds);
}

void DFUDeviceManager::startTimer()
{
    // Starting a running QTimer again would restart its interval and put off the next scan.
    if (!m_pollTimer->isActive())
        m_pollTimer->start();
}

void DFUDeviceManager::tick()
{
    // A tick during a scan is dropped, so scans never overlap; they use the libusb context and the
    // current serial without a lock. A future that was never started counts as finished, which
    // lets the first tick through.
    if (!m_scan.isFinished())
        return;
    {
        QMutexLocker locker(&m_scanLock);
        // Readers with a run or already served are listed but not opened, so that a scan does not
        // get in the way of the engine.
        m_scanSkipsOpen.clear();
        for (auto it = m_runs.cbegin(); it != m_runs.cend(); ++it)
            m_scanSkipsOpen.insert(it.key());
        for (auto it = m_served.cbegin(); it != m_served.cend(); ++it)
            if (!it.value().isEmpty())
                m_scanSkipsOpen.insert(it.key());
    }
    const quint64 serial = ++m_scanSerial;
    m_scan = QtConcurrent::run([this, serial] {
        m_scanning = serial;
        searchDevices();
    });
}

void DFUDeviceManager::searchDevices()
{
    // The first scan creates the context. After a failure the flag stays false and the next scan
    // tries again.
    if (!m_contextInitialised) {
        const int result = libusb_init(&m_context);
        if (result < 0) {
            m_context = nullptr;
            emit onError(
                QStringLiteral("Error initializing libusb: %1").arg(QString::fromLatin1(libusb_error_name(result))));
            // A failed scan says nothing about which readers are present, so no running update is
            // declared lost because of it.
            QMetaObject::invokeMethod(
                this, [this] { applyMissingOnly(); }, Qt::QueuedConnection);
            return;
        }
        m_contextInitialised = true;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    if (count < 0) {
        emit onError(QStringLiteral("Error getting USB device list: %1")
                         .arg(QString::fromLatin1(libusb_error_name(int(count)))));
        QMetaObject::invokeMethod(
            this, [this] { applyMissingOnly(); }, Qt::QueuedConnection);
        return;
    }
    QSet<QString> skipOpen;
    {
        QMutexLocker locker(&m_scanLock);
        skipOpen = m_scanSkipsOpen;
    }
    // Turns false when an error was reported in this pass; applyScan then keeps the errors already
    // reported, so that each poll does not log them again.
    bool clean = true;
    QList<Found> found;
    for (ssize_t i = 0; i < count; i++) {
        libusb_device_descriptor descriptor{};
        const int result = libusb_get_device_descriptor(list[i], &descriptor);
        if (result < 0) {
            clean = false;
            emit onError(QStringLiteral("Error getting device descriptor: %1")
                             .arg(QString::fromLatin1(libusb_error_name(result))));
            continue;
        }
        const VidPidPairs::VidPid ids(descriptor.idVendor, descriptor.idProduct);
        if (!m_dfuIds.contains(ids))
            continue;
        Found device;
        device.ids = ids;
        device.name = deviceName(ids);
        // Bus 1, address 9 gives 1 * 256 + 9 = 265. A reader plugged in again normally gets a new
        // address and so counts as another instance.
        device.instance = (quint32(libusb_get_bus_number(list[i])) << 8) | libusb_get_device_address(list[i]);
        if (!skipOpen.contains(device.name)) {
            // Listing needs no access, flashing does: a reader the user may not open is not taken on.
            libusb_device_handle* handle = nullptr;
            // Opened only to test the access and closed at once. Another error than missing access
            // leaves the reader in the list without a report.
            const int opened = libusb_open(list[i], &handle);
            if (opened == 0) {
                libusb_close(handle);
            } else if (opened == LIBUSB_ERROR_ACCESS) {
                clean = false;
                device.accessDenied = true;
                emit onError(QStringLiteral("Error opening device %1: %2")
                                 .arg(device.name, QString::fromLatin1(libusb_error_name(opened))));
            }
        }
        found.append(device);
    }
    libusb_free_device_list(list, 1);
    const quint64 serial = m_scanning;
    QMetaObject::invokeMethod(
        this, [this, found, clean, serial] { applyScan(found, clean, serial); }, Qt::QueuedConnection);
}

void DFUDeviceManager::applyMissingOnly()
{
    if (m_runs.isEmpty())
        emit onMissing();
}

// Departed readers are handled before new ones are started, because a name still held in m_runs or
// m_served blocks a new run.
void DFUDeviceManager::applyScan(const QList<Found>& found, bool clean, quint64 serial)
{
    if (clean)
        m_reportedErrors.clear();

    QMap<QString, QList<Found>> byName;
    for (const Found& device : found)
        byName[device.name].append(device);

    // A copy of the names, since closeDevice removes entries from m_runs during the loop.
    const QStringList running = m_runs.keys();
    for (const QString& name : running) {
        if (!byName.contains(name)) {
            qWarning().noquote() << "DFU device" << name << "left the bus during its update";
            emit onLost(name);
            closeDevice(name);
        }
    }
    for (auto it = m_failedRuns.begin(); it != m_failedRuns.end();) {
        // A scan begun before the failure may have seen the reader before it left. If a run fails
        // while scan 7 is the latest, the result of 7 is passed over and that of 8 decides between
        // lost and merely failed.
        if (serial <= it->lastScanBefore) {
            ++it;
            continue;
        }
        bool present = false;
        for (const Found& device : byName.value(it.key()))
            present |= device.instance == it->instance;
        if (!present) {
            qWarning().noquote() << "DFU device" << it.key() << "left the bus during its update";
            emit onLost(it.key());
        }
        it = m_failedRuns.erase(it);
    }
    for (auto it = m_served.begin(); it != m_served.end();) {
        QSet<quint32> present;
        for (const Found& device : byName.value(it.key()))
            present.insert(device.instance);
        // Instances that left the bus are forgotten. Once none is left the name is free again and
        // the next reader with it is taken on.
        it.value().intersect(present);
        it = it.value().isEmpty() ? m_served.erase(it) : std::next(it);
    }

    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const QString& name = it.key();
        // One reader per name at a time; a second one with the same ids waits until the one served has left.
        if (m_runs.contains(name) || m_served.contains(name))
            continue;
        const Found& device = it.value().first();
        // Not marked as served, so the next scan tries again and starts the run once access is
        // granted.
        if (device.accessDenied) {
            reportPermissionDenied(name);
            continue;
        }
        const QString deviceType = DFUDevice::deviceTypeFor(device.ids);
        // Counted per device type, so core and device firmware runs of one type add up. This stops
        // a reader that keeps returning to DFU mode from being flashed endlessly.
        if (m_runsInARow.value(deviceType) >= MaxRunsInARow) {
            qWarning().noquote() << "DFU device" << name << "is still in DFU mode after" << MaxRunsInARow
                                 << "updates in a row; it is left alone until it comes back as a reader";
            // Marked as served so that the warning does not come again with each scan.
            m_served[name].insert(device.instance);
            continue;
        }
        startDevice(device);
    }

    if (m_runs.isEmpty())
        emit onMissing();
}

void DFUDeviceManager::startDevice(const Found& found)
{
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("DFUDeviceThread"));
    // Created without a parent, because Qt does not move an object with a parent to another
    // thread.
    auto* device = new DFUDevice(found.ids, DFUDevice::dfuDeviceTypeFor(found.ids), found.name, m_updateManager);
    Run run;
    run.device = device;
    run.thread = thread;
    run.cancel = std::make_shared<std::atomic<bool>>(false);
    run.instance = found.instance;
    device->setCancelFlag(run.cancel);
    if (m_transferTimeoutMs.load() > 0)
        device->setTransferTimeout(m_transferTimeoutMs.load());
    device->moveToThread(thread);
    bindDevice(device, thread);
    // Entered before the thread starts, so that the relays can match the device to its run.
    m_runs.insert(found.name, run);
    // Keeps the reader from being flashed again while the same instance stays on the bus after its
    // run.
    m_served[found.name].insert(found.instance);
    m_runsInARow[DFUDevice::deviceTypeFor(found.ids)]++;
    {
        QMutexLocker locker(&m_devicesLock);
        m_devices.insert(found.name, device);
        m_threads.insert(found.name, thread);
    }
    thread->start(QThread::InheritPriority);
}

void DFUDeviceManager::bindDevice(DFUDevice* device, QThread* deviceThread)
{
    const QString name = device->getName();
    // The device lives on another thread, so a manifest announcement is queued there and waits
    // while the engine blocks that thread.
    connect(m_updateManager, &UpdateManager::onUpdateMetadataReady, device, &DFUDevice::fetchUpdate);
    // The relays carry the name by value and compare the device only as an address: a reader closed as lost may
    // be gone by the time they run.
    connect(device, &DFUDevice::onReady, this, [this, name, device] {
        if (m_runs.value(name).device == device)
            emit onConnected(device);
    });
    connect(device, &DFUDevice::onRefused, this,
            [this, name](DFUDevice::Refusal reason) { emit onRefused(name, reason); });
    connect(device, &DFUDevice::onEnded, this,
            [this, name, device](bool success) { relayEnded(name, device, success); });
    connect(device, &DFUDevice::onProgress, this, [this, name](int percent) { emit onProgress(name, percent); });
    connect(device, &DFUDevice::onPermissionDenied, this, [this, name] { reportPermissionDenied(name); });
    connect(deviceThread, &QThread::started, device, &DFUDevice::openPort);
    // Runs on the reader's thread as it finishes: the device is deleted there, after its last event.
    connect(deviceThread, &QThread::finished, device, &QObject::deleteLater);
    connect(deviceThread, &QThread::finished, deviceThread, &QObject::deleteLater);
}

void DFUDeviceManager::relayEnded(const QString& name, DFUDevice* device, bool success)
{
    // A run already closed as lost no longer matches; then only the end is passed on. A new run
    // under the same name is left untouched.
    if (m_runs.value(name).device == device) {
        if (!success)
            m_failedRuns.insert(name, {m_runs.value(name).instance, m_scanSerial});
        closeDevice(name);
    }
    // The run is closed by now and the device may be gone, so receivers may use the pointer only
    // for comparison.
    emit onUpdateEnded(device, success);
}

void DFUDeviceManager::closeConnections()
{
    const QStringList names = m_runs.keys();
    for (const QString& name : names)
        closeDevice(name);
}

void DFUDeviceManager::closeDevice(const QString& name)
{
    // An unknown name yields an empty run and nothing is stopped.
    const Run run = m_runs.take(name);
    {
        QMutexLocker locker(&m_devicesLock);
        m_devices.remove(name);
        m_threads.remove(name);
    }
    if (!run.thread)
        return;
    // No wait here: the flag ends the engine's run, and the thread deletes the device and itself once it stops.
    run.cancel->store(true);
    // Takes effect when the thread is back in its event loop, that is after a running dfu_run has
    // returned.
    run.thread->quit();
    m_closingThreads.removeIf([](const QPointer<QThread>& thread) { return thread.isNull(); });
    m_closingThreads.append(run.thread);
}

void DFUDeviceManager::handleDeviceError(QString errorMessage)
{
    // The same text is logged once until a clean scan empties the set.
    if (m_reportedErrors.contains(errorMessage))
        return;
    m_reportedErrors.insert(errorMessage);
    qCritical().noquote() << errorMessage;
}

void DFUDeviceManager::handleReaderConnected(const QString& deviceType)
{
    // The reader has left DFU mode, so its count of runs in a row starts again.
    m_runsInARow.remove(deviceType);
}

void DFUDeviceManager::reportPermissionDenied(const QString& name)
{
    // Both the scan and a failed engine run report here; remembering the name keeps every poll
    // from repeating the message.
    if (m_permissionReported.contains(name))
        return;
    m_permissionReported.insert(name);
    emit onPermissionDenied(name);
}
