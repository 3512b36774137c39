/*
 * Wraps one SDL controller for as long as the object lives. The constructor opens the joystick and
 * then tries the gamepad view of it; the destructor closes whatever was opened. Sensor access
 * needs the gamepad handle, while connection checks, the GUID and the fallback name come from the
 * joystick. Settings and activity marks are atomics, so one thread can change them while another
 * reads.
 */
#include "input/InputDevice.h"

#include "input/SensorFilter.h"
#include "input/sdlutil.h"

#include <QDateTime>
#include <QDebug>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>

namespace {

constexpr qint64 ActivityWindowMs = 5000;

// The values fall as options run out, and rumble() only ever moves down, so a method that has
// failed is not tried again on this object.
enum RumbleState
{
    UseGamepadRumble = 0,
    UseJoystickRumble = -1,
    RumbleUnavailable = -2,
};

} // namespace

// Name and GUID are written only during construction. The rumble state and the two filters change
// later without being atomic, so rumble() and getSensorData() each expect one caller at a time.
struct InputDevice::Private
{
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* gamepad = nullptr;
    QString name;
    QString guid;
    std::atomic<float> sensitivity{1.0f};
    std::atomic<float> deadzone{0.15f};
    std::atomic<int32_t> analogMode{BothSticks};
    std::atomic<int32_t> deadzoneMode{Radial};
    int rumbleState = UseGamepadRumble;
    std::atomic<qint64> lastActivity{0};
    std::atomic<bool> active{true};
    SensorFilter accelerometer{0.05f};
    SensorFilter gyroscope{0.01f};
};

// If the joystick does not open, the object still exists, but with an empty name and GUID and no
// handles; isConnected() is then false. A missing gamepad is no failure, only a reason to use the
// joystick's name.
InputDevice::InputDevice(SDL_JoystickID id) : d(std::make_unique<Private>())
{
    d->id = id;
    d->joystick = sdlutil::openJoystick(id);
    if (!d->joystick) {
        qCritical() << "Failed to open joystick" << id << ":" << SDL_GetError();
        return;
    }
    d->guid = sdlutil::guidToString(SDL_JoystickGetGUID(d->joystick));
    d->gamepad = sdlutil::openGamepad(id);
    if (d->gamepad) {
        d->name = QString::fromUtf8(SDL_GameControllerName(d->gamepad));
    } else {
        d->name = QString::fromUtf8(SDL_JoystickName(d->joystick));
        qDebug() << "SDL_OpenGamepad failed, using joystick fallback for" << d->guid << ":" << SDL_GetError();
    }
    d->lastActivity = QDateTime::currentMSecsSinceEpoch();
}

InputDevice::~InputDevice()
{
    if (d->gamepad) {
        SDL_GameControllerClose(d->gamepad);
    }
    if (d->joystick) {
        SDL_JoystickClose(d->joystick);
    }
}

bool InputDevice::isConnected() const
{
    return d->joystick && SDL_JoystickGetAttached(d->joystick);
}

bool InputDevice::isGamepad() const
{
    return d->gamepad != nullptr;
}

SDL_JoystickID InputDevice::getId() const
{
    return d->id;
}

QString InputDevice::getName() const
{
    return d->name;
}

QString InputDevice::getGuid() const
{
    return d->guid;
}

float InputDevice::getSensitivity() const
{
    return d->sensitivity;
}

float InputDevice::getDeadzone() const
{
    return d->deadzone;
}

InputDevice::AnalogMode InputDevice::getAnalogMode() const
{
    return static_cast<AnalogMode>(d->analogMode.load());
}

InputDevice::DeadzoneMode InputDevice::getDeadzoneMode() const
{
    return static_cast<DeadzoneMode>(d->deadzoneMode.load());
}

// Values outside the range are pulled to its nearest end: 5.0 is stored as 3.0 and 0 as 0.1.
void InputDevice::setSensitivity(float sensitivity)
{
    d->sensitivity = qBound(0.1f, sensitivity, 3.0f);
}

void InputDevice::setDeadzone(float deadzone)
{
    d->deadzone = qBound(0.0f, deadzone, 0.95f);
}

void InputDevice::setAnalogMode(AnalogMode mode)
{
    d->analogMode = mode;
}

void InputDevice::setDeadzoneMode(DeadzoneMode mode)
{
    d->deadzoneMode = mode;
}

bool InputDevice::rumble(uint16_t low, uint16_t high, uint16_t durationMs)
{
    if (!isConnected()) {
        return false;
    }
    // SDL2 answers 0 on success.
    if (d->rumbleState >= UseGamepadRumble && d->gamepad) {
        if (SDL_GameControllerRumble(d->gamepad, low, high, durationMs) == 0) {
            return true;
        }
        // The failure is remembered and the joystick call is tried at once, within the same
        // request.
        d->rumbleState = UseJoystickRumble;
    }
    if (d->rumbleState == UseJoystickRumble && d->joystick) {
        if (SDL_JoystickRumble(d->joystick, low, high, durationMs) == 0) {
            return true;
        }
        d->rumbleState = RumbleUnavailable;
    }
    return false;
}

// Support is checked only for switching on; switching off goes straight to SDL, which answers 0 on
// success.
bool InputDevice::setSensorEnabled(SDL_SensorType type, bool enabled)
{
    if (!d->gamepad) {
        return false;
    }
    if (enabled && !SDL_GameControllerHasSensor(d->gamepad, type)) {
        return false;
    }
    return SDL_GameControllerSetSensorEnabled(d->gamepad, type, enabled ? SDL_TRUE : SDL_FALSE) == 0;
}

// Accepts 1 to 3 values; on failure the caller's buffer is left untouched.
bool InputDevice::getSensorData(SDL_SensorType type, float* data, int count)
{
    if (!d->gamepad || !data || count <= 0 || count >= 4) {
        return false;
    }
    // All three axes are read and filtered even if fewer are asked for, so the filter gets a full
    // sample each time. Any type other than the accelerometer uses the gyroscope's filter.
    std::array<float, 3> raw = {0.0f, 0.0f, 0.0f};
    if (SDL_GameControllerGetSensorData(d->gamepad, type, raw.data(), static_cast<int>(raw.size())) != 0) {
        return false;
    }
    SensorFilter& filter = type == SDL_SENSOR_ACCEL ? d->accelerometer : d->gyroscope;
    const std::array<float, 3>& values = filter.apply(raw);
    std::copy_n(values.begin(), count, data);
    return true;
}

void InputDevice::markActivity()
{
    d->lastActivity = QDateTime::currentMSecsSinceEpoch();
    d->active = true;
}

// True while the flag is set and for 5 seconds after the last activity. With activity at 1000 ms
// and setActive(false) at 2000 ms, the device counts as active until 5999 ms and no longer at 6000
// ms.
bool InputDevice::isActive() const
{
    return d->active || QDateTime::currentMSecsSinceEpoch() - d->lastActivity < ActivityWindowMs;
}

void InputDevice::setActive(bool active)
{
    d->active = active;
}
