#include "input/InputWorker.h"

#include "input/InputDeviceManager.h"

InputWorker::InputWorker(InputController* controller, QObject* parent)
    : QThread(parent), mController(controller), mDeviceManager(new InputDeviceManager(this))
{
}

InputWorker::~InputWorker()
{
    quit();
    wait();
}

void InputWorker::processRumble(uint, uint16_t, uint)
{
}
void InputWorker::handleInputDeviceConnected(SDL_JoystickID, QString)
{
}
void InputWorker::handleInputDeviceDisconnected(SDL_JoystickID, QString)
{
}
