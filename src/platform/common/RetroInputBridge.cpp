/*
 * Forwards the host's input calls to the shared InputState; the one exception is the question of
 * supported device types, which ControlsSettings answers. Arguments and results pass through
 * unchanged, apart from a cast of the device number to int.
 */
#include "platform/common/RetroInputBridge.h"

#include "emulation/RetroCoreCallbacks.h"
#include "input/ControlsSettings.h"
#include "input/InputState.h"

RetroInputBridge* RetroInputBridge::instance()
{
    // Built on the first call, and the language makes that safe when threads race for it. Callers
    // get a pointer to a static object and must not delete it.
    static RetroInputBridge bridge;
    return &bridge;
}

void RetroInputBridge::initialize()
{
    InputState::instance()->initialize();
}

void RetroInputBridge::connectToRetroCore(RetroCoreCallbacks* callbacks)
{
    InputState::instance()->connectToRetroCore(callbacks);
}

void RetroInputBridge::setActiveDevice(DeviceBase* device)
{
    InputState::instance()->setActiveDevice(device);
}

int32_t RetroInputBridge::getInputState(unsigned port, unsigned device, unsigned index, unsigned id)
{
    return InputState::instance()->getInputState(port, device, index, id);
}

uint16_t RetroInputBridge::getButtonMask(unsigned port)
{
    return InputState::instance()->getButtonMask(port);
}

bool RetroInputBridge::isInputDeviceTypeSupported(VidPidPairs::Pid type, const QString& name, unsigned retroDevice)
{
    return ControlsSettings::instance()->isInputDeviceTypeSupported(type, name, int(retroDevice));
}
