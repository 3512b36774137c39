#pragma once

#include "device/DeviceSerial.h"

// A reader speaking the legacy serial dialect: every block the host writes is answered by a 64-byte
// acknowledgement; game and save come back in 256-byte packets. Lives on "ActiveDeviceThread"; all blocking serial
// I/O happens there.
class DeviceHardware : public DeviceSerial
{
    Q_OBJECT

public:
    static constexpr int SignatureSize = 256;
    static constexpr int PacketSize = 256;
    static constexpr int BlockSize = 64;
    static constexpr int AcknowledgementSize = 64;
    static constexpr int PacketsPerGo = 64;
    static constexpr int BlocksPerGo = 256;
    static constexpr int CameraPackets = 14;
    static constexpr int CaptureBlockSize = 58;
    static constexpr uint32_t FirstSaveBlockTimeoutMs = 20000;
    static constexpr qint64 EraseTimeLimitMs = 420000;
    static constexpr int InitialProbeIntervalMs = 1500;
    static constexpr int DetectedProbeIntervalMs = 2000;

    DeviceHardware(const QSerialPortInfo& port, const bool& regionLock);

    // The capture block of a UsePeripheral packet, from the camera controller's current settings.
    static QByteArray buildCaptureBlock(const GBCameraController* controller);

public slots:
    bool probeCartridge() override;
    void storeDeviceProperties(QByteArray res);

    DataIntegrity readGame() override;
    DataIntegrity readRTC() override;
    DataIntegrity writeGame(QByteArray data, qulonglong size) override;
    DataIntegrity writeRTC(QByteArray rtcData) override;
    DataIntegrity startPeripheral() override;
    DataIntegrity stopPeripheral() override;
    DataIntegrity usePeripheral() override;
    bool rebootSysDfu() override;
    bool rebootAppDfu() override;
    bool disableLed() override;
    bool factoryReset() override;

    // Every block the host writes is answered by a 64-byte acknowledgement: the data when both went through.
    QByteArray write(QByteArray data, uint32_t timeout = DefaultTimeoutMs) override;

protected:
    std::optional<QByteArray> receiveSave(OperationScope& operation, const Cartridge& cart, uint32_t saveSize) override;
    bool sendSave(OperationScope& operation, const Cartridge& cart, const QByteArray& save) override;
};
