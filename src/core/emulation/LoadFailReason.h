#pragma once

// Why the host could not hand the cartridge's game to the core: carried by RetroCore::onCartridgeDataFailed and
// IEmulator::showLoadFailMessage.
namespace LoadFailReason {

enum Reason : int
{
    RomLoadFailed = 16,
    RomIntegrityFailed = 17,
    // The loaded core does not play the cartridge's system.
    PlatformNotSupported = 18,
    SaveLoadFailed = 32,
    // Never raised by the host; the view offers to continue with a save of another size.
    SaveSizeMismatch = 34,
};

} // namespace LoadFailReason
