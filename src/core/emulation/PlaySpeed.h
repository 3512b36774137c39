#pragma once

#include <functional>

class FramePacer;
class RetroCoreCallbacks;

// Fast forward, slow motion and rewind on "RetroThread": what a player's request does to the pace and the rewind
// history, and what the core is told of it. A request is made while the game runs: one that finds the game paused
// again is dropped, and the resume ends any speed change anyway.
class PlaySpeed
{
public:
    struct Outlet
    {
        // The frame period the timer is to run at from now.
        std::function<void(double period)> start;
        // Whether achievements in hardcore mode forbid slowing the game down.
        std::function<bool()> hardcore;
    };

    PlaySpeed(FramePacer* pacer, RetroCoreCallbacks* callbacks, Outlet outlet);

    void setSpeed(bool activate, int targetMultiplier, bool paused);
    void startRewind();
    void stopRewind();
    void toggleRewind(bool enable, bool paused);

private:
    FramePacer* mPacer;
    RetroCoreCallbacks* mCallbacks;
    Outlet mOutlet;
};
