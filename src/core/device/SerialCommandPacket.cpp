/*
 * Builds and checks fixed-size command packets. Both builders start from zeros, fill in the
 * command and its payload and call sealCrc() last, because the checksum covers everything before
 * it.
 */
#include "device/SerialCommandPacket.h"

#include "services/util.h"

QByteArray SerialCommandPacket::build(DeviceProperties::Command command, CartridgeProperties::Chip::Enum saveChip,
                                      uint32_t romSize, uint32_t saveSize)
{
    QByteArray packet(Size, '\0');
    packet[0] = static_cast<char>(command);
    packet[1] = static_cast<char>(saveChip);
    writeLe32(packet, 2, romSize);
    writeLe32(packet, 6, saveSize);
    sealCrc(packet);
    return packet;
}

QByteArray SerialCommandPacket::buildWithData(DeviceProperties::Command command, const QByteArray& data)
{
    // At most 59 bytes fit: the command takes byte 0, the data bytes 1 to 59, and the CRC starts
    // at 60.
    if (data.size() > MaxDataLength)
        return {};
    QByteArray packet(Size, '\0');
    packet[0] = static_cast<char>(command);
    // Replaces as many bytes as it inserts, so the packet keeps its size.
    packet.replace(1, data.size(), data);
    sealCrc(packet);
    return packet;
}

bool SerialCommandPacket::hasValidCrc(const QByteArray& packet)
{
    if (packet.size() != Size)
        return false;
    return readLe32(packet, CrcOffset) == util::crc32(packet.constData(), CrcOffset);
}

uint32_t SerialCommandPacket::readLe32(const QByteArray& bytes, int offset)
{
    // Out of range reads as 0, which a caller cannot tell from a stored 0.
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + offset);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void SerialCommandPacket::writeLe32(QByteArray& bytes, int offset, uint32_t value)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return;
    // Lowest byte first: 0x00200000 becomes 00 00 20 00.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void SerialCommandPacket::sealCrc(QByteArray& packet)
{
    writeLe32(packet, CrcOffset, util::crc32(packet.constData(), CrcOffset));
}
