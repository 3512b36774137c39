#pragma once

#include "device/DeviceBase.h"
#include "device/DeviceOperationStatus.h"
#include "device/DeviceProperties.h"
#include "device/ErrorMessages.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>

// The one way the rest of the program asks the active reader to do something. Lives on the GUI thread: its slots
// run there and its signals are emitted there. It reaches the reader (on "ActiveDeviceThread") only by queued
// invocation, runs at most one read or write operation at a time, passes on the active reader's signals only, and
// holds back the reader's cartridge signals while an operation runs, replaying them in order after its end.
class DeviceController : public QObject
{
    Q_OBJECT

public:
    enum DeferredSignal : uint8_t
    {
        CartridgeConnected = 0,
        CartridgeDisconnected = 1,
        CartridgeCameraDetected = 2,
        CartridgeDataReady = 3,
    };
    Q_ENUM(DeferredSignal)

    explicit DeviceController(QObject* parent = nullptr);
    ~DeviceController() override;

    void connectDeviceSignals(DeviceBase* device);
    void disconnectDeviceSignals(DeviceBase* device);
    void setActiveDevice(DeviceBase* device);
    void openDevicePort(DeviceBase* device);
    void closeDevicePort(DeviceBase* device);
    void cancelDeviceOperation();

    bool isOperationInProgress() const { return m_operationInProgress; }
    DeviceProperties::Command getCurrentCommand() const { return m_currentCommand.load(); }
    DeviceBase* getActiveDevice() const { return m_activeDevice.data(); }

    static QString commandName(DeviceProperties::Command command);

signals:
    void onCartridgeConnected();
    void onCartridgeDisconnected();
    void onCartridgeCameraDetected();
    void onCartridgeDataReady();
    void onOperationCheckpoint(DeviceProperties::Command command);
    void onOperationProgress(DeviceProperties::Command command, float progress, QByteArray data);
    void onOperationFail(DeviceProperties::Command command);
    void onOperationEnd(DeviceProperties::Command command);
    void onOperationStart(DeviceProperties::Command command);
    void onOperationUpdateUI(DeviceOperationStatus status, int value);
    void onOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage type);
    void onGameInVault(bool isGameInVault);
    void onRegionLocked(bool isRegionLocked);
    void onSaveBackupFailed(QString vaultFolder);
    void onSaveBackedUp();
    // A game's save write cut by its reader, with the texts of its notification entry: the window that tells the
    // user is the desktop's to choose, as the main window goes with the reader.
    void onGameSaveWriteCut(QString title, QString message);
    void onReady();

public slots:
    void factoryReset();
    void disableLed();
    void readAllCartridgeData();
    void launch(DeviceProperties::Command command, QByteArray* data, qlonglong size);
    void writeSave(QByteArray data, qulonglong size, bool emulatorRequest);
    void writeSaveAndRTC(QByteArray data, qulonglong size, bool emulatorRequest, QByteArray rtcData);
    void readSave();
    void writeSaveToArchive(QByteArray data, qulonglong size);
    void stopReadGame();
    void startPeripheral();
    void stopPeripheral();

    void handleCartridgeConnected();
    void handleCartridgeDisconnected();
    void handleCartridgeCameraDetected();
    void handleCartridgeDataReady();
    void handleOperationCheckpoint(DeviceProperties::Command command);
    void handleOperationProgress(DeviceProperties::Command command, float progress, QByteArray data);
    void handleOperationFail(DeviceProperties::Command command);
    void handleOperationEnd(DeviceProperties::Command command);
    void handleOperationStart(DeviceProperties::Command command);
    void handleOperationUpdateUI(DeviceOperationStatus status, int value);
    void handleOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage type);
    void handleGameInVault(bool isGameInVault);
    void handleRegionLocked(bool isRegionLocked);
    void handleDeviceReady();

private:
    using CartridgeSignal = void (DeviceController::*)();

    bool isFromActiveDevice() const;
    bool isSender(const DeviceBase* device) const;
    bool startOperation(DeviceProperties::Command command);
    void enterOperation(DeviceProperties::Command command, DeviceBase* device);
    void completeOperation(DeviceProperties::Command command, bool failed);
    void resetOperationState();
    // Emits the failure (when failed) and the end; a slot on either may already have ended or replaced the operation.
    void endOperation(DeviceProperties::Command command, bool failed);
    void returnToIdle();
    void handleOperationDeviceDestroyed();
    void handleCartridgeSignal(DeferredSignal kind, CartridgeSignal signal);
    void replayDeferredCartridgeSignals();
    // A control command for the active reader, refused (with a warning) while an operation runs.
    void invokeWhenIdle(const char* method);
    // Queued invocation by name; false when the reader has no such slot (the caller then ends what it started).
    bool invokeOnDevice(DeviceBase* device, const char* method, QGenericArgument a0 = QGenericArgument(),
                        QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument());
    void failUnstartedOperation(const char* method);
    void setEmulatorRequest(DeviceBase* device, bool on);
    void watchGameSaveWrite(DeviceBase* device);
    // At the end of an operation, before its signals: tells the user of a game's save write that the reader began and
    // that ended with the reader gone (readerGone) or its cartridge dropped by a port error.
    void endGameSaveWrite(DeviceProperties::Command command, bool failed, bool readerGone);

    QPointer<DeviceBase> m_activeDevice;
    QPointer<DeviceBase> m_operationDevice;
    bool m_operationInProgress = false;
    std::atomic<DeviceProperties::Command> m_currentCommand{DeviceProperties::Idle};
    QList<DeferredSignal> m_deferredSignals;
    // Bumped on every entry into an operation: a slot run from our own emission may end it and start another.
    quint64 m_operationGeneration = 0;
    QMetaObject::Connection m_operationDeviceWatch;
    // The running save write of the game (not the manage page's upload, which tells its own end): whether the reader
    // announced its start, and the save's vault folder, which the reader's thread looks up before the write runs.
    struct GameSaveWrite
    {
        bool watched = false;
        bool begun = false;
        QFuture<QString> vaultFolder;
    };
    GameSaveWrite m_gameSaveWrite;
};
