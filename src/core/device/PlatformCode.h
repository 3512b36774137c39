#pragma once

// The system a cartridge is for: the high nibble of the type byte in the reader's signature, which the cartridge
// keeps as its platform code with the low nibble (the cartridge kind) cleared.
enum class PlatformCode : int
{
    Gb = 0x20,
    Gba = 0x30,
    Snes = 0x50,
    N64 = 0x60,
    Unknown = 0xE0,
};

constexpr int platformCodeValue(PlatformCode code)
{
    return static_cast<int>(code);
}
