/*
 * Admits one reader operation at a time and relays the active reader's signals to the rest of the
 * program. A request enters the operation state at once on this object's thread, then posts a slot
 * call by name to the reader's own thread. The reader answers with signals, which are matched by
 * sender address and by command before they end the operation. Cartridge signals that come in the
 * meantime are held back and replayed once the state is idle again. A save write requested by the
 * emulator is also watched, so that the user is told when the reader vanishes part way through.
 */
#include "device/DeviceController.h"

#include "device/Cartridge.h"
#include "services/CrashReporter.h"
#include "services/NotificationService.h"
#include "services/Paths.h"

#include <QDebug>
#include <QDir>
#include <QMetaObject>
#include <QPromise>
#include <QThread>

#include <memory>
#include <utility>

namespace {

// One fixed key for both the running and the idle state, so the two calls to setOperationContext
// report under the same name.
const QString OperationContext = QStringLiteral("device_operation");

// Called with true when startOperation admits a command and with false from returnToIdle, so a
// crash report can tell whether an operation was running and which one.
void setOperationContext(bool inProgress, const QString& command)
{
    CrashReporter::setContext(OperationContext,
                              {{QStringLiteral("in_progress"), inProgress}, {QStringLiteral("command"), command}});
}

} // namespace

DeviceController::DeviceController(QObject* parent) : QObject(parent)
{
    // Commands and statuses cross threads as arguments of queued calls, which Qt has to copy by
    // their meta type, so the types are registered before a reader is connected.
    DeviceProperties::registerMetaTypes();
}

DeviceController::~DeviceController() = default;

QString DeviceController::commandName(DeviceProperties::Command command)
{
    return DeviceProperties::commandName(command);
}

// A reader lives on another thread, so Qt's automatic connection queues these signals into this
// object's thread, where the operation state is kept. Connecting the same reader twice would
// deliver each signal twice, because no unique connection is asked for.
void DeviceController::connectDeviceSignals(DeviceBase* device)
{
    if (!device)
        return;
    connect(device, &DeviceBase::onCartridgeConnected, this, &DeviceController::handleCartridgeConnected);
    connect(device, &DeviceBase::onCartridgeDisconnected, this, &DeviceController::handleCartridgeDisconnected);
    connect(device, &DeviceBase::onCartridgeCameraDetected, this, &DeviceController::handleCartridgeCameraDetected);
    connect(device, &DeviceBase::onCartridgeDataReady, this, &DeviceController::handleCartridgeDataReady);
    connect(device, &DeviceBase::onOperationCheckpoint, this, &DeviceController::handleOperationCheckpoint);
    connect(device, &DeviceBase::onOperationProgress, this, &DeviceController::handleOperationProgress);
    connect(device, &DeviceBase::onOperationFail, this, &DeviceController::handleOperationFail);
    connect(device, &DeviceBase::onOperationEnd, this, &DeviceController::handleOperationEnd);
    connect(device, &DeviceBase::onOperationStart, this, &DeviceController::handleOperationStart);
    connect(device, &DeviceBase::onOperationUpdateUI, this, &DeviceController::handleOperationUpdateUI);
    connect(device, &DeviceBase::onOperationAlert, this, &DeviceController::handleOperationAlert);
    connect(device, &DeviceBase::onGameInVault, this, &DeviceController::handleGameInVault);
    connect(device, &DeviceBase::onRegionLocked, this, &DeviceController::handleRegionLocked);
    // This signal and the next are chained straight to ours, with no slot between, so they pass on
    // without the active-reader test that the handlers make.
    connect(device, &DeviceBase::onSaveBackupFailed, this, &DeviceController::onSaveBackupFailed);
    connect(device, &DeviceBase::onSaveBackedUp, this, &DeviceController::onSaveBackedUp);
    connect(device, &DeviceBase::onReady, this, &DeviceController::handleDeviceReady);
}

// Mirrors connectDeviceSignals pair by pair. A signal added there needs its line here too, or the
// old reader stays connected for it.
void DeviceController::disconnectDeviceSignals(DeviceBase* device)
{
    if (!device)
        return;
    disconnect(device, &DeviceBase::onCartridgeConnected, this, &DeviceController::handleCartridgeConnected);
    disconnect(device, &DeviceBase::onCartridgeDisconnected, this, &DeviceController::handleCartridgeDisconnected);
    disconnect(device, &DeviceBase::onCartridgeCameraDetected, this, &DeviceController::handleCartridgeCameraDetected);
    disconnect(device, &DeviceBase::onCartridgeDataReady, this, &DeviceController::handleCartridgeDataReady);
    disconnect(device, &DeviceBase::onOperationCheckpoint, this, &DeviceController::handleOperationCheckpoint);
    disconnect(device, &DeviceBase::onOperationProgress, this, &DeviceController::handleOperationProgress);
    disconnect(device, &DeviceBase::onOperationFail, this, &DeviceController::handleOperationFail);
    disconnect(device, &DeviceBase::onOperationEnd, this, &DeviceController::handleOperationEnd);
    disconnect(device, &DeviceBase::onOperationStart, this, &DeviceController::handleOperationStart);
    disconnect(device, &DeviceBase::onOperationUpdateUI, this, &DeviceController::handleOperationUpdateUI);
    disconnect(device, &DeviceBase::onOperationAlert, this, &DeviceController::handleOperationAlert);
    disconnect(device, &DeviceBase::onGameInVault, this, &DeviceController::handleGameInVault);
    disconnect(device, &DeviceBase::onRegionLocked, this, &DeviceController::handleRegionLocked);
    disconnect(device, &DeviceBase::onSaveBackupFailed, this, &DeviceController::onSaveBackupFailed);
    disconnect(device, &DeviceBase::onSaveBackedUp, this, &DeviceController::onSaveBackedUp);
    disconnect(device, &DeviceBase::onReady, this, &DeviceController::handleDeviceReady);
}

// Passing the reader that is already active leaves its running operation alone. A different
// reader, or null, first ends the operation as failed, and the signals from that ending go out
// while m_activeDevice still holds the old value.
void DeviceController::setActiveDevice(DeviceBase* device)
{
    // A reader destroyed during its operation leaves both guarded pointers null; the operation must still end.
    const bool operationOrphaned = m_operationInProgress && m_operationDevice.isNull();
    // The orphan test is needed because a destroyed reader turns both guarded pointers null: with
    // device also null, the comparison sees null equal to null and would miss the operation that
    // is still open.
    if (m_operationInProgress && (device != m_activeDevice.data() || operationOrphaned)) {
        qWarning() << "Switching active device while operation is in progress on device:" << m_operationDevice.data();
        resetOperationState();
    }
    m_activeDevice = device;
}

// Acts on the reader it is given, which need not be the active one, and opens no operation. The
// call is only posted here; the outcome shows later in the reader's own state and signals.
void DeviceController::openDevicePort(DeviceBase* device)
{
    if (device)
        invokeOnDevice(device, "openPort");
}

// Not refused while an operation runs, unlike the requests that go through invokeWhenIdle.
void DeviceController::closeDevicePort(DeviceBase* device)
{
    if (device)
        invokeOnDevice(device, "closePort");
}

// Sets the atomic flag directly instead of posting a call, so a reader busy in a long loop can see
// it without first returning to its event loop. When idle, m_operationDevice is null and nothing
// happens.
void DeviceController::cancelDeviceOperation()
{
    if (DeviceBase* device = m_operationDevice.data())
        device->requestCancel();
}

void DeviceController::factoryReset()
{
    invokeWhenIdle("factoryReset");
}

void DeviceController::disableLed()
{
    invokeWhenIdle("disableLed");
}

void DeviceController::startPeripheral()
{
    // The emulation host calls this on its own thread; the operation state is only read on ours.
    if (QThread::currentThread() != thread()) {
        // The posted call enters this same method again on the controller's thread, where the
        // thread test fails and the request goes on.
        QMetaObject::invokeMethod(this, &DeviceController::startPeripheral, Qt::QueuedConnection);
        return;
    }
    invokeWhenIdle("startPeripheral");
}

void DeviceController::stopPeripheral()
{
    // The same hop as in startPeripheral. Since both are queued, a start and a stop sent one after
    // the other from one thread keep their order.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &DeviceController::stopPeripheral, Qt::QueuedConnection);
        return;
    }
    invokeWhenIdle("stopPeripheral");
}

// The whole cartridge read is opened as ReadGame, so only a completion that carries ReadGame ends
// it.
void DeviceController::readAllCartridgeData()
{
    if (!startOperation(DeviceProperties::ReadGame))
        return;
    // A slot on onOperationStart may already have reset the operation, which leaves
    // m_operationDevice null. The call then returns false, and the failure path does nothing more
    // because the state is idle.
    if (!invokeOnDevice(m_operationDevice.data(), "readAllCartridgeData"))
        failUnstartedOperation("readAllCartridgeData");
}

// A null data pointer is sent as an empty array. The size is passed on as given and is not
// compared with the length of the buffer.
void DeviceController::launch(DeviceProperties::Command command, QByteArray* data, qlonglong size)
{
    if (!startOperation(command))
        return;
    // The caller's buffer may go away as soon as we return; the posted call carries its own copy.
    const QByteArray copy = data ? *data : QByteArray();
    // The slot is looked up at run time by its name and argument types, so these must match
    // launch(Command, QByteArray, qlonglong). A mismatch is no compile error: it only makes the
    // call return false.
    if (!invokeOnDevice(m_operationDevice.data(), "launch", Q_ARG(DeviceProperties::Command, command),
                        Q_ARG(QByteArray, copy), Q_ARG(qlonglong, size)))
        failUnstartedOperation("launch");
}

// Posts up to three calls in a fixed order: the emulator flag, the vault look-up, then the write.
// The reader's event queue keeps that order, so the first two have run when the write begins.
void DeviceController::writeSave(QByteArray data, qulonglong size, bool emulatorRequest)
{
    if (!startOperation(DeviceProperties::WriteSave))
        return;
    // Called for false as well, so that an ordinary write clears the flag left by an earlier write
    // from the emulator.
    setEmulatorRequest(m_operationDevice.data(), emulatorRequest);
    if (emulatorRequest)
        watchGameSaveWrite(m_operationDevice.data());
    if (!invokeOnDevice(m_operationDevice.data(), "writeSave", Q_ARG(QByteArray, data), Q_ARG(qulonglong, size)))
        failUnstartedOperation("writeSave");
}

// Opened as WriteSave although it carries clock data too, so it completes, and is watched for a
// cut, just like a plain save write.
void DeviceController::writeSaveAndRTC(QByteArray data, qulonglong size, bool emulatorRequest, QByteArray rtcData)
{
    if (!startOperation(DeviceProperties::WriteSave))
        return;
    setEmulatorRequest(m_operationDevice.data(), emulatorRequest);
    if (emulatorRequest)
        watchGameSaveWrite(m_operationDevice.data());
    if (!invokeOnDevice(m_operationDevice.data(), "writeSaveAndRTC", Q_ARG(QByteArray, data), Q_ARG(qulonglong, size),
                        Q_ARG(QByteArray, rtcData)))
        failUnstartedOperation("writeSaveAndRTC");
}

// Without a cartridge it emits onOperationFail alone: no operation was entered, so neither a start
// nor an end goes with it.
void DeviceController::readSave()
{
    DeviceBase* device = m_activeDevice.data();
    if (!device)
        return;
    // Refused before the cartridge test, so a running operation never sees a stray ReadSave failure.
    if (m_operationInProgress) {
        qWarning() << "Cannot execute operation: operation in progress";
        return;
    }
    const Cartridge::ConstPtr cartridge = device->getCartridge();
    if (!cartridge) {
        qCritical() << "Cannot read save: no cartridge present";
        emit onOperationFail(DeviceProperties::ReadSave);
        return;
    }
    const bool hasRtc = cartridge->hasRtc;
    if (!startOperation(DeviceProperties::ReadSave))
        return;
    // The clock is read only when the cartridge has one and the flag is off. With hasRtc true and
    // RtcInSaveFileOff set, the result is true and readSaveAndVerify runs; with the flag clear,
    // readSaveAndRTC runs.
    const bool withoutClock = device->testOperationFlag(DeviceBase::RtcInSaveFileOff) || !hasRtc;
    const char* method = withoutClock ? "readSaveAndVerify" : "readSaveAndRTC";
    if (!invokeOnDevice(device, method))
        failUnstartedOperation(method);
}

// Enters no operation, so it is accepted while one runs and no completion is awaited for it.
void DeviceController::writeSaveToArchive(QByteArray data, qulonglong size)
{
    if (m_activeDevice)
        invokeOnDevice(m_activeDevice.data(), "writeSaveJustToArchive", Q_ARG(QByteArray, data),
                       Q_ARG(qulonglong, size));
}

// Posted without an idle test because it is meant for a read in progress, which picks it up when
// shouldAbort lets the reader's pending events run.
void DeviceController::stopReadGame()
{
    if (m_activeDevice)
        invokeOnDevice(m_activeDevice.data(), "stopReadGame");
}

void DeviceController::handleCartridgeConnected()
{
    handleCartridgeSignal(CartridgeConnected, &DeviceController::onCartridgeConnected);
}

void DeviceController::handleCartridgeDisconnected()
{
    handleCartridgeSignal(CartridgeDisconnected, &DeviceController::onCartridgeDisconnected);
}

void DeviceController::handleCartridgeCameraDetected()
{
    handleCartridgeSignal(CartridgeCameraDetected, &DeviceController::onCartridgeCameraDetected);
}

void DeviceController::handleCartridgeDataReady()
{
    handleCartridgeSignal(CartridgeDataReady, &DeviceController::onCartridgeDataReady);
}

// Relayed for the active reader whatever the command is; unlike a completion, it is not compared
// with m_currentCommand.
void DeviceController::handleOperationCheckpoint(DeviceProperties::Command command)
{
    if (isFromActiveDevice())
        emit onOperationCheckpoint(command);
}

void DeviceController::handleOperationProgress(DeviceProperties::Command command, float progress, QByteArray data)
{
    if (isFromActiveDevice())
        emit onOperationProgress(command, progress, data);
}

void DeviceController::handleOperationFail(DeviceProperties::Command command)
{
    completeOperation(command, true);
}

void DeviceController::handleOperationEnd(DeviceProperties::Command command)
{
    completeOperation(command, false);
}

// Usually confirms a start that startOperation has already announced, so onOperationStart is not
// emitted again. A start from the active reader while idle enters the state late and announces it
// here.
void DeviceController::handleOperationStart(DeviceProperties::Command command)
{
    if (m_operationInProgress && isSender(m_operationDevice.data())) {
        qDebug() << "Operation start confirmed from device for command:" << int(command);
        // A write refused for want of a cartridge announces no start of its own: only a begun write can be cut.
        if (command == DeviceProperties::WriteSave && m_gameSaveWrite.watched)
            m_gameSaveWrite.begun = true;
        return;
    }
    if (m_operationInProgress) {
        qWarning() << "Operation already in progress! Ignoring new operation start signal for command:" << int(command);
        return;
    }
    if (!isFromActiveDevice())
        return;
    qWarning() << "Unexpected operation start from device (state not set synchronously):" << int(command);
    enterOperation(command, m_activeDevice.data());
    emit onOperationStart(command);
}

void DeviceController::handleOperationUpdateUI(DeviceOperationStatus status, int value)
{
    if (isFromActiveDevice())
        emit onOperationUpdateUI(status, value);
}

void DeviceController::handleOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage type)
{
    if (isFromActiveDevice())
        emit onOperationAlert(title, message, type);
}

void DeviceController::handleGameInVault(bool isGameInVault)
{
    if (isFromActiveDevice())
        emit onGameInVault(isGameInVault);
}

void DeviceController::handleRegionLocked(bool isRegionLocked)
{
    if (isFromActiveDevice())
        emit onRegionLocked(isRegionLocked);
}

void DeviceController::handleDeviceReady()
{
    if (isFromActiveDevice())
        emit onReady();
}

// sender() is null outside a slot called by a signal, so a handler called directly counts as
// coming from no reader and its relay stays silent.
bool DeviceController::isSender(const DeviceBase* device) const
{
    // Only addresses are compared: a queued signal may arrive after its sender was deleted, so sender() is never
    // dereferenced. A live guarded pointer with the same address is that very reader.
    const QObject* origin = sender();
    return origin && device && origin == static_cast<const QObject*>(device);
}

bool DeviceController::isFromActiveDevice() const
{
    return isSender(m_activeDevice.data());
}

// For short requests that must not cut into an operation but do not open one themselves: the state
// stays idle after the call is posted, so a second such request is accepted at once.
void DeviceController::invokeWhenIdle(const char* method)
{
    if (!m_activeDevice)
        return;
    if (m_operationInProgress) {
        qWarning().noquote() << QStringLiteral("Cannot execute %1: operation in progress").arg(QLatin1String(method));
        return;
    }
    invokeOnDevice(m_activeDevice.data(), method);
}

// Runs on the controller's thread, since the test and the entry below are not guarded by a lock.
// Entering the state before the reader's call is even posted is what refuses a second request made
// in the meantime.
bool DeviceController::startOperation(DeviceProperties::Command command)
{
    if (m_operationInProgress) {
        qWarning() << "Cannot execute operation: operation in progress";
        return false;
    }
    DeviceBase* device = m_activeDevice.data();
    if (!device)
        return false;
    // The cancel flag stays set after the operation it was meant for, so without this the new
    // operation would stop at its first check.
    device->clearCancel();
    enterOperation(command, device);
    setOperationContext(true, commandName(command));
    emit onOperationStart(command);
    return true;
}

void DeviceController::enterOperation(DeviceProperties::Command command, DeviceBase* device)
{
    m_operationInProgress = true;
    m_currentCommand.exchange(command);
    m_operationDevice = device;
    // Gives each operation its own number, by which endOperation can tell whether a slot has
    // replaced the operation it is ending.
    ++m_operationGeneration;
    // Drops the watch of the previous operation. For this reason watchGameSaveWrite has to be
    // called after startOperation, not before.
    m_gameSaveWrite = {};
    disconnect(m_operationDeviceWatch);
    // Queued, so the handler runs from this thread's event loop after the reader has gone, when
    // m_operationDevice already reads as null.
    m_operationDeviceWatch = connect(device, &QObject::destroyed, this,
                                     &DeviceController::handleOperationDeviceDestroyed, Qt::QueuedConnection);
}

void DeviceController::completeOperation(DeviceProperties::Command command, bool failed)
{
    // A failing reader sends onOperationFail and then onOperationEnd. The first one completes the
    // operation here, so the second normally finds the command Idle and is dropped at this test.
    if (!m_operationInProgress || command != m_currentCommand.load()) {
        qWarning() << "Completion signal ignored: no matching operation for command:" << int(command);
        return;
    }
    // A mismatch is only logged and does not stop the completion. The sender is printed as a bare
    // address because it may already be deleted.
    if (!isSender(m_operationDevice.data())) {
        qWarning() << "Completion from unexpected sender (cross-thread signal):" << static_cast<const void*>(sender())
                   << "expected:" << m_operationDevice.data();
    }
    // A reader that still exists but is no longer active cannot complete the operation. If it was
    // destroyed, the pointer is null and the test lets its last queued completion through.
    if (m_operationDevice && m_operationDevice.data() != m_activeDevice.data()) {
        qWarning() << "Completion from non-active device, ignoring for safety";
        return;
    }

    // Comes before endOperation, which clears m_operationDevice, because the check needs that
    // reader to see whether it still holds a cartridge.
    endGameSaveWrite(command, failed, false);
    endOperation(command, failed);
}

// Ends the operation as failed without waiting for the reader. The command is read and the cancel
// is sent first, since returning to idle wipes both the command and the reader pointer.
void DeviceController::resetOperationState()
{
    if (!m_operationInProgress)
        return;
    qWarning() << "Resetting operation state - operation was in progress";
    const DeviceProperties::Command command = m_currentCommand.load();
    cancelDeviceOperation();
    endGameSaveWrite(command, true, true);
    endOperation(command, true);
}

// Slots on these signals may end this operation or start another, so the state is tested again
// after each one. If this is operation 5 and a slot resets it and starts number 6, the numbers
// differ and the function leaves, so number 6 is not closed by mistake.
void DeviceController::endOperation(DeviceProperties::Command command, bool failed)
{
    const quint64 generation = m_operationGeneration;
    if (failed)
        emit onOperationFail(command);
    if (!m_operationInProgress || generation != m_operationGeneration)
        return;
    // The state still counts as busy during this signal, so a slot that asks for a new operation
    // directly from it is refused.
    emit onOperationEnd(command);
    if (!m_operationInProgress || generation != m_operationGeneration)
        return;
    returnToIdle();
}

// The state is cleared before the replay, so that a slot on a replayed cartridge signal can start
// the next operation.
void DeviceController::returnToIdle()
{
    m_operationInProgress = false;
    m_currentCommand.exchange(DeviceProperties::Idle);
    m_operationDevice.clear();
    disconnect(m_operationDeviceWatch);
    setOperationContext(false, QStringLiteral("Idle"));
    replayDeferredCartridgeSignals();
}

void DeviceController::handleOperationDeviceDestroyed()
{
    // The notice is queued and can arrive late. It is ignored when the operation has already ended
    // or when a new one runs on a living reader.
    if (!m_operationInProgress || !m_operationDevice.isNull())
        return;
    qWarning() << "Operation reader was destroyed before its operation ended";
    resetOperationState();
}

// While an operation runs, only the kind of signal is stored, in order of arrival and with repeats
// kept. The sender test is made now because sender() would no longer name the reader at replay
// time.
void DeviceController::handleCartridgeSignal(DeferredSignal kind, CartridgeSignal signal)
{
    if (!isFromActiveDevice())
        return;
    if (m_operationInProgress) {
        qWarning() << "Deferring cartridge signal - operation in progress";
        m_deferredSignals.append(kind);
        return;
    }
    emit(this->*signal)();
}

void DeviceController::replayDeferredCartridgeSignals()
{
    // Taken out first: a slot on a replayed signal may start an operation, whose own held-back signals must wait
    // for that operation's end rather than join this replay.
    const QList<DeferredSignal> pending = std::exchange(m_deferredSignals, {});
    // Goes through the list taken out above to its end, in arrival order, even when a slot on one
    // of the signals starts an operation.
    for (const DeferredSignal kind : pending) {
        switch (kind) {
        case CartridgeConnected:
            qInfo() << "Replaying deferred cartridge connected signal";
            emit onCartridgeConnected();
            break;
        case CartridgeDisconnected:
            qInfo() << "Replaying deferred cartridge disconnected signal";
            emit onCartridgeDisconnected();
            break;
        case CartridgeCameraDetected:
            qInfo() << "Replaying deferred cartridge camera detected signal";
            emit onCartridgeCameraDetected();
            break;
        case CartridgeDataReady:
            qInfo() << "Replaying deferred cartridge data ready signal";
            emit onCartridgeDataReady();
            break;
        }
    }
}

// True means only that the call was posted, not that it ran or succeeded. The slot's return value
// is lost in a queued call, so results have to come back as signals.
bool DeviceController::invokeOnDevice(DeviceBase* device, const char* method, QGenericArgument a0, QGenericArgument a1,
                                      QGenericArgument a2)
{
    if (!device)
        return false;
    return QMetaObject::invokeMethod(device, method, Qt::QueuedConnection, a0, a1, a2);
}

// onOperationStart is already out by now, so listeners must get a failure and an end. Without the
// reset the state would stay busy and refuse every later operation.
void DeviceController::failUnstartedOperation(const char* method)
{
    qCritical() << "Failed to invoke" << method << "on the reader; ending the operation";
    resetOperationState();
}

void DeviceController::setEmulatorRequest(DeviceBase* device, bool on)
{
    if (!device)
        return;
    // The flag word belongs to the reader's thread. Posted ahead of the operation's own call, it is set before
    // that call runs without the GUI thread writing into the reader while the reader thread reads it.
    if (device->thread() == QThread::currentThread()) {
        device->setOperationFlag(DeviceBase::EmulatorRequest, on);
        return;
    }
    QPointer<DeviceBase> guarded(device);
    QMetaObject::invokeMethod(
        device,
        [guarded, on]() {
            if (guarded)
                guarded->setOperationFlag(DeviceBase::EmulatorRequest, on);
        },
        Qt::QueuedConnection);
}

// Needs a living reader and an operation that has just been entered. The write counts as begun
// only when the reader announces it, which handleOperationStart records.
void DeviceController::watchGameSaveWrite(DeviceBase* device)
{
    // The archive is the reader thread's. The look-up is queued ahead of the write's own call, so its answer is there
    // before the reader can announce the write.
    auto folder = std::make_shared<QPromise<QString>>();
    m_gameSaveWrite = {true, false, folder->future()};
    folder->start();
    // The reader is also the context object, so Qt discards the posted call if the reader is
    // destroyed first, and the plain pointer is not used after its end. The future then holds no
    // result.
    QMetaObject::invokeMethod(
        device,
        [device, folder] {
            // An empty name adds no result, which lets endGameSaveWrite choose its fallback by the
            // result count alone.
            if (const QString vault = device->vaultFolder(); !vault.isEmpty())
                folder->addResult(vault);
            folder->finish();
        },
        Qt::QueuedConnection);
}

// Tells the user about an emulator save write that was begun and then lost with its reader. A
// write that failed before the reader announced it is passed over, since nothing was cut.
void DeviceController::endGameSaveWrite(DeviceProperties::Command command, bool failed, bool readerGone)
{
    // The watch is taken out before any test, so one write can raise at most one notice.
    const GameSaveWrite write = std::exchange(m_gameSaveWrite, {});
    if (command != DeviceProperties::WriteSave || !failed || !write.begun)
        return;
    // A reader that fails the write while it still holds the cartridge answered: the write went wrong on a cartridge
    // it still reads, and the game goes on writing. A port error drops the cartridge before the failure is sent.
    const DeviceBase* reader = m_operationDevice.data();
    if (!readerGone && reader && reader->getCartridge())
        return;
    // The count is read without waiting, so this thread does not block on a look-up that never
    // ran. With no result, the message names the vault folder under the application's data path
    // instead.
    const QString folder = write.vaultFolder.resultCount() > 0
                               ? write.vaultFolder.resultAt(0)
                               : QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault"));
    qWarning().noquote() << "The game's save write was cut off by the reader; the newest save is in the vault:"
                         << folder;
    // The game ends with its reader and the main window with it: the entry waits in its list, its toast until closed,
    // for the user who plugs the reader in again, while the window that shows meanwhile tells it at once.
    const QString title = tr("Save Write Interrupted");
    const QString message =
        tr("The reader stopped answering or was unplugged while the game's save was being written to the cartridge, "
           "so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1")
            .arg(QDir::toNativeSeparators(folder));
    NotificationService::instance()->addNotification(title, message, {}, QString(), true, 0);
    // Both callers run this before endOperation, so the notice reaches listeners ahead of
    // onOperationFail for the same write.
    emit onGameSaveWriteCut(title, message);
}
