#include "device/DeviceHardwareStreaming.h"

#include "device/Archive.h"
#include "device/DeviceHardware.h"
#include "device/DrainGuard.h"
#include "device/GBCameraController.h"
#include "device/SerialCommandPacket.h"
#include "services/CrashReporter.h"

#include <QDebug>
#include <QElapsedTimer>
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
    : DeviceBase(regionLock), m_portInfo(port), m_port(this, port.systemLocation(), "Streaming read error:")
{
    setVendorId(port.vendorIdentifier());
    setProductId(static_cast<VidPidPairs::Pid>(port.productIdentifier()));
    setSerialNumber(port.serialNumber());
    qDebug() << "Initializing streaming device with serial number" << port.serialNumber();
    qDebug() << "Location on system:" << port.systemLocation();
    m_probeTimer->setInterval(InitialProbeIntervalMs);
}

DeviceHardwareStreaming::~DeviceHardwareStreaming()
{
    if (m_peripheralTimer->isActive())
        stopPeripheralTimer();
    closePort();
    forgetReaderProperties();
}

QString DeviceHardwareStreaming::getPortName() const
{
    return m_portInfo.systemLocation();
}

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

uint32_t DeviceHardwareStreaming::sizeFromExponent(uint8_t exponent)
{
    if (exponent == 0 || exponent > 31)
        return 0;
    return uint32_t(1) << exponent;
}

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

void DeviceHardwareStreaming::openPort()
{
    if (m_port.isOpen()) {
        qWarning() << "Port already open:" << getPortName();
        return;
    }
    connectSignals();
    if (!m_port.open())
        return;
    setPortOpen(true);
    probeCartridge();
    emit onReady();
}

void DeviceHardwareStreaming::closePort()
{
    if (!m_port.isOpen())
        return;
    stopTimer();
    // A running camera would otherwise keep sending frame commands into the closed port, each one a device error.
    if (m_peripheralTimer->isActive())
        stopPeripheralTimer();
    disconnectSignals();
    setPortOpen(false);
    m_port.close();
}

QByteArray DeviceHardwareStreaming::write(QByteArray data, uint32_t timeout)
{
    return m_port.write(data, timeout) ? data : QByteArray();
}

QByteArray DeviceHardwareStreaming::read(uint32_t size, uint32_t timeout, bool skipSizeCheck)
{
    return m_port.read(size, timeout, skipSizeCheck);
}

bool DeviceHardwareStreaming::sendCommand(DeviceProperties::Command command, CartridgeProperties::Chip::Enum saveChip,
                                          uint32_t romSize, uint32_t saveSize)
{
    return !write(SerialCommandPacket::build(command, saveChip, romSize, saveSize), DefaultTimeoutMs).isEmpty();
}

bool DeviceHardwareStreaming::sendCommand(DeviceProperties::Command command, QByteArray data)
{
    const QByteArray packet = SerialCommandPacket::buildWithData(command, data);
    if (packet.isEmpty()) {
        qCritical() << "Command data block too long:" << data.size() << "bytes";
        return false;
    }
    return !write(packet, DefaultTimeoutMs).isEmpty();
}

bool DeviceHardwareStreaming::sendSimpleCommand(DeviceProperties::Command command)
{
    return sendCommand(command, CartridgeProperties::Chip::None, 0, 0);
}

void DeviceHardwareStreaming::sendAbort()
{
    write(abortPacket(), DefaultTimeoutMs);
}

bool DeviceHardwareStreaming::waitForReady(DeviceProperties::Command command, uint32_t timeout)
{
    const QByteArray unit = read(UnitSize, timeout, false);
    if (unit.isEmpty()) {
        qCritical() << "Timeout waiting for ready packet after" << timeout << "ms";
        m_port.flushInput();
        return false;
    }
    if (!isReadyPacket(unit, command)) {
        qWarning().noquote() << "Invalid ready packet for command" << commandHex(command)
                             << "received:" << unit.left(16).toHex(' ');
        // Whatever the reader is sending (the rest of an earlier transaction, or this one behind a damaged READY)
        // must not become the start of the next transaction: end it, read it off up to its DONE, drop the rest.
        sendAbort();
        drainUntilDone(command);
        m_port.flushInput();
        return false;
    }
    return true;
}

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

void DeviceHardwareStreaming::drainUntilDone(DeviceProperties::Command command)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < DrainTimeLimitMs) {
        if (!m_port.isOpen() || !isPortOpen())
            break;
        const QByteArray unit = read(UnitSize, DrainReadTimeoutMs, true);
        if (isDonePacket(unit, command))
            return;
    }
    qWarning().noquote() << "drainUntilDone: Did not receive DONE for command" << commandHex(command);
}

bool DeviceHardwareStreaming::waitForErase()
{
    QElapsedTimer clock;
    clock.start();
    emit onOperationUpdateUI(DeviceOperationStatus::EraseStarted, 0);
    while (clock.elapsed() < EraseTimeLimitMs) {
        if (shouldAbort()) {
            sendAbort();
            return false;
        }
        const QByteArray status = read(EraseStatusSize, DefaultTimeoutMs, true);
        if (status.isEmpty())
            continue;
        const auto byte = [&status](int i) { return static_cast<uint8_t>(status.at(i)); };
        if (byte(0) == 0x00) {
            qInfo() << "Flash erase completed successfully";
            return true;
        }
        if (byte(0) == 0x55 && byte(1) == 0xAA) {
            qCritical() << "Flash erase error response received";
            return false;
        }
        if (byte(0) != 0xEE || status.size() <= 10)
            continue;
        const uint16_t erased = uint16_t(byte(2) | (byte(3) << 8));
        const uint16_t total = uint16_t(byte(4) | (byte(5) << 8));
        const uint32_t elapsed =
            uint32_t(byte(7)) | uint32_t(byte(8)) << 8 | uint32_t(byte(9)) << 16 | uint32_t(byte(10)) << 24;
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
    return false;
}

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

bool DeviceHardwareStreaming::probeCartridge()
{
    if (!isPortOpen()) {
        qCritical() << "Port is not open";
        return false;
    }
    if (refuseInsideTransaction("Cartridge probe"))
        return false;
    sendCommand(DeviceProperties::ReadSignature, CartridgeProperties::Chip::None, 0, 0);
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
    if (!waitForDone(DeviceProperties::ReadSignature, DoneTimeoutMs))
        qCritical() << "Failed to receive done packet for ReadSignature";

    if (!propertiesRead())
        storeDeviceProperties(reply);
    markConnectionEstablished();
    if (reply == m_lastSignature)
        return true;

    qDebug() << "Cartridge changed";
    forgetCartridgeFor(reply);
    if (static_cast<uint8_t>(reply.at(2)) == 0)
        return true;

    const std::optional<SignatureData> signature = signatureFromReply(reply);
    if (!signature)
        return true;
    qDebug() << "ROM:" << signature->romSize << "Save:" << signature->saveSize;
    installCartridge(*signature);
    QTimer::singleShot(0, this, &DeviceHardwareStreaming::runDeferredFlashcartDetection);
    return true;
}

void DeviceHardwareStreaming::runDeferredFlashcartDetection()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return;
    if (m_inTransaction) {
        // Reached from inside an operation's event processing: try again once the transaction is over.
        QTimer::singleShot(DeferredDetectionRetryMs, this, &DeviceHardwareStreaming::runDeferredFlashcartDetection);
        return;
    }
    const FlashcartDetectionResult result = detectFlashcart();
    m_flashcartResult = result;
    cart = cartridge();
    if (!cart)
        return;
    cart->updateFlashcartInfo(result.type, result.size);
    if (!cart->isConnected)
        cart->detectCartridge();
    qDebug().noquote() << "Deferred flashcart detection - Type:" << QString::number(result.type, 16)
                       << "FlashSize:" << result.size;
}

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
    if (!waitForDone(DeviceProperties::DetectFlashcart, DoneTimeoutMs))
        qCritical() << "Failed to receive done packet for DetectFlashcart";
    const FlashcartDetectionResult result = flashcartResultFromReply(reply);
    qDebug().noquote() << "Flashcart detection - Type:" << QString::number(result.type, 16) << "Size:" << result.size
                       << "Candidates:" << result.candidates << "DataChanging:" << result.dataChanging;
    return result;
}

void DeviceHardwareStreaming::setInitialCartridgeProbeTimer()
{
    m_probeTimer->setInterval(InitialProbeIntervalMs);
}

void DeviceHardwareStreaming::setDefaultDetectedCartridgeProbeTimer()
{
    m_probeTimer->setInterval(DetectedProbeIntervalMs);
}

void DeviceHardwareStreaming::startPeripheralTimer()
{
    startPeripheralPolling(PeripheralIntervalMs);
}

void DeviceHardwareStreaming::stopPeripheralTimer()
{
    stopPeripheralPolling();
}

void DeviceHardwareStreaming::handleError(QString error)
{
    dropCartridgeOnError(error);
}

DataIntegrity DeviceHardwareStreaming::readGame()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    const bool nested = testOperationFlag(Nested);
    if (!nested)
        announceOperation(DeviceProperties::ReadGame);
    if (refuseInsideTransaction("Game read")) {
        failOperation(DeviceProperties::ReadGame);
        return {};
    }

    cart->romData.clear();
    m_stopReadRequested = false;
    const QString key = cart->getArchiveName();
    const bool archiveFirst = testOperationFlag(ArchiveFirst);
    const bool fromArchive = archiveFirst && takeGameFromArchive(*cart, key);

    if (!fromArchive) {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::ReadGame, CartridgeProperties::Chip::None, cart->romSize, cart->saveSize)) {
            failOperation(DeviceProperties::ReadGame);
            return {};
        }
        if (!waitForReady(DeviceProperties::ReadGame, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for ReadGame";
            failOperation(DeviceProperties::ReadGame);
            return {};
        }
        DrainGuard guard(this, DeviceProperties::ReadGame);
        qDebug() << "Sent command to Tessik device, received ready";
        const uint32_t units = cart->romSize / UnitSize;
        qDebug() << "TotalPackets" << units << QThread::currentThread();
        QByteArray romData;
        romData.reserve(static_cast<qsizetype>(units) * UnitSize);
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t i = 0; i < units; ++i) {
            if (m_stopReadRequested || shouldAbort()) {
                sendAbort();
                failOperation(DeviceProperties::ReadGame);
                return {};
            }
            const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
            if (unit.contains(VidPidPairs::unstableConnectionMarker)) {
                qCritical() << "Unstable magic marker detected in ROM data!";
                alertUnstableConnection(QStringLiteral("readGame"));
                sendAbort();
                failOperation(DeviceProperties::ReadGame);
                return {};
            }
            if (unit.size() != UnitSize)
                qDebug() << "Read" << unit.size() << "bytes" << QThread::currentThread();
            if (unit.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                                  QStringLiteral("Zero size packet received"),
                                                  {{QStringLiteral("operation"), QStringLiteral("readGame")},
                                                   {QStringLiteral("packet"), QString::number(i)}});
                failOperation(DeviceProperties::ReadGame);
                return {};
            }
            romData.append(unit);
            if (i % interval == 0 || i + 1 == units)
                reportProgress(DeviceProperties::ReadGame, float(i + 1) / float(units) * 100.0f, unit.left(64),
                               DeviceOperationStatus::ReadingGame);
        }
        if (!waitForDone(DeviceProperties::ReadGame, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for ReadGame (data may still be valid)";
        guard.disarm();
        if (cartridge() == cart)
            cart->romData = romData;
    }

    return finishGameRead(key, archiveFirst, fromArchive, nested);
}

DataIntegrity DeviceHardwareStreaming::writeGame(QByteArray data, qulonglong size)
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {false, data};
    announceOperation(DeviceProperties::WriteGame);
    const CartridgeProperties::Chip::Enum chip = cart->getSaveChipCode(cart->saveType);

    // Never announce more than there is to send: the reader would wait for the missing bytes.
    const uint32_t length = static_cast<uint32_t>(
        std::min<qulonglong>({size, static_cast<qulonglong>(data.size()), Cartridge::MaxRomSize}));
    if (length == 0) {
        failOperation(DeviceProperties::WriteGame);
        emit onOperationAlert(tr("Empty File Was Provided!"),
                              tr(" It looks like the homebrew game you're trying to upload has been detected by "
                                 "Vistrel as having 0 bytes. Please verify that the data you're attempting to upload "
                                 "is accurate."),
                              ErrorMessages::NoExtraMessage);
        return {false, data};
    }
    if (size > Cartridge::MaxRomSize) {
        qCritical() << "Homebrew image too large:" << size << "bytes";
        return failHomebrewUpload(data);
    }
    if (refuseInsideTransaction("Homebrew upload"))
        return failHomebrewUpload(data);
    emit onOperationUpdateUI(DeviceOperationStatus::PreparingWrite, 0);

    const auto transaction = enterTransaction();
    if (!sendCommand(DeviceProperties::WriteGame, chip, length, cart->saveSize))
        return failHomebrewUpload(data);
    if (!waitForReady(DeviceProperties::WriteGame, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for WriteGame";
        failOperation(DeviceProperties::WriteGame);
        return {false, data};
    }
    DrainGuard guard(this, DeviceProperties::WriteGame);
    emit onOperationCheckpoint(DeviceProperties::WriteGame);
    if (!waitForErase()) {
        failOperation(DeviceProperties::WriteGame);
        emit onOperationAlert(tr("Homebrew Cartridge Erase Failed!"),
                              tr("Vistrel couldn't delete the contents of the homebrew cartridge. Please clean the "
                                 "cartridge pins and try again. If the issue persists, contact our Support team."),
                              ErrorMessages::CleanCartridgePins);
        return {false, data};
    }
    emit onOperationCheckpoint(DeviceProperties::WriteGame);
    qDebug() << "Chip succesfully erased, starting write" << length << "bytes";
    qDebug() << "Preparing to write" << length / BlockSize << "blocks";

    const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
    for (uint32_t batchStart = 0; batchStart < length; batchStart += BlockSize * WriteBatchBlocks) {
        const uint32_t batchEnd = std::min<uint32_t>(length, batchStart + BlockSize * WriteBatchBlocks);
        for (uint32_t offset = batchStart; offset < batchEnd; offset += BlockSize) {
            if ((offset / BlockSize) % interval == 0 || offset + BlockSize >= length) {
                reportProgress(DeviceProperties::WriteGame,
                               std::min(100.0f, float(offset + BlockSize) / float(length) * 100.0f),
                               data.mid(offset, BlockSize), DeviceOperationStatus::WritingGame);
            }
        }
        const uint32_t blocks = (batchEnd - batchStart + BlockSize - 1) / BlockSize;
        write(data.mid(batchStart, batchEnd - batchStart), DefaultTimeoutMs * blocks);
        if (shouldAbort()) {
            sendAbort();
            failOperation(DeviceProperties::WriteGame);
            return {};
        }
    }

    emit onOperationUpdateUI(DeviceOperationStatus::FinishingWrite, 0);
    if (!waitForDone(DeviceProperties::WriteGame, UploadDoneTimeoutMs))
        qWarning() << "Failed to receive done packet for WriteGame";
    guard.disarm();

    cart = cartridge();
    if (!cart) {
        failOperation(DeviceProperties::WriteGame);
        return {};
    }
    cart->romSize = length;
    cart->romHashMD5 = m_archive->computeMD5(data.left(length));
    qDebug() << "Cleaning up the UI and notifying writing has completed";
    finishOperation(DeviceProperties::WriteGame, true);
    return {true, data};
}

DataIntegrity DeviceHardwareStreaming::readSave()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    const bool nested = testOperationFlag(Nested);
    if (!nested)
        announceOperation(DeviceProperties::ReadSave);
    const auto endFailed = [this, nested]() {
        if (!nested)
            finishOperation(DeviceProperties::ReadSave, false);
        return DataIntegrity{};
    };

    cart->saveData.clear();
    const CartridgeProperties::Chip::Enum chip = cart->getSaveChipCode(cart->saveType);
    const uint32_t saveSize = cart->saveSize;
    if (chip != CartridgeProperties::Chip::None)
        qDebug() << "Reading" << cart->saveType << "save of" << saveSize << "bytes.";
    else
        qDebug("Reading unknown chip save of %u bytes.", saveSize);
    if (saveSize == 0) {
        if (!nested)
            finishOperation(DeviceProperties::ReadSave, true);
        return {true, {}};
    }
    if (refuseInsideTransaction("Save read"))
        return endFailed();
    const uint32_t units = saveSize < UnitSize ? 1 : saveSize / UnitSize;

    const auto transaction = enterTransaction();
    if (!sendCommand(DeviceProperties::ReadSave, chip, cart->romSize, saveSize))
        return endFailed();
    if (!waitForReady(DeviceProperties::ReadSave, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for ReadSave";
        return endFailed();
    }
    DrainGuard guard(this, DeviceProperties::ReadSave);
    QByteArray saveData;
    saveData.reserve(static_cast<qsizetype>(units) * UnitSize);
    const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
    for (uint32_t i = 0; i < units; ++i) {
        if (shouldAbort()) {
            sendAbort();
            failOperation(DeviceProperties::ReadSave);
            return {};
        }
        const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
        if (unit.contains(VidPidPairs::unstableConnectionMarker)) {
            qCritical() << "Unstable magic marker detected in save data!";
            alertUnstableConnection(QStringLiteral("readSave"));
            sendAbort();
            failOperation(DeviceProperties::ReadSave);
            return {};
        }
        if (unit.isEmpty()) {
            // A save cut short would overwrite a good backup with less than the cartridge holds.
            qCritical() << "Save read ended after" << saveData.size() << "of" << saveSize << "bytes";
            failOperation(DeviceProperties::ReadSave);
            return {};
        }
        saveData.append(unit);
        if (i % interval == 0 || i + 1 == units)
            reportProgress(DeviceProperties::ReadSave, float(i + 1) / float(units) * 100.0f, unit.left(64),
                           DeviceOperationStatus::ReadingSave);
    }
    if (!waitForDone(DeviceProperties::ReadSave, DoneTimeoutMs))
        qWarning() << "Failed to receive done packet for ReadSave (data may still be valid)";
    guard.disarm();

    cart = cartridge();
    if (!cart)
        return endFailed();
    if (saveData.size() > static_cast<qsizetype>(saveSize))
        saveData.truncate(static_cast<qsizetype>(saveSize));
    cart->saveData = saveData;
    if (!nested)
        finishOperation(DeviceProperties::ReadSave, true);
    return {true, saveData};
}

DataIntegrity DeviceHardwareStreaming::writeSave(QByteArray data, qulonglong size)
{
    Cartridge::Ptr cart = cartridge();
    const bool nested = testOperationFlag(Nested);
    if (!cart) {
        if (!nested)
            failWriteWithoutCartridge();
        return {false, data};
    }
    if (!nested)
        announceOperation(DeviceProperties::WriteSave);
    const auto endWith = [this, nested, &data](bool ok) {
        if (!nested)
            finishOperation(DeviceProperties::WriteSave, ok);
        return DataIntegrity{ok, data};
    };

    cart->saveData = size < static_cast<qulonglong>(data.size()) ? data.left(static_cast<qsizetype>(size)) : data;
    qulonglong requested = size;
    if (!data.isEmpty() && size == 0 && cart->saveSize != 0)
        requested = cart->saveSize;
    // Never more than the caller gave: the command announces exactly what goes on the wire.
    const uint32_t length = static_cast<uint32_t>(
        std::min<qulonglong>({requested, static_cast<qulonglong>(data.size()), Cartridge::MaxSaveSize}));
    if (data.isEmpty())
        return endWith(true);
    const CartridgeProperties::Chip::Enum chip = cart->getSaveChipCode(cart->saveType);
    if (chip != CartridgeProperties::Chip::None)
        qDebug() << "Writing" << cart->saveType << "save of" << length << "bytes.";
    else
        qDebug("Writing unknown chip save of %u bytes.", length);
    if (length == 0)
        return endWith(true);
    if (refuseInsideTransaction("Save write"))
        return endWith(false);

    const QByteArray sent = data.left(static_cast<qsizetype>(length));
    {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::WriteSave, chip, cart->romSize, length)) {
            failOperation(DeviceProperties::WriteSave);
            emit onOperationAlert(tr("Write save failed"), tr("Failed to send write save command to device."),
                                  ErrorMessages::NoExtraMessage);
            return {false, data};
        }
        if (!waitForReady(DeviceProperties::WriteSave, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for WriteSave";
            failOperation(DeviceProperties::WriteSave);
            return {false, data};
        }
        DrainGuard guard(this, DeviceProperties::WriteSave);
        const uint32_t interval = static_cast<uint32_t>(m_progressInterval);
        for (uint32_t batchStart = 0; batchStart < length; batchStart += BlockSize * WriteBatchBlocks) {
            const uint32_t batchEnd = std::min<uint32_t>(length, batchStart + BlockSize * WriteBatchBlocks);
            const uint32_t blocks = (batchEnd - batchStart + BlockSize - 1) / BlockSize;
            // The reader may prepare the chip before taking the first block.
            const uint32_t timeout =
                DefaultTimeoutMs * blocks + (batchStart == 0 ? FirstSaveBlockTimeoutMs - DefaultTimeoutMs : 0);
            write(sent.mid(batchStart, batchEnd - batchStart), timeout);
            for (uint32_t offset = batchStart; offset < batchEnd; offset += BlockSize) {
                if (offset % interval == 0 || offset + BlockSize >= length) {
                    reportProgress(DeviceProperties::WriteSave,
                                   std::min(100.0f, float(offset + BlockSize) / float(length) * 100.0f),
                                   sent.mid(offset, BlockSize), DeviceOperationStatus::WritingSave);
                }
            }
            if (shouldAbort()) {
                sendAbort();
                failOperation(DeviceProperties::WriteSave);
                return {false, data};
            }
        }
        if (!waitForDone(DeviceProperties::WriteSave, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for WriteSave";
        guard.disarm();
    }

    cart = cartridge();
    if (!cart)
        return endWith(false);
    if (!verifyWrittenSave(*cart, sent, data.size()))
        return {false, data};
    cart = cartridge();
    if (!cart)
        return endWith(false);
    m_archive->storeSave(cart->extensionlessFilename, sent, getSerialNumber());
    return endWith(true);
}

DataIntegrity DeviceHardwareStreaming::readRTC()
{
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    if (!isRtcSupported())
        return {true, {}};
    if (!supportsClock(*cart))
        return {};
    if (refuseInsideTransaction("Clock read"))
        return {};
    QByteArray reply;
    {
        const auto transaction = enterTransaction();
        if (!sendSimpleCommand(DeviceProperties::ReadRTC))
            return {};
        if (!waitForReady(DeviceProperties::ReadRTC, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for ReadRTC";
            return {};
        }
        reply = read(UnitSize, DefaultTimeoutMs, false);
        if (!waitForDone(DeviceProperties::ReadRTC, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for ReadRTC";
    }
    return takeClockReply(reply);
}

DataIntegrity DeviceHardwareStreaming::writeRTC(QByteArray rtcData)
{
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {false, rtcData};
    if (!isRtcSupported())
        return {true, {}};
    if (!supportsClock(*cart))
        return {};
    if (refuseInsideTransaction("Clock write"))
        return {};
    const auto transaction = enterTransaction();
    if (!sendSimpleCommand(DeviceProperties::WriteRTC)) {
        qCritical() << "Failed to send WriteRTC command to device";
        CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                          QStringLiteral("Failed to send WriteRTC command"),
                                          {{QStringLiteral("operation"), QStringLiteral("writeRTC")}});
        return {};
    }
    if (!waitForReady(DeviceProperties::WriteRTC, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for WriteRTC";
        return {};
    }
    DrainGuard guard(this, DeviceProperties::WriteRTC);
    if (shouldAbort()) {
        sendAbort();
        return {};
    }
    // The reader takes exactly one block; longer input would spill into the next command.
    QByteArray block = rtcData.left(ClockBlockSize);
    block.append(ClockBlockSize - block.size(), '\0');
    write(block, DefaultTimeoutMs);
    if (!waitForDone(DeviceProperties::WriteRTC, DoneTimeoutMs))
        qWarning() << "Failed to receive done packet for WriteRTC";
    guard.disarm();
    return {true, rtcData};
}

bool DeviceHardwareStreaming::disableLed()
{
    if (refuseInsideTransaction("LED settings write"))
        return false;
    const auto transaction = enterTransaction();
    if (!sendSimpleCommand(DeviceProperties::SettingsWriteLed))
        return false;
    if (!waitForReady(DeviceProperties::SettingsWriteLed, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for SettingsWriteLed";
        return false;
    }
    write(QByteArray(LedBlockSize * LedBlockCount, '\0'), DefaultTimeoutMs * LedBlockCount);
    if (!waitForDone(DeviceProperties::SettingsWriteLed, DoneTimeoutMs))
        qWarning() << "Failed to receive done packet for SettingsWriteLed";
    return true;
}

bool DeviceHardwareStreaming::factoryReset()
{
    if (refuseInsideTransaction("Factory reset"))
        return false;
    const auto transaction = enterTransaction();
    if (!sendSimpleCommand(DeviceProperties::FactoryReset))
        return false;
    if (!waitForReady(DeviceProperties::FactoryReset, ReadyTimeoutMs)) {
        qCritical() << "Failed to receive ready packet for FactoryReset";
        return false;
    }
    if (!waitForDone(DeviceProperties::FactoryReset, DoneTimeoutMs))
        qWarning() << "Failed to receive done packet for FactoryReset";
    return true;
}

bool DeviceHardwareStreaming::rebootSysDfu()
{
    if (refuseInsideTransaction("System DFU reboot"))
        return false;
    return sendSimpleCommand(DeviceProperties::RebootSysDfu);
}

bool DeviceHardwareStreaming::rebootAppDfu()
{
    if (refuseInsideTransaction("App DFU reboot"))
        return false;
    return sendSimpleCommand(DeviceProperties::RebootAppDfu);
}

DataIntegrity DeviceHardwareStreaming::startPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    if (refuseInsideTransaction("Peripheral start"))
        return {};
    stopTimer();
    {
        const auto transaction = enterTransaction();
        if (!sendSimpleCommand(DeviceProperties::StartPeripheral))
            return {};
        if (!waitForReady(DeviceProperties::StartPeripheral, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for StartPeripheral";
            return {};
        }
        if (!waitForDone(DeviceProperties::StartPeripheral, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for StartPeripheral";
    }
    if (shouldAbort())
        return {};
    startPeripheralTimer();
    return {true, {}};
}

DataIntegrity DeviceHardwareStreaming::stopPeripheral()
{
    if (!hasCartridge() || !isCameraCapable())
        return {};
    stopPeripheralTimer();
    if (refuseInsideTransaction("Peripheral stop")) {
        startTimer();
        return {};
    }
    {
        const auto transaction = enterTransaction();
        if (!sendSimpleCommand(DeviceProperties::StopPeripheral)) {
            startTimer();
            return {};
        }
        if (!waitForReady(DeviceProperties::StopPeripheral, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for StopPeripheral";
            startTimer();
            return {};
        }
        if (!waitForDone(DeviceProperties::StopPeripheral, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for StopPeripheral";
    }
    startTimer();
    if (shouldAbort())
        return {};
    return {true, {}};
}

DataIntegrity DeviceHardwareStreaming::usePeripheral()
{
    if (!isCameraCapable() || !m_cameraController)
        return {};
    if (refuseInsideTransaction("Camera frame"))
        return {};
    QByteArray tiles;
    {
        const auto transaction = enterTransaction();
        if (!sendCommand(DeviceProperties::UsePeripheral, DeviceHardware::buildCaptureBlock(m_cameraController)))
            return {};
        if (!waitForReady(DeviceProperties::UsePeripheral, ReadyTimeoutMs)) {
            qCritical() << "Failed to receive ready packet for UsePeripheral";
            return {};
        }
        DrainGuard guard(this, DeviceProperties::UsePeripheral);
        tiles.reserve(CameraUnits * UnitSize);
        for (int i = 0; i < CameraUnits; ++i) {
            const QByteArray unit = read(UnitSize, DefaultTimeoutMs, false);
            if (unit.isEmpty()) {
                qCritical() << "Aborting due to 0 size packet..." << QThread::currentThread();
                return {};
            }
            tiles.append(unit);
        }
        if (!waitForDone(DeviceProperties::UsePeripheral, DoneTimeoutMs))
            qWarning() << "Failed to receive done packet for UsePeripheral";
        guard.disarm();
    }
    if (!m_cameraController)
        return {};
    m_cameraController->decodeFrame(tiles);
    m_cameraController->updateExposure();
    return {true, tiles};
}
