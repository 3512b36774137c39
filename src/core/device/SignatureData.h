#pragma once

#include <QMetaType>

#include <array>
#include <cstdint>

// What a reader makes of a signature reply; every field its dialect does not fill stays 0.
struct SignatureData
{
    // 1 selects database system 26, 2 selects 23, anything else 19, 20 and 21.
    uint8_t systemFamily = 0;
    // High nibble: platform (0x2_ GB/GBC, 0x3_ GBA, 0x5_ SNES, 0x6_ N64). Low nibble: flash-cartridge kind
    // (1, 2, 5, 6 flash cartridge; 8 unrecognised cartridge).
    uint8_t cartridgeType = 0;
    bool hasNintendoLogo = false;
    bool headerFlag = false;
    uint32_t romSize = 0;
    uint32_t saveSize = 0;
    std::array<uint8_t, 3> extra{};
    // For Game Boy cartridges the second byte is the header's cartridge-type byte.
    std::array<uint8_t, 7> lookupBytes{};
    uint32_t flashSize = 0;
};

Q_DECLARE_METATYPE(SignatureData)
