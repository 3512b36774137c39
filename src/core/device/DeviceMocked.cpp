/*
 * Plays a cartridge reader without hardware, with a ROM image on disk as the inserted cartridge
 * and a .sav file beside it as its save memory. Probing packs fields of the image's header into a
 * reply record, parses that record like a reader's answer and swaps the cartridge object only when
 * the record differs from the last one. Transfers work on whole buffers, while packet loops with
 * sleeps supply the pacing and progress. A written game lives in m_romOverride, which from then on
 * takes the place of the image in probes and reads and keeps later saves off the disk.
 */
#include "device/DeviceMocked.h"

#include "device/Archive.h"
#include "device/Cartridge.h"
#include "device/CartridgeSaveWrites.h"
#include "device/OperationScope.h"
#include "services/util.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {

// Packets between two event-loop turns in readGame; a larger value makes a stop request wait
// longer.
constexpr int StopCheckPackets = 64;
constexpr uint8_t FlashSizeExponent = 0x1A;
constexpr uint8_t ReaderFirmwareByte = 0x58;
constexpr uint8_t CoreFirmwareByte = 0x37;

// Offsets outside the data, negative ones included, read as 0, so header code can index without
// checking the length first.
uint8_t byteAt(const QByteArray& data, int offset)
{
    return offset >= 0 && offset < data.size() ? static_cast<uint8_t>(data.at(offset)) : 0;
}

// Little-endian: the bytes 0x34 0x12 give 0x1234. At the last byte of the data the high half reads
// as 0.
uint16_t wordAt(const QByteArray& data, int offset)
{
    return static_cast<uint16_t>(byteAt(data, offset) | (byteAt(data, offset + 1) << 8));
}

// A reader reports the battery-backed RAM the cartridge's header declares as its save size, known game or not.
uint32_t gameBoySaveSize(const QByteArray& header)
{
    static constexpr uint8_t batteryTypes[] = {0x03, 0x06, 0x09, 0x0D, 0x0F, 0x10, 0x13,
                                               0x1B, 0x1E, 0x22, 0xFC, 0xFE, 0xFF};
    const uint8_t type = byteAt(header, 0x147);
    // A type outside the list has nothing that survives power-off, so the RAM size code is not
    // even looked at.
    if (std::find(std::begin(batteryTypes), std::end(batteryTypes), type) == std::end(batteryTypes))
        return 0;
    // MBC2 has its RAM inside the controller; its header declares none.
    if (type == 0x06)
        return 512;
    // Indexed by the header's size code and not in ascending order: code 3 gives 32768, code 4
    // gives 131072, code 5 gives 65536. Codes from 6 up yield 0.
    static constexpr uint32_t ramSizes[] = {0, 2048, 8192, 32768, 131072, 65536};
    const uint8_t code = byteAt(header, 0x149);
    return code < std::size(ramSizes) ? ramSizes[code] : 0;
}

// The mask is the header base found by getMaskForSNTessikROM; 0 means no header was recognised,
// and then no save is reported.
uint32_t snesSaveSize(const QByteArray& header, uint16_t mask)
{
    if (mask == 0)
        return 0;
    // The OR works as an addition because the low byte of the mask is zero: 0x7F00 | 0xD6 is
    // 0x7FD6. Only the low nibble of the chipset byte is compared.
    const uint8_t chipset = byteAt(header, mask | 0xD6) & 0x0F;
    const uint8_t ramCode = byteAt(header, mask | 0xD8);
    const bool battery = chipset == 0x02 || chipset == 0x05 || chipset == 0x06;
    // The size code is a power of two in KiB: code 3 gives 1024 << 3 = 8192 bytes. The cap at 7
    // limits the result to 131072 and keeps the shift in range for junk headers.
    return battery && ramCode > 0 && ramCode <= 7 ? uint32_t{1024} << ramCode : 0;
}

} // namespace

DeviceMocked::DeviceMocked(const QString& type, const QString& romPath, const bool& regionLock)
    : DeviceBase(regionLock), m_romFileInfo(romPath), m_romPath(romPath)
{
    qDebug() << "Initializing device with serial number" << getSerialNumber();
    // Needs m_romFileInfo, which the initialiser list has already set, to derive the save path.
    loadMockSaveData();

    setVendorId(VidPidPairs::VendorId);
    // Stays in place for a type that matches none of the names below; generateSignature then takes
    // its default branch and leaves the cartridge type and lookup bytes at 0.
    setProductId(static_cast<VidPidPairs::Pid>(0));
    if (type == QLatin1String("gb-tessik")) {
        setProductId(VidPidPairs::GbTessik);
        setSystemCode(0);
    } else if (type == QLatin1String("sn-tessik")) {
        setProductId(VidPidPairs::SnTessik);
        setSystemCode(1);
    } else if (type == QLatin1String("n64-tessik")) {
        setProductId(VidPidPairs::N64Tessik);
        setSystemCode(2);
    }
    // Its firmware versions are those of a reader that reads and writes cartridge clocks.
    setRtcSupported(true);
    m_probeTimer->setInterval(InitialProbeIntervalMs);
}

DeviceMocked::~DeviceMocked()
{
    if (isPortOpen())
        closePort();
    // Signals go before the cartridge is dropped, so its release cannot call back into a device
    // that is being destroyed.
    disconnectCartridgeSignals();
    replaceCartridge(nullptr);
}

QString DeviceMocked::getPortName() const
{
    return QStringLiteral("NO_PATH_MOCKED");
}

// Only the last suffix is replaced: "game.v1.gb" maps to "game.v1.sav" in the same folder.
QString DeviceMocked::getSaveFilePath() const
{
    return QDir(m_romFileInfo.absolutePath()).filePath(m_romFileInfo.completeBaseName() + QStringLiteral(".sav"));
}

// A file that is missing, cannot be opened or is too large is logged and skipped, leaving
// m_mockSaveData as it was; none of these stops the reader from being created.
void DeviceMocked::loadMockSaveData()
{
    const QString path = getSaveFilePath();
    QFile file(path);
    if (!file.exists()) {
        qDebug() << "No mock save file found at" << path;
        return;
    }
    QString error;
    if (!util::openRegularFile(file, error)) {
        qDebug() << "Failed to open mock save file" << path << ":" << error;
        return;
    }
    // Checked before readAll, so an oversized file is never pulled into memory.
    if (file.size() > static_cast<qint64>(Cartridge::MaxSaveSize)) {
        qDebug() << "Mock save file too large, ignored:" << path << "size:" << file.size();
        return;
    }
    m_mockSaveData = file.readAll();
    qDebug() << "Loaded mock save data from" << path << "size:" << m_mockSaveData.size();
}

// QSaveFile collects the data in a temporary file and replaces the target only on commit. The
// conditions run left to right, so a failed open, short write or failed flush never reaches commit
// and the previous save survives.
bool DeviceMocked::storeSaveFile(const QByteArray& save)
{
    const QString path = getSaveFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(save) != save.size() || !file.flush() || !file.commit()) {
        qCritical() << "Failed to write the save file" << path << ":" << file.errorString();
        return false;
    }
    qDebug() << "Wrote" << save.size() << "bytes of save data to" << path;
    return true;
}

// Returns the base to OR into header offsets: 0x7F00, 0xFF00, or 0 when neither place qualifies.
// The lower place is tried first and wins if both match; an all-zero header fails both tests.
uint16_t DeviceMocked::getMaskForSNTessikROM(const QByteArray& header)
{
    // A bitwise OR, not the complement test it resembles: any pair whose bits cover all sixteen passes.
    if ((wordAt(header, 0x7FDC) | wordAt(header, 0x7FDE)) == 0xFFFF) {
        const uint8_t map = byteAt(header, 0x7FD5);
        if (map == 0x20 || map == 0x30) {
            qDebug() << "Detected LoROM";
            return 0x7F00;
        }
    }
    // Also reached when the lower pair passed but its map byte was not one of the two accepted.
    if ((wordAt(header, 0xFFDC) | wordAt(header, 0xFFDE)) == 0xFFFF) {
        static constexpr uint8_t hiRomMaps[] = {0x21, 0x23, 0x25, 0x31, 0x35, 0x3A, 0x32, 0xF0};
        const uint8_t map = byteAt(header, 0xFFD5);
        if (std::find(std::begin(hiRomMaps), std::end(hiRomMaps), map) != std::end(hiRomMaps)) {
            qDebug() << "Detected HiROM";
            return 0xFF00;
        }
    }
    return 0;
}

bool DeviceMocked::isGameBoyRom(const QByteArray& data)
{
    // 260 is 0x104, so the smallest accepted size, 261, is just enough for that byte to exist.
    return data.size() > 260 && static_cast<uint8_t>(data.at(0x104)) == 0xCE;
}

// Builds the reply that probeCartridge compares and parses, and on the way updates the system code
// and both firmware versions. An image that cannot be opened returns an empty array before any of
// those are touched.
QByteArray DeviceMocked::generateSignature()
{
    qint64 size = 0;
    QByteArray header;
    bool gameBoy = false;
    // A written game is classified by its content, since the suffix of the image on disk says
    // nothing about what replaced it.
    if (!m_romOverride.isEmpty()) {
        size = m_romOverride.size();
        header = m_romOverride.left(HeaderSize);
        gameBoy = isGameBoyRom(m_romOverride);
    } else {
        QFile file(m_romPath);
        QString error;
        if (!util::openRegularFile(file, error)) {
            qCritical() << "Failed to open ROM file:" << m_romPath << error;
            return {};
        }
        size = file.size();
        header = file.read(HeaderSize);
        const QString suffix = m_romFileInfo.suffix();
        gameBoy = suffix == QLatin1String("gb") || suffix == QLatin1String("gbc");
    }
    // A file shorter than the header offsets reads as zeros past its end.
    if (header.size() < HeaderSize)
        header.append(QByteArray(HeaderSize - header.size(), '\0'));

    const VidPidPairs::Pid productId = getProductId();
    int systemCode = 0;
    uint16_t mask = 0;
    if (productId == VidPidPairs::SnTessik) {
        systemCode = 1;
        mask = getMaskForSNTessikROM(header);
    } else if (productId == VidPidPairs::N64Tessik) {
        systemCode = 2;
    }
    setSystemCode(systemCode);

    // Layout: 0 marker, 1 system code, 2 cartridge type, 5-8 ROM size, 9-12 save size, 13-19
    // header bytes, 25 flash size exponent, 26-28 reader firmware, 29-31 core firmware. Unwritten
    // bytes stay zero.
    QByteArray record(SignatureRecordSize, '\0');
    const auto put = [&record](int offset, uint8_t value) { record[offset] = static_cast<char>(value); };
    put(0, 0x55);
    put(1, static_cast<uint8_t>(systemCode));
    uint8_t cartridgeType = 0;
    uint32_t saveSize = 0;
    QList<int> lookup;
    switch (productId) {
    case VidPidPairs::GbTessik:
        if (gameBoy) {
            cartridgeType = platformCodeValue(PlatformCode::Gb) | 0x01;
            saveSize = gameBoySaveSize(header);
            lookup = {0x134, 0x147, 0x148, 0x149, 0x14D, 0x14E, 0x14F};
        } else {
            // No save size is derived here or for N64, so bytes 9-12 remain 0 in both cases.
            cartridgeType = platformCodeValue(PlatformCode::Gba) | 0x01;
            lookup = {0xA0, 0xAC, 0xAD, 0xAE, 0xB0, 0xBC, 0xBD};
        }
        break;
    case VidPidPairs::SnTessik:
        cartridgeType = platformCodeValue(PlatformCode::Snes) | 0x01;
        saveSize = snesSaveSize(header, mask);
        // With mask 0x7F00 the first offset becomes 0x7FDE. With mask 0 the offsets stay below
        // 0x100 and pick bytes from the start of the image.
        for (const int offset : {0xDE, 0xDF, 0xD9, 0xD7, 0xC0, 0xC6, 0xB2})
            lookup.append(offset | mask);
        break;
    case VidPidPairs::N64Tessik:
        cartridgeType = platformCodeValue(PlatformCode::N64);
        lookup = {0x3C, 0x3D, 0x3E, 0x3F, 0x10, 0x11, 0x14};
        break;
    default:
        break;
    }
    put(2, cartridgeType);
    put(3, 1);
    put(4, 1);
    // Four bytes, lowest first: a 32768-byte image is stored as 00 80 00 00.
    qToLittleEndian<quint32>(static_cast<quint32>(size & 0xFFFFFFFF), record.data() + 5);
    qToLittleEndian<quint32>(saveSize, record.data() + 9);
    for (int i = 0; i < lookup.size(); ++i)
        put(13 + i, byteAt(header, lookup.at(i)));
    put(25, FlashSizeExponent);
    for (int i = 0; i < 3; ++i) {
        put(26 + i, ReaderFirmwareByte);
        put(29 + i, CoreFirmwareByte);
    }

    // Read back from the record instead of from the constants, so the versions set on the device
    // match the bytes in the reply.
    const VersionProperties::Version readerFirmware{VersionProperties::ReaderFirmware, byteAt(record, 26),
                                                    byteAt(record, 27), byteAt(record, 28)};
    const VersionProperties::Version coreFirmware{VersionProperties::CoreFirmware, byteAt(record, 29),
                                                  byteAt(record, 30), byteAt(record, 31)};
    setDeviceFirmwareVersion(readerFirmware);
    setCoreFirmwareVersion(coreFirmware);
    return record + QByteArray(SignatureRecordSize, '\0');
}

// Returns true on every path, an empty slot included. Only the fields in the record are compared,
// so a caller that replaces the game must clear m_lastSignature to be sure of a new cartridge
// object.
bool DeviceMocked::probeCartridge()
{
    // The signature first: it sets the firmware versions that listeners of the connection signal read.
    const QByteArray signature = generateSignature();
    if (!isConnectionEstablished()) {
        setConnectionEstablished(true);
        emit onConnectionEstablished();
    }
    if (signature == m_lastSignature)
        return true;

    qDebug() << "Cartridge signature has changed";
    if (const Cartridge::Ptr previous = cartridge()) {
        previous->disconnectCartridge();
        replaceCartridge(nullptr);
    }
    // Stored before the checks below, so an unreadable or unparsable image is handled once and
    // then left alone until the signature changes.
    m_lastSignature = signature;
    m_flashcartResult = FlashcartDetectionResult{};

    // No readable ROM file: the slot is empty until the file is back.
    if (signature.isEmpty())
        return true;
    const std::optional<SignatureData> data = Cartridge::signatureFromLegacyReply(signature, true);
    if (!data)
        return true;

    m_flashcartResult.type = data->cartridgeType;
    m_flashcartResult.candidates = data->flashSize != 0 ? 1 : 0;
    m_flashcartResult.dataChanging = false;
    m_flashcartResult.size = data->flashSize;

    const Cartridge::Ptr next = Cartridge::create(*data);
    replaceCartridge(next);
    // Connected before detection starts, so that signals raised while detectCartridge runs are not
    // missed.
    connectCartridgeSignals();
    next->detectCartridge();
    return true;
}

void DeviceMocked::openPort()
{
    setPortOpen(true);
    connectSignals();
    // Probed before onReady is emitted, so its listeners already find the cartridge, if there is
    // one.
    probeCartridge();
    emit onReady();
}

// Does not clear m_lastSignature itself. Clearing the open flag also makes a running readGame fail
// at its next stop check.
void DeviceMocked::closePort()
{
    setPortOpen(false);
    stopTimer();
    disconnectSignals();
}

DataIntegrity DeviceMocked::readGame()
{
    // Inner steps of a composite leave start and end to it, as on the serial readers: an inner end would
    // otherwise close the operation the front is still running.
    OperationScope operation(this, DeviceProperties::ReadGame);
    const Cartridge::Ptr cart = cartridge();
    if (!cart) {
        qCritical() << "Cannot read game: no cartridge present";
        return operation.fail();
    }
    // Emptied first and filled only after the packet loop, so a read that fails or is stopped in
    // that loop leaves no old or partial game behind.
    cart->romData.clear();
    m_stopReadRequested = false;
    const bool archiveFirst = testOperationFlag(ArchiveFirst);
    const QString key = cart->getArchiveName();
    const bool fromArchive = archiveFirst && takeGameFromArchive(*cart, key);

    if (!fromArchive) {
        QByteArray game = m_romOverride;
        if (game.isEmpty()) {
            QFile file(m_romPath);
            QString error;
            if (!util::openRegularFile(file, error)) {
                qCritical() << "Failed to open ROM file:" << m_romPath << error;
                return operation.fail();
            }
            if (file.size() > static_cast<qint64>(Cartridge::MaxRomSize)) {
                qCritical() << "ROM file too large:" << m_romPath << file.size() << "bytes";
                return operation.fail();
            }
            game = file.readAll();
        }

        // Rounds down: a tail shorter than a packet gets no progress step, yet romData still
        // receives the whole game.
        const qsizetype packets = game.size() / PacketSize;
        for (qsizetype i = 0; i < packets; ++i) {
            // The loop blocks this thread, so queued stop, cancel and close requests can only
            // arrive while events are processed here. The first check comes at packet 0, before
            // any delay.
            if (i % StopCheckPackets == 0) {
                QCoreApplication::processEvents();
                if (m_stopReadRequested || isCancelRequested() || !isPortOpen())
                    return operation.fail();
            }
            if (i % m_progressInterval == 0) {
                const float progress = float(i + 1) / float(packets) * 100.0f;
                reportProgress(DeviceProperties::ReadGame, progress, game.mid(i * PacketSize, 64),
                               DeviceOperationStatus::ReadingGame);
            }
            // Sleeps on every second packet, so 1000 packets cost 500 delays.
            if (i % 2 == 0)
                sleepOnDeviceThread(m_packetDelayMs);
        }
        cart->romData = game;
    }

    return finishGameRead(operation, key, archiveFirst, fromArchive, MismatchReport::LogOnly);
}

DataIntegrity DeviceMocked::writeGame(QByteArray data, qulonglong size)
{
    if (size == 0 || data.isEmpty())
        return OperationScope(this, DeviceProperties::WriteGame, OperationScope::Start::Adopt)
            .fail(DataIntegrity{false, data});
    OperationScope operation(this, DeviceProperties::WriteGame);
    // The smaller of the two counts wins, so a size beyond the buffer cannot read past its end.
    const qsizetype length = static_cast<qsizetype>(std::min<qulonglong>(size, qulonglong(data.size())));

    emit onOperationUpdateUI(DeviceOperationStatus::PreparingCartridge, 0);
    emit onOperationCheckpoint(DeviceProperties::WriteGame);
    sleepOnDeviceThread(m_eraseDelayMs);
    qDebug() << "Chip successfully erased, starting write" << size << "bytes";
    emit onOperationCheckpoint(DeviceProperties::WriteGame);

    const qsizetype blocks = length / BlockSize;
    for (qsizetype i = 0; i < blocks; ++i) {
        if (i % m_progressInterval == 0) {
            const float progress = float(i) / float(blocks) * 100.0f;
            reportProgress(DeviceProperties::WriteGame, progress, data.mid(i * BlockSize, BlockSize),
                           DeviceOperationStatus::WritingGame);
        }
        sleepOnDeviceThread(m_packetDelayMs);
    }

    // Keeps the full length, including a tail too short for a block in the loop above. The image
    // on disk is not changed.
    m_romOverride = data.left(length);
    // The old save belonged to the replaced game; only the copy in memory is dropped, not the .sav
    // file.
    m_mockSaveData.clear();
    // Forces the probe to build a new cartridge even when the written game yields the same
    // signature as before.
    m_lastSignature.clear();
    probeCartridge();
    return operation.finish(DataIntegrity{true, data});
}

// Only paces and reports: the callers have already copied the save, so nothing is transferred
// here. A save smaller than one packet produces no progress and no delay.
void DeviceMocked::reportSaveTransfer(DeviceProperties::Command command, DeviceOperationStatus status,
                                      const QByteArray& save)
{
    const qsizetype packets = save.size() / PacketSize;
    for (qsizetype i = 0; i < packets; ++i) {
        if (i % m_progressInterval == 0) {
            const float progress = float(i + 1) / float(packets) * 100.0f;
            reportProgress(command, progress, save.mid(i * PacketSize, 64), status);
        }
        sleepOnDeviceThread(m_packetDelayMs);
    }
}

DataIntegrity DeviceMocked::readSave()
{
    OperationScope operation(this, DeviceProperties::ReadSave);
    const Cartridge::Ptr cart = cartridge();
    if (!cart) {
        qDebug() << "readSave called with no cartridge";
        return operation.fail();
    }
    // An empty save is still a successful read; only a missing cartridge fails.
    cart->saveData = m_mockSaveData;
    reportSaveTransfer(DeviceProperties::ReadSave, DeviceOperationStatus::ReadingSave, cart->saveData);
    // A composite stores the save once it has verified it; its inner reads would only crowd the vault.
    if (!operation.isNested())
        backUpSave(*cart, cart->saveData);
    return operation.finish(DataIntegrity{true, cart->saveData});
}

DataIntegrity DeviceMocked::writeSave(QByteArray data, qulonglong size)
{
    CartridgeSaveWrites::Scope write(vaultFolder());
    // Refusal is tested before storeSave, so a refused write changes neither the file nor the save
    // in memory.
    if (write.isRefused())
        return failRefusedWrite(data);
    return write.finish(storeSave(data, size));
}

// The file is written before m_mockSaveData and the cartridge are updated, so a failed write
// leaves both as they were.
DataIntegrity DeviceMocked::storeSave(const QByteArray& data, qulonglong size)
{
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return failWriteWithoutCartridge(data);
    OperationScope operation(this, DeviceProperties::WriteSave);
    const qsizetype length = static_cast<qsizetype>(std::min<qulonglong>(size, qulonglong(data.size())));
    // As on a cartridge, a shorter write leaves the rest of the save memory as it was.
    QByteArray save = data.left(length);
    // Writing 512 bytes over an 8192-byte save keeps the last 7680 bytes; a longer write grows the
    // save.
    if (save.size() < m_mockSaveData.size())
        save.append(m_mockSaveData.mid(save.size()));
    // The file beside the image is this cartridge's save: a write that cannot replace it whole fails and keeps it.
    // A game written over the image's is no longer the file's game, so its save stays in memory.
    if (m_romOverride.isEmpty() && !storeSaveFile(save))
        return operation.fail(DataIntegrity{false, data});
    m_mockSaveData = save;
    cart->saveData = m_mockSaveData;
    reportSaveTransfer(DeviceProperties::WriteSave, DeviceOperationStatus::WritingSave, m_mockSaveData);
    backUpSave(*cart, cart->saveData);
    return operation.finish(DataIntegrity{true, data});
}

// Succeeds with no clock data, whatever was passed to writeRTC before.
DataIntegrity DeviceMocked::readRTC()
{
    return {true, {}};
}

// Hands the data back as if verified but stores none of it.
DataIntegrity DeviceMocked::writeRTC(QByteArray rtcData)
{
    return {true, rtcData};
}

// The three peripheral calls succeed without doing anything, so callers can run their normal
// sequence.
DataIntegrity DeviceMocked::startPeripheral()
{
    return {true, {}};
}

DataIntegrity DeviceMocked::stopPeripheral()
{
    return {true, {}};
}

DataIntegrity DeviceMocked::usePeripheral()
{
    return {true, {}};
}

bool DeviceMocked::disableLed()
{
    return true;
}

bool DeviceMocked::factoryReset()
{
    return true;
}

// Both reboot requests report failure, as there is no hardware that could enter an update mode.
bool DeviceMocked::rebootSysDfu()
{
    return false;
}

bool DeviceMocked::rebootAppDfu()
{
    return false;
}

void DeviceMocked::setInitialCartridgeProbeTimer()
{
    m_probeTimer->setInterval(InitialProbeIntervalMs);
}

// Changes only the interval and does not start a stopped timer; QTimer applies it to a running one
// at once.
void DeviceMocked::setDefaultDetectedCartridgeProbeTimer()
{
    m_probeTimer->setInterval(DetectedProbeIntervalMs);
}

// Both peripheral timer hooks are empty because there is no peripheral to poll.
void DeviceMocked::startPeripheralTimer()
{
}

void DeviceMocked::stopPeripheralTimer()
{
}
