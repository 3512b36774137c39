/*
 * Runs the polling thread and stands between it and the rest of the program. start() creates the
 * worker and wires its signals to this object; stop() ends and deletes it, and calls that need the
 * worker do nothing or return empty results while there is none. Key mapping needs no worker: it
 * takes the active reader type, finds the device's port and searches that port's bindings, with a
 * fixed table as the fallback. When a pad connects, its GUID is checked against the preferred
 * device of each port, which may make it the active one again.
 */
#include "input/InputController.h"

#include "input/ControlsSettings.h"
#include "input/InputDeviceManager.h"
#include "input/InputDeviceProfile.h"
#include "input/InputWorker.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>

// Signals delivered through a queued connection copy their arguments, and Qt can do that only for
// types it knows by name. Without these registrations such deliveries would be dropped at run
// time.
InputController::InputController(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<SDL_JoystickID>("SDL_JoystickID");
    qRegisterMetaType<int16_t>("int16_t");
    qRegisterMetaType<uint16_t>("uint16_t");
    qRegisterMetaType<std::shared_ptr<InputDevice>>("std::shared_ptr<InputDevice>");
    qRegisterMetaType<QList<std::shared_ptr<InputDevice>>>("QList<std::shared_ptr<InputDevice>>");
}

InputController::~InputController()
{
    // The worker is a child of this object, and destroying a QThread that still runs is fatal, so
    // it must be stopped before the base class deletes its children.
    stop();
}

// A second call while a worker exists is ignored, so signals are not connected twice.
void InputController::start()
{
    if (mWorker) {
        return;
    }
    mWorker = new InputWorker(this);
    connect(this, &InputController::onReady, mWorker, &InputWorker::loadBindings);
    connect(mWorker, &InputWorker::onControllerConnected, this, &InputController::handleInputDeviceConnected);
    connect(mWorker, &InputWorker::onControllerDisconnected, this, &InputController::handleInputDeviceDisconnected);
    connect(mWorker, &InputWorker::onControllersListChanged, this, &InputController::onControllersPolled);
    // The mappings are loaded before the first scan, so a pad present at start-up opens as a gamepad.
    emit onReady();
    mWorker->start(QThread::InheritPriority);
}

// The order is needed: the running flag is cleared first so that the loop can end, wait() blocks
// until the thread has finished, and only then is the object deleted. Resetting the pointer makes
// a repeated stop() harmless and lets start() build a new worker.
void InputController::stop()
{
    if (!mWorker) {
        return;
    }
    mWorker->setRunning(false);
    mWorker->quit();
    mWorker->wait();
    delete mWorker;
    mWorker = nullptr;
}

std::shared_ptr<InputDevice> InputController::getInputDevice(SDL_JoystickID id) const
{
    return mWorker ? mWorker->getDeviceManager()->getDevice(id) : nullptr;
}

QList<std::shared_ptr<InputDevice>> InputController::getInputDevices() const
{
    return mWorker ? mWorker->getDeviceManager()->getInputDevices() : QList<std::shared_ptr<InputDevice>>();
}

// Changes the open device first and then saves the same settings in the profile found by GUID and
// name. An unknown id is only logged; onControllerConfigured is not sent for it.
void InputController::configureInputDevice(SDL_JoystickID id, float sensitivity, float deadzone,
                                           InputDevice::AnalogMode analogMode, InputDevice::DeadzoneMode deadzoneMode)
{
    const std::shared_ptr<InputDevice> device = getInputDevice(id);
    if (!device) {
        qWarning() << "configureInputDevice: Invalid input device ID" << id;
        return;
    }
    device->setSensitivity(sensitivity);
    device->setDeadzone(deadzone);
    device->setAnalogMode(analogMode);
    device->setDeadzoneMode(deadzoneMode);

    InputDeviceProfile profile(device->getGuid(), device->getName());
    profile.setSensitivity(sensitivity);
    profile.setDeadzone(deadzone);
    profile.setAnalogMode(analogMode);
    profile.setDeadzoneMode(deadzoneMode);
    profile.saveInputDeviceProfile();
    emit onControllerConfigured(id, true);
}

void InputController::setUIInputBlocked(int blocked)
{
    if (mWorker) {
        mWorker->setUIInputBlocked(blocked);
    }
}

void InputController::setInputState(InputState* inputState)
{
    if (mWorker) {
        mWorker->setInputState(inputState);
    }
}

void InputController::setController(InputController* controller)
{
    if (mWorker) {
        mWorker->setController(controller);
    }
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

// Takes mMutex, which is not recursive, so it must not be called with the lock held.
int InputController::findPortOfInputDevice(QString deviceIdentifier)
{
    QMutexLocker lock(&mMutex);
    return ControlsSettings::instance()->findPortOfInputDevice(mActiveDeviceType, deviceIdentifier);
}

// Finds the game control whose bound code equals sdlKey and returns its libretro id. With default
// pad bindings on N64Tessik, 29 matches "Z" and gives 12. Without an active reader type, or if the
// device is on no port, the fixed table is used. No lock is taken here because both helpers lock
// for themselves.
int InputController::mapToRetroKey(int sdlKey, int keyType, QString deviceIdentifier)
{
    const VidPidPairs::Pid type = getActiveDeviceType();
    const int port = type == VidPidPairs::Pid{} ? -1 : findPortOfInputDevice(deviceIdentifier);
    if (port < 0) {
        return fallbackRetroKey(sdlKey, keyType);
    }
    ControlsSettings* controls = ControlsSettings::instance();
    const QMap<QString, int> bindings = controls->getButtonNames(type, port, deviceIdentifier);
    if (bindings.isEmpty()) {
        return fallbackRetroKey(sdlKey, keyType);
    }
    const QHash<QString, int>& retroIds = controls->getRetroIds();
    // Bindings come in order of control name, so of two controls bound to one code the first by
    // name wins.
    for (auto binding = bindings.cbegin(); binding != bindings.cend(); ++binding) {
        const auto retroId = retroIds.constFind(binding.key());
        if (binding.value() == sdlKey && retroId != retroIds.cend()) {
            return retroId.value();
        }
    }
    // Asked only for keys that reach no game control; the event processor sends no port with those.
    return 0;
}

// Gives buttons the same libretro ids that the default bindings lead to in ControlsSettings, so a
// changed id has to be changed in both places. Inputs with a non-zero keyType, and buttons not
// listed, pass through unchanged.
int InputController::fallbackRetroKey(int sdlKey, int keyType)
{
    if (keyType != 0) {
        return sdlKey;
    }
    switch (sdlKey) {
    case SDL_CONTROLLER_BUTTON_A:
        return 8;
    case SDL_CONTROLLER_BUTTON_B:
        return 0;
    case SDL_CONTROLLER_BUTTON_X:
        return 9;
    case SDL_CONTROLLER_BUTTON_Y:
        return 1;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 2;
    case SDL_CONTROLLER_BUTTON_START:
        return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 10;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 4;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 5;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 6;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 7;
    default:
        return sdlKey;
    }
}

void InputController::processRumble(uint port, uint16_t effect, uint strength)
{
    if (mWorker) {
        mWorker->processRumble(port, effect, strength);
    }
}

// Announces the pad, then restores it on each port that prefers it. If port 0 prefers this GUID
// but is set to "Keyboard", the GUID is stored as its active device and
// onControllerAutoReconnected is sent; a port already set to it is left alone.
void InputController::handleInputDeviceConnected(SDL_JoystickID id)
{
    // The pad may be gone again by the time this slot runs.
    const std::shared_ptr<InputDevice> device = getInputDevice(id);
    if (!device) {
        return;
    }
    emit onControllerConnected(id, device->getName());

    const QString guid = device->getGuid();
    const VidPidPairs::Pid type = getActiveDeviceType();
    ControlsSettings* controls = ControlsSettings::instance();
    const int ports = controls->getPortCount(type);
    for (int port = 0; port < ports; ++port) {
        if (controls->getPreferredInputDevice(type, port) == guid &&
            controls->getActiveInputDevice(type, port) != guid) {
            SettingsStore::instance()->setValue(controls->getSettingsKey(type, port), guid);
            emit onControllerAutoReconnected(port, guid);
        }
    }
}

// The device is not looked up, since it may already be closed, so listeners get a fixed text in
// place of its name. The port's active device setting stays as it is.
void InputController::handleInputDeviceDisconnected(SDL_JoystickID id)
{
    emit onControllerDisconnected(id, QStringLiteral("Device disconnected"));
}
