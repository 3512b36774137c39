#pragma once

#include "device/CartridgeProperties.h"
#include "device/DeviceProperties.h"

#include <QByteArray>

#include <cstdint>

// The 64-byte command packet that every dialect and the version probe send: command byte, payload, and the
// CRC-32/MPEG-2 of bytes 0-59 stored little-endian in bytes 60-63.
class SerialCommandPacket
{
public:
    static constexpr int Size = 64;
    static constexpr int CrcOffset = 60;
    static constexpr int MaxDataLength = CrcOffset - 1;

    // Command, save chip, ROM size and save size (both little-endian); zeros up to the CRC.
    static QByteArray build(DeviceProperties::Command command,
                            CartridgeProperties::Chip::Enum saveChip = CartridgeProperties::Chip::None,
                            uint32_t romSize = 0, uint32_t saveSize = 0);

    // Command byte followed by the data block from byte 1; empty when the block does not fit before the CRC.
    static QByteArray buildWithData(DeviceProperties::Command command, const QByteArray& data);

    // True for a 64-byte packet whose CRC matches bytes 0-59.
    static bool hasValidCrc(const QByteArray& packet);

    static uint32_t readLe32(const QByteArray& bytes, int offset);
    static void writeLe32(QByteArray& bytes, int offset, uint32_t value);

private:
    static void sealCrc(QByteArray& packet);
};
