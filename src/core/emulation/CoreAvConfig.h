#pragma once

#include "device/Cartridge.h"

#include <libretro.h>

class FramePacer;
class RetroCoreCallbacks;
class RetroCoreFunctions;

// What the loaded game puts out, read from the core once the game is loaded, on "RetroThread": its system and its
// picture and sound timing, logged, and given to the frame pace, the core's callbacks, the audio output and the
// savestates' names.
class CoreAvConfig
{
public:
    CoreAvConfig(RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks, FramePacer* pacer);

    // The cartridge of the reader in play, when there is one, names the savestates.
    void configure(const Cartridge::ConstPtr& cartridge);
    const retro_system_info& systemInfo() const { return mSystemInfo; }
    const retro_system_av_info& avInfo() const { return mAvInfo; }

private:
    RetroCoreFunctions* mFunctions;
    RetroCoreCallbacks* mCallbacks;
    FramePacer* mPacer;
    double mFps = 0;
    double mSampleRate = 0;
    retro_system_info mSystemInfo{};
    retro_system_av_info mAvInfo{};
};
