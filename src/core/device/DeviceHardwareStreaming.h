#pragma once

#include "device/DeviceSerial.h"

#include <functional>
#include <optional>

// A reader speaking the streaming serial dialect: every command is a transaction of command packet, READY unit,
// data (512-byte units from the reader, unacknowledged blocks of at most 64 bytes to it) and DONE unit. An abort
// packet ends a transaction early; the drain then reads the rest of the reader's output up to its DONE.
// Lives on "ActiveDeviceThread"; all blocking serial I/O happens there.
class DeviceHardwareStreaming : public DeviceSerial
{
    Q_OBJECT

public:
    static constexpr int UnitSize = 512;
    static constexpr int BlockSize = 64;
    static constexpr int AbortPacketSize = 64;
    static constexpr int EraseStatusSize = 64;
    static constexpr int CameraUnits = 7;
    static constexpr int LedBlockSize = 32;
    static constexpr int LedBlockCount = 6;
    static constexpr uint32_t ReadyTimeoutMs = 5000;
    static constexpr uint32_t DoneTimeoutMs = 30000;
    static constexpr uint32_t UploadDoneTimeoutMs = 420000;
    static constexpr uint32_t FirstSaveBlockTimeoutMs = 20000;
    static constexpr qint64 EraseTimeLimitMs = 420000;
    static constexpr qint64 DrainTimeLimitMs = 3000;
    static constexpr uint32_t DrainReadTimeoutMs = 200;
    static constexpr int InitialProbeIntervalMs = 100;
    static constexpr int DetectedProbeIntervalMs = 500;
    // Blocks handed to libserialport in one call: the bytes on the wire are the same as block by block, at a
    // fraction of the per-call cost.
    static constexpr int WriteBatchBlocks = 32;

    DeviceHardwareStreaming(const QSerialPortInfo& port, const bool& regionLock);

    bool isStreaming() const override { return true; }
    // For tests that wait for a DONE the reader never sends; a homebrew upload keeps its own, longer time-out.
    void setDoneTimeout(uint32_t timeoutMs) { m_doneTimeoutMs = timeoutMs; }

    static QByteArray abortPacket();
    static bool isReadyPacket(const QByteArray& unit, DeviceProperties::Command command);
    static bool isDonePacket(const QByteArray& unit, DeviceProperties::Command command);
    // Sizes on the wire are powers of two; exponents that do not fit 32 bits give 0.
    static uint32_t sizeFromExponent(uint8_t exponent);
    static std::optional<SignatureData> signatureFromReply(const QByteArray& reply);
    static FlashcartDetectionResult flashcartResultFromReply(const QByteArray& reply);

    bool waitForReady(DeviceProperties::Command command, uint32_t timeout);
    bool waitForDone(DeviceProperties::Command command, uint32_t timeout);
    enum class EraseEnd
    {
        Erased,
        Failed,
        Stopped,
    };
    EraseEnd waitForErase();
    void drainUntilDone(DeviceProperties::Command command);

public slots:
    bool probeCartridge() override;
    void storeDeviceProperties(QByteArray res);
    FlashcartDetectionResult detectFlashcart() override;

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

protected:
    std::optional<QByteArray> receiveSave(OperationScope& operation, const Cartridge& cart, uint32_t saveSize) override;
    bool sendSave(OperationScope& operation, const Cartridge& cart, const QByteArray& save) override;

private:
    // What one command transaction sends, and how long its DONE may take.
    struct Transaction
    {
        DeviceProperties::Command command;
        CartridgeProperties::Chip::Enum saveChip = CartridgeProperties::Chip::None;
        uint32_t romSize = 0;
        uint32_t saveSize = 0;
        // When not empty the command goes out in its data-block form with this block.
        QByteArray block;
        // 0: the reader's DONE time-out.
        uint32_t doneTimeout = 0;
    };
    enum class TransactionResult
    {
        Refused,
        NotSent,
        NotReady,
        // The body gave up; the drain guard has read the rest of the reader's output off.
        Stopped,
        Done,
    };
    // Refuses inside another transaction; otherwise sends the command, waits for READY, runs the body with the drain
    // guard armed, and waits for DONE (a missing DONE after a complete body is only logged).
    TransactionResult transact(const char* what, const Transaction& transaction,
                               const std::function<bool()>& body = {});
    void sendAbort();
    void runDeferredFlashcartDetection();

    uint32_t m_doneTimeoutMs = DoneTimeoutMs;
    // Set once a reboot into the updater was sent: the reader is leaving the bus and answers nothing more.
    bool m_rebootSent = false;
};
