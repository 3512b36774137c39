#pragma once

class ActiveReader;
class RetroCoreCallbacks;

// The reader's camera as the core's, on "RetroThread": started for a camera cartridge when the core takes raw
// frames, and after each frame the core is handed the reader's latest picture when it is a whole one.
class CameraFeed
{
public:
    CameraFeed(RetroCoreCallbacks* callbacks, const ActiveReader* reader);

    // At a game load.
    void start(bool cameraCartridge);
    bool isActive() const { return mActive; }
    void passFrame() const;
    // Only a game that started the reader's camera stops it, and only while the reader is there.
    void stop();
    // The game is gone.
    void forget() { mActive = false; }

private:
    RetroCoreCallbacks* mCallbacks;
    const ActiveReader* mReader;
    bool mActive = false;
};
