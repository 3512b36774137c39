/*
 * Drives a cartridge reader over a serial line: the host sends a command, then trades fixed-size
 * blocks and packets with the reader. write() sends a block and reads an acknowledgement, and the
 * longer transfers are built on it and on read(). A transfer holds a transaction object while it
 * uses the line, and methods check refuseInsideTransaction() first so that exchanges do not
 * interleave. Game and save transfers end through an OperationScope. probeCartridge() feeds the
 * rest by installing the Cartridge whose sizes and save type later commands use.
 */
#include "device/DeviceHardware.h"

#include "device/Archive.h"
#include "device/GBCameraController.h"
#include "device/OperationScope.h"
#include "services/CrashReporter.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

constexpr int LedBlockSize = 32;
constexpr int LedBlockCount = 6;
constexpr int SignatureDetailsSize = 33;
// Fills the room left in the capture block after its ten leading bytes: 58 - 10 = 48.
constexpr int DitherMatrixSize = 48;
// 256-byte padding keeps a padded homebrew readable back in whole packets, so it can be verified.
constexpr int HomebrewPadding = DeviceHardware::PacketSize;

// Lets the reader carry on with the next stretch of a game transfer. It goes out through write(),
// so an acknowledgement is read before the transfer continues.
QByteArray goPacket()
{
    return QByteArray(DeviceHardware::BlockSize, '\0');
}

// Sent in place of a go packet when a stop was requested.
QByteArray abortPacket()
{
    return QByteArray(DeviceHardware::BlockSize, char(0x55));
}

bool isAllZero(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (c != '\0')
            return false;
    }
    return true;
}

// A reply of fewer than two bytes, including none at all, counts as busy, as does one starting 33
// CC. A silent reader is therefore caught by the time limit in writeGame(), not here.
bool isStillErasing(const QByteArray& reply)
{
    return reply.size() < 2 || (uint8_t(reply[0]) == 0x33 && uint8_t(reply[1]) == 0xCC);
}

} // namespace

DeviceHardware::DeviceHardware(const QSerialPortInfo& port, const bool& regionLock)
    : DeviceSerial(port, regionLock, "Initializing device with serial number",
                   "Serial read error:", {InitialProbeIntervalMs, DetectedProbeIntervalMs})
{
}

// The result is the acknowledgement. Empty means that the send failed or nothing came back, so a
// caller that needs a full acknowledgement has to compare the size, as writeGame() does for go
// packets.
QByteArray DeviceHardware::write(QByteArray data, uint32_t timeout)
{
    if (DeviceSerial::write(data, timeout).isEmpty())
        return {};
    return read(AcknowledgementSize, timeout, false);
}

// Returns true when the signature is unchanged or a new cartridge was installed, false when the
// reply was unusable or could not be decoded. The cartridge is rebuilt only when the reply differs
// from m_lastSignature.
bool DeviceHardware::probeCartridge()
{
    if (!isPortOpen()) {
        qCritical() << "Port is not open";
        return false;
    }
    if (refuseInsideTransaction("Cartridge probe"))
        return false;
    // Declared outside the inner block so that the transaction ends before the signature is
    // processed and detectCartridge() runs.
    QByteArray reply;
    {
        const auto transaction = enterTransaction();
        if (sendCommand(DeviceProperties::ReadSignature, CartridgeProperties::Chip::None, 0, 0))
            reply = read(SignatureSize, DefaultTimeoutMs, false);
    }
    if (reply.size() != SignatureSize || isAllZero(reply)) {
        qCritical() << "Failed to read cartridge signature";
        emit onDeviceError(QStringLiteral("Failed to read cartridge signature"), getPortName());
        return false;
    }
    if (!propertiesRead())
        storeDeviceProperties(reply);
    markConnectionEstablished();
    if (reply == m_lastSignature)
        return true;

    qDebug() << "Cartridge signature has changed";
    forgetCartridgeFor(reply);

    const std::optional<SignatureData> signature = Cartridge::signatureFromLegacyReply(reply);
    if (!signature)
        return false;
    // The legacy signature already carries the flash size, so the detection result is filled from
    // it without another command. A non-zero size counts as one candidate, zero as none.
    m_flashcartResult = FlashcartDetectionResult{};
    m_flashcartResult.type = signature->cartridgeType;
    m_flashcartResult.size = signature->flashSize;
    m_flashcartResult.candidates = signature->flashSize != 0 ? 1 : 0;

    installCartridge(*signature)->detectCartridge();
    return true;
}

// Byte 1 is the system code. The long form has signed version bytes at 26 to 28 for the reader and
// 29 to 31 for the core, and the board revision at 32, where 0 is reported as 1.
// recordReaderProperties() comes last so that it finds the values already set.
void DeviceHardware::storeDeviceProperties(QByteArray res)
{
    if (res.size() < SignatureDetailsSize) {
        qCritical() << "Signature too short for reader properties:" << res.size() << "bytes";
        return;
    }
    const auto byte = [&res](int offset) { return uint8_t(res[offset]); };
    const auto signedByte = [&res](int offset) { return int(int8_t(res[offset])); };
    setSystemCode(byte(1));
    const VidPidPairs::Pid productId = getProductId();
    // Two product ids with a first byte of 8 or less use a short form in which that byte alone is
    // the reader version: 7 gives 7.0.0, with core version 0.0.0 and board revision 1.
    const bool earlyReader =
        (productId == VidPidPairs::LegacyGbTessik || productId == VidPidPairs::GbTessik) && byte(0) <= 8;
    if (earlyReader) {
        setDeviceFirmwareVersion({VersionProperties::ReaderFirmware, byte(0), 0, 0});
        setCoreFirmwareVersion({VersionProperties::CoreFirmware, 0, 0, 0});
        setBoardRevision(1);
    } else {
        setDeviceFirmwareVersion({VersionProperties::ReaderFirmware, signedByte(26), signedByte(27), signedByte(28)});
        setCoreFirmwareVersion({VersionProperties::CoreFirmware, signedByte(29), signedByte(30), signedByte(31)});
        setBoardRevision(byte(32) == 0 ? 1 : byte(32));
    }
    recordReaderProperties();
}

// Fills cart->romData from the archive or the reader, then hands over to finishGameRead(). A go
// packet precedes each run of 64 packets, or 16384 bytes, so a 32768-byte ROM takes 128 packets
// with go packets before numbers 0 and 64.
DataIntegrity DeviceHardware::readGame()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    OperationScope operation(this, DeviceProperties::ReadGame);
    if (refuseInsideTransaction("Game read"))
        return operation.abort();

    // Packets are appended, so old data left here would end up in front of the new. A stop request
    // kept from an earlier read would end this one at packet 0.
    cart->romData.clear();
    m_stopReadRequested = false;
    const QString key = cart->getArchiveName();
    const bool archiveFirst = testOperationFlag(ArchiveFirst);
    const bool fromArchive = archiveFirst && takeGameFromArchive(*cart, key);

    if (!fromArchive) {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::ReadGame, CartridgeProperties::Chip::None, cart->romSize, cart->saveSize))
            return operation.abort();
        qDebug() << "Sent command to Tessik device";
        const uint32_t total = cart->romSize / PacketSize;
        qDebug() << "TotalPackets" << total << QThread::currentThread();
        for (uint32_t i = 0; i < total; ++i) {
            if (i % PacketsPerGo == 0) {
                // A requested stop is looked at only where a go packet is due, since the abort
                // packet takes its place. It can take 64 packets to act, while shouldAbort() is
                // checked after each one.
                if (m_stopReadRequested) {
                    write(abortPacket(), DefaultTimeoutMs);
                    return operation.abort();
                }
                write(goPacket(), DefaultTimeoutMs);
            }
            const QByteArray packet = read(PacketSize, DefaultTimeoutMs, false);
            if (!packet.isEmpty() && packet.contains(VidPidPairs::unstableConnectionMarker)) {
                qCritical() << "Unstable magic marker detected in ROM data!";
                alertUnstableConnection(QStringLiteral("readGame"));
                return operation.abort();
            }
            // Going on after a lost packet would put the later data at wrong offsets.
            if (packet.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                                  QStringLiteral("Zero size packet received"),
                                                  {{QStringLiteral("operation"), QStringLiteral("readGame")},
                                                   {QStringLiteral("packet"), QString::number(i)}});
                return operation.abort();
            }
            cart->romData.append(packet);
            if (i % static_cast<uint32_t>(m_progressInterval) == 0) {
                const float progress = float(i + 1) / float(total) * 100.0f;
                reportProgress(DeviceProperties::ReadGame, progress, packet.left(64),
                               DeviceOperationStatus::ReadingGame);
            }
            if (shouldAbort())
                return operation.abort();
        }
    }

    return finishGameRead(operation, key, archiveFirst, fromArchive);
}

// The order is fixed: pad the image, send the command, wait out the erase, send 64-byte blocks,
// then check the result unless HomebrewVerifyOff is set. The data returned is the caller's own,
// without the padding.
DataIntegrity DeviceHardware::writeGame(QByteArray data, qulonglong size)
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {false, data};
    OperationScope operation(this, DeviceProperties::WriteGame, OperationScope::Start::AnnounceEvenNested);
    const CartridgeProperties::Chip::Enum chip = cart->getSaveChipCode(cart->saveType);

    const qulonglong available = std::min<qulonglong>(size, static_cast<qulonglong>(data.size()));
    if (available == 0) {
        return failEmptyHomebrewUpload(operation, data);
    }
    if (available > Cartridge::MaxRomSize) {
        qCritical() << "Homebrew image too large:" << available << "bytes";
        return failHomebrewUpload(operation, data);
    }

    // The image goes out whole: a tail shorter than a block is filled with erased-flash bytes, not dropped.
    QByteArray image = data.left(static_cast<qsizetype>(available));
    // 1000 bytes leave a remainder of 232, so 256 - 232 = 24 bytes are added and 1024 go out as 16
    // blocks. Without this test an exact multiple would gain a needless 256 bytes.
    if (image.size() % HomebrewPadding != 0) {
        const qsizetype padding = HomebrewPadding - image.size() % HomebrewPadding;
        qInfo() << "Padding homebrew image of" << image.size() << "bytes with" << padding << "bytes of 0xFF";
        image.append(padding, char(0xFF));
    }
    const uint32_t imageSize = static_cast<uint32_t>(image.size());

    if (refuseInsideTransaction("Homebrew upload"))
        return failHomebrewUpload(operation, data);

    {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::WriteGame, chip, imageSize, cart->saveSize))
            return failHomebrewUpload(operation, data);
        emit onOperationUpdateUI(DeviceOperationStatus::PreparingCartridge, 0);
        emit onOperationCheckpoint(DeviceProperties::WriteGame);

        QElapsedTimer eraseClock;
        eraseClock.start();
        bool erasing = true;
        // Polls for at most 420000 ms, or seven minutes. A stop returns from inside the loop, so
        // erasing is still true afterwards only when the time ran out.
        while (erasing && eraseClock.elapsed() < EraseTimeLimitMs) {
            erasing = isStillErasing(read(BlockSize, DefaultTimeoutMs, true));
            if (shouldAbort()) {
                logHomebrewUploadCut(0, imageSize);
                operation.abort();
                return {};
            }
        }
        if (erasing) {
            operation.abort();
            emit onOperationAlert(tr("Homebrew Cartridge Erase Failed!"),
                                  tr("Vistrel couldn't delete the contents of the homebrew cartridge. Please clean the "
                                     "cartridge pins and try again. If the issue persists, contact our Support team."),
                                  ErrorMessages::CleanCartridgePins);
            return {false, data};
        }

        emit onOperationCheckpoint(DeviceProperties::WriteGame);
        const uint32_t blocks = imageSize / BlockSize;
        qDebug() << "Chip succesfully erased, starting write" << imageSize << "bytes";
        qDebug() << "Preparing to write" << blocks << "blocks";
        for (uint32_t i = 0; i < blocks; ++i) {
            const QByteArray block = image.mid(static_cast<qsizetype>(i) * BlockSize, BlockSize);
            // 256 blocks of 64 bytes are 16384 bytes, the same stretch that readGame() covers per
            // go packet. A missing or short acknowledgement ends the upload before more data is
            // sent.
            if (i % BlocksPerGo == 0) {
                if (write(goPacket(), DefaultTimeoutMs).size() != AcknowledgementSize) {
                    operation.abort();
                    emit onOperationAlert(
                        tr("Homebrew Cartridge Data Integrity Check Failed!"),
                        tr("The cartridge was erased successfully, but the data written does not match the data read "
                           "back. This issue might occur with some homebrew cartridges. Make sure the game is "
                           "playable, either by testing on an original console or in the Vistrel app."),
                        ErrorMessages::CleanCartridgePins);
                    return {};
                }
            }
            if (i % static_cast<uint32_t>(m_progressInterval) == 0) {
                const float progress = float(i) / float(blocks) * 100.0f;
                reportProgress(DeviceProperties::WriteGame, progress, block, DeviceOperationStatus::WritingGame);
            }
            write(block, DefaultTimeoutMs);
            if (shouldAbort()) {
                logHomebrewUploadCut(qulonglong(i + 1) * BlockSize, imageSize);
                operation.abort();
                return {};
            }
        }
    }

    // Fetched again because the upload is long and the cartridge held since the start may have
    // been replaced or dropped.
    cart = cartridge();
    if (!cart) {
        operation.abort();
        return {};
    }
    // Size and hash describe the padded image, because that is what was sent: 1024 bytes for a
    // 1000-byte file.
    cart->romSize = imageSize;
    cart->romHashMD5 = m_archive->computeMD5(image);

    if (!testOperationFlag(HomebrewVerifyOff) && !checkGameDataIntegrity(image)) {
        qCritical() << "Game data integrity check failed.";
        CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                          QStringLiteral("Game data integrity check failed"),
                                          {{QStringLiteral("operation"), QStringLiteral("writeGame")},
                                           {QStringLiteral("size"), QString::number(imageSize)}});
        operation.abort();
        emit onOperationAlert(tr("Written game data integrity check failed"),
                              tr("Read data does not match written data."), ErrorMessages::NoExtraMessage);
        return {false, data};
    }

    qDebug() << "Cleaning up the UI and notifying writing has completed";
    return operation.finish(DataIntegrity{true, data});
}

// Returns the save, or nothing if the transfer did not complete, in which case the operation has
// already been ended here: fail() if it never began, abort() if it broke off.
std::optional<QByteArray> DeviceHardware::receiveSave(OperationScope& operation, const Cartridge& cart,
                                                      uint32_t saveSize)
{
    if (refuseInsideTransaction("Save read")) {
        operation.fail();
        return std::nullopt;
    }
    // A save below 256 bytes still comes as one packet, since 128 / 256 would give 0 and nothing
    // would be read. 32768 bytes give 128 packets.
    const uint32_t packets = saveSize <= 255 ? 1 : saveSize / PacketSize;
    const auto transaction = enterTransaction();
    if (!sendCommand(DeviceProperties::ReadSave, cart.getSaveChipCode(cart.saveType), cart.romSize, saveSize)) {
        qCritical() << "Failed to send ReadSave command";
        operation.fail();
        return std::nullopt;
    }

    QByteArray save;
    save.reserve(static_cast<qsizetype>(packets) * PacketSize);
    for (uint32_t i = 0; i < packets; ++i) {
        const QByteArray packet = read(PacketSize, DefaultTimeoutMs, false);
        if (packet.isEmpty()) {
            // A save cut short would overwrite a good backup with less than the cartridge holds.
            qCritical() << "Save read ended after" << save.size() << "of" << saveSize << "bytes";
            operation.abort();
            return std::nullopt;
        }
        save.append(packet);
        if (i % static_cast<uint32_t>(m_progressInterval) == 0) {
            const float progress = float(i + 1) / float(packets) * 100.0f;
            reportProgress(DeviceProperties::ReadSave, progress, packet.left(64), DeviceOperationStatus::ReadingSave);
        }
        if (shouldAbort()) {
            operation.abort();
            return std::nullopt;
        }
    }
    return save;
}

// Announces the save length in the command, then sends 64-byte blocks, with write() reading an
// acknowledgement after each. 8192 bytes make 128 blocks.
bool DeviceHardware::sendSave(OperationScope& operation, const Cartridge& cart, const QByteArray& save)
{
    if (refuseInsideTransaction("Save write")) {
        operation.fail();
        return false;
    }
    const uint32_t length = static_cast<uint32_t>(save.size());
    const auto transaction = enterTransaction();
    if (!sendCommand(DeviceProperties::WriteSave, cart.getSaveChipCode(cart.saveType), cart.romSize, length)) {
        failSaveWriteCommand(operation);
        return false;
    }
    for (uint32_t offset = 0; offset < length; offset += BlockSize) {
        const QByteArray block = save.mid(offset, BlockSize);
        // The first block gets 20000 ms in place of the default, which leaves the reader time to
        // prepare the chip before it acknowledges.
        write(block, offset == 0 ? FirstSaveBlockTimeoutMs : DefaultTimeoutMs);
        if (offset % static_cast<uint32_t>(m_progressInterval) == 0) {
            const float progress = float(offset) / float(length) * 100.0f;
            reportProgress(DeviceProperties::WriteSave, progress, block, DeviceOperationStatus::WritingSave);
        }
        if (shouldAbort()) {
            operation.abort();
            return false;
        }
    }
    return true;
}

// clockCommandShortcut() may settle the call with a result of its own, and then no command is
// sent. Otherwise one packet is read, and the transaction is closed before takeClockReply() gets
// it, even if it is empty.
DataIntegrity DeviceHardware::readRTC()
{
    if (const auto shortcut = clockCommandShortcut("Clock read", {}))
        return *shortcut;
    QByteArray reply;
    {
        const auto transaction = enterTransaction();
        if (!sendSimpleCommand(DeviceProperties::ReadRTC)) {
            qCritical() << "Failed to send ReadRTC command";
            return {};
        }
        reply = read(PacketSize, DefaultTimeoutMs, false);
    }
    return takeClockReply(reply);
}

// On success the given bytes are returned, not a value read back from the cartridge.
DataIntegrity DeviceHardware::writeRTC(QByteArray rtcData)
{
    if (const auto shortcut = clockCommandShortcut("Clock write", {false, rtcData}))
        return *shortcut;
    const auto transaction = enterTransaction();
    if (!sendSimpleCommand(DeviceProperties::WriteRTC)) {
        reportClockWriteNotSent();
        return {};
    }
    if (shouldAbort())
        return {};
    write(clockBlock(rtcData), DefaultTimeoutMs);
    return {true, rtcData};
}

DataIntegrity DeviceHardware::startPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    if (refuseInsideTransaction("Peripheral start"))
        return {};
    stopTimer();
    if (!sendSimpleCommand(DeviceProperties::StartPeripheral)) {
        qWarning() << "Failed to send StartPeripheral command";
        return {};
    }
    if (shouldAbort())
        return {};
    startPeripheralTimer();
    return {true, {}};
}

DataIntegrity DeviceHardware::stopPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    // Even when the command cannot be sent now, the peripheral timer is stopped and the ordinary
    // one resumes.
    if (refuseInsideTransaction("Peripheral stop")) {
        stopPeripheralTimer();
        startTimer();
        return {};
    }
    if (!sendSimpleCommand(DeviceProperties::StopPeripheral)) {
        qWarning() << "Failed to send StopPeripheral command";
        return {};
    }
    if (shouldAbort())
        return {};
    stopPeripheralTimer();
    startTimer();
    return {true, {}};
}

// Lays the settings out as ten single bytes followed by a 48-byte dither matrix. A null controller
// gives a block of zeros. The streaming class sends the same block, so a change of layout affects
// both.
QByteArray DeviceHardware::buildCaptureBlock(const GBCameraController* controller)
{
    QByteArray block(CaptureBlockSize, '\0');
    if (!controller)
        return block;
    const GBCameraController::CaptureParameters parameters = controller->getCaptureParameters();
    // Exposure goes low byte first: 0x1234 is stored as 34 12.
    block[0] = static_cast<char>(parameters.exposure & 0xFF);
    block[1] = static_cast<char>((parameters.exposure >> 8) & 0xFF);
    block[2] = static_cast<char>(parameters.gain);
    block[3] = static_cast<char>(parameters.edgeExclusive);
    block[4] = static_cast<char>(parameters.edgeMode);
    // The ratio sits in the upper four bits, so 3 becomes 0x30.
    block[5] = static_cast<char>((parameters.edgeRatio << 4) & 0xFF);
    block[6] = static_cast<char>(parameters.invert);
    block[7] = static_cast<char>(parameters.referenceVoltage);
    block[8] = static_cast<char>(parameters.zeroPoint);
    block[9] = static_cast<char>(parameters.voltageOffset);
    // A matrix of another size is left out and its bytes stay zero, as inserting it would change
    // the length of the block.
    if (parameters.ditherMatrix.size() == DitherMatrixSize)
        block.replace(10, DitherMatrixSize, parameters.ditherMatrix);
    return block;
}

// Fetches one camera frame of 14 packets, 14 * 256 = 3584 bytes, and hands it to the controller.
// Exposure is updated after decoding, so a new value can go out with the next capture block.
DataIntegrity DeviceHardware::usePeripheral()
{
    if (!isCameraCapable() || !m_cameraController)
        return {};
    if (refuseInsideTransaction("Camera frame"))
        return {};
    QByteArray tiles;
    {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::UsePeripheral, buildCaptureBlock(m_cameraController))) {
            qWarning() << "Failed to send UsePeripheral command";
            return {};
        }
        tiles.reserve(CameraPackets * PacketSize);
        for (int i = 0; i < CameraPackets; ++i) {
            if (shouldAbort())
                return {};
            const QByteArray packet = read(PacketSize, DefaultTimeoutMs, false);
            if (packet.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                return {};
            }
            tiles.append(packet);
        }
    }
    // Tested again because the controller can be cleared while the reads block.
    if (!m_cameraController)
        return {};
    m_cameraController->decodeFrame(tiles);
    m_cameraController->updateExposure();
    return {true, tiles};
}

// Overwrites the LED settings with zeros, six blocks of 32 bytes or 192 in all.
bool DeviceHardware::disableLed()
{
    if (refuseInsideTransaction("LED settings write"))
        return false;
    const auto transaction = enterTransaction();
    if (!sendSimpleCommand(DeviceProperties::SettingsWriteLed)) {
        qWarning() << "Failed to send LED disable command";
        return false;
    }
    for (int i = 0; i < LedBlockCount; ++i)
        write(QByteArray(LedBlockSize, '\0'), DefaultTimeoutMs);
    return true;
}

// True means that the command was sent; nothing is read here to confirm the reset. The two reboot
// methods below follow the same pattern.
bool DeviceHardware::factoryReset()
{
    if (refuseInsideTransaction("Factory reset"))
        return false;
    if (!sendSimpleCommand(DeviceProperties::FactoryReset)) {
        qCritical() << "Failed to send factory reset command";
        return false;
    }
    return true;
}

bool DeviceHardware::rebootSysDfu()
{
    if (refuseInsideTransaction("System DFU reboot"))
        return false;
    if (!sendSimpleCommand(DeviceProperties::RebootSysDfu)) {
        qCritical() << "Failed to send system DFU reboot command";
        return false;
    }
    return true;
}

bool DeviceHardware::rebootAppDfu()
{
    if (refuseInsideTransaction("App DFU reboot"))
        return false;
    if (!sendSimpleCommand(DeviceProperties::RebootAppDfu)) {
        qCritical() << "Failed to send app DFU reboot command";
        return false;
    }
    return true;
}
