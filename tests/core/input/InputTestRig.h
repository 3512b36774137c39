#pragma once

#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "support/input/VirtualPad.h"

#include <SDL.h>

#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <memory>

// What the input tests share: SDL set up as the program sets it up, the processor's events as received on the test
// thread, and waits on the polling thread.

inline constexpr int TimeoutMs = 10000;

inline bool initSdl()
{
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
}

struct RecordedEvent
{
    SDL_JoystickID deviceId = -1;
    int sdlKey = 0;
    int keyType = 0;
    uint retroKey = 0;
    int digitalValue = 0;
    int16_t analogValue = 0;
    QString deviceIdentifier;
    int playerIndex = -1;
};

// Keeps what the processor emits for one device, received queued on the test thread as InputState receives it.
// Events of pads from earlier tests, still queued in SDL when they were detached, are left out.
class EventRecorder : public QObject
{
public:
    EventRecorder(InputEventProcessor* processor, SDL_JoystickID deviceId)
    {
        connect(processor, &InputEventProcessor::inputEvent, this,
                [this, deviceId](SDL_JoystickID id, int sdlKey, int keyType, uint retroKey, int digitalValue,
                                 int16_t analogValue, QString deviceIdentifier, int playerIndex) {
                    if (id == deviceId) {
                        events.append(
                            {id, sdlKey, keyType, retroKey, digitalValue, analogValue, deviceIdentifier, playerIndex});
                    }
                });
    }

    QList<RecordedEvent> events;
};

inline std::shared_ptr<InputDevice> waitForDevice(InputController& controller, SDL_JoystickID id)
{
    std::shared_ptr<InputDevice> device;
    const bool found = QTest::qWaitFor(
        [&] {
            device = controller.getInputDevice(id);
            return device != nullptr;
        },
        TimeoutMs);
    return found ? device : nullptr;
}

inline std::shared_ptr<InputDevice> startAndFind(InputController& controller, const VirtualPad& pad)
{
    controller.start();
    return waitForDevice(controller, pad.id());
}

// Every SDL event of a change that SDL has already taken over (VirtualPad::applied…) has been handled and its
// signals delivered here once this returns true: a pad attached afterwards is announced behind them.
inline bool drainPolling(InputController& controller)
{
    QSignalSpy connected(&controller, &InputController::onControllerConnected);
    VirtualPad marker(VirtualPad::PlainJoystick, "Vistrel Marker", 1, 0);
    return QTest::qWaitFor(
        [&] {
            for (const QList<QVariant>& arguments : connected) {
                if (arguments.at(0).toInt() == marker.id()) {
                    return true;
                }
            }
            return false;
        },
        TimeoutMs);
}
