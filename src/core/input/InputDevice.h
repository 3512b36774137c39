#pragma once

#include <SDL.h>

#include <QString>

#include <cstdint>

// One opened game controller or joystick with its per-device settings. Not opened here yet: every device answers as
// disconnected.
class InputDevice
{
public:
    enum AnalogMode : int32_t
    {
        LeftStick = 1,
        RightStick = 2,
        BothSticks = 3,
    };
    enum DeadzoneMode : int32_t
    {
        Linear = 0,
        Radial = 1,
        Scaled = 2,
    };

    InputDevice(SDL_JoystickID id, const QString& name, const QString& guid);

    bool isConnected() const { return false; }
    SDL_JoystickID getId() const { return mId; }
    QString getName() const { return mName; }
    QString getGuid() const { return mGuid; }
    float getSensitivity() const { return mSensitivity; }
    float getDeadzone() const { return mDeadzone; }
    AnalogMode getAnalogMode() const { return mAnalogMode; }
    DeadzoneMode getDeadzoneMode() const { return mDeadzoneMode; }
    void setSensitivity(float sensitivity);
    void setDeadzone(float deadzone);
    void setAnalogMode(AnalogMode mode) { mAnalogMode = mode; }
    void setDeadzoneMode(DeadzoneMode mode) { mDeadzoneMode = mode; }
    bool rumble(uint16_t low, uint16_t high, uint16_t durationMs);
    bool setSensorEnabled(SDL_SensorType type, bool enabled);
    bool getSensorData(SDL_SensorType type, float* data, int count);
    void markActivity() {}
    bool isActive() const { return false; }
    void setActive(bool) {}

private:
    SDL_JoystickID mId;
    QString mName;
    QString mGuid;
    float mSensitivity = 1.0f;
    float mDeadzone = 0.0f;
    AnalogMode mAnalogMode = BothSticks;
    DeadzoneMode mDeadzoneMode = Radial;
};
