#pragma once

#include "device/DeviceBase.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdint>

// A reader without hardware: one cartridge whose game comes from a ROM image file and whose save comes from the
// ".sav" file beside it. It answers the signature probe with a signature built from the ROM header, so the cartridge
// model and the game database see it as a real cartridge, and imitates a transfer's timing and progress reports.
// A save written to it replaces the ".sav" file whole; a game written to it stays in memory (and in the archive), and
// so does the save of such a game.
class DeviceMocked : public DeviceBase
{
    Q_OBJECT

public:
    static constexpr int SignatureRecordSize = 32;
    static constexpr int HeaderSize = 65535;
    static constexpr int PacketSize = 256;
    static constexpr int BlockSize = 64;
    static constexpr int InitialProbeIntervalMs = 1500;
    static constexpr int DetectedProbeIntervalMs = 2000;

    DeviceMocked(const QString& type, const QString& romPath, const bool& regionLock);
    ~DeviceMocked() override;

    QString getPortName() const override;

    // Simulated time per transfer step and for the flash erase before a game write (tests shorten them).
    void setPacketDelayMs(int milliseconds) { m_packetDelayMs = milliseconds < 0 ? 0 : milliseconds; }
    void setEraseDelayMs(int milliseconds) { m_eraseDelayMs = milliseconds < 0 ? 0 : milliseconds; }
    QString getSaveFilePath() const;

public slots:
    void openPort() override;
    void closePort() override;
    bool probeCartridge() override;
    DataIntegrity readGame() override;
    DataIntegrity writeGame(QByteArray data, qulonglong size) override;
    DataIntegrity readSave() override;
    DataIntegrity writeSave(QByteArray data, qulonglong size) override;
    DataIntegrity readRTC() override;
    DataIntegrity writeRTC(QByteArray rtcData) override;
    DataIntegrity startPeripheral() override;
    DataIntegrity stopPeripheral() override;
    DataIntegrity usePeripheral() override;
    bool disableLed() override;
    bool factoryReset() override;
    bool rebootSysDfu() override;
    bool rebootAppDfu() override;
    void setInitialCartridgeProbeTimer() override;
    void setDefaultDetectedCartridgeProbeTimer() override;
    QByteArray generateSignature();

protected:
    void startPeripheralTimer() override;
    void stopPeripheralTimer() override;

private:
    void loadMockSaveData();
    bool storeSaveFile(const QByteArray& save);
    DataIntegrity storeSave(const QByteArray& data, qulonglong size);
    uint16_t getMaskForSNTessikROM(const QByteArray& header);
    bool isGameBoyRom(const QByteArray& data);
    void reportSaveTransfer(DeviceProperties::Command command, DeviceOperationStatus status, const QByteArray& save);

    QFileInfo m_romFileInfo;
    QString m_romPath;
    QByteArray m_mockSaveData;
    QByteArray m_romOverride;
    int m_packetDelayMs = 1;
    int m_eraseDelayMs = 8200;
};
