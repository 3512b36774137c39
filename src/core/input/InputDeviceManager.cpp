/*
 * Keeps a table of open devices in step with the joysticks that SDL reports. A scan takes out what
 * has to be reopened, opens newcomers with their saved profile and drops what has gone, announcing
 * these changes by signal. The private helpers take no lock themselves: scanForInputDevices holds
 * mMutex throughout, and since that mutex is not recursive, calling getDevice from inside a scan
 * would deadlock.
 */
#include "input/InputDeviceManager.h"

#include "input/InputDeviceProfile.h"
#include "input/sdlutil.h"

#include <QDebug>
#include <QMutexLocker>

InputDeviceManager::InputDeviceManager(QObject* parent) : QObject(parent)
{
}

InputDeviceManager::~InputDeviceManager()
{
    QMutexLocker lock(&mMutex);
    mDevices.clear();
}

void InputDeviceManager::scanForInputDevices()
{
    QMutexLocker lock(&mMutex);
    qDebug() << "Scanning for input devices";
    const QList<SDL_JoystickID> ids = sdlutil::getJoysticks();

    // A joystick opened before SDL knew its gamepad mapping reopens as a gamepad, or its gamepad events would be
    // lost while its joystick events are ignored.
    QList<SDL_JoystickID> remapped;
    // The ids are collected first because removeInputDevice changes the hash, which would
    // invalidate this iterator.
    for (auto it = mDevices.cbegin(); it != mDevices.cend(); ++it) {
        if (!it.value()->isGamepad() && ids.contains(it.key()) && sdlutil::hasGamepadMapping(it.key())) {
            remapped.append(it.key());
        }
    }
    for (const SDL_JoystickID id : remapped) {
        removeInputDevice(id);
    }

    // A device just taken out for remapping is no longer in mDevices, so this loop opens it again
    // under the same id. One that fails to open is not stored, so the next scan that lists it
    // tries again.
    for (const SDL_JoystickID id : ids) {
        if (mDevices.contains(id)) {
            continue;
        }
        std::shared_ptr<InputDevice> device = createInputDevice(id);
        if (!device || !device->isConnected()) {
            continue;
        }
        emit inputDeviceConnected(id, device->getName());
        mDevices.insert(id, device);
        qInfo() << "Input device added:" << device->getName() << "guid:" << device->getGuid();
    }

    const QList<SDL_JoystickID> known = mDevices.keys();
    for (const SDL_JoystickID id : known) {
        if (!ids.contains(id)) {
            removeInputDevice(id);
        }
    }
}

// Returns a null pointer for an unknown id, so callers must test the result.
std::shared_ptr<InputDevice> InputDeviceManager::getDevice(SDL_JoystickID id) const
{
    QMutexLocker lock(&mMutex);
    return mDevices.value(id);
}

QList<std::shared_ptr<InputDevice>> InputDeviceManager::getInputDevices() const
{
    QMutexLocker lock(&mMutex);
    return mDevices.values();
}

std::shared_ptr<InputDevice> InputDeviceManager::createInputDevice(SDL_JoystickID id)
{
    auto device = std::make_shared<InputDevice>(id);
    if (!device->isConnected()) {
        qWarning() << "Failed to create valid input device for ID" << id;
        return nullptr;
    }
    if (InputDeviceProfile::hasProfile(device->getGuid())) {
        const InputDeviceProfile profile = InputDeviceProfile::loadInputDeviceProfile(device->getGuid());
        device->setSensitivity(profile.getSensitivity());
        device->setDeadzone(profile.getDeadzone());
        device->setAnalogMode(static_cast<InputDevice::AnalogMode>(profile.getAnalogMode()));
        device->setDeadzoneMode(static_cast<InputDevice::DeadzoneMode>(profile.getDeadzoneMode()));
        qDebug() << "Applied saved profile for input device" << device->getName();
    }
    return device;
}

// The caller must hold mMutex. The local pointer keeps the device alive until its name and GUID
// have been read, even if the table held the last reference.
void InputDeviceManager::removeInputDevice(SDL_JoystickID id)
{
    const std::shared_ptr<InputDevice> device = mDevices.take(id);
    if (!device) {
        return;
    }
    const QString name = device->getName();
    const QString guid = device->getGuid();
    emit inputDeviceDisconnected(id, name);
    qInfo() << "Input device removed:" << name << "guid:" << guid;
}
