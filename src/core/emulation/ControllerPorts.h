#pragma once

#include "services/VidPidPairs.h"

#include <QString>

class IRetroInput;
class RetroCoreCallbacks;
class RetroCoreFunctions;

// The devices the core's controller ports are given for the player's input device, on "RetroThread": port 0 a mouse
// where the device works as one, port 1 the core's light gun where it works as one, a joypad otherwise.
class ControllerPorts
{
public:
    ControllerPorts(RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks);

    // True when the device points, mouse or light gun, and the view is to take the mouse.
    bool assign(IRetroInput* input, VidPidPairs::Pid tessikType, const QString& deviceIdentifier);

private:
    RetroCoreFunctions* mFunctions;
    RetroCoreCallbacks* mCallbacks;
};
