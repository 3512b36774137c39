#pragma once

#include "device/DeviceBase.h"
#include "device/ReaderSerialPort.h"

#include <QSerialPortInfo>

#include <optional>

// What the two serial dialects share: the reader's USB identity, its port, the blocking wire primitives, the probe
// and camera timers, the guards in front of a clock command and the bounds of a save transfer. The dialects add
// what differs on the wire. Lives on "ActiveDeviceThread"; all blocking serial I/O happens there.
class DeviceSerial : public DeviceBase
{
    Q_OBJECT

public:
    static constexpr uint32_t DefaultTimeoutMs = 2000;
    static constexpr int PeripheralIntervalMs = 33;
    static constexpr int ClockBlockSize = 64;

    ~DeviceSerial() override;

    QString getPortName() const override;

public slots:
    void handleError(QString error) override;
    void openPort() override;
    void closePort() override;

    void setInitialCartridgeProbeTimer() override;
    void setDefaultDetectedCartridgeProbeTimer() override;

    DataIntegrity readSave() override;
    DataIntegrity writeSave(QByteArray data, qulonglong size) override;

    QByteArray read(uint32_t size, uint32_t timeout = DefaultTimeoutMs, bool skipSizeCheck = false);
    // The data when every byte went out, else empty; the legacy dialect also waits for the acknowledgement.
    virtual QByteArray write(QByteArray data, uint32_t timeout = DefaultTimeoutMs);
    bool sendCommand(DeviceProperties::Command command = DeviceProperties::Idle,
                     CartridgeProperties::Chip::Enum saveChip = CartridgeProperties::Chip::None, uint32_t romSize = 0,
                     uint32_t saveSize = 0);
    bool sendCommand(DeviceProperties::Command command, QByteArray data);

protected:
    struct ProbeIntervals
    {
        int initialMs;
        int detectedMs;
    };

    // greeting starts the construction log line, readErrorText the log line of a failed blocking read.
    DeviceSerial(const QSerialPortInfo& port, const bool& regionLock, const char* greeting, const char* readErrorText,
                 ProbeIntervals intervals);

    void startPeripheralTimer() override;
    void stopPeripheralTimer() override;

    ReaderSerialPort& port() { return m_port; }
    bool sendSimpleCommand(DeviceProperties::Command command);

    // Before a clock command: the answer to give without sending it (no cartridge, no clock on this reader or this
    // platform, another transaction running), or nothing when the command may go out.
    std::optional<DataIntegrity> clockCommandShortcut(const char* what, const DataIntegrity& withoutCartridge);
    void reportClockWriteNotSent();
    // The reader takes exactly one block; longer input would spill into the next command.
    static QByteArray clockBlock(const QByteArray& rtcData);

    // The dialect's part of a save read and write: the transfer of saveSize bytes on the wire. Nothing (and the
    // operation ended as the failure needs) when it failed.
    virtual std::optional<QByteArray> receiveSave(OperationScope& operation, const Cartridge& cart,
                                                  uint32_t saveSize) = 0;
    virtual bool sendSave(OperationScope& operation, const Cartridge& cart, const QByteArray& save) = 0;
    // The reader did not take the save write's command.
    void failSaveWriteCommand(OperationScope& operation);

private:
    static void logSaveTransfer(const char* verb, const Cartridge& cart, uint32_t size);
    DataIntegrity writeAndVerifySave(QByteArray data, qulonglong size);
    // The length a save write sends: never more than the caller gave nor than a save can be; a size of 0 with data
    // means the cartridge's save size.
    static uint32_t saveWriteLength(const Cartridge& cart, const QByteArray& data, qulonglong size);

    QSerialPortInfo m_portInfo;
    ReaderSerialPort m_port;
    ProbeIntervals m_intervals;
};
