/*
 * Turns what the input says the device can act as into a device type for the core's ports 0 and 1,
 * both set anew on a call except where no light gun subclass is found.
 */
#include "emulation/ControllerPorts.h"

#include "emulation/IRetroInput.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"

#include <libretro.h>

ControllerPorts::ControllerPorts(RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks)
    : mFunctions(functions), mCallbacks(callbacks)
{
}

bool ControllerPorts::assign(IRetroInput* input, VidPidPairs::Pid tessikType, const QString& deviceIdentifier)
{
    const bool mouse = input && input->isInputDeviceTypeSupported(tessikType, deviceIdentifier, RETRO_DEVICE_MOUSE);
    const bool lightGun =
        input && input->isInputDeviceTypeSupported(tessikType, deviceIdentifier, RETRO_DEVICE_LIGHTGUN);
    // Without an input both flags are false, so both ports become joypads.
    mFunctions->callFunction<RetroCoreFunctions::SetControllerPortDevice, void>(0u, mouse ? RETRO_DEVICE_MOUSE
                                                                                          : RETRO_DEVICE_JOYPAD);
    if (lightGun) {
        // An answer of 0 leaves port 1 as it was, while assign still returns true for the light
        // gun.
        if (const unsigned type = mCallbacks->findControllerSubclass(1, RETRO_DEVICE_LIGHTGUN))
            mFunctions->callFunction<RetroCoreFunctions::SetControllerPortDevice, void>(1u, type);
    } else {
        mFunctions->callFunction<RetroCoreFunctions::SetControllerPortDevice, void>(1u, RETRO_DEVICE_JOYPAD);
    }
    return mouse || lightGun;
}
