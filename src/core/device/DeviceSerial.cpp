/*
 * Runs the part of a serial reader that does not depend on the wire dialect: opening and closing
 * the port, sending command packets and carrying out save transfers. Opening connects the signals,
 * opens the port and probes once before onReady goes out. A save transfer checks the cartridge,
 * opens an OperationScope, hands the wire work to receiveSave or sendSave, and then fetches the
 * cartridge again, because it can be dropped while the blocking transfer runs. The cartridge's own
 * copy of its save changes for good only once a transfer has succeeded or a read has begun.
 */
#include "device/DeviceSerial.h"

#include "device/Archive.h"
#include "device/CartridgeSaveWrites.h"
#include "device/OperationScope.h"
#include "device/SerialCommandPacket.h"
#include "services/CrashReporter.h"

#include <QDebug>

#include <algorithm>

DeviceSerial::DeviceSerial(const QSerialPortInfo& port, const bool& regionLock, const char* greeting,
                           const char* readErrorText, ProbeIntervals intervals)
    : DeviceBase(regionLock), m_portInfo(port), m_port(this, port.systemLocation(), readErrorText),
      m_intervals(intervals)
{
    setVendorId(port.vendorIdentifier());
    setProductId(static_cast<VidPidPairs::Pid>(port.productIdentifier()));
    setSerialNumber(port.serialNumber());
    qDebug() << greeting << port.serialNumber();
    qDebug() << "Location on system:" << port.systemLocation();
    m_probeTimer->setInterval(m_intervals.initialMs);
}

DeviceSerial::~DeviceSerial()
{
    // Done here as well as in closePort(), which returns early when the port is not open and would
    // then leave the timer running.
    if (m_peripheralTimer->isActive())
        stopPeripheralTimer();
    closePort();
    forgetReaderProperties();
}

QString DeviceSerial::getPortName() const
{
    return m_portInfo.systemLocation();
}

void DeviceSerial::openPort()
{
    if (m_port.isOpen()) {
        qWarning() << "Port already open:" << getPortName();
        return;
    }
    connectSignals();
    if (!m_port.open())
        return;
    // The open state is set before the first probe, and that probe runs to its end inside this
    // call, so onReady is emitted after it.
    setPortOpen(true);
    probeCartridge();
    emit onReady();
}

void DeviceSerial::closePort()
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

void DeviceSerial::handleError(QString error)
{
    dropCartridgeOnError(error);
}

void DeviceSerial::setInitialCartridgeProbeTimer()
{
    m_probeTimer->setInterval(m_intervals.initialMs);
}

void DeviceSerial::setDefaultDetectedCartridgeProbeTimer()
{
    m_probeTimer->setInterval(m_intervals.detectedMs);
}

void DeviceSerial::startPeripheralTimer()
{
    startPeripheralPolling(PeripheralIntervalMs);
}

void DeviceSerial::stopPeripheralTimer()
{
    stopPeripheralPolling();
}

QByteArray DeviceSerial::read(uint32_t size, uint32_t timeout, bool skipSizeCheck)
{
    return m_port.read(size, timeout, skipSizeCheck);
}

QByteArray DeviceSerial::write(QByteArray data, uint32_t timeout)
{
    // An empty result is the failure sign, so empty input cannot be told from a failed write; the
    // sendCommand() overloads rely on this and pass non-empty packets.
    return m_port.write(data, timeout) ? data : QByteArray();
}

bool DeviceSerial::sendCommand(DeviceProperties::Command command, CartridgeProperties::Chip::Enum saveChip,
                               uint32_t romSize, uint32_t saveSize)
{
    // Nothing the reader sent before a command answers it: a late reply to an earlier opener of the port (the dialect
    // probe on a busy machine) or the tail of a failed transaction would shift every reply that follows.
    m_port.flushInput();
    return !write(SerialCommandPacket::build(command, saveChip, romSize, saveSize), DefaultTimeoutMs).isEmpty();
}

bool DeviceSerial::sendCommand(DeviceProperties::Command command, QByteArray data)
{
    const QByteArray packet = SerialCommandPacket::buildWithData(command, data);
    // An empty packet means the builder could not fit the data. Nothing is sent then and the input
    // buffer is left as it was.
    if (packet.isEmpty()) {
        qCritical() << "Command data block too long:" << data.size() << "bytes";
        return false;
    }
    m_port.flushInput();
    return !write(packet, DefaultTimeoutMs).isEmpty();
}

bool DeviceSerial::sendSimpleCommand(DeviceProperties::Command command)
{
    return sendCommand(command, CartridgeProperties::Chip::None, 0, 0);
}

std::optional<DataIntegrity> DeviceSerial::clockCommandShortcut(const char* what, const DataIntegrity& withoutCartridge)
{
    // The order of the checks decides the answer. Without a cartridge the caller's own result is
    // returned, and a reader without clock support counts as success with no data. A cartridge
    // without a clock, or a transaction already running, gives a default result; the transaction
    // is asked about only when the cartridge has a clock.
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return withoutCartridge;
    if (!isRtcSupported())
        return DataIntegrity{true, {}};
    if (!supportsClock(*cart) || refuseInsideTransaction(what))
        return DataIntegrity{};
    return std::nullopt;
}

void DeviceSerial::reportClockWriteNotSent()
{
    qCritical() << "Failed to send WriteRTC command to device";
    CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"), QStringLiteral("Failed to send WriteRTC command"),
                                      {{QStringLiteral("operation"), QStringLiteral("writeRTC")}});
}

QByteArray DeviceSerial::clockBlock(const QByteArray& rtcData)
{
    // Input is cut or padded with zeros to exactly ClockBlockSize: 48 bytes gain 16 zeros, 70
    // bytes lose the last 6, and 64 bytes pass unchanged because the append count is then 0.
    QByteArray block = rtcData.left(ClockBlockSize);
    block.append(ClockBlockSize - block.size(), '\0');
    return block;
}

void DeviceSerial::logSaveTransfer(const char* verb, const Cartridge& cart, uint32_t size)
{
    if (cart.getSaveChipCode(cart.saveType) != CartridgeProperties::Chip::None)
        qDebug() << verb << cart.saveType << "save of" << size << "bytes.";
    else
        qDebug("%s unknown chip save of %u bytes.", verb, size);
}

uint32_t DeviceSerial::saveWriteLength(const Cartridge& cart, const QByteArray& data, qulonglong size)
{
    // With 32768 bytes of data, a size of 0 and a cartridge save of 8192 bytes, 8192 are
    // requested; a size of 65536 is brought down to the 32768 bytes that exist. MaxSaveSize caps
    // both cases. If size and the cartridge's save size are both 0, the result is 0 and the caller
    // sends nothing.
    qulonglong requested = size;
    if (!data.isEmpty() && size == 0 && cart.saveSize != 0)
        requested = cart.saveSize;
    return static_cast<uint32_t>(
        std::min<qulonglong>({requested, static_cast<qulonglong>(data.size()), Cartridge::MaxSaveSize}));
}

void DeviceSerial::failSaveWriteCommand(OperationScope& operation)
{
    operation.abort();
    emit onOperationAlert(tr("Write save failed"), tr("Failed to send write save command to device."),
                          ErrorMessages::NoExtraMessage);
}

DataIntegrity DeviceSerial::readSave()
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    OperationScope operation(this, DeviceProperties::ReadSave);
    // Cleared before the transfer, so a failed read leaves no save on the cartridge rather than
    // one from an earlier read.
    cart->saveData.clear();
    const uint32_t saveSize = cart->saveSize;
    logSaveTransfer("Reading", *cart, saveSize);
    if (saveSize == 0)
        return operation.finish(DataIntegrity{true, {}});

    std::optional<QByteArray> saveData = receiveSave(operation, *cart, saveSize);
    if (!saveData)
        return {};
    // The pointer is fetched again because an error during the transfer can drop the cartridge
    // through handleError().
    cart = cartridge();
    if (!cart)
        return operation.fail();
    // The dialect may deliver more than was asked for; with a save size of 512 and 576 bytes
    // received, the last 64 are cut off.
    if (saveData->size() > static_cast<qsizetype>(saveSize))
        saveData->truncate(static_cast<qsizetype>(saveSize));
    cart->saveData = *saveData;
    return operation.finish(DataIntegrity{true, *saveData});
}

DataIntegrity DeviceSerial::writeSave(QByteArray data, qulonglong size)
{
    // The scope is created before the transfer and spans sending, verifying and backing up; the
    // result passes through its finish() on the way out.
    CartridgeSaveWrites::Scope write(vaultFolder());
    if (write.isRefused())
        return failRefusedWrite(data);
    return write.finish(writeAndVerifySave(std::move(data), size));
}

DataIntegrity DeviceSerial::writeAndVerifySave(QByteArray data, qulonglong size)
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return failWriteWithoutCartridge(data);
    OperationScope operation(this, DeviceProperties::WriteSave);
    // Only the first length bytes are sent, verified, stored and backed up, while the result hands
    // the caller's full data back. Empty data or a length of 0 ends as success without touching
    // the wire.
    const uint32_t length = saveWriteLength(*cart, data, size);
    if (data.isEmpty())
        return operation.finish(DataIntegrity{true, data});
    logSaveTransfer("Writing", *cart, length);
    if (length == 0)
        return operation.finish(DataIntegrity{true, data});

    const QByteArray sent = data.left(static_cast<qsizetype>(length));
    // A plain return is enough here, since sendSave() has already ended the operation on failure;
    // the lost cartridge below has to end it through fail().
    if (!sendSave(operation, *cart, sent))
        return {false, data};
    cart = cartridge();
    if (!cart)
        return operation.fail(DataIntegrity{false, data});
    // The read-back replaces the cartridge's copy of its save; until the write is confirmed the copy must stay the
    // save the cartridge was known to hold.
    const QByteArray confirmedSave = cart->saveData;
    if (!verifyWrittenSave(operation, *cart, sent, data.size())) {
        cart->saveData = confirmedSave;
        return {false, data};
    }
    cart = cartridge();
    if (!cart)
        return operation.fail(DataIntegrity{false, data});
    // Reached only after the read-back matched, so both the cartridge's copy and the backup hold
    // bytes confirmed to be on the cartridge.
    cart->saveData = sent;
    backUpSave(*cart, sent);
    return operation.finish(DataIntegrity{true, data});
}
