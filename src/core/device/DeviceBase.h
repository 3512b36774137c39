#pragma once

#include "device/Cartridge.h"
#include "device/CartridgeHolder.h"
#include "device/CartridgeProperties.h"
#include "device/DataIntegrity.h"
#include "device/DeviceOperationStatus.h"
#include "device/DeviceProperties.h"
#include "device/ErrorMessages.h"
#include "device/FlashcartDetectionResult.h"
#include "services/UpdateMetadata.h"
#include "services/VersionProperties.h"
#include "services/VidPidPairs.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

class Archive;
class GBCameraController;
class OperationScope;

// The abstract cartridge reader. Lives on "ActiveDeviceThread"; every slot runs there. The GUI and emulation threads
// only read the identity getters and the cartridge, and set the busy flag and the cancel flag.
class DeviceBase : public QObject
{
    Q_OBJECT

private:
    // Written on the reader's thread (and the region lock on the GUI thread), read from the GUI and emulation threads:
    // every access goes through identityField/setIdentityField under one lock.
    struct Identity
    {
        bool isPortOpen = false;
        bool regionLock = false;
        bool isCameraCapable = false;
        bool isRtcSupported = false;
        bool isConnectionEstablished = false;
        bool propertiesRead = false;
        uint16_t vendorId = 0;
        VidPidPairs::Pid productId = static_cast<VidPidPairs::Pid>(0);
        int systemCode = -1;
        uint8_t boardRevision = 0;
        QString serialNumber = QStringLiteral("CV_MOCKED_DEVICE");
        VersionProperties::Version coreFirmwareVersion{VersionProperties::CoreFirmware, 0, 0, 0};
        VersionProperties::Version deviceFirmwareVersion{VersionProperties::ReaderFirmware, 0, 0, 0};
    };

    template <typename T> T identityField(T Identity::*field) const
    {
        QMutexLocker locker(&m_identityLock);
        return m_identity.*field;
    }
    template <typename T> void setIdentityField(T Identity::*field, T value)
    {
        QMutexLocker locker(&m_identityLock);
        m_identity.*field = std::move(value);
    }

public:
    enum OperationFlag : uint16_t
    {
        ArchiveFirst = 0x002,
        EmulatorRequest = 0x004,
        RtcInSaveFileOff = 0x008,
        Nested = 0x010,
        AcceptMismatch = 0x020,
        SaveReadVerifyOff = 0x040,
        HomebrewVerifyOff = 0x080,
        EmulatorSaveVerifyOff = 0x100,
        SaveWriteVerifyOff = 0x200,
    };
    Q_ENUM(OperationFlag)

    explicit DeviceBase(const bool& regionLock);
    ~DeviceBase() override;

    bool isBusy() const { return m_isBusy.load(std::memory_order_acquire); }
    // Any thread: the cartridge as it is now (null without one); the snapshot stays valid while it is held.
    Cartridge::ConstPtr getCartridge() const { return m_cartridgeHolder.snapshot(); }
    VidPidPairs::Pid getProductId() const { return identityField(&Identity::productId); }
    uint16_t getVendorId() const { return identityField(&Identity::vendorId); }
    QString getSerialNumber() const { return identityField(&Identity::serialNumber); }
    uint8_t getBoardRevision() const { return identityField(&Identity::boardRevision); }
    int getSystemCode() const { return identityField(&Identity::systemCode); }
    VersionProperties::Version getCoreFirmwareVersion() const { return identityField(&Identity::coreFirmwareVersion); }
    VersionProperties::Version getDeviceFirmwareVersion() const
    {
        return identityField(&Identity::deviceFirmwareVersion);
    }
    uint16_t getOperationFlags() const { return m_operationFlags.load(std::memory_order_acquire); }
    bool isRtcSupported() const { return identityField(&Identity::isRtcSupported); }
    bool isCameraCapable() const { return identityField(&Identity::isCameraCapable); }
    bool isRegionLocked() const { return identityField(&Identity::regionLock); }
    bool propertiesRead() const { return identityField(&Identity::propertiesRead); }
    bool isPortOpen() const { return identityField(&Identity::isPortOpen); }
    bool isConnectionEstablished() const { return identityField(&Identity::isConnectionEstablished); }
    bool isCancelRequested() const { return m_cancelRequested.load(std::memory_order_acquire); }
    int getProgressInterval() const { return m_progressInterval; }
    Archive* getArchive() const { return m_archive; }
    GBCameraController* getCameraController() const { return m_cameraController; }

    QString getProductName() const;
    QString getDeviceType() const;
    QString getShortProductName() const;
    QString getDeviceTypePrefix() const;

    void reloadOperationFlags(bool fromSettings);
    void setOperationFlag(OperationFlag bit, bool on);
    bool testOperationFlag(OperationFlag bit) const;

    void requestCancel() { m_cancelRequested.store(true, std::memory_order_release); }
    void clearCancel() { m_cancelRequested.store(false, std::memory_order_release); }

    // Lets the thread's pending events run (a queued stopReadGame, a device error), then tells a long loop to stop.
    // A save write runs no events and stops only when the reader fails.
    bool shouldAbort();

    void setBusy(const bool& busy) { m_isBusy.store(busy, std::memory_order_release); }
    void setRegionLock(const bool& regionLock);
    void setProgressInterval(int interval) { m_progressInterval = interval > 0 ? interval : 1; }

    QByteArray getCameraFrame() const;
    QByteArray adjustRTCForTimeDifference(const QByteArray& rtcData);

    virtual QString getPortName() const = 0;
    virtual bool isStreaming() const { return false; }

signals:
    void onReady();
    void onDeviceError(QString error, QString portName);
    // The port exists but this user may not open it (on Linux: not in the group that owns the device node).
    void onDevicePermissionDenied(QString portName);
    void onConnectionEstablished();
    void onCartridgeConnected();
    void onCartridgeDisconnected();
    void onCartridgeCameraDetected();
    void onCartridgeDataReady();
    void onOperationStart(DeviceProperties::Command command);
    void onOperationCheckpoint(DeviceProperties::Command command);
    void onOperationProgress(DeviceProperties::Command command, float progress, QByteArray data = QByteArray());
    void onOperationFail(DeviceProperties::Command command);
    void onOperationEnd(DeviceProperties::Command command);
    void onOperationUpdateUI(DeviceOperationStatus status, int value = 0);
    void onOperationAlert(QString title, QString message,
                          ErrorMessages::ExtraMessage extraMessage = ErrorMessages::NoExtraMessage);
    void onGameInVault(bool isGameInVault);
    void onRegionLocked(bool isRegionLocked);
    // A save copy could not be stored in the vault (the folder named here); the operation's own result stands.
    void onSaveBackupFailed(QString vaultFolder);
    // A save copy was stored in the vault (or was there already).
    void onSaveBackedUp();
    // The user chose to play the current cartridge's game although it failed the integrity check.
    void onGameIntegrityAccepted();

public slots:
    virtual void startTimer();
    virtual void stopTimer();
    virtual void handleError(QString error);
    virtual void handleOperationStart(DeviceProperties::Command command);
    virtual void handleOperationProgress(DeviceProperties::Command command, float progress);
    virtual void handleOperationEnd(DeviceProperties::Command command);
    virtual void handleDFUModeEntryRequest(QString portName, UpdateMetadata::DeviceUpdateType type);
    virtual void openPort() = 0;
    virtual void closePort() = 0;
    virtual bool probeCartridge() = 0;
    virtual FlashcartDetectionResult detectFlashcart();
    virtual void launch(DeviceProperties::Command command, QByteArray data, qlonglong size);
    virtual void readAllCartridgeData();
    // Reader's thread, while no operation runs: marks the current cartridge's game as accepted, then tells so.
    void acceptGameIntegrity();
    virtual DataIntegrity readGame() = 0;
    virtual DataIntegrity readSave() = 0;
    virtual DataIntegrity readRTC() = 0;
    virtual DataIntegrity writeGame(QByteArray data, qulonglong size) = 0;
    virtual DataIntegrity writeSave(QByteArray data, qulonglong size) = 0;
    virtual DataIntegrity writeRTC(QByteArray rtcData) = 0;
    virtual DataIntegrity startPeripheral() = 0;
    virtual DataIntegrity stopPeripheral() = 0;
    virtual DataIntegrity usePeripheral() = 0;
    virtual DataIntegrity readSaveAndVerify();
    virtual DataIntegrity readSaveAndRTC();
    virtual DataIntegrity writeSaveAndRTC(QByteArray data, qulonglong size, QByteArray rtcData);
    virtual bool rebootSysDfu() = 0;
    virtual bool rebootAppDfu() = 0;
    virtual bool disableLed() = 0;
    virtual bool factoryReset() = 0;
    // True when the copy is in the vault.
    virtual bool writeSaveJustToArchive(QByteArray data, qulonglong size);
    virtual void setInitialCartridgeProbeTimer() = 0;
    virtual void setDefaultDetectedCartridgeProbeTimer() = 0;

    void stopReadGame();
    void handleCartridgeConnected();
    void handleCartridgeDisconnected();
    void handleCartridgeCameraDetected();
    bool checkSaveDataIntegrity(QByteArray data);
    bool checkGameDataIntegrity(QByteArray data);
    // The full path of the folder where the current cartridge's save copies are kept; empty without a cartridge or an
    // archive. Reader thread only: the archive is its own.
    QString vaultFolder() const;

protected:
    void setPortOpen(bool open) { setIdentityField(&Identity::isPortOpen, open); }
    void setConnectionEstablished(bool established)
    {
        setIdentityField(&Identity::isConnectionEstablished, established);
    }
    void setVendorId(uint16_t vendorId) { setIdentityField(&Identity::vendorId, vendorId); }
    void setProductId(VidPidPairs::Pid productId) { setIdentityField(&Identity::productId, productId); }
    void setSerialNumber(const QString& serialNumber) { setIdentityField(&Identity::serialNumber, serialNumber); }
    void setSystemCode(int systemCode) { setIdentityField(&Identity::systemCode, systemCode); }
    void setBoardRevision(uint8_t revision) { setIdentityField(&Identity::boardRevision, revision); }
    void setCoreFirmwareVersion(const VersionProperties::Version& version)
    {
        setIdentityField(&Identity::coreFirmwareVersion, version);
    }
    void setDeviceFirmwareVersion(const VersionProperties::Version& version)
    {
        setIdentityField(&Identity::deviceFirmwareVersion, version);
    }
    void setRtcSupported(bool supported) { setIdentityField(&Identity::isRtcSupported, supported); }
    void setCameraCapable(bool capable) { setIdentityField(&Identity::isCameraCapable, capable); }

    // Queued slots (a timer tick, a deferred step) can run inside an operation's shouldAbort; a second command must
    // never be sent into a running transaction. Reader's thread only.
    bool refuseInsideTransaction(const char* what) const;
    // Marks a command as on the wire until the returned guard goes out of scope.
    [[nodiscard]] auto enterTransaction()
    {
        m_inTransaction = true;
        return qScopeGuard([this] { m_inTransaction = false; });
    }

    virtual void connectSignals();
    virtual void connectCartridgeSignals();
    virtual void disconnectSignals();
    virtual void disconnectCartridgeSignals();
    virtual void startPeripheralTimer() = 0;
    virtual void stopPeripheralTimer() = 0;

    // Reader's thread only. Operations ask again after every step that can run events: a device error drops the
    // cartridge in the middle of an operation.
    Cartridge::Ptr cartridge() const { return m_cartridgeHolder.current(); }
    bool hasCartridge() const { return m_cartridgeHolder.current() != nullptr; }
    // Publishes `next` and hands back the cartridge it replaces (its signals still connected).
    Cartridge::Ptr replaceCartridge(Cartridge::Ptr next);
    void sleepOnDeviceThread(int milliseconds);

    // Shared by the serial readers; the dialects differ only on the wire.
    // After the firmware versions are stored: crash-report identity, capabilities, propertiesRead.
    void recordReaderProperties();
    void forgetReaderProperties();
    // A port error ends what runs and drops the cartridge; the next good signature builds it again.
    void dropCartridgeOnError(const QString& error);
    void startPeripheralPolling(int intervalMs);
    void stopPeripheralPolling();
    void markConnectionEstablished();
    // Drops the cartridge and camera of the previous signature and remembers the new one.
    void forgetCartridgeFor(const QByteArray& signature);
    Cartridge::Ptr installCartridge(const SignatureData& signature);
    // With ArchiveFirst: the archived copy of the game, when there is one that verifies; emits onGameInVault.
    bool takeGameFromArchive(Cartridge& cart, const QString& key);
    // What a game read whose MD5 differs from the expected one tells: the serial readers alert the user (unless the
    // read was archive-first), the simulated reader only logs.
    enum class MismatchReport
    {
        AlertUser,
        LogOnly,
    };
    // Verifies a read game against its expected MD5 (exactly: the archive compares the same way) and archives it.
    void verifyReadGame(Cartridge& cart, const QString& key, bool archiveFirst, bool fromArchive,
                        MismatchReport report = MismatchReport::AlertUser);
    // The end of a game read: the cartridge may have gone while the data came in.
    DataIntegrity finishGameRead(OperationScope& operation, const QString& key, bool archiveFirst, bool fromArchive,
                                 MismatchReport report = MismatchReport::AlertUser);
    // Ends a homebrew upload whose command the reader did not take.
    DataIntegrity failHomebrewUpload(OperationScope& operation, const QByteArray& data);
    DataIntegrity failEmptyHomebrewUpload(OperationScope& operation, const QByteArray& data);
    // A homebrew upload stopped part way (a quit, a cancel): the run log keeps how far it got.
    static void logHomebrewUploadCut(qulonglong written, qulonglong total);
    // False after the operation was failed and the user alerted.
    bool verifyWrittenSave(OperationScope& operation, const Cartridge& cart, const QByteArray& sent,
                           qsizetype givenSize);
    bool supportsClock(const Cartridge& cart) const;
    // The end of a clock read: the reply goes into the cartridge, which may have gone while the command ran.
    DataIntegrity takeClockReply(const QByteArray& reply);
    // The operation front announces a save write before its queued call runs; a cartridge gone by then must still
    // end that operation (unless nested), or the front stays busy and refuses every later save.
    DataIntegrity failWriteWithoutCartridge(const QByteArray& data);
    // The same for a save write refused because the process is ending (CartridgeSaveWrites closed): nothing is sent.
    DataIntegrity failRefusedWrite(const QByteArray& data);
    void alertUnstableConnection(const QString& operation);
    // Stores a copy of the save in the cartridge's vault folder (a folder of its own for a game the database does not
    // know); a copy that could not be stored is reported with onSaveBackupFailed.
    bool backUpSave(const Cartridge& cart, const QByteArray& data);
    // Reads the cartridge's save and keeps it in the vault; false when it could not be read or kept.
    bool keepSaveBeforeUpload();
    // Emits onOperationProgress and onOperationUpdateUI for one step of a transfer.
    void reportProgress(DeviceProperties::Command command, float progress, const QByteArray& data,
                        DeviceOperationStatus status);

    QByteArray m_lastSignature = QByteArray(64, '\0');
    FlashcartDetectionResult m_flashcartResult;
    QTimer* m_probeTimer = nullptr;
    CartridgeHolder m_cartridgeHolder;
    Archive* m_archive = nullptr;
    int m_progressInterval = 25;
    bool m_stopReadRequested = false;
    bool m_inTransaction = false;
    QTimer* m_peripheralTimer = nullptr;

    // Only the reader's thread sets or drops the controller (deleteLater, then null) and reads the pointer plainly;
    // the emulation thread reads frames through latestFrame. Setting takes the lock a frame copy holds, so a dropped
    // controller is nulled before its deferred deletion can run and no frame copy is still inside it.
    class CameraControllerSlot
    {
    public:
        CameraControllerSlot() = default;
        CameraControllerSlot(const CameraControllerSlot&) = delete;
        CameraControllerSlot& operator=(const CameraControllerSlot&) = delete;

        CameraControllerSlot& operator=(GBCameraController* controller);
        operator GBCameraController*() const { return m_controller; }
        GBCameraController* operator->() const { return m_controller; }
        // Any thread: the controller's latest frame, empty without a controller.
        QByteArray latestFrame() const;

    private:
        GBCameraController* m_controller = nullptr;
        mutable QMutex m_lock;
    };
    CameraControllerSlot m_cameraController;

private:
    friend class OperationScope;

    VidPidPairs::VidPid vidPid() const;
    // The bookkeeping behind OperationScope: one open operation, ended once, so a failure already reported by an
    // inner step is not reported twice.
    void openOperation(DeviceProperties::Command command, bool emitStart);
    void closeOperation(DeviceProperties::Command command, bool ok);
    bool isOperationOpen(DeviceProperties::Command command) const;
    // Emits onOperationFail then onOperationEnd; closes the operation this reader announced for the command.
    void failOperation(DeviceProperties::Command command);

    QList<QMetaObject::Connection> m_signalConnections;
    QList<QMetaObject::Connection> m_cartridgeConnections;
    QMetaObject::Connection m_peripheralConnection;
    std::optional<DeviceProperties::Command> m_openOperation;
    std::atomic<bool> m_isBusy{false};
    std::atomic<bool> m_cancelRequested{false};
    // The GUI thread reads the flags while the reader's thread changes them between operations.
    std::atomic<uint16_t> m_operationFlags{0};
    mutable QMutex m_identityLock;
    Identity m_identity;
};
