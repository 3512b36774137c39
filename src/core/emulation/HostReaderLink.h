#pragma once

class ActiveReader;
class DeviceManager;
class RetroCore;
class RetroCoreCallbacks;
class SaveExchange;

// What crosses between the host and the reader layer: the active reader's change and removal, directly; the
// cartridge's data, the saves the host sends and the operation ends that tell whether they arrived, and the camera
// cartridge's peripheral started and stopped with the game, each by a queued connection.
class HostReaderLink
{
public:
    // Once, at the host's setup.
    static void connect(RetroCore* host, DeviceManager* manager, RetroCoreCallbacks* callbacks, SaveExchange* saves,
                        const ActiveReader* reader);
};
