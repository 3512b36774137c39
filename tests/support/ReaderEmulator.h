#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A Tessik cartridge reader on the far side of a serial line, for tests. It serves one file descriptor (the master
// of an umockdev pty, or one end of a socketpair) on its own thread and speaks the legacy or the streaming dialect,
// chosen at construction. It is written from the wire protocol alone and shares no code with the program's own
// protocol classes, so that a mistake in one shows up against the other.
//
// Everything is thread-safe: configure it before or while it serves, read its records at any time.
//
// Running the program's real serial path against it (see UmockdevTestbed.h for the preload recipe):
//     UmockdevTestbed bed;                                   // in a test process started under the preload
//     const QString tty = bed.addReader({.productId = 0x123D, .serial = "CVTEST0001"});
//     ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
//     reader.setCartridge(cartridgeFromRomGenerator);
//     reader.start(bed.masterFd(tty));
//     ... libserialport / the program opens tty ("/dev/ttyACM0") ...
//     QTRY_VERIFY(reader.countCommands(ReaderEmulator::ReadGame) == 1);
class ReaderEmulator
{
public:
    enum class Dialect
    {
        Legacy,
        Streaming
    };
    enum class Platform
    {
        GameBoy,
        GameBoyAdvance,
        SuperNintendo,
        Nintendo64
    };

    // Command bytes on the wire.
    enum Command : quint8
    {
        ReadGame = 0,
        WriteGame = 1,
        ReadSave = 2,
        WriteSave = 3,
        ReadSignature = 4,
        RebootSysDfu = 5,
        SettingsWriteLed = 8,
        ReadRTC = 9,
        WriteRTC = 16,
        StartPeripheral = 17,
        UsePeripheral = 18,
        StopPeripheral = 19,
        DetectFlashcart = 21,
        FactoryReset = 32,
        RebootAppDfu = 53,
        Idle = 255,
    };
    static constexpr int AnyCommand = -1;

    struct FirmwareVersions
    {
        int readerMajor = 9;
        int readerMinor = 5;
        int readerPatch = 0;
        int coreMajor = 1;
        int coreMinor = 0;
        int corePatch = 0;
        int boardRevision = 1;
        // Legacy signature byte 0 (early GB readers report their firmware major there); -1: readerMajor.
        int legacyFirmwareNumber = -1;
    };

    struct CartridgeImage
    {
        Platform platform = Platform::GameBoy;
        QByteArray image;
        QByteArray save;
        bool present = true;
        bool flashcart = false;
        quint32 flashSize = 0;        // bytes, a power of two; flash cartridges
        int hasLogo = -1;             // -1: judged from the image's header
        QByteArray rtc;               // clock reply payload, padded with zeros to the reply size
        QByteArray cameraFrame;       // 3584 bytes of tiles; empty: a fixed test pattern
        QByteArray flashcartReply;    // streaming DetectFlashcart reply; empty: built from the fields above
        QByteArray signatureOverride; // sent instead of the built signature (padded/cut to the reply size)
    };

    enum class PacketKind
    {
        Command,     // 64-byte command packet (crcValid tells whether its CRC holds)
        Go,          // legacy 64 x 0x00 before a run of game packets or every 256th game block
        LegacyAbort, // legacy 64 x 0x55
        StreamAbort, // "CVNABORT", its complement, 48 zeros
        DataBlock,   // a save, game, clock or LED block written by the host
    };

    struct HostPacket
    {
        PacketKind kind = PacketKind::Command;
        int command = -1;        // Command: the command byte; DataBlock/Go/aborts: the running transaction's command
        int transaction = 0;     // increments with every command packet
        bool crcValid = false;   // Command only
        qint64 offset = 0;       // DataBlock: byte offset inside the transfer; Go: index of the next game packet
        QByteArray bytes;        // the packet as received (data blocks: empty when block recording is off)
        qint64 receivedAtMs = 0; // since start()
    };

    explicit ReaderEmulator(Dialect dialect);
    ~ReaderEmulator();
    ReaderEmulator(const ReaderEmulator&) = delete;
    ReaderEmulator& operator=(const ReaderEmulator&) = delete;

    Dialect dialect() const { return m_dialect; }

    // Serving. start() duplicates fd; the caller keeps its own descriptor. A pty hang-up (the host closed the port)
    // resets the transaction and discards what the host has not read yet, as a real close does; end of file on a
    // socket stops the thread.
    bool start(int fd);
    void stop();
    bool isRunning() const;

    // Contents.
    void setFirmware(const FirmwareVersions& firmware);
    FirmwareVersions firmware() const;
    void setCartridge(const CartridgeImage& cartridge);
    void removeCartridge(); // signature reports no cartridge (legacy: type byte 0, streaming: type byte 0)
    CartridgeImage cartridge() const;
    // After host writes. Each block of a host write is stored as it is taken, as a cartridge's memory takes it: a
    // write cut short leaves its first blocks over the rest of the old contents.
    QByteArray image() const;
    QByteArray save() const;
    QByteArray currentSignature() const;
    QByteArray lastClockWrite() const;   // 64-byte clock block of the last WriteRTC
    QByteArray lastCaptureBlock() const; // bytes 1..58 of the last UsePeripheral packet
    QList<QByteArray> lastLedBlocks() const;
    bool isPeripheralRunning() const;
    // Legacy acknowledgement contents (64 bytes; default all zero): the host never looks at them, but the version
    // probe reads them as the start of its first reply.
    void setLegacyAcknowledgement(const QByteArray& ack);
    // After a host game write the signature is rebuilt from the new image (a flashed header reads back changed).
    void setRebuildSignatureAfterGameWrite(bool rebuild);

    // Timing. Delays are slept on the emulator thread before the bytes go out; the host side is never blocked.
    void setReplyDelay(int ms); // before the first reply byte of every command (and every legacy ack)
    void setUnitDelay(int ms);  // before every data unit/packet the reader sends
    void setPacing(qint64 bytesPerSecond, int turnaroundUs); // 0 bytes/s: unpaced
    void usbFullSpeedPacing() { setPacing(1200 * 1000, 1000); }
    // Flash erase before a game write: the status packets the reader sends, one every intervalMs. The default
    // (3 busy packets, 20 ms apart) ends with the completion packet; a sequence without a terminal packet
    // (legacy: one not starting 33 CC; streaming: 00.. or 55 AA..) leaves the erase running until the host aborts.
    void setEraseSequence(const QList<QByteArray>& packets, int intervalMs);
    static QList<QByteArray> defaultEraseSequence(Dialect dialect, int progressSteps, bool fail = false);
    // Legacy and streaming host writes that stop mid-transfer: after this long without a byte the transfer is
    // given up and recorded as a violation (default 1200 ms).
    void setReceiveTimeout(int ms);
    // Each block of a host save write waits this long once whole before the reader takes it (and, legacy, acknowledges
    // it): a save write as slow as a slow cartridge's. The wait is not the host's stall (see setReceiveTimeout).
    void setSaveBlockDelay(int ms);
    void setRecordDataBlocks(bool record); // off: data blocks are recorded without their bytes

    // Faults, each consumed by the next transaction(s) of the command (AnyCommand: of any command).
    void dropReply(int command, int count = 1);                          // command recorded, nothing at all answered
    void stopAfterUnits(int command, int units);                         // that many data units/packets, then silence
    void corruptByte(int command, qint64 offset, quint8 xorMask = 0xFF); // offset into the data stream
    void injectUnstableMarker(int command, qint64 offset);               // marker bytes at offset (may straddle units)
    void omitDone(int command, int count = 1);                           // streaming: no DONE packet
    void corruptReady(int command, int count = 1); // streaming: READY with a wrong complement byte
    // Answers the next transaction of the command with exactly these bytes (no acknowledgement, no framing),
    // then stays silent until the next command packet: short, garbled or foreign replies.
    void replyWith(int command, const QByteArray& bytes);
    void clearFaults();

    // Records.
    QList<HostPacket> hostPackets() const;
    QList<int> commandSequence() const; // command bytes of every CRC-valid command packet, in order
    int countCommands(int command) const;
    int countPackets(PacketKind kind) const;
    QStringList protocolViolations() const; // what a strict reader would have refused; empty for a good host
    qint64 bytesSent() const;
    qint64 bytesReceived() const;
    int hangups() const;
    void clearRecords();
    // Blocking waits for plain threads; Qt tests usually poll countCommands() with QTRY_*.
    bool waitForCommand(int command, int occurrences, int timeoutMs) const;
    // At least `count` packets of `kind` have come, of `command` (AnyCommand: of any).
    bool waitForPackets(PacketKind kind, int count, int timeoutMs, int command = AnyCommand) const;
    bool waitUntilIdle(int timeoutMs) const; // no transaction running and every reply byte written
    // Every byte the host has written so far has been read and handled: wait for this before asserting that the host
    // sent nothing (or nothing more).
    bool waitUntilInputRead(int timeoutMs) const;

    // Called on the emulator thread after a reboot command; the reader then stays silent until restarted.
    void setRebootHandler(std::function<void(int command)> handler);
    bool hasRebooted() const;

    // Wire helpers, written from the protocol (no production code).
    static quint32 crc32Mpeg2(const QByteArray& data);
    static QByteArray commandPacket(quint8 command, quint8 saveChip = 0, quint32 romSize = 0, quint32 saveSize = 0);
    static QByteArray commandPacket(quint8 command, const QByteArray& data);
    static QByteArray streamAbortPacket();
    static QByteArray framingPacket(bool done, quint8 command); // 512-byte READY/DONE
    static QByteArray unstableMarker();
    static QByteArray buildSignature(Dialect dialect, const CartridgeImage& cartridge,
                                     const FirmwareVersions& firmware);
    static QByteArray buildFlashcartReply(const CartridgeImage& cartridge);
    static QByteArray lookupBytes(Platform platform, const QByteArray& image);
    static bool judgeLogo(Platform platform, const QByteArray& image);
    static quint8 cartridgeTypeByte(const CartridgeImage& cartridge);
    static QByteArray testCameraFrame();

private:
    struct Private;
    const Dialect m_dialect;
    std::unique_ptr<Private> d;
};
