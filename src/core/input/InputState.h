#pragma once

#include "input/InputButtonState.h"
#include "input/InputEvent.h"

#include <SDL.h>

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class DeviceBase;
class InputController;
class InputEventListener;

// The emulated pads of every player port. Keys, test presses and controller events are written on the GUI thread;
// the core's input callback reads on "RetroThread". One mutex guards the button lists and masks; everything else
// (controller, listeners, the UI input block) belongs to the GUI thread.
class InputState : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned MaxPorts = 16;
    static constexpr unsigned MaxInputIds = 256;

    static InputState* instance();
    ~InputState() override;

    bool isInitialized() const { return mInitialized; }

    void initialize();
    // The host's callbacks object (the input library cannot name the host's classes): its "onRumble" reaches the
    // controllers.
    void connectToRetroCore(QObject* callbacks);
    void setActiveDevice(DeviceBase* device);
    // Safe to call more than once and without an earlier initialisation.
    void shutdown();
    InputController* getInputController() const { return mInputController; }

    void addEventListener(InputEventListener* listener);
    void removeEventListener(InputEventListener* listener);
    int listenerCount() const { return int(mListeners.size()); }

    void setUIInputBlocked(int32_t blocked);
    int32_t isUIInputBlocked() const { return mUIInputBlocked; }

    int32_t getInputState(unsigned port, unsigned device, unsigned index, unsigned id) const;
    uint16_t getButtonMask(unsigned port) const;
    // The length of a port's button list, 0 for a port that has none.
    int getButtonCount(unsigned port) const;

    void setInputState(unsigned port, unsigned id, int32_t digital, int16_t analog);

    // Takes the controller events of an object with the event processor's "inputEvent" signal (queued); false when
    // it has no such signal.
    bool receiveInputEventsFrom(QObject* source);

public slots:
    void handleUIKeyPress(uint index, uint retroKey, int axisValue);
    void handleUIKeyPress(uint index, uint retroKey);
    void handleUIKeyRelease(uint index, uint retroKey);
    void handleInputEvent(SDL_JoystickID deviceId, int sdlKey, int keyType, uint retroKey, int digitalValue,
                          int16_t analogValue, QString deviceIdentifier, int playerIndex);
    void handleControllerConnected(SDL_JoystickID id, QString name);
    void handleControllerDisconnected(SDL_JoystickID id, QString name);

private:
    InputState();

    void connectInputSignals();
    // Answers whether a hotkey took the event.
    bool processHotkeyEvent(int sdlKey, int keyType, const QString& deviceIdentifier, int playerIndex, bool pressed);
    void notifyListeners(const InputEvent& event);

    InputController* mInputController = nullptr;
    QPointer<QObject> mCallbacks;
    QList<InputEventListener*> mListeners;
    int32_t mUIInputBlocked = 0;
    bool mInitialized = false;

    mutable QMutex mStateMutex;
    std::map<unsigned, std::vector<InputButtonState>> mButtonStates;
    std::map<unsigned, uint16_t> mButtonMasks;
};
