#pragma once

#include <QMetaType>

#include <cstdint>

namespace CartridgeProperties {
namespace Chip {

// Save chip code, sent as one byte in the command packet.
enum Enum : uint8_t
{
    None = 0,
    EEPROM = 1,
    SRAM = 2,
    FLASH = 3,
};

} // namespace Chip
} // namespace CartridgeProperties

Q_DECLARE_METATYPE(CartridgeProperties::Chip::Enum)
