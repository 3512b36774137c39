/*
 * Drives a cartridge reader over a framed protocol: the reader answers a command with a READY
 * packet, the data phase follows, and a DONE packet closes it. transact() runs that sequence for
 * the game, save, clock, LED and camera operations, which pass their data phase as a body that
 * returns false to stop. Its TransactionResult tells the operation how to end or what to return.
 * The signature probe and flashcart detection walk the same steps by hand, and detection for a
 * newly installed cartridge is put off to the event loop.
 */
#include "device/DeviceHardwareStreaming.h"

#include "device/Archive.h"
#include "device/DeviceHardware.h"
#include "device/DrainGuard.h"
#include "device/GBCameraController.h"
#include "device/OperationScope.h"
#include "services/CrashReporter.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int SignatureDetailsSize = 33;
constexpr int FramingMeaningfulBytes = 5;
constexpr int DeferredDetectionRetryMs = 50;

bool isAllZero(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == '\0'; });
}

// Recognises a framing packet by its first five bytes: C0 DE, the kind (0 for READY, 1 for DONE),
// the command and the command's complement. Command 0x12 needs 0xED as its fifth byte, because
// 0x12 + 0xED = 0xFF. Later bytes are not looked at, and a packet for another command does not
// match.
bool isFramingPacket(const QByteArray& unit, DeviceProperties::Command command, uint8_t kind)
{
    if (unit.size() < FramingMeaningfulBytes)
        return false;
    const auto byte = [&unit](int i) { return static_cast<uint8_t>(unit.at(i)); };
    return byte(0) == 0xC0 && byte(1) == 0xDE && byte(2) == kind && byte(3) == static_cast<uint8_t>(command) &&
           static_cast<uint8_t>(byte(3) + byte(4)) == 0xFF;
}

QString commandHex(DeviceProperties::Command command)
{
    return QStringLiteral("0x%1").arg(static_cast<uint8_t>(command), 2, 16, QLatin1Char('0'));
}

} // namespace

DeviceHardwareStreaming::DeviceHardwareStreaming(const QSerialPortInfo& port, const bool& regionLock)
    : DeviceSerial(port, regionLock, "Initializing streaming device with serial number",
                   "Streaming read error:", {InitialProbeIntervalMs, DetectedProbeIntervalMs})
{
}

// Eight marker characters are followed by their bitwise complements, then by zeros up to
// AbortPacketSize, which must be at least 16. The first marker byte, 0x43, thus has 0xBC eight
// places later.
QByteArray DeviceHardwareStreaming::abortPacket()
{
    static const QByteArray marker("CVNABORT");
    QByteArray packet(AbortPacketSize, '\0');
    for (int i = 0; i < marker.size(); ++i) {
        packet[i] = marker.at(i);
        packet[i + marker.size()] = static_cast<char>(~static_cast<uint8_t>(marker.at(i)));
    }
    return packet;
}

bool DeviceHardwareStreaming::isReadyPacket(const QByteArray& unit, DeviceProperties::Command command)
{
    return isFramingPacket(unit, command, 0x00);
}

bool DeviceHardwareStreaming::isDonePacket(const QByteArray& unit, DeviceProperties::Command command)
{
    return isFramingPacket(unit, command, 0x01);
}

// Sizes travel as powers of two: 15 means 1 << 15 = 32768 bytes. Zero stands for no size, and
// values above 31 give 0 because shifting a 32-bit number that far is undefined.
uint32_t DeviceHardwareStreaming::sizeFromExponent(uint8_t exponent)
{
    if (exponent == 0 || exponent > 31)
        return 0;
    return uint32_t(1) << exponent;
}

// Asks for the full 33 bytes of details, although the last one decoded here is byte 19 (13 + 6).
// flashSize stays 0 because it arrives later, through deferred detection.
std::optional<SignatureData> DeviceHardwareStreaming::signatureFromReply(const QByteArray& reply)
{
    if (reply.size() < SignatureDetailsSize)
        return std::nullopt;
    const auto byte = [&reply](int i) { return static_cast<uint8_t>(reply.at(i)); };
    SignatureData data;
    data.systemFamily = byte(1);
    data.cartridgeType = byte(2);
    data.hasNintendoLogo = byte(3) != 0;
    data.headerFlag = byte(4) != 0;
    data.romSize = sizeFromExponent(byte(5));
    data.saveSize = sizeFromExponent(byte(6));
    for (int i = 0; i < 3; ++i)
        data.extra[i] = byte(7 + i);
    for (int i = 0; i < 7; ++i)
        data.lookupBytes[i] = byte(13 + i);
    data.flashSize = 0;
    return data;
}

// The first four bytes hold the type, the size as an exponent, the number of candidates and a flag
// for changing data. A shorter reply gives a default result, the same that detectFlashcart()
// returns on failure.
FlashcartDetectionResult DeviceHardwareStreaming::flashcartResultFromReply(const QByteArray& reply)
{
    FlashcartDetectionResult result;
    if (reply.size() < 4)
        return result;
    result.type = static_cast<uint8_t>(reply.at(0));
    result.size = sizeFromExponent(static_cast<uint8_t>(reply.at(1)));
    result.candidates = static_cast<uint8_t>(reply.at(2));
    result.dataChanging = reply.at(3) != 0;
    return result;
}

void DeviceHardwareStreaming::sendAbort()
{
    write(abortPacket(), DefaultTimeoutMs);
}

// After a timeout, leftover input is simply dropped, while a wrong packet takes the longer way
// below. In both cases false means that the data phase must not start.
bool DeviceHardwareStreaming::waitForReady(DeviceProperties::Command command, uint32_t timeout)
{
    const QByteArray unit = read(UnitSize, timeout, false);
    if (unit.isEmpty()) {
        qCritical() << "Timeout waiting for ready packet after" << timeout << "ms";
        port().flushInput();
        return false;
    }
    if (!isReadyPacket(unit, command)) {
        qWarning().noquote() << "Invalid ready packet for command" << commandHex(command)
                             << "received:" << unit.left(16).toHex(' ');
        // Whatever the reader is sending (the rest of an earlier transaction, or this one behind a damaged READY)
        // must not become the start of the next transaction: end it, read it off up to its DONE, drop the rest.
        sendAbort();
        drainUntilDone(command);
        port().flushInput();
        return false;
    }
    return true;
}

// Only tells whether the closing packet came; it neither flushes nor drains. The callers here log
// a false result and keep the data they already hold.
bool DeviceHardwareStreaming::waitForDone(DeviceProperties::Command command, uint32_t timeout)
{
    const QByteArray unit = read(UnitSize, timeout, false);
    if (unit.isEmpty()) {
        qCritical() << "Timeout waiting for done packet";
        return false;
    }
    if (!isDonePacket(unit, command)) {
        qWarning().noquote() << "Invalid done packet for command" << commandHex(command);
        return false;
    }
    return true;
}

// Reads and discards units until the command's DONE appears, the port closes or DrainTimeLimitMs
// has passed. Empty reads are expected and merely use up time.
void DeviceHardwareStreaming::drainUntilDone(DeviceProperties::Command command)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < DrainTimeLimitMs) {
        // Without this check a reader unplugged during the drain would hold the thread until the
        // time limit.
        if (!port().isOpen() || !isPortOpen())
            break;
        const QByteArray unit = read(UnitSize, DrainReadTimeoutMs, true);
        if (isDonePacket(unit, command))
            return;
    }
    qWarning().noquote() << "drainUntilDone: Did not receive DONE for command" << commandHex(command);
}

// Reads status replies until one is final: a first byte of 0x00 means erased, 55 AA means failed,
// and EE introduces a progress report. Other replies, and silence, just prolong the wait. A stop
// sends the abort packet from here, so the caller need not send another. Running out of time
// counts as Failed.
DeviceHardwareStreaming::EraseEnd DeviceHardwareStreaming::waitForErase()
{
    QElapsedTimer clock;
    clock.start();
    emit onOperationUpdateUI(DeviceOperationStatus::EraseStarted, 0);
    while (clock.elapsed() < EraseTimeLimitMs) {
        if (shouldAbort()) {
            sendAbort();
            return EraseEnd::Stopped;
        }
        const QByteArray status = read(EraseStatusSize, DefaultTimeoutMs, true);
        if (status.isEmpty())
            continue;
        const auto byte = [&status](int i) { return static_cast<uint8_t>(status.at(i)); };
        if (byte(0) == 0x00) {
            qInfo() << "Flash erase completed successfully";
            return EraseEnd::Erased;
        }
        if (byte(0) == 0x55 && byte(1) == 0xAA) {
            qCritical() << "Flash erase error response received";
            return EraseEnd::Failed;
        }
        // The progress fields reach up to byte 10, so a report needs at least 11 bytes.
        if (byte(0) != 0xEE || status.size() <= 10)
            continue;
        // Multi-byte fields come low byte first: 0x10 0x01 reads as 0x0110, or 272.
        const uint16_t erased = uint16_t(byte(2) | (byte(3) << 8));
        const uint16_t total = uint16_t(byte(4) | (byte(5) << 8));
        const uint32_t elapsed =
            uint32_t(byte(7)) | uint32_t(byte(8)) << 8 | uint32_t(byte(9)) << 16 | uint32_t(byte(10)) << 24;
        // None of these stages ends the wait; the loop goes on to the next status reply.
        switch (byte(1)) {
        case 1:
            qInfo() << "Chip erase started";
            emit onOperationUpdateUI(DeviceOperationStatus::EraseStarted, 0);
            break;
        case 2:
            qInfo() << "Sector erase started - total sectors:" << total;
            emit onOperationUpdateUI(DeviceOperationStatus::EraseStarted, 0);
            break;
        case 5:
            qInfo() << "Falling back to chip erase";
            emit onOperationUpdateUI(DeviceOperationStatus::ChipEraseFallback, 0);
            break;
        case 3:
            // A total of zero would be a division by zero, so such a report is passed over. 32 of
            // 128 sectors gives 25 percent.
            if (total != 0) {
                const float percentage = float(erased) / float(total) * 100.0f;
                emit onOperationUpdateUI(DeviceOperationStatus::EraseProgress, int(percentage));
                qDebug() << "Erase progress:" << erased << "/" << total << "elapsed:" << elapsed << "ms";
            }
            break;
        default:
            break;
        }
    }
    qCritical() << "Flash erase timed out after" << clock.elapsed() << "ms";
    return EraseEnd::Failed;
}

// Uses the same offsets as the legacy reader's long form, but stores the board revision unchanged,
// with no special case for zero or for early readers. The setters run first so that
// recordReaderProperties() finds the new values.
void DeviceHardwareStreaming::storeDeviceProperties(QByteArray res)
{
    if (res.size() < SignatureDetailsSize) {
        qCritical() << "Signature too short for reader properties:" << res.size() << "bytes";
        return;
    }
    const auto signedByte = [&res](int offset) { return int(int8_t(res.at(offset))); };
    setDeviceFirmwareVersion({VersionProperties::ReaderFirmware, signedByte(26), signedByte(27), signedByte(28)});
    setCoreFirmwareVersion({VersionProperties::CoreFirmware, signedByte(29), signedByte(30), signedByte(31)});
    setSystemCode(static_cast<uint8_t>(res.at(1)));
    setBoardRevision(static_cast<uint8_t>(res.at(32)));

    recordReaderProperties();
}

// Asks for the signature and rebuilds the cartridge only when the reply differs from the last one.
// True means that the reader answered, even if no cartridge was installed from the reply; false
// means that the exchange failed.
bool DeviceHardwareStreaming::probeCartridge()
{
    if (!isPortOpen()) {
        qCritical() << "Port is not open";
        return false;
    }
    if (refuseInsideTransaction("Cartridge probe"))
        return false;
    // A reader that has left the bus fails the write at once; waiting out the ready time would hold this thread,
    // and with it the next reader's opening, for nothing.
    if (!sendCommand(DeviceProperties::ReadSignature, CartridgeProperties::Chip::None, 0, 0)) {
        qCritical() << "Failed to send ReadSignature command";
        return false;
    }
    if (!waitForReady(DeviceProperties::ReadSignature, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for ReadSignature";
        return false;
    }
    const QByteArray reply = read(UnitSize, DefaultTimeoutMs, false);
    if (reply.isEmpty() || isAllZero(reply)) {
        qCritical() << "Failed to read cartridge signature";
        emit onDeviceError(QStringLiteral("Failed to read cartridge signature"), getPortName());
        return false;
    }
    // The signature is already in hand, so a missing DONE is logged and the probe goes on.
    if (!waitForDone(DeviceProperties::ReadSignature, m_doneTimeoutMs))
        qCritical() << "Failed to receive done packet for ReadSignature";

    if (!propertiesRead())
        storeDeviceProperties(reply);
    markConnectionEstablished();
    if (reply == m_lastSignature)
        return true;

    qDebug() << "Cartridge changed";
    forgetCartridgeFor(reply);
    // A type of 0 leaves nothing to install, yet the reader itself has answered, so the probe
    // still succeeds.
    if (static_cast<uint8_t>(reply.at(2)) == 0)
        return true;

    const std::optional<SignatureData> signature = signatureFromReply(reply);
    if (!signature)
        return true;
    qDebug() << "ROM:" << signature->romSize << "Save:" << signature->saveSize;
    installCartridge(*signature);
    // Detection is a full exchange of its own, so it starts from the event loop once the probe has
    // returned.
    QTimer::singleShot(0, this, &DeviceHardwareStreaming::runDeferredFlashcartDetection);
    return true;
}

// Completes a newly installed cartridge with its flash type and size, then runs detectCartridge()
// unless it is connected already. Once a reboot command has gone out nothing more is sent, as the
// reader is about to restart.
void DeviceHardwareStreaming::runDeferredFlashcartDetection()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart || m_rebootSent)
        return;
    if (m_inTransaction) {
        // Reached from inside an operation's event processing: try again once the transaction is over.
        QTimer::singleShot(DeferredDetectionRetryMs, this, &DeviceHardwareStreaming::runDeferredFlashcartDetection);
        return;
    }
    const FlashcartDetectionResult result = detectFlashcart();
    m_flashcartResult = result;
    // The exchange takes time, in which the cartridge may have been replaced or removed, so the
    // pointer is fetched again before it is used.
    cart = cartridge();
    if (!cart)
        return;
    cart->updateFlashcartInfo(result.type, result.size);
    if (!cart->isConnected)
        cart->detectCartridge();
    qDebug().noquote() << "Deferred flashcart detection - Type:" << QString::number(result.type, 16)
                       << "FlashSize:" << result.size;
}

// Returns a default result for each failure up to the reply. A missing DONE is only logged,
// because the answer has already arrived.
FlashcartDetectionResult DeviceHardwareStreaming::detectFlashcart()
{
    if (refuseInsideTransaction("Flashcart detection"))
        return {};
    if (!sendSimpleCommand(DeviceProperties::DetectFlashcart)) {
        qCritical() << "Failed to send DetectFlashcart command";
        return {};
    }
    if (!waitForReady(DeviceProperties::DetectFlashcart, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for DetectFlashcart";
        return {};
    }
    const QByteArray reply = read(UnitSize, DefaultTimeoutMs, false);
    if (reply.isEmpty()) {
        qCritical() << "Failed to read flashcart detection response";
        return {};
    }
    if (!waitForDone(DeviceProperties::DetectFlashcart, m_doneTimeoutMs))
        qCritical() << "Failed to receive done packet for DetectFlashcart";
    const FlashcartDetectionResult result = flashcartResultFromReply(reply);
    qDebug().noquote() << "Flashcart detection - Type:" << QString::number(result.type, 16) << "Size:" << result.size
                       << "Candidates:" << result.candidates << "DataChanging:" << result.dataChanging;
    return result;
}

// Runs one command from send to DONE and reports how far it got. Refused, NotSent and NotReady
// mean that no data phase began, Stopped that the body returned false. Done means that the body
// finished, not that DONE arrived: its absence only gives a warning. The body runs inside the
// transaction, so it must not call methods that refuse to run there.
DeviceHardwareStreaming::TransactionResult
DeviceHardwareStreaming::transact(const char* what, const Transaction& request, const std::function<bool()>& body)
{
    if (refuseInsideTransaction(what))
        return TransactionResult::Refused;
    const auto transaction = enterTransaction();
    // A non-empty block takes the place of the chip and size parameters; the camera settings are
    // sent this way.
    const bool sent = request.block.isEmpty()
                          ? sendCommand(request.command, request.saveChip, request.romSize, request.saveSize)
                          : sendCommand(request.command, request.block);
    if (!sent)
        return TransactionResult::NotSent;
    const char* name = QMetaEnum::fromType<DeviceProperties::Command>().valueToKey(request.command);
    if (!waitForReady(request.command, ReadyTimeoutMs)) {
        qCritical("Failed to receive ready packet for %s", name);
        return TransactionResult::NotReady;
    }
    // Created only after READY, because waitForReady() does its own cleaning up. From here on an
    // early return leaves the guard armed. disarm() is reached once the body has finished, whether
    // or not DONE came.
    DrainGuard guard(this, request.command);
    // Commands without a data phase, such as a factory reset, pass no body and go straight to
    // waiting for DONE.
    if (body && !body())
        return TransactionResult::Stopped;
    // A request's own doneTimeout wins, and 0 selects m_doneTimeoutMs. Of the requests built here,
    // the homebrew upload sets one.
    if (!waitForDone(request.command, request.doneTimeout != 0 ? request.doneTimeout : m_doneTimeoutMs)) {
        const bool dataMayBeValid =
            request.command == DeviceProperties::ReadGame || request.command == DeviceProperties::ReadSave;
        qWarning("Failed to receive done packet for %s%s", name, dataMayBeValid ? " (data may still be valid)" : "");
    }
    guard.disarm();
    return TransactionResult::Done;
}

// Takes the game from the archive if that is asked for and works, else reads romSize / UnitSize
// units. These gather in a local buffer that reaches the cartridge only after a complete transfer,
// so a read cut short does not leave part of a ROM there.
DataIntegrity DeviceHardwareStreaming::readGame()
{
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    OperationScope operation(this, DeviceProperties::ReadGame);
    cart->romData.clear();
    m_stopReadRequested = false;
    const QString key = cart->getArchiveName();
    const bool archiveFirst = testOperationFlag(ArchiveFirst);
    const bool fromArchive = archiveFirst && takeGameFromArchive(*cart, key);
    if (fromArchive)
        return finishGameRead(operation, key, archiveFirst, fromArchive);

    const uint32_t units = cart->romSize / UnitSize;
    QByteArray romData;
    const auto body = [&]() {
        qDebug() << "Sent command to Tessik device, received ready";
        qDebug() << "TotalPackets" << units << QThread::currentThread();
        romData.reserve(static_cast<qsizetype>(units) * UnitSize);
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t i = 0; i < units; ++i) {
            // Both kinds of stop are checked before each unit, and the abort packet tells the
            // reader to quit sending. The legacy reader takes a requested stop only between go
            // packets.
            if (m_stopReadRequested || shouldAbort()) {
                sendAbort();
                return false;
            }
            const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
            if (unit.contains(VidPidPairs::unstableConnectionMarker)) {
                qCritical() << "Unstable magic marker detected in ROM data!";
                alertUnstableConnection(QStringLiteral("readGame"));
                sendAbort();
                return false;
            }
            if (unit.size() != UnitSize)
                qDebug() << "Read" << unit.size() << "bytes" << QThread::currentThread();
            if (unit.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                                  QStringLiteral("Zero size packet received"),
                                                  {{QStringLiteral("operation"), QStringLiteral("readGame")},
                                                   {QStringLiteral("packet"), QString::number(i)}});
                return false;
            }
            romData.append(unit);
            // The second test adds the last unit, which the interval alone can miss, so progress
            // ends at 100 percent. The interval is a divisor and must not be zero.
            if (i % interval == 0 || i + 1 == units)
                reportProgress(DeviceProperties::ReadGame, float(i + 1) / float(units) * 100.0f, unit.left(64),
                               DeviceOperationStatus::ReadingGame);
        }
        return true;
    };
    const Transaction request{DeviceProperties::ReadGame, CartridgeProperties::Chip::None, cart->romSize,
                              cart->saveSize};
    if (transact("Game read", request, body) != TransactionResult::Done)
        return operation.abort();
    // The cartridge can change during a long transfer, so the data is stored only if the current
    // one is still the one that was read.
    if (cartridge() == cart)
        cart->romData = romData;
    return finishGameRead(operation, key, archiveFirst, fromArchive);
}

// Waits out the erase, then sends the image in batches of up to WriteBatchBlocks blocks, all
// within one transaction. The image is not padded, so the last batch may be short. The bytes
// handed in are returned together with the success flag, except after a stop.
DataIntegrity DeviceHardwareStreaming::writeGame(QByteArray data, qulonglong size)
{
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {false, data};
    OperationScope operation(this, DeviceProperties::WriteGame, OperationScope::Start::AnnounceEvenNested);
    const CartridgeProperties::Chip::Enum chip = cart->getSaveChipCode(cart->saveType);

    // Never announce more than there is to send: the reader would wait for the missing bytes.
    const uint32_t length = static_cast<uint32_t>(
        std::min<qulonglong>({size, static_cast<qulonglong>(data.size()), Cartridge::MaxRomSize}));
    if (length == 0) {
        return failEmptyHomebrewUpload(operation, data);
    }
    // The length above is already capped, so it cannot reveal an oversized request. The original
    // size has to be tested, or the image would be cut to MaxRomSize without notice.
    if (size > Cartridge::MaxRomSize) {
        qCritical() << "Homebrew image too large:" << size << "bytes";
        return failHomebrewUpload(operation, data);
    }
    emit onOperationUpdateUI(DeviceOperationStatus::PreparingWrite, 0);

    // The body can only return false, so this flag carries the reason out: a failed erase ends in
    // an alert, a stop does not.
    bool eraseFailed = false;
    const auto body = [&]() {
        emit onOperationCheckpoint(DeviceProperties::WriteGame);
        switch (waitForErase()) {
        case EraseEnd::Erased:
            break;
        case EraseEnd::Stopped:
            logHomebrewUploadCut(0, length);
            return false;
        case EraseEnd::Failed:
            eraseFailed = true;
            return false;
        }
        emit onOperationCheckpoint(DeviceProperties::WriteGame);
        qDebug() << "Chip succesfully erased, starting write" << length << "bytes";
        qDebug() << "Preparing to write" << length / BlockSize << "blocks";
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t batchStart = 0; batchStart < length; batchStart += BlockSize * WriteBatchBlocks) {
            const uint32_t batchEnd = std::min<uint32_t>(length, batchStart + BlockSize * WriteBatchBlocks);
            for (uint32_t offset = batchStart; offset < batchEnd; offset += BlockSize) {
                if ((offset / BlockSize) % interval == 0 || offset + BlockSize >= length) {
                    // Progress is reported before the batch is written. A short last block would
                    // overshoot, hence the cap: with 64-byte blocks and 100 bytes in total, offset
                    // 64 would give 128 percent.
                    reportProgress(DeviceProperties::WriteGame,
                                   std::min(100.0f, float(offset + BlockSize) / float(length) * 100.0f),
                                   data.mid(offset, BlockSize), DeviceOperationStatus::WritingGame);
                }
            }
            // Rounded up so that a partial block gets its share of time: with 64-byte blocks, 100
            // bytes make (100 + 63) / 64 = 2 blocks and twice the default timeout.
            const uint32_t blocks = (batchEnd - batchStart + BlockSize - 1) / BlockSize;
            write(data.mid(batchStart, batchEnd - batchStart), DefaultTimeoutMs * blocks);
            if (shouldAbort()) {
                logHomebrewUploadCut(batchEnd, length);
                sendAbort();
                return false;
            }
        }
        emit onOperationUpdateUI(DeviceOperationStatus::FinishingWrite, 0);
        return true;
    };
    const Transaction upload{DeviceProperties::WriteGame, chip, length, cart->saveSize, {}, UploadDoneTimeoutMs};
    switch (transact("Homebrew upload", upload, body)) {
    case TransactionResult::Refused:
    case TransactionResult::NotSent:
        return failHomebrewUpload(operation, data);
    case TransactionResult::NotReady:
        return operation.abort(DataIntegrity{false, data});
    case TransactionResult::Stopped:
        if (!eraseFailed)
            return operation.abort();
        operation.abort();
        emit onOperationAlert(tr("Homebrew Cartridge Erase Failed!"),
                              tr("Vistrel couldn't delete the contents of the homebrew cartridge. Please clean the "
                                 "cartridge pins and try again. If the issue persists, contact our Support team."),
                              ErrorMessages::CleanCartridgePins);
        return {false, data};
    case TransactionResult::Done:
        break;
    }

    // Fetched again, since the cartridge may have changed during the upload. Size and hash
    // describe the bytes that were sent, not a read-back.
    const Cartridge::Ptr current = cartridge();
    if (!current)
        return operation.abort();
    current->romSize = length;
    current->romHashMD5 = m_archive->computeMD5(data.left(length));
    qDebug() << "Cleaning up the UI and notifying writing has completed";
    return operation.finish(DataIntegrity{true, data});
}

// Gives the whole transfer or nothing, and ends the operation itself when it gives nothing: fail()
// if no data phase began, abort() if it was broken off.
std::optional<QByteArray> DeviceHardwareStreaming::receiveSave(OperationScope& operation, const Cartridge& cart,
                                                               uint32_t saveSize)
{
    // A save smaller than one unit still takes one, as the division would give 0 and nothing would
    // be read.
    const uint32_t units = saveSize < UnitSize ? 1 : saveSize / UnitSize;
    QByteArray saveData;
    const auto body = [&]() {
        saveData.reserve(static_cast<qsizetype>(units) * UnitSize);
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t i = 0; i < units; ++i) {
            if (shouldAbort()) {
                sendAbort();
                return false;
            }
            const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
            if (unit.contains(VidPidPairs::unstableConnectionMarker)) {
                qCritical() << "Unstable magic marker detected in save data!";
                alertUnstableConnection(QStringLiteral("readSave"));
                sendAbort();
                return false;
            }
            if (unit.isEmpty()) {
                // A save cut short would overwrite a good backup with less than the cartridge holds.
                qCritical() << "Save read ended after" << saveData.size() << "of" << saveSize << "bytes";
                return false;
            }
            saveData.append(unit);
            if (i % interval == 0 || i + 1 == units)
                reportProgress(DeviceProperties::ReadSave, float(i + 1) / float(units) * 100.0f, unit.left(64),
                               DeviceOperationStatus::ReadingSave);
        }
        return true;
    };
    const Transaction request{DeviceProperties::ReadSave, cart.getSaveChipCode(cart.saveType), cart.romSize, saveSize};
    switch (transact("Save read", request, body)) {
    case TransactionResult::Refused:
    case TransactionResult::NotSent:
    case TransactionResult::NotReady:
        operation.fail();
        return std::nullopt;
    case TransactionResult::Stopped:
        operation.abort();
        return std::nullopt;
    case TransactionResult::Done:
        break;
    }
    return saveData;
}

// Batches the save as writeGame() does the image, but reports a batch's progress after writing it.
// An empty save skips the loop, so only the command goes out.
bool DeviceHardwareStreaming::sendSave(OperationScope& operation, const Cartridge& cart, const QByteArray& save)
{
    const uint32_t length = static_cast<uint32_t>(save.size());
    const auto body = [&]() {
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t batchStart = 0; batchStart < length; batchStart += BlockSize * WriteBatchBlocks) {
            const uint32_t batchEnd = std::min<uint32_t>(length, batchStart + BlockSize * WriteBatchBlocks);
            // For the first batch one default share is swapped for the longer first-block time:
            // four blocks get FirstSaveBlockTimeoutMs plus three times DefaultTimeoutMs.
            const uint32_t blocks = (batchEnd - batchStart + BlockSize - 1) / BlockSize;
            // The reader may prepare the chip before taking the first block.
            const uint32_t timeout =
                DefaultTimeoutMs * blocks + (batchStart == 0 ? FirstSaveBlockTimeoutMs - DefaultTimeoutMs : 0);
            write(save.mid(batchStart, batchEnd - batchStart), timeout);
            for (uint32_t offset = batchStart; offset < batchEnd; offset += BlockSize) {
                if (offset % interval == 0 || offset + BlockSize >= length) {
                    reportProgress(DeviceProperties::WriteSave,
                                   std::min(100.0f, float(offset + BlockSize) / float(length) * 100.0f),
                                   save.mid(offset, BlockSize), DeviceOperationStatus::WritingSave);
                }
            }
            if (shouldAbort()) {
                sendAbort();
                return false;
            }
        }
        return true;
    };
    const Transaction request{DeviceProperties::WriteSave, cart.getSaveChipCode(cart.saveType), cart.romSize, length};
    switch (transact("Save write", request, body)) {
    case TransactionResult::Refused:
        operation.fail();
        return false;
    case TransactionResult::NotSent:
        failSaveWriteCommand(operation);
        return false;
    case TransactionResult::NotReady:
    case TransactionResult::Stopped:
        operation.abort();
        return false;
    case TransactionResult::Done:
        break;
    }
    return true;
}

// An empty reply does not stop the body; it is passed on to takeClockReply() like any other. That
// call comes after transact() has returned, so the transaction is closed by then.
DataIntegrity DeviceHardwareStreaming::readRTC()
{
    if (const auto shortcut = clockCommandShortcut("Clock read", {}))
        return *shortcut;
    QByteArray reply;
    const auto body = [&]() {
        reply = read(UnitSize, DefaultTimeoutMs, false);
        return true;
    };
    if (transact("Clock read", {DeviceProperties::ReadRTC}, body) != TransactionResult::Done)
        return {};
    return takeClockReply(reply);
}

// The stop check sits between READY and the data block, the last point at which the new clock
// value can be held back.
DataIntegrity DeviceHardwareStreaming::writeRTC(QByteArray rtcData)
{
    if (const auto shortcut = clockCommandShortcut("Clock write", {false, rtcData}))
        return *shortcut;
    const auto body = [&]() {
        if (shouldAbort()) {
            sendAbort();
            return false;
        }
        write(clockBlock(rtcData), DefaultTimeoutMs);
        return true;
    };
    switch (transact("Clock write", {DeviceProperties::WriteRTC}, body)) {
    case TransactionResult::NotSent:
        reportClockWriteNotSent();
        return {};
    case TransactionResult::Done:
        return {true, rtcData};
    // Refused, NotReady and Stopped share one empty result; only an unsent command is reported.
    default:
        return {};
    }
}

// Sends the zeroed LED blocks as one write, with the timeout scaled to their number.
bool DeviceHardwareStreaming::disableLed()
{
    const auto body = [this]() {
        write(QByteArray(LedBlockSize * LedBlockCount, '\0'), DefaultTimeoutMs * LedBlockCount);
        return true;
    };
    return transact("LED settings write", {DeviceProperties::SettingsWriteLed}, body) == TransactionResult::Done;
}

// There is no body, so the result is true once READY was received, even if DONE stays away.
bool DeviceHardwareStreaming::factoryReset()
{
    return transact("Factory reset", {DeviceProperties::FactoryReset}) == TransactionResult::Done;
}

// Sends the command without waiting for READY or DONE. m_rebootSent keeps
// runDeferredFlashcartDetection() from talking to a reader that is restarting, and a failed send
// leaves it false. rebootAppDfu() works the same way.
bool DeviceHardwareStreaming::rebootSysDfu()
{
    if (refuseInsideTransaction("System DFU reboot"))
        return false;
    m_rebootSent = sendSimpleCommand(DeviceProperties::RebootSysDfu);
    return m_rebootSent;
}

bool DeviceHardwareStreaming::rebootAppDfu()
{
    if (refuseInsideTransaction("App DFU reboot"))
        return false;
    m_rebootSent = sendSimpleCommand(DeviceProperties::RebootAppDfu);
    return m_rebootSent;
}

DataIntegrity DeviceHardwareStreaming::startPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    if (refuseInsideTransaction("Peripheral start"))
        return {};
    stopTimer();
    if (transact("Peripheral start", {DeviceProperties::StartPeripheral}) != TransactionResult::Done)
        return {};
    if (shouldAbort())
        return {};
    startPeripheralTimer();
    return {true, {}};
}

DataIntegrity DeviceHardwareStreaming::stopPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    // The peripheral timer stops before the command is sent, and the ordinary one starts again
    // whatever the outcome, so a failed stop does not leave both timers idle.
    stopPeripheralTimer();
    const bool stopped = transact("Peripheral stop", {DeviceProperties::StopPeripheral}) == TransactionResult::Done;
    startTimer();
    if (!stopped || shouldAbort())
        return {};
    return {true, {}};
}

// A frame is decoded only after CameraUnits reads have each brought data. The capture settings
// travel in the command itself, and the exposure is updated after decoding so that it can apply to
// a later frame.
DataIntegrity DeviceHardwareStreaming::usePeripheral()
{
    if (!isCameraCapable() || !m_cameraController)
        return {};
    QByteArray tiles;
    const auto body = [&]() {
        tiles.reserve(CameraUnits * UnitSize);
        for (int i = 0; i < CameraUnits; ++i) {
            const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
            if (unit.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                return false;
            }
            tiles.append(unit);
        }
        return true;
    };
    const Transaction frame{DeviceProperties::UsePeripheral, CartridgeProperties::Chip::None, 0, 0,
                            DeviceHardware::buildCaptureBlock(m_cameraController)};
    // The controller is tested again after the transfer, as it can be cleared while the reads
    // block.
    if (transact("Camera frame", frame, body) != TransactionResult::Done || !m_cameraController)
        return {};
    m_cameraController->decodeFrame(tiles);
    m_cameraController->updateExposure();
    return {true, tiles};
}
