#include "device/DeviceFactory.h"

#include "device/DeviceHardware.h"
#include "device/DeviceHardwareStreaming.h"
#include "device/SerialCommandPacket.h"
#include "device/SerialPortLock.h"
#include "services/VidPidPairs.h"

#include <QDebug>
#include <QScopeGuard>

#include <libserialport.h>

#include <atomic>

namespace {

constexpr int ReplyUnitSize = 512;
constexpr int VersionOffset = 26;

std::atomic<unsigned> probeTimeoutMs{DeviceFactory::ProbeTimeoutMs};

bool looksLikeReady(const QByteArray& reply)
{
    return reply.size() > 4 && static_cast<uint8_t>(reply.at(0)) == 0xC0 && static_cast<uint8_t>(reply.at(1)) == 0xDE &&
           static_cast<uint8_t>(reply.at(2)) == 0x00;
}

// Reads up to one unit; the bytes that arrived within the time, or nothing.
QByteArray readUnit(sp_port* port)
{
    QByteArray buffer(ReplyUnitSize, '\0');
    const int count = sp_blocking_read(port, buffer.data(), ReplyUnitSize, probeTimeoutMs.load());
    if (count <= 0)
        return {};
    buffer.truncate(count);
    return buffer;
}

// One signature exchange on a port of its own: closing the port between attempts ends the reader's transaction, so
// a late or partial reply to one attempt is never read as the reply to the next.
DeviceFactory::ProbeOutcome exchangeSignature(const QSerialPortInfo& port, QByteArray& signature)
{
    char name[260] = {};
    qstrncpy(name, port.systemLocation().toLocal8Bit().constData(), sizeof(name));

    sp_port* handle = nullptr;
    if (sp_get_port_by_name(name, &handle) != SP_OK) {
        qWarning() << "Failed to get port by name:" << port.systemLocation();
        return DeviceFactory::ProbeOutcome::PortUnavailable;
    }
    if (sp_open(handle, SP_MODE_READ_WRITE) != SP_OK) {
        qWarning() << "Failed to open port:" << port.systemLocation();
        sp_free_port(handle);
        return DeviceFactory::ProbeOutcome::PortUnavailable;
    }
    // The reader object of another instance may be in the middle of a transaction on this port.
    if (!SerialPortLock::acquire(handle, port.systemLocation())) {
        qWarning() << "Failed to open port:" << port.systemLocation();
        sp_close(handle);
        sp_free_port(handle);
        return DeviceFactory::ProbeOutcome::PortUnavailable;
    }
    const auto closePort = qScopeGuard([handle]() {
        SerialPortLock::release(handle);
        sp_close(handle);
        sp_free_port(handle);
    });
    sp_set_baudrate(handle, 115200);
    sp_set_bits(handle, 8);
    sp_set_parity(handle, SP_PARITY_NONE);
    sp_set_stopbits(handle, 1);
    sp_set_flowcontrol(handle, SP_FLOWCONTROL_NONE);
    // What an earlier attempt's reply left behind is not this attempt's answer.
    sp_flush(handle, SP_BUF_INPUT);

    const QByteArray packet = SerialCommandPacket::build(DeviceProperties::ReadSignature);
    if (sp_blocking_write(handle, packet.constData(), static_cast<size_t>(packet.size()), probeTimeoutMs.load()) !=
        packet.size()) {
        qWarning() << "Failed to send ReadSignature command";
        return DeviceFactory::ProbeOutcome::NoAnswer;
    }
    const QByteArray first = readUnit(handle);
    if (first.isEmpty()) {
        qWarning() << "Failed to read response from device";
        return DeviceFactory::ProbeOutcome::NoAnswer;
    }
    if (!looksLikeReady(first)) {
        signature = first;
        return DeviceFactory::ProbeOutcome::Answered;
    }
    // A READY says the reply is on its way; only its signature tells the version.
    signature = readUnit(handle);
    if (signature.isEmpty()) {
        qWarning() << "Failed to read response from device: no signature after READY";
        return DeviceFactory::ProbeOutcome::NoAnswer;
    }
    readUnit(handle);
    return DeviceFactory::ProbeOutcome::Answered;
}

} // namespace

bool DeviceFactory::isStreamingOnlyProduct(quint16 productId)
{
    return productId == VidPidPairs::SnTessik || productId == VidPidPairs::N64Tessik;
}

void DeviceFactory::setProbeTimeout(unsigned timeoutMs)
{
    probeTimeoutMs = timeoutMs;
}

DeviceBase* DeviceFactory::create(const QSerialPortInfo& port, bool regionLock)
{
    qDebug() << "Creating device for port" << port.systemLocation();
    if (isStreamingOnlyProduct(port.productIdentifier())) {
        qDebug() << "Creating DeviceHardwareStreaming (streaming-only device)";
        return new DeviceHardwareStreaming(port, regionLock);
    }
    ProbeOutcome outcome = ProbeOutcome::NoAnswer;
    const VersionProperties::Version version = probeVersion(port, &outcome);
    if (outcome == ProbeOutcome::NoAnswer) {
        // Guessing a dialect here would drive a streaming reader in the legacy one.
        qWarning() << "The reader on" << port.systemLocation() << "did not answer the firmware version probe"
                   << ProbeAttempts << "times; it is not used";
        return nullptr;
    }
    qDebug().nospace() << "Detected firmware version: " << version.major << "." << version.minor << "."
                       << version.patch;
    if (version > StreamingThreshold) {
        qDebug() << "Creating DeviceHardwareStreaming (streaming protocol)";
        return new DeviceHardwareStreaming(port, regionLock);
    }
    qDebug() << "Creating DeviceHardware (legacy protocol)";
    return new DeviceHardware(port, regionLock);
}

VersionProperties::Version DeviceFactory::probeVersion(const QSerialPortInfo& port, ProbeOutcome* outcome)
{
    VersionProperties::Version version{VersionProperties::ReaderFirmware, 0, 0, 0};
    QByteArray signature;
    ProbeOutcome result = ProbeOutcome::NoAnswer;
    for (int attempt = 0; attempt < ProbeAttempts && result == ProbeOutcome::NoAnswer; ++attempt)
        result = exchangeSignature(port, signature);
    if (outcome)
        *outcome = result;

    if (result == ProbeOutcome::Answered && signature.size() > VersionOffset + 2) {
        version.major = static_cast<uint8_t>(signature.at(VersionOffset));
        version.minor = static_cast<uint8_t>(signature.at(VersionOffset + 1));
        version.patch = static_cast<uint8_t>(signature.at(VersionOffset + 2));
    }
    return version;
}
