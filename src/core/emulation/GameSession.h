#pragma once

#include "emulation/LoadFailReason.h"

#include <optional>

class ActiveReader;
class CameraFeed;
class CoreGame;
class CoreLoader;
class FramePacer;
class HostGLContext;
class IEmulator;
class RAController;
class RetroCoreCallbacks;
class RetroCoreFunctions;
class SaveExchange;

// A cartridge's game in the loaded core, on "RetroThread": handed over from one snapshot of the reader (its system
// checked against the core, then the game, its save and the ROM's integrity), run a frame at a time, and taken back
// with the camera and the hardware-render state it held. On a failed load the core holds no game. The host decides
// when, and whether a frame is run.
class GameSession
{
public:
    struct Parts
    {
        RetroCoreFunctions* functions = nullptr;
        RetroCoreCallbacks* callbacks = nullptr;
        const CoreLoader* loader = nullptr;
        const ActiveReader* reader = nullptr;
        CoreGame* game = nullptr;
        SaveExchange* saves = nullptr;
        CameraFeed* camera = nullptr;
        HostGLContext* gl = nullptr;
        IEmulator* emulator = nullptr;
        FramePacer* pacer = nullptr;
        RAController* achievements = nullptr;
    };

    explicit GameSession(const Parts& parts);

    bool isLoaded() const { return mLoaded; }
    // Takes the reader's snapshot and hands its game to the core; why not when the core holds no game after it.
    std::optional<LoadFailReason::Reason> load();
    // The steps of load, from the snapshot taken.
    bool loadRom();
    bool loadSave();
    // The systems the loaded core may be given games of (the platform masks of CoreLoader::platformMask).
    unsigned supportedPlatforms() const;
    // One frame: present says whether the view is to get its picture.
    void runFrame(bool present, bool paused, bool framesEnabled);
    // The core lets the game go, and what it rendered with is reset.
    void unload();
    // Then the game's bytes and snapshot are dropped and the hardware-render context goes.
    void release();

private:
    void releaseGameData();
    void dropLoadedGame();

    Parts mParts;
    bool mLoaded = false;
};
