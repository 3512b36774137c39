#pragma once

#include "emulation/GameSession.h"

#include <QString>

#include <atomic>
#include <functional>

// Starting and ending play on "RetroThread": the active reader's core loaded and started, the cartridge's game handed
// to it, and both taken back. The host's flags are set here, in the order its other slots and threads rely on, and
// what happened reaches the host through the outlet, which emits it as the host's signals.
class GameLifecycle
{
public:
    // Owned by the host, which reads them: framesEnabled only on "RetroThread", the others from any thread.
    struct Flags
    {
        bool framesEnabled = false;
        std::atomic<bool> coreLoaded{false};
        std::atomic<bool> coreLoadPending{false};
        std::atomic<bool> started{false};
    };

    struct Outlet
    {
        std::function<void()> coreLoaded;
        // The chosen core gave way to the built-in one, for this reason.
        std::function<void(const QString& reason)> coreFallback;
        std::function<void()> gameLoaded;
        std::function<void(int failReason)> gameFailed;
        std::function<void()> stopped;
        // One tick of the frame timer, for the frames a core needs before it lets its game go.
        std::function<void()> frame;
    };

    // The session is the one made of these parts; the loader is theirs too, here to load and release cores.
    GameLifecycle(GameSession* session, CoreLoader* loader, const GameSession::Parts& parts, Flags* flags,
                  Outlet outlet);

    // Loads and starts the active reader's core; while the view still shows a game the load waits, pending.
    void loadCore();
    // The game ended with its reader: its save kept, the game unloaded and the core de-initialised.
    void endCore();
    // Hands the reader's game to the core, releasing one the core still holds first; false when it failed.
    bool loadGame();
    void unloadGame();

private:
    void runFramesFor(int seconds);

    GameSession* mSession;
    CoreLoader* mLoader;
    GameSession::Parts mParts;
    Flags* mFlags;
    Outlet mOutlet;
};
