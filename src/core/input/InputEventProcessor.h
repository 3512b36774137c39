#pragma once

#include <SDL.h>

#include <QHash>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

class InputController;
class InputDeviceManager;
class InputState;

// Turns SDL button and axis events into the program's input events on the polling thread. The object belongs to the
// GUI thread, so its signal reaches receivers there queued.
class InputEventProcessor : public QObject
{
    Q_OBJECT

public:
    // Key types of an input event.
    static constexpr int ButtonKey = 0;
    static constexpr int AxisKey = 4;

    explicit InputEventProcessor(InputDeviceManager* deviceManager, QObject* parent = nullptr);

    void processEvent(const SDL_Event& event);
    bool validateDeviceEvent(SDL_JoystickID id);

    void setUIInputBlocked(int blocked);
    void setInputState(InputState* inputState) { mInputState = inputState; }
    void setController(InputController* controller) { mController = controller; }

    // 21 + 2 x axis (+1 when negative) for the sticks, 29 and 30 for the triggers, 0 otherwise.
    static int controllerKeyForAxis(int axis, int16_t value);
    // 10000 + 100 x axis, +1 for the positive direction.
    static int axisCode(int axis, int16_t value);

signals:
    void inputEvent(SDL_JoystickID deviceId, int sdlKey, int keyType, uint retroKey, int digitalValue,
                    int16_t analogValue, QString deviceIdentifier, int playerIndex);

private:
    void handleButton(SDL_JoystickID id, int button, bool pressed);
    void handleAxis(SDL_JoystickID id, int axis, int16_t value, bool gamepadEvent);
    // Releases of a pad that SDL has just marked unplugged still pass: SDL sends them before it reports the pad
    // removed, and dropping them would leave the pad's buttons pressed on its port.
    bool acceptDeviceEvent(SDL_JoystickID id, bool release);
    // False while the UI input block holds back a repeat within 200 ms of the last accepted press.
    bool acceptBlockedPress(SDL_JoystickID id);

    InputDeviceManager* mDeviceManager;
    std::atomic<InputState*> mInputState{nullptr};
    std::atomic<InputController*> mController{nullptr};
    std::atomic<int> mUIInputBlocked{0};
    // The GUI thread asks for the last presses to be forgotten; the polling thread, which owns them, forgets them.
    std::atomic<bool> mForgetLastPresses{false};
    QHash<SDL_JoystickID, QHash<int, int16_t>> mAxisStates;
    QHash<SDL_JoystickID, qint64> mLastPresses;
};
