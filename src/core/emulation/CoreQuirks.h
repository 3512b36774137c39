#pragma once

#include "services/VidPidPairs.h"

// What the games of one reader need from the host beyond the usual, looked up by the reader's product id.
struct CoreQuirks
{
    // The core renders through the host's shared OpenGL context, and its frames are not captured for rewind.
    bool hardwareRender = false;
    // A second of frames runs before the game is unloaded, while the host's context is up.
    bool framesBeforeUnload = false;
    // The cartridge save is handed to the core with the game, before the game loads.
    bool saveWithGame = false;
    // The core is not deinitialised when a game was loaded.
    bool keepInitialized = false;

    static constexpr CoreQuirks of(VidPidPairs::Pid productId)
    {
        switch (productId) {
        case VidPidPairs::N64Tessik:
            return {.hardwareRender = true, .framesBeforeUnload = true};
        case VidPidPairs::SnTessik:
            return {.saveWithGame = true, .keepInitialized = true};
        case VidPidPairs::GbTessik:
        case VidPidPairs::LegacyGbTessik:
            break;
        }
        return {};
    }
};
