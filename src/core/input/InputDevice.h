#pragma once

#include <SDL.h>

#include <QString>

#include <cstdint>
#include <memory>

// One opened game controller or joystick with its per-device settings, rumble and motion sensors. The settings are
// written on the GUI thread and read on the polling thread; the activity belongs to the polling thread, the rumble
// state to the GUI thread and the sensor filters to the emulation thread.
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

    explicit InputDevice(SDL_JoystickID id);
    ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    bool isConnected() const;
    // Whether SDL could open the device as a gamepad; otherwise it is read as a plain joystick.
    bool isGamepad() const;
    SDL_JoystickID getId() const;
    QString getName() const;
    QString getGuid() const;
    float getSensitivity() const;
    float getDeadzone() const;
    AnalogMode getAnalogMode() const;
    DeadzoneMode getDeadzoneMode() const;
    void setSensitivity(float sensitivity);
    void setDeadzone(float deadzone);
    void setAnalogMode(AnalogMode mode);
    void setDeadzoneMode(DeadzoneMode mode);
    bool rumble(uint16_t low, uint16_t high, uint16_t durationMs);
    bool setSensorEnabled(SDL_SensorType type, bool enabled);
    bool getSensorData(SDL_SensorType type, float* data, int count);
    void markActivity();
    bool isActive() const;
    void setActive(bool active);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
