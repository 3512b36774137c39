#include "input/InputDeviceManager.h"

InputDeviceManager::InputDeviceManager(QObject* parent) : QObject(parent)
{
}

std::shared_ptr<InputDevice> InputDeviceManager::getDevice(SDL_JoystickID) const
{
    return nullptr;
}
