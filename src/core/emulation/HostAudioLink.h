#pragma once

class FramePacer;
class RetroCore;

// What the audio output follows: the host's pause, resume and pace, and the rewind history's start, stop and states.
class HostAudioLink
{
public:
    // Once, at the host's setup.
    static void connect(RetroCore* host, const FramePacer* pacer);
};
