#include "input/InputDevice.h"

#include <QtGlobal>

InputDevice::InputDevice(SDL_JoystickID id, const QString& name, const QString& guid)
    : mId(id), mName(name), mGuid(guid)
{
}

void InputDevice::setSensitivity(float sensitivity)
{
    mSensitivity = qBound(0.1f, sensitivity, 3.0f);
}

void InputDevice::setDeadzone(float deadzone)
{
    mDeadzone = qBound(0.0f, deadzone, 0.95f);
}

bool InputDevice::rumble(uint16_t, uint16_t, uint16_t)
{
    return false;
}

bool InputDevice::setSensorEnabled(SDL_SensorType, bool)
{
    return false;
}

bool InputDevice::getSensorData(SDL_SensorType, float*, int)
{
    return false;
}
