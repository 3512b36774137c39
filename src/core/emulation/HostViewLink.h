#pragma once

class IEmulator;
class RetroCore;
class RetroCoreCallbacks;

// What crosses between the host and the game view, each by a queued connection: the view's requests and its start
// and end to the host, the rewind history and the audio output, and the host's and its callbacks' pictures, formats
// and questions to the view.
class HostViewLink
{
public:
    // Once, at the host's setup.
    static void connect(RetroCore* host, IEmulator* emulator, RetroCoreCallbacks* callbacks);
};
