#include "input/InputController.h"

#include <QMutexLocker>

InputController::InputController(QObject* parent) : QObject(parent)
{
}

std::shared_ptr<InputDevice> InputController::getInputDevice(SDL_JoystickID) const
{
    return nullptr;
}

void InputController::configureInputDevice(SDL_JoystickID, float, float, InputDevice::AnalogMode,
                                           InputDevice::DeadzoneMode)
{
}

void InputController::setActiveDeviceType(VidPidPairs::Pid type)
{
    QMutexLocker lock(&mMutex);
    mActiveDeviceType = type;
}

VidPidPairs::Pid InputController::getActiveDeviceType() const
{
    QMutexLocker lock(&mMutex);
    return mActiveDeviceType;
}

int InputController::findPortOfInputDevice(QString)
{
    return -1;
}

int InputController::mapToRetroKey(int, int, QString)
{
    return 0;
}

void InputController::processRumble(uint, uint16_t, uint)
{
}
void InputController::handleInputDeviceConnected(SDL_JoystickID)
{
}
void InputController::handleInputDeviceDisconnected(SDL_JoystickID)
{
}
