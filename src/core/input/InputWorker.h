#pragma once

#include "input/InputDevice.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <memory>

class InputController;
class InputDeviceManager;
class InputEventProcessor;
class InputState;

// The controller polling thread: pumps SDL, rescans on hot-plug, polls the sticks of recently used plain joysticks.
// It runs no Qt event loop. The object itself, its manager and its processor belong to the GUI thread, where its
// slots run.
class InputWorker : public QThread
{
    Q_OBJECT

public:
    explicit InputWorker(InputController* controller, QObject* parent = nullptr);
    ~InputWorker() override;

    InputDeviceManager* getDeviceManager() const { return mDeviceManager; }
    InputEventProcessor* getEventProcessor() const { return mEventProcessor; }
    // Clearing it ends the thread body after its current pass.
    void setRunning(bool running);
    void setUIInputBlocked(int blocked);
    void setInputState(InputState* inputState);
    void setController(InputController* controller);

signals:
    void onControllerConnected(SDL_JoystickID deviceId);
    void onControllerDisconnected(SDL_JoystickID deviceId);
    void onDeviceError(SDL_JoystickID deviceId, QString error);
    void onControllersListChanged(QList<std::shared_ptr<InputDevice>> devices);

public slots:
    void processRumble(uint port, uint16_t effect, uint strength);
    void loadBindings();
    void handleInputDeviceConnected(SDL_JoystickID id, QString name);
    void handleInputDeviceDisconnected(SDL_JoystickID id, QString name);

protected:
    void run() override;

private:
    void loadBindingsFromDB();
    void pollCurrentAxisStates();
    void wake();
    void waitForWake(int timeoutMs);
    static int wakeOnEvent(void* worker, SDL_Event* event);

    InputController* mController = nullptr;
    std::atomic<bool> mRunning{true};
    // SDL2 announces no mapping added for an open joystick, so new mappings ask the thread to rescan.
    std::atomic<bool> mRescanRequested{false};
    InputDeviceManager* mDeviceManager = nullptr;
    InputEventProcessor* mEventProcessor = nullptr;
    QHash<SDL_JoystickID, QHash<int, int16_t>> mAxisCache;
    SDL_Event mPolledAxisEvent{};
    // With no controller open the thread sleeps until SDL queues an event, a request comes, or the idle check is due.
    QMutex mWakeLock;
    QWaitCondition mWakeCondition;
    bool mWakeRequested = false;
};
