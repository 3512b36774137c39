#pragma once

#include "emulation/CartridgeSaveSync.h"

#include <QByteArray>

#include <chrono>
#include <functional>

class DeviceController;
class QObject;

// The game's save kept before a quit that ends the process, with no event loop running on the waiting thread. The
// host takes the save on its thread and says what to send; the waiting thread, the reader controller's, sends the
// cartridge write as every other write is sent and the vault copy straight to the reader's thread, and waits for each
// step's own end. The timeout bounds what has not begun: a save write that has begun, the exit's own or one running
// before it, is waited for to its end. A step whose call is dropped unrun (its thread ended, the reader deleted)
// answers that nothing was kept.
class ExitSave
{
public:
    struct Taken
    {
        // False only when the host never ran the step.
        bool ran = false;
        QByteArray vaultSave;
        CartridgeSaveSync::Send send;
    };

    // take runs on host's thread; the rest on the controller's. False when a copy was not made; a cartridge write that
    // a reader busy with another operation could not take leaves the save kept by the vault copy alone.
    static bool keep(QObject* host, std::function<Taken()> take, DeviceController* controller,
                     std::chrono::milliseconds timeout);
};
